#pragma once

#include <QString>
#include <memory>

class win_Main;
class zobDocSetOptions;

// The main window's operations on the selected source or documentation set
// that the panels start, gathered in one place.
namespace MainWindowCalls {

void RescanSelectedSourceFile(win_Main& window);
void RemoveContentsFromSelectedSourceFile(win_Main& window);
void SaveDocSetBasicInfo(win_Main& window, qint64 docSetID, const std::shared_ptr<zobDocSetOptions>& options,
                         bool needsExport);
void AddDocSetSourceToSelectedDocSet(win_Main& window, qint64 sourceID, bool selectAll, bool isLast);
void AddOtherReferencedToSelectedDocSet(win_Main& window, qint64 otherDocSetID, bool rebuildPanel);
void BuildDocumentationForSelectedDocSet(win_Main& window, bool preview, bool openFolders);
void RenameSelectedDocSet(win_Main& window);

}  // namespace MainWindowCalls
