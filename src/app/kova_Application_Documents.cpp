// Opening and creating documents: requests before the final set-up are
// queued, a second launch hands them over, and a file becomes a document
// window after its acceptance checks.

#include "app/kova_Application.h"

#include "app/MenuDispatch.h"
#include "app/kova_DocWindow.h"
#include "platform/FileDialogs.h"
#include "platform/Guard.h"
#include "platform/MessageBoxes.h"
#include "platform/PathIdentity.h"
#include "platform/TextCase.h"
#include "platform/UserTrash.h"
#include "projectreader/FileTypeRegistry.h"
#include "toolkit/WindowRegistry.h"
#include "toolkit/kova_Dialog.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTimer>

namespace {

// Serves both as the button caption and as the answer compared after the question in
// DocumentMayOpen, so the two must stay the same string.
const QString kOpenAnyway = QStringLiteral("Open Anyway");

// The registered type of that name lists the file's extension.
bool HasRegisteredType(const FileLocation& file, const QString& typeName) {
  for (const QString& pattern : FileTypeRegistry::Shared().Patterns(typeName)) {
    // The converted wildcard is anchored and has to match the whole name: "*.txt" accepts
    // "Notes.TXT" but not "notes.txt.bak".
    const QRegularExpression match(QRegularExpression::wildcardToRegularExpression(pattern),
                                   QRegularExpression::CaseInsensitiveOption);
    if (match.match(file.name()).hasMatch()) return true;
  }
  return false;
}


}  // namespace

void kova_Application::Event_NewDocument() {
  if (!pOtherInstanceIsRunning) {
    // A request before the final set-up is not kept.
    if (pIsDocumentBased && pReadyForNewAndOpenDocument) CreateNewDocument(FileLocation());
    return;
  }
  // RefuseAfterFailedHandOver does not return, so control comes back from here only when the
  // running instance was sent the request.
  if (!HandOverNewDocumentRequest()) RefuseAfterFailedHandOver();
}

void kova_Application::Event_OpenDocument(const FileLocation& file) {
  if (pOtherInstanceIsRunning) {
    // A none location cannot be sent and counts as a failed hand-over. The check order also keeps
    // anything from being opened or queued in this process while another instance holds the lock.
    if (file.isNone() || !HandOverFileToRunningInstance(file)) RefuseAfterFailedHandOver();
    return;
  }
  if (pReadyForNewAndOpenDocument) {
    OpenExistingFile(file);
    return;
  }
  // The final set-up takes the queue from the back: oldest first.
  if (!ProcessFileNowRatherThanQueueingForFinalSetup(file)) pFilesToOpenDuringFinalSetup.prepend(file);
}

bool kova_Application::FileNew_Action() {
  // Comes back as a new-document request, as one from the desktop would.
  QTimer::singleShot(0, this, [this] { Guard::Run([this] { Event_NewDocument(); }); });
  return true;
}

bool kova_Application::FileOpen_Action() { return DoOpenFile(); }

bool kova_Application::DoOpenFile() {
  // The list of name filters becomes one string, with ";;" as the separator Qt file dialogs
  // expect.
  const QString chosen = FileDialogs::current().ChooseFileToOpen(
      QStringLiteral("Select a document to open"),
      FileTypeRegistry::Shared().NameFilters(pOpenFileType).join(QStringLiteral(";;")));
  const FileLocation file = chosen.isEmpty() ? FileLocation() : FileLocation(chosen);
  if (!file.isNone() && file.exists()) {
    // The location is captured by value because the local is gone when the timer fires. With this
    // object as context, Qt drops the call if the application object is destroyed first.
    QTimer::singleShot(0, this, [this, file] { Guard::Run([this, file] { Event_OpenDocument(file); }); });
  }
  return true;
}

// A subclass that returns true from HandleSpecialFile has dealt with the file, and none of the
// document checks or window steps run for it.
void kova_Application::OpenExistingFile(const FileLocation& file) {
  if (!HandleSpecialFile(file)) DoOpenDocument(file);
}

bool kova_Application::DoOpenDocument(const FileLocation& file) {
  return DocumentMayOpen(file) && OpenAcceptedDocument(file);
}

bool kova_Application::DocumentMayOpen(const FileLocation& file) {
  // Refuses without a message, and unlike Event_OpenDocument does not queue the file for later.
  if (!pIsDocumentBased || !pReadyForNewAndOpenDocument) return false;
  const bool typeMatches = HasRegisteredType(file, pOpenFileType);
  // Either the open type or the save extension is enough: with ".abc" as save extension,
  // "Plan.ABC" passes. The size test is needed because every name ends with an empty string, so
  // without it a missing save extension would let any file through.
  if (!typeMatches && !(pSaveExtension.size() > 0 && file.name().endsWith(pSaveExtension, Qt::CaseInsensitive))) {
    MessageBoxes::current().ShowMessage(QStringLiteral("Cannot recognize file format."));
    return false;
  }
  if (IsInTrash(file)) {
    kova_Dialog question(2,
                         QStringLiteral("It appears that this item is in the trash / recycle bin. "
                                        "Are you sure you want to open it?"),
                         QStringLiteral("You risk losing any work you do."));
    question.SetButtons(kOpenAnyway, QStringLiteral("Cancel"), QString());
    // Only the exact caption continues; any other answer counts as a refusal.
    if (!textEquals(question.ShowModalWithAnswer(), kOpenAnyway)) return false;
  }
  return true;
}

bool kova_Application::OpenAcceptedDocument(const FileLocation& file) {
  // Looked up before a window is created, so a file that is already open gets no second window.
  // This path leaves the recent items as they are.
  if (kova_DocWindow* shown = WindowHasFile(file)) {
    shown->Show();
    return true;
  }
  kova_DocWindow* window = NewDocumentWindow();
  if (!window) return false;
  if (!window->LoadFromFile(file)) return false;
  // Reached only after a successful load, so a file that failed to load is not added to the recent
  // items.
  if (WantsOpenRecentMenu()) AddRecentItem(file);
  return true;
}

kova_DocWindow* kova_Application::NewDocumentWindow() {
  kova_DocWindow* window = CreateDocumentWindow();
  if (!window) {
    // True from CreateDocumentWindowFailed means the subclass handled the failure, and the callers
    // get nullptr. The base answer is false, which shows the message and ends the program, as Quit
    // does not return.
    if (!CreateDocumentWindowFailed()) {
      MessageBoxes::current().ShowMessage(
          QStringLiteral("There was an error creating the document window. The Application must terminate immediately."));
      Quit(0);
    }
    return nullptr;
  }
  // The open event runs before the callers set a title or load a file into the window.
  window->Event_Open();
  return window;
}

void kova_Application::CreateNewDocument(const FileLocation& file) {
  kova_DocWindow* window = NewDocumentWindow();
  if (!window) return;
  // Raised only once a window exists, so a failed creation uses up no number: the count starts at
  // 0 and the first window becomes "Untitled 1".
  ++pUntitledWindowCount;
  window->SetTitle(QStringLiteral("Untitled ") + QString::number(pUntitledWindowCount));
  if (!file.isNone()) window->LoadFromFile(file);
  NewDocumentFinished(window);
}

kova_DocWindow* kova_Application::WindowHasFile(const FileLocation& file) {
  if (file.isNone()) return nullptr;
  for (QWidget* widget : MenuDispatch::OpenWindowsFrontToBack()) {
    // Windows of other kinds give a null pointer here and are passed over, as are document windows
    // already closed but still listed.
    auto* window = dynamic_cast<kova_DocWindow*>(widget);
    if (window && !window->IsClosed() && PathIdentity::SamePath(window->GetFilePath(), file.path())) return window;
  }
  return nullptr;
}

bool kova_Application::IsInTrash(const FileLocation& file) {
  return !file.isNone() && UserTrash::IsInTrash(file.path());
}
