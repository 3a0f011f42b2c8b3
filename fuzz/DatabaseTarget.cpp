// Fuzz target: the bytes of one document database file, opened and verified
// as the structure check does: the open with its integrity and version
// checks, then the reading of every table's structure. Each outcome is told
// in a message; a crash, a leak, undefined behaviour or a hang is a finding.

#include "database/DB_Routines.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

class ChosenFile : public FileDialogs {
 public:
  explicit ChosenFile(const QString& path) : pPath(path) {}
  QString ChooseFileToOpen(const QString&, const QString&) override { return pPath; }
  QString ChooseFileToSave(const QString&, const QString&, const QString&, const QString&) override {
    return QString();
  }
  QString ChooseFolder(const QString&) override { return QString(); }

 private:
  QString pPath;
};

class NoMessages : public MessageBoxes {
 public:
  void ShowMessage(const QString&) override {}
  QString ShowBox(const MessageBoxRequest& request) override { return request.ShownActionCaption(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QTemporaryDir folder;
  static const QString path = folder.filePath(QStringLiteral("input.zobrin"));
  static ChosenFile chosen(path);
  static NoMessages messages;
  FileDialogs::setCurrent(&chosen);
  MessageBoxes::setCurrent(&messages);

  // Only this input: no journal of an earlier one.
  QFile::remove(path + QStringLiteral("-journal"));
  QFile file(path);
  if (!folder.isValid() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) {
    std::fputs("cannot write the database file\n", stderr);
    std::abort();
  }
  file.close();

  DB_Routines::VerifyDatabaseFileMatchesCurrentStructure();
  return 0;
}
