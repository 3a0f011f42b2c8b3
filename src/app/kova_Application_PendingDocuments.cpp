// Interim forms of the document opening and the menu builders, until the
// menu registry and the document windows are built: requests are queued,
// handed over or opened as the start-up needs, the type is judged by the
// extension alone, and the menu builders add nothing.

#include "app/kova_Application.h"

#include "platform/MessageBoxes.h"

void kova_Application::Event_NewDocument() {
  if (pOtherInstanceIsRunning && !HandOverNewDocumentRequest()) RefuseAfterFailedHandOver();
}

void kova_Application::Event_OpenDocument(const FileLocation& file) {
  if (pOtherInstanceIsRunning) {
    if (!HandOverFileToRunningInstance(file)) RefuseAfterFailedHandOver();
    return;
  }
  if (pReadyForNewAndOpenDocument) {
    if (!HandleSpecialFile(file)) DoOpenDocument(file);
    return;
  }
  if (!ProcessFileNowRatherThanQueueingForFinalSetup(file)) pFilesToOpenDuringFinalSetup.prepend(file);
}

bool kova_Application::DoOpenDocument(const FileLocation& file) {
  return DocumentMayOpen(file) && OpenAcceptedDocument(file);
}

bool kova_Application::DocumentMayOpen(const FileLocation& file) {
  if (!pIsDocumentBased || !pReadyForNewAndOpenDocument) return false;
  if (!file.name().endsWith(pSaveExtension, Qt::CaseInsensitive)) {
    MessageBoxes::current().ShowMessage(QStringLiteral("Cannot recognize file format."));
    return false;
  }
  return true;
}

bool kova_Application::OpenAcceptedDocument(const FileLocation& /*file*/) { return false; }

void kova_Application::BuildWindowMenu() {}

void kova_Application::SetupOpenRecentMenu() {}

void kova_Application::SetupFileMenus() {}

void kova_Application::BuildHelpMenu() {}
