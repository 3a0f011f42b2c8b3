// Rescanning a source: the change-list thread behind the processing
// window, the review of its changes, and storing the accepted ones.

#include "mainwindow/win_Main.h"

#include "changes/BuildChangeListThread.h"

void win_Main::LoadChangesFromSource(const FileLocation&, qint64) {}

void win_Main::RescanSelectedSourceFile() {}

std::unique_ptr<BuildChangeListThread> win_Main::NewBuildChangeListThread(const FileLocation& projectFile,
                                                                          qint64 sourceID) {
  // The thread shares the window's connection without owning it.
  std::shared_ptr<zobDatabase> db(pDB.get(), [](zobDatabase*) {});
  return std::make_unique<BuildChangeListThread>(projectFile, sourceID, db);
}
