// Rescanning a source: the road of RescanAndStore with the window's
// answers (WindowRoad): the change-list thread behind the processing
// window, the review of its changes, storing the accepted ones and
// flagging the documentation sets that use the source.

#include "mainwindow/win_Main.h"

#include "changes/BuildChangeListThread.h"
#include "database/RescanStore.h"
#include "database/SourceProjectFile.h"
#include "database/zobDatabase.h"
#include "mainwindow/RightContainer.h"
#include "mainwindow/WindowRoad.h"
#include "mainwindow/zobSideBarListBox.h"
#include "mainwindow/zobSourceItem.h"
#include "platform/TextCase.h"
#include "workflows/EngineStartup.h"
#include "workflows/RescanAndStore.h"

bool win_Main::LoadChangesFromSource(const FileLocation& projectFile, qint64 sourceID) {
  if (!pDB) return false;
  std::shared_ptr<BuildChangeListThread> thread = NewBuildChangeListThread(projectFile, sourceID);
  if (!thread) return false;
  WindowRoad face(*this, sourceID);
  return RescanAndStore::Run(*pDB, sourceID, QString(), projectFile, thread, face) == RescanAndStore::End::Stored;
}

void win_Main::RescanSelectedSourceFile() {
  if (!pDB) return;
  if (!textEquals(SideBarList()->GetSectionForSelectedItem(), kSourceFiles)) return;
  auto item = std::dynamic_pointer_cast<zobSourceItem>(SideBarList()->GetSelectedItem());
  if (!item) return;
  const qint64 sourceID = item->GetID();
  const std::optional<SourceProjectFile> source = SourceProjectFile::Find(*pDB, sourceID, EngineStartup::SavedLocationBaseFolder());
  if (!source || source->path.isEmpty()) return;
  // A rescan that stored nothing leaves the contents as the panel shows
  // them, unless another program wrote the file meanwhile.
  const std::shared_ptr<zobElementSet> shown = loadedContents.Find(sourceID, RescanStore::DataVersion(*pDB));
  const bool stored = LoadChangesFromSource(FileLocation(source->path), sourceID);
  struct Drop {
    std::shared_ptr<zobElementSet>& contents;
    ~Drop() { contents.reset(); }
  } drop{unchangedContents};
  if (!stored && shown && pDB && shown == loadedContents.Find(sourceID, RescanStore::DataVersion(*pDB)))
    unchangedContents = shown;
  SetupDetailsSourceContainer(cc_Content()->DetailsDummyContainer1(), sourceID);
}

std::unique_ptr<BuildChangeListThread> win_Main::NewBuildChangeListThread(const FileLocation& projectFile,
                                                                          qint64 sourceID) {
  return RescanAndStore::NewScan(*pDB, projectFile, sourceID);
}
