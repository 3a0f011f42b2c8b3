#include "pages/OutputNames.h"

#include "platform/KillableThread.h"

#include <QCryptographicHash>
#include <QStringList>
#include <QUrl>

namespace {

QString replaceSeparators(QString name) {
  name.replace(u' ', u'_');
  name.replace(u'/', u'_');
  name.replace(u'\\', u'_');
  name.replace(u':', u'_');
  return name;
}

// Characters below the blank: NUL, which no file name can hold, and the
// controls that many file systems refuse.
QString replaceControls(QString name) {
  for (QChar& c : name)
    if (c.unicode() < u' ') c = u'_';
  return name;
}

constexpr qsizetype kPageExtensionBytes = 5;  // ".html"
constexpr qsizetype kHashBytes = 9;           // "~" and eight hex digits
// Kept free for the counter when a long name is cut, so that the pages of
// one name keep the same part of it up to a count of 9,999,999.
constexpr qsizetype kCounterRoom = 8;

// How many UTF-16 units of the text start it with a UTF-8 form of at most
// `bytes` bytes, never parting a surrogate pair. A lone surrogate counts
// three bytes, the most it is written as.
qsizetype utf8Prefix(const QString& text, qsizetype bytes) {
  qsizetype used = 0;
  qsizetype i = 0;
  while (i < text.size()) {
    const char16_t c = text[i].unicode();
    const bool pair = QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode());
    used += pair ? 4 : c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    if (used > bytes) break;
    i += pair ? 2 : 1;
  }
  return i;
}

// Whether the UTF-8 form of the text takes at most `bytes` bytes.
bool utf8Fits(const QString& text, qsizetype bytes) {
  // A UTF-16 unit takes one to three bytes: most names are decided by their
  // length alone.
  if (text.size() * 3 <= bytes) return true;
  return text.size() <= bytes && utf8Prefix(text, bytes) == text.size();
}

bool isUnreserved(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' ||
         c == u'.' || c == u'_' || c == u'~';
}

// Whether every character is one percent-encoding leaves as it is (or a
// slash between segments): most page names are, and need no encoding.
bool encodesToItself(const QString& text, bool slashes) {
  for (const QChar c : text)
    if (!isUnreserved(c.unicode()) && !(slashes && c == u'/')) return false;
  return true;
}

QString encodedComponent(const QString& text) {
  if (encodesToItself(text, false)) return text;
  return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

}  // namespace

QString OutputFolderName(const QString& name, OutputFolderKind kind) {
  const QString cleaned = replaceSeparators(name);
  if (cleaned.isEmpty() || cleaned == u"." || cleaned == u"..")
    return kind == OutputFolderKind::TopLevel ? QStringLiteral("Documentation") : QStringLiteral("Source");
  return cleaned;
}

QString OutputPageBaseName(const QString& itemName) {
  const QString cleaned = replaceControls(replaceSeparators(itemName));
  return cleaned.isEmpty() || cleaned.startsWith(u'.') ? QStringLiteral("_") + cleaned : cleaned;
}

QString CountedPageName(const QString& baseName, qint64 count) {
  const QString counter = count <= 1 ? QString() : u'-' + QString::number(count);
  if (utf8Fits(baseName, kMaxPageFileNameBytes - kPageExtensionBytes - counter.size())) return baseName + counter;
  const QByteArray hash = QCryptographicHash::hash(baseName.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
  const qsizetype kept =
      kMaxPageFileNameBytes - kPageExtensionBytes - kHashBytes - qMax<qsizetype>(kCounterRoom, counter.size());
  return baseName.left(utf8Prefix(baseName, kept)) + u'~' + QString::fromLatin1(hash) + counter;
}

QString EncodeLinkPath(const QString& path) {
  if (encodesToItself(path, true)) return path;
  QString prefix;
  QString rest = path;
  const qsizetype scheme = path.indexOf(QStringLiteral("://"));
  if (scheme > 0 && path.indexOf(u'/') == scheme + 1) {
    prefix = path.left(scheme + 3);
    rest = path.mid(scheme + 3);
  }
  QStringList segments = rest.split(u'/');
  for (QString& segment : segments) {
    segment = encodedComponent(segment);
    yieldPoint();
  }
  return prefix + segments.join(u'/');
}

QString PageLink(const QString& fileName, const QString& anchor) {
  const QString link = EncodeLinkPath(fileName);
  return anchor.isEmpty() ? link : link + u'#' + encodedComponent(anchor);
}
