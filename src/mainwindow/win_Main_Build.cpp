// Building the selected documentation set's files.

#include "mainwindow/win_Main.h"

#include "build/BuildDocFilesThread.h"

void win_Main::BuildDocumentatonForSelectedDocSet(bool, bool) {}

bool win_Main::BuildDocFiles(const FileLocation&, bool, bool) { return false; }

std::unique_ptr<BuildDocFilesThread> win_Main::NewBuildDocFilesThread(qint64 docSetID,
                                                                      const FileLocation& outputFolder) {
  return std::make_unique<BuildDocFilesThread>(GetDB(), docSetID, outputFolder, false);
}
