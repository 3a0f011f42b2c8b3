#include "platform/FileDialogs.h"

#include <atomic>

namespace {

// ChooseFolderWithNote needs no override: the base class passes it on to ChooseFolder, which
// cancels here.
class CancellingFileDialogs : public FileDialogs {
 public:
  QString ChooseFileToOpen(const QString&, const QString&) override { return QString(); }
  QString ChooseFileToSave(const QString&, const QString&, const QString&, const QString&) override {
    return QString();
  }
  QString ChooseFolder(const QString&) override { return QString(); }
};

std::atomic<FileDialogs*> gCurrent{nullptr};

}  // namespace

FileDialogs& FileDialogs::current() {
  static CancellingFileDialogs cancelling;
  FileDialogs* dialogs = gCurrent.load();
  return dialogs ? *dialogs : cancelling;
}

void FileDialogs::setCurrent(FileDialogs* dialogs) { gCurrent.store(dialogs); }
