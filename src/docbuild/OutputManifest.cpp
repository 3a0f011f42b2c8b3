/*
 * Reads and writes the line-based list an output folder carries about itself. Read splits the
 * file, tells the lines apart by their prefix and yields a list only when the first line matches
 * and an owner was found; a malformed status line or name costs only that line. Write produces the
 * same form, with the status lines gathered last. The time Read stores in modified is what Trusts
 * later compares a status against.
 */
#include "docbuild/OutputManifest.h"

#include "docbuild/OutputFiles.h"

#include <QFile>
#include <charconv>

namespace {

const QByteArray kFirstLine = "Zobrin output";
const QString kOwner = QStringLiteral("owner: ");
const QString kFile = QStringLiteral("file: ");
const QString kFolder = QStringLiteral("folder: ");
const QByteArray kStatus = "status: ";

bool IsPlainName(const QString& name) {
  return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\');
}

// The status line's next field, up to a blank; false when there is none.
bool TakeField(QByteArrayView& rest, QByteArrayView& field) {
  const qsizetype blank = rest.indexOf(' ');
  // A blank at position 0 would give an empty field, so two blanks in a row are refused as well.
  if (blank <= 0) return false;
  field = rest.first(blank);
  rest = rest.sliced(blank + 1);
  return true;
}

// A status line after its "status: "; false when it is not one.
bool ReadStatus(QByteArrayView rest, QString& name, OutputManifest::FileStatus& status) {
  QByteArrayView size;
  QByteArrayView modified;
  QByteArrayView digest;
  if (!TakeField(rest, size) || !TakeField(rest, modified) || !TakeField(rest, digest)) return false;
  bool sizeRead = false;
  bool modifiedRead = false;
  bool digestRead = false;
  status.size = size.toLongLong(&sizeRead);
  status.modified = modified.toLongLong(&modifiedRead);
  status.digest = digest.toULongLong(&digestRead, 16);
  // Whatever follows the three fields is the name, so a name with blanks in it comes through
  // whole.
  name = QString::fromUtf8(rest);
  return sizeRead && modifiedRead && digestRead && status.size >= 0 && IsPlainName(name);
}

// Appends "status: <size> <time> <digest> <name>" and the line end.
void AppendStatusLine(QByteArray& text, const OutputManifest::FileStatus& status, const QByteArray& name) {
  // Two signed 64-bit numbers take at most 20 characters each and the digest 16; with a blank
  // after each that is 59, so 64 is enough.
  char line[64];
  char* at = line;
  const auto number = [&at, &line](auto value, int base) {
    at = std::to_chars(at, line + sizeof line, value, base).ptr;
    *at++ = ' ';
  };
  number(status.size, 10);
  number(status.modified, 10);
  // The digest in all its 16 digits.
  char* digest = at;
  number(status.digest, 16);
  const qsizetype digits = at - 1 - digest;
  text.append(kStatus).append(line, digest - line);
  // For a digest of 1a, digits is 2, so 14 zeros go before it. The one extra character copied is
  // the blank that parts it from the name.
  text.append(16 - digits, '0').append(digest, digits + 1);
  text.append(name).append('\n');
}

}  // namespace

std::optional<OutputManifest> OutputManifest::Read(const FileLocation& folder) {
  QFile file(folder.child(kFileName).path());
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QList<QByteArray> lines = file.readAll().split('\n');
  if (lines.isEmpty() || lines.first() != kFirstLine) return std::nullopt;
  OutputManifest manifest;
  // Asked of the open file rather than of the path, so that the time belongs to the bytes just
  // read even when another list is renamed over it meanwhile.
  manifest.modified = OutputFiles::ModifiedTimeOf(file.handle());
  for (const QByteArray& bytes : lines.mid(1)) {
    if (bytes.startsWith(kStatus)) {
      QString name;
      FileStatus status;
      if (ReadStatus(QByteArrayView(bytes).sliced(kStatus.size()), name, status))
        manifest.statuses.insert(name, status);
      continue;
    }
    const QString line = QString::fromUtf8(bytes);
    if (line.startsWith(kOwner)) {
      manifest.owner = line.mid(kOwner.size());
    } else if (line.startsWith(kFile)) {
      if (IsPlainName(line.mid(kFile.size()))) manifest.files.append(line.mid(kFile.size()));
    } else if (line.startsWith(kFolder)) {
      if (IsPlainName(line.mid(kFolder.size()))) manifest.folders.append(line.mid(kFolder.size()));
    }
  }
  if (manifest.owner.isEmpty()) return std::nullopt;
  return manifest;
}

void OutputManifest::Write(const FileLocation& folder) const {
  // Tens of thousands of lines for a big source: each name is encoded once
  // and the lines are appended in place.
  QByteArray text;
  QByteArray statusLines;
  text.reserve((files.size() + folders.size()) * 48 + 256);
  statusLines.reserve(statuses.size() * 96);
  text.append(kFirstLine).append('\n').append(kOwner.toUtf8()).append(owner.toUtf8()).append('\n');
  const QByteArray file = kFile.toUtf8();
  for (const QString& name : files) {
    const QByteArray utf8 = name.toUtf8();
    text.append(file).append(utf8).append('\n');
    // A status is written only for a name in files; one kept for another name is dropped here.
    const auto status = statuses.constFind(name);
    if (status != statuses.cend()) AppendStatusLine(statusLines, *status, utf8);
  }
  const QByteArray sourceFolder = kFolder.toUtf8();
  for (const QString& name : folders) text.append(sourceFolder).append(name.toUtf8()).append('\n');
  // A list that comes out the same is not rewritten and keeps its earlier time.
  OutputFiles::ReplaceUnlessSame(folder, kFileName, text.append(statusLines));
}
