// Building the selected documentation set's files behind the processing
// window, then showing the written folders or index pages.

#include "mainwindow/win_Main.h"

#include "app/App.h"
#include "docbuild/BuildDocFilesThread.h"
#include "markdown/ConversionMemo.h"
#include "database/DB_Routines.h"
#include "database/DocSetLastExport.h"
#include "database/zobDatabase.h"
#include "dialogs/win_Errors.h"
#include "dialogs/win_Processing.h"
#include "mainwindow/BuildFolderQuestion.h"
#include "mainwindow/DetailsDummyContainer.h"
#include "mainwindow/DocSetPanel.h"
#include "mainwindow/RightContainer.h"
#include "mainwindow/zobDocSetItem.h"
#include "mainwindow/zobSideBarListBox.h"
#include "platform/DesktopActions.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/RuntimeException.h"
#include "platform/TextCase.h"
#include "templates/DB_Routines_TemplateCheck.h"
#include "toolkit/CreateWindow.h"
#include "toolkit/ModalRunner.h"

#include <QPointer>
#include <QUrl>

namespace {

const QString kNotCreated = QStringLiteral("The documentation files could not be created.");

// The failure message, with its cause below it when the build gave one.
void ShowNotCreated(const QString& cause) {
  if (cause.isEmpty()) return MessageBoxes::current().ShowMessage(kNotCreated);
  MessageBoxRequest request;
  request.message = kNotCreated;
  request.explanation = cause;
  MessageBoxes::current().ShowBox(request);
}

}  // namespace

void win_Main::BuildDocumentatonForSelectedDocSet(bool preview, bool revealFolders) {
  try {
    auto item = std::dynamic_pointer_cast<zobDocSetItem>(SideBarList()->GetSelectedItem());
    if (!item) return;
    const qint64 docSetID = item->GetID();
    const QStringList problems = DB_Routines::MissingTemplateInfoForDocSet(GetDB(), docSetID);
    if (!problems.isEmpty()) {
      CreateWindow<win_Errors>()->SetupAndShowModal(
          QStringLiteral("Error: Template Problems"),
          QStringLiteral("The following Documentation Sets have template issues:"), problems);
      return;
    }
    if (DB_Routines::CountSourcesForDocSet(GetDB(), docSetID) < 1) {
      MessageBoxes::current().ShowMessage(QStringLiteral("This Documentation Set has no sources to document."));
      return;
    }
    const QString folder =
        FileDialogs::current().ChooseFolderWithNote(BuildFolderQuestion(GetDB(), docSetID, SavedLocationBaseFolder()));
    if (folder.isEmpty()) return DesktopActions::current().Beep();
    QString cause;
    if (!BuildDocFiles(FileLocation(folder), preview, revealFolders, &cause)) return ShowNotCreated(cause);
    // Offered at the next build; a folder that cannot be kept only means the
    // next build starts where a first one does.
    DocSetLastExport::Write(GetDB(), docSetID, folder, SavedLocationBaseFolder());
    SetDocSetNeedsExport(docSetID, false);
  } catch (const RuntimeException&) {
    MessageBoxes::current().ShowMessage(kNotCreated);
  }
}

bool win_Main::BuildDocFiles(const FileLocation& outputFolder, bool preview, bool revealFolders,
                             QString* failureCause) {
  if (!textEquals(SideBarList()->GetSectionForSelectedItem(), kDocumentationSets)) return false;
  auto item = std::dynamic_pointer_cast<zobDocSetItem>(SideBarList()->GetSelectedItem());
  if (!item) return false;
  const qint64 docSetID = item->GetID();
  if (docSetID < 1) {
    DesktopActions::current().Beep();
    return false;
  }
  if (!qobject_cast<DocSetPanel*>(cc_Content()->DetailsDummyContainer1()->GetContents())) {
    DesktopActions::current().Beep();
    return false;
  }
  bool result = false;
  try {
    std::shared_ptr<BuildDocFilesThread> thread = NewBuildDocFilesThread(docSetID, outputFolder);
    if (!thread) return false;
    {
      // The worker uses the connection until the window has closed.
      SetWorkerHoldsConnection(true);
      struct Release {
        win_Main* window;
        ~Release() { window->SetWorkerHoldsConnection(false); }
      } release{this};
      thread->start();
      QPointer<win_Processing> processing = &win_Processing::Shared();
      processing->Setup(thread);
      ModalRunner::Run(*processing);
      thread->wait();
    }
    const QString unconverted = mmd::UnconvertedMessage(thread->UnconvertedMarkdown());
    if (!thread->WasKilled() && !unconverted.isEmpty()) MessageBoxes::current().ShowMessage(unconverted);
    if (thread->WasKilled()) return false;
    if (!thread->FinishedSuccessfully()) {
      if (failureCause) *failureCause = thread->FailureCause();
      return false;
    }
    result = true;
    if (revealFolders) {
      for (qint64 index = 1; index <= thread->CountPrimaryFolders(); ++index) {
        const FileLocation folder = thread->PrimaryFolder(index);
        if (!folder.isNone()) DesktopActions::current().ShowFolder(folder.nativePath());
      }
    }
    if (preview) {
      for (qint64 index = 1; index <= thread->CountPrimaryIndexFiles(); ++index) {
        const FileLocation page = thread->PrimaryIndexFile(index);
        if (page.isNone()) continue;
        const QUrl url = QUrl::fromLocalFile(page.nativePath());
        if (url.toString().trimmed().isEmpty()) {
          MessageBoxes::current().ShowMessage(QStringLiteral("There was a problem with the output."));
          continue;
        }
        DesktopActions::current().OpenUrl(url);
      }
    }
  } catch (const RuntimeException&) {
    // Quietly: the result stands as far as it was reached.
  }
  return result;
}

std::unique_ptr<BuildDocFilesThread> win_Main::NewBuildDocFilesThread(qint64 docSetID,
                                                                      const FileLocation& outputFolder) {
  const App* app = App::Instance();
  const bool withComments = app && app->IncludeZOBCommentsInOutput();
  const LanguageReferenceLinks referenceLinks(app ? app->LanguageReferenceURL() : QString());
  return std::make_unique<BuildDocFilesThread>(GetDB(), docSetID, outputFolder, withComments, referenceLinks);
}
