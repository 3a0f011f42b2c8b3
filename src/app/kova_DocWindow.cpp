/*
 * Ties a main window to one document file: loading, saving, the unsaved-changes mark in the title
 * and the question before closing. Menu commands arrive through handlers registered in the
 * constructor, and every close passes through closeEvent, which may refuse it. Saving runs from
 * the Save and Save As actions, or from the close question, into DoSave, which takes its text from
 * CreateFileContents; loading hands the file's text to BuildFromFileContents. pMyFolderItem,
 * pDirty and pTrueTitle are the shared state, and they change to match a file only after it has
 * been written or read with success.
 */
#include "app/kova_DocWindow.h"

#include "app/DocumentFileSteps.h"
#include "app/kova_Application.h"
#include "app/kova_MenuBar.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/RuntimeException.h"
#include "platform/UserTrash.h"
#include "projectreader/FileTypeRegistry.h"
#include "toolkit/WindowRegistry.h"
#include "toolkit/kova_Dialog.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>

namespace {

const QString kProblemSaving = QStringLiteral("Problem saving file.");
const QString kProblemLoading = QStringLiteral("Problem loading from file.");

void ShowMessage(const QString& text) { MessageBoxes::current().ShowMessage(text); }

// Empty when no application object exists; titles then keep the full file name and the save dialog
// suggests none.
QString SaveExtension() {
  kova_Application* app = kova_Application::Current();
  return app ? app->GetSaveExtension() : QString();
}

}  // namespace

kova_DocWindow::kova_DocWindow(QWidget* parent) : QMainWindow(parent) {
  // Qt deletes the window after an accepted close, so it must be created with new, and pointers to
  // it go stale then.
  setAttribute(Qt::WA_DeleteOnClose);
  if (kova_MenuBar* bar = kova_MenuBar::Application()) bar->Attach(*menuBar());
  Handlers().Add(QStringLiteral("FileClose"), [this] { return FileClose_Action(); });
  Handlers().Add(QStringLiteral("FileSave"), [this] { return FileSave_Action(); });
  Handlers().Add(QStringLiteral("FileSaveAs"), [this] { return FileSaveAs_Action(); });
}

kova_DocWindow::~kova_DocWindow() = default;

// Takes effect once per window. The mark is cleared before Open(), so a change made there still
// leaves the document dirty.
void kova_DocWindow::Event_Open() {
  if (opened) return;
  opened = true;
  SetDirty(false);
  Open();
}

// True means the window stays open, the reverse of what close() returns.
bool kova_DocWindow::Event_CancelClose(bool /*appQuitting*/) { return DoCancelClose(); }

void kova_DocWindow::closeEvent(QCloseEvent* event) {
  if (Event_CancelClose(false)) {
    event->ignore();
    return;
  }
  closed = true;
  QMainWindow::closeEvent(event);
}

void kova_DocWindow::Event_EnableMenuItems() {
  if (kova_Application* app = kova_Application::Current()) {
    app->EnableFileSaveMenu(pDirty);
    app->EnableFileSaveAsMenu(true);
    app->EnableFileCloseMenu(true);
  }
  EnableMenuItems();
}

void kova_DocWindow::Show() {
  show();
  raise();
  activateWindow();
  if (WindowRegistry* registry = WindowRegistry::Current()) registry->BringToFront(this);
}

bool kova_DocWindow::FileClose_Action() {
  close();
  return true;
}

// Saves to the known file, or asks for one if the document has none yet. A cancelled file dialog
// is not a failure and shows no message.
bool kova_DocWindow::FileSave_Action() {
  if (!pMyFolderItem.isNone()) {
    if (!DoSave(pMyFolderItem)) ShowMessage(kProblemSaving);
  } else if (DoSaveAs() == kSaveFailed) {
    ShowMessage(kProblemSaving);
  }
  return true;
}

bool kova_DocWindow::FileSaveAs_Action() {
  if (DoSaveAs() == kSaveFailed) ShowMessage(kProblemSaving);
  return true;
}

// Refuses all contents, which LoadFromFile treats as a failed load: it shows the message and
// closes the window. A document type needs its own form of this and of CreateFileContents, whose
// empty text would be saved as an empty file.
bool kova_DocWindow::BuildFromFileContents(const QString& /*contents*/) { return false; }

QString kova_DocWindow::CreateFileContents() { return QString(); }

// Returns true to keep the window open. A document without changes closes unasked. After "Save"
// the window closes only if the save succeeded, so a failed or cancelled save does not lose the
// changes. Any answer but "Save" and "Don't Save" counts as Cancel.
bool kova_DocWindow::DoCancelClose() {
  if (!pDirty) return false;
  kova_Dialog question(1, QStringLiteral("Do you want to save changes to your document \"") + pTrueTitle +
                              QStringLiteral("\"?"),
                       QStringLiteral("If you don't save, your changes will be lost. "));
  question.SetButtons(QStringLiteral("Save"), QStringLiteral("Cancel"), QStringLiteral("Don't Save"));
  const QString answer = question.ShowModalWithAnswer();
  if (answer == QLatin1String("Save")) {
    if (!pMyFolderItem.isNone()) {
      if (DoSave(pMyFolderItem)) return false;
      ShowMessage(kProblemSaving);
      return true;
    }
    switch (DoSaveAs()) {
      case kSaved: return false;
      case kSaveCancelled: return true;
      default:
        ShowMessage(kProblemSaving);
        return true;
    }
  }
  return answer != QLatin1String("Don't Save");
}

// File operations go through this object so that another set of steps can stand in for the real
// ones.
DocumentFileSteps& kova_DocWindow::Steps() const { return fileSteps ? *fileSteps : DocumentFileSteps::Real(); }

// Writes a new file directly, but replaces an existing one in steps: write a temporary file beside
// it, remove the old file, then rename the temporary one to the old name. A failed write therefore
// leaves the old file untouched. Being in the same folder, the temporary file needs only a rename,
// not a copy to another volume.
bool kova_DocWindow::DoSave(const FileLocation& file) {
  if (file.isNone()) return false;
  DocumentFileSteps& steps = Steps();
  FileLocation target = file;
  const bool replacing = file.exists();
  if (replacing) {
    kova_Application* app = kova_Application::Current();
    QString tempName = (app ? app->GetDisplayName() : QString()) + QStringLiteral("-temp-") +
                       steps.Now().toString(QStringLiteral("yyyyMMddHHmmss"));
    target = file.parent().child(tempName);
    // The time in the name goes down to seconds, so a second save within the same second could
    // meet the same name; the tick count tells them apart.
    if (target.exists()) target = file.parent().child(tempName + QLatin1Char('-') + QString::number(steps.Ticks()));
    // The extension-visible flag has no counterpart here.
  }

  const DocumentFileSteps::WriteResult written = steps.CreateAndWrite(target.path(), CreateFileContents().toUtf8());
  if (written.writeError || written.errorCode != 0) {
    ShowMessage(QStringLiteral("Error writing to file: ") + QString::number(written.errorCode));
    return false;
  }

  if (replacing) {
    // Stops before the removal step, so a folder is never deleted or moved to the trash.
    if (file.isFolder()) return false;
    const QString oldName = file.name();
    if (!RemoveOldFile(file)) return false;
    const FileLocation renamed = file.parent().child(oldName);
    if (steps.Rename(target.path(), renamed.path()) != 0 || !renamed.exists() || renamed.name() != oldName)
      return false;
    target = renamed;
  }

  // Reached only when the contents stand under their final name. After any failure above, the
  // document stays dirty and keeps its former file.
  SetDirty(false);
  SetMyFolderitem(target);
  return true;
}

// Tries to delete three times, then falls back to the trash. Success also needs the file to be
// gone, as the rename that follows needs the name free.
bool kova_DocWindow::RemoveOldFile(const FileLocation& old) {
  DocumentFileSteps& steps = Steps();
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (steps.Delete(old.path()) == 0 && !old.exists()) return true;
  }
  // A reference here is its path, so the old file is still where it was.
  if (UserTrash::Folder().isEmpty()) return false;
  return steps.MoveToTrash(old.path()) == 0 && !old.exists();
}

int kova_DocWindow::DoSaveAs() {
  const FileLocation file = GetFileToSave();
  if (file.isNone()) return kSaveCancelled;
  if (!DoSave(file)) return kSaveFailed;
  // Only after the save, because AddRecentItem ignores a file that does not exist.
  if (kova_Application* app = kova_Application::Current()) app->AddRecentItem(file);
  return kSaved;
}

QString kova_DocWindow::GetFilePath() const { return pMyFolderItem.isNone() ? QString() : pMyFolderItem.path(); }

FileLocation kova_DocWindow::GetFileToSave() {
  setCursor(Qt::ArrowCursor);
  kova_Application* app = kova_Application::Current();
  const QString extension = SaveExtension();
  const QString saveType = app ? app->GetSaveFileType() : QString();
  // With the title "Plan" and the extension ".abc", the dialog gets "Plan.abc" as the name and
  // "abc", without the dot, as the default suffix.
  const QString chosen = FileDialogs::current().ChooseFileToSave(
      QStringLiteral("Save File As"), pTrueTitle + extension,
      extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension,
      FileTypeRegistry::Shared().NameFilters(saveType).join(QStringLiteral(";;")));
  return chosen.isEmpty() ? FileLocation() : FileLocation(chosen);
}

// A file that cannot be opened leaves the window as it was. Once the contents have been handed
// over, a failure closes the window, as it may hold half a document.
bool kova_DocWindow::LoadFromFile(const FileLocation& file) {
  if (file.isNone() || !file.exists() || file.isFolder()) {
    ShowMessage(kProblemLoading);
    return false;
  }
  QFile input(file.path());
  if (!input.open(QIODevice::ReadOnly | QIODevice::Text)) {
    ShowMessage(kProblemLoading);
    return false;
  }
  const QString contents = QString::fromUtf8(input.readAll());
  input.close();
  if (!BuildFromFileContents(contents)) {
    ShowMessage(kProblemLoading);
    close();
    return false;
  }
  // The file and the cleared mark are set before FinalizeLoadFromFile, so that step finds the
  // document's path and title in place and can still mark it dirty.
  SetMyFolderitem(file);
  SetDirty(false);
  if (FinalizeLoadFromFile()) return true;
  ShowMessage(kProblemLoading);
  close();
  return false;
}

void kova_DocWindow::SetDirty(bool dirty) {
  pDirty = dirty;
  // The mark is the title's " *"; Qt's own modified mark needs "[*]" in it.
  UpdateTitle();
}

// A document can change its file but not lose it: an empty location throws before anything is
// changed.
void kova_DocWindow::SetMyFolderitem(const FileLocation& file) {
  if (file.isNone()) throw NilObjectException(QStringLiteral("No file for the document window"));
  pMyFolderItem = file;
  SetTitle(file.name());
}

// Drops the extension whatever its case, so "Plan.ABC" becomes "Plan" when the extension is
// ".abc". pTrueTitle never takes the " *" mark, since it also serves as the suggested file name.
void kova_DocWindow::SetTitle(const QString& title) {
  const QString extension = SaveExtension();
  if (!extension.isEmpty() && title.endsWith(extension, Qt::CaseInsensitive))
    pTrueTitle = title.left(title.size() - extension.size());
  else
    pTrueTitle = title;
  UpdateTitle();
}

void kova_DocWindow::UpdateTitle() { setWindowTitle(pDirty ? pTrueTitle + QStringLiteral(" *") : pTrueTitle); }
