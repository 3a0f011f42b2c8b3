// Building the selected documentation set's files: the road of
// BuildAndMarkBuilt with the window's answers (WindowRoad), the build
// behind the processing window, then what was written told (with a button
// that opens its folder) or the index pages opened.

#include "mainwindow/win_Main.h"

#include "app/App.h"
#include "docbuild/BuildDocFilesThread.h"
#include "database/zobDatabase.h"
#include "mainwindow/BuildFolderQuestion.h"
#include "mainwindow/BuiltMessage.h"
#include "mainwindow/DetailsDummyContainer.h"
#include "mainwindow/DocSetPanel.h"
#include "mainwindow/RightContainer.h"
#include "mainwindow/WindowRoad.h"
#include "mainwindow/zobDocSetItem.h"
#include "mainwindow/zobSideBarListBox.h"
#include "platform/DesktopActions.h"
#include "platform/DesktopOpen.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/RuntimeException.h"
#include "platform/TextCase.h"
#include "workflows/BuildAndMarkBuilt.h"
#include "workflows/EngineStartup.h"
#include "workflows/OutputFolder.h"

#include <QUrl>

void win_Main::BuildDocumentatonForSelectedDocSet(bool preview, bool revealFolders) {
  WindowRoad face(*this);
  try {
    auto item = std::dynamic_pointer_cast<zobDocSetItem>(SideBarList()->GetSelectedItem());
    if (!item) return;
    const qint64 docSetID = item->GetID();
    if (!BuildAndMarkBuilt::CheckBuild(GetDB(), docSetID, face)) return;
    const QString folder =
        FileDialogs::current().ChooseFolderWithNote(BuildFolderQuestion(GetDB(), docSetID, EngineStartup::SavedLocationBaseFolder()));
    if (folder.isEmpty()) return DesktopActions::current().Beep();
    // A new folder is made here, and one that cannot take the pages is
    // told at once with its cause, before anything is built.
    QString problem;
    if (OutputFolder::Prepare(folder, problem) != OutputFolder::Ready::Yes) return face.Tell(problem);
    const auto contents = BuildAndMarkBuilt::ContentsToBuild(GetDB(), docSetID, face);
    if (!contents) return;
    QString cause;
    if (!BuildDocFiles(FileLocation(folder), preview, revealFolders, &cause))
      return face.Tell(BuildAndMarkBuilt::kNotCreated, cause);
    // The flag cleared and the folder kept for the next build, both or
    // neither, and only over the contents the build read: a set not marked
    // still awaits a rebuild.
    if (BuildAndMarkBuilt::MarkBuilt(*pDB, docSetID, folder, *contents, face)) ShowDocSetNeedsExport(docSetID, false);
  } catch (const RuntimeException&) {
    face.Tell(BuildAndMarkBuilt::kNotCreated);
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
    WindowRoad face(*this);
    const BuildAndMarkBuilt::End built = BuildAndMarkBuilt::RunBuild(thread, face);
    if (built == BuildAndMarkBuilt::End::Failed && failureCause) *failureCause = thread->FailureCause();
    if (built != BuildAndMarkBuilt::End::Built) return false;
    result = true;
    if (revealFolders) {
      QList<FileLocation> folders;
      for (qint64 index = 1; index <= thread->CountPrimaryFolders(); ++index) {
        const FileLocation folder = thread->PrimaryFolder(index);
        if (!folder.isNone()) folders.append(folder);
      }
      // Said, with the folder a button away, rather than a file manager
      // opened over the window.
      const BuiltMessage built = BuiltMessage::For(folders, outputFolder);
      if (MessageBoxes::current().ShowBox(built.box) == BuiltMessage::kOpenFolder) DesktopOpen::Folder(built.folder);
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
        DesktopOpen::Page(page.nativePath());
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
