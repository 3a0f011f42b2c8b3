/*
 * Forwards each call to the win_Main method that does the work, with the arguments unchanged and
 * in the same order. Nothing is checked or stored here, so a null options pointer or an unknown ID
 * reaches the window as it came. The header only forward-declares win_Main, so panels that call
 * through here need not include the window's own header.
 */
#include "panels/MainWindowCalls.h"

#include "mainwindow/win_Main.h"
#include "selection/zobDocSetOptions.h"

namespace MainWindowCalls {

void RescanSelectedSourceFile(win_Main& window) { window.RescanSelectedSourceFile(); }

void RemoveContentsFromSelectedSourceFile(win_Main& window) { window.RemoveContentsFromSelectedSourceFile(); }

void SaveDocSetBasicInfo(win_Main& window, qint64 docSetID, const std::shared_ptr<zobDocSetOptions>& options,
                         bool needsExport) {
  window.SaveDocSetBasicInfo(docSetID, options, needsExport);
}

void AddDocSetSourceToSelectedDocSet(win_Main& window, qint64 sourceID, bool selectAll, bool isLast) {
  window.AddDocSetSourceToSelectedDocSet(sourceID, selectAll, isLast);
}

void AddOtherReferencedToSelectedDocSet(win_Main& window, qint64 otherDocSetID, bool rebuildPanel) {
  window.AddOtherReferencedToSelectedDocSet(otherDocSetID, rebuildPanel);
}

void BuildDocumentationForSelectedDocSet(win_Main& window, bool preview, bool openFolders) {
  window.BuildDocumentatonForSelectedDocSet(preview, openFolders);
}

void RenameSelectedDocSet(win_Main& window) { window.RenameSelectedDocSet(); }

}  // namespace MainWindowCalls
