/*
 * Passes calls from tests straight to members of win_Main and reads back the details item and side
 * bar selection the window keeps. It holds no state of its own: what one call changes stays in the
 * window it was given, where the next call finds it.
 */
#pragma once

#include "mainwindow/win_Main.h"

// What the window's tests reach inside it: the side bar's reloads and
// saved selection, the status refreshes and the details host, which the
// window runs itself on the roads a user takes.
struct MainWindowPeer {
  static void SetWorkerHoldsConnection(win_Main& w, bool held) { w.SetWorkerHoldsConnection(held); }
  static void SetupDetailsContainer(win_Main& w, const QString& section, const std::shared_ptr<zobSideBarItem>& item) {
    w.SetupDetailsContainer(section, item);
  }
  static void ClearDetailsContainer(win_Main& w) { w.ClearDetailsContainer(); }
  // The call is virtual: a RecordingMainWindow first notes "source 5" for id 5, then throws if
  // raiseInSetup is set.
  static void SetupDetailsSourceContainer(win_Main& w, DetailsDummyContainer* host, qint64 sourceID) {
    w.SetupDetailsSourceContainer(host, sourceID);
  }
  // Refers to the window's own field, so copy it to compare before and after.
  static const std::shared_ptr<zobSideBarItem>& DetailsItem(const win_Main& w) { return w.pSetupDetails_Item; }
  static const QString& DetailsSection(const win_Main& w) { return w.pSetupDetails_SectionName; }

  static void SaveSidebarSelection(win_Main& w) { w.SaveSidebarSelection(); }
  static void RestoreSidebarSelection(win_Main& w) { w.RestoreSidebarSelection(); }
  static qint64 SavedSelectionID(const win_Main& w) { return w.pSavedSidebarSelectedItemDBID; }
  static const QString& SavedSelectionSection(const win_Main& w) { return w.pSavedSidebarSelectedSectionName; }
  static void UpdateSourceFilesFromDB(win_Main& w) { w.UpdateSourceFilesFromDB(); }
  static void UpdateFiltersFromDB(win_Main& w) { w.UpdateFiltersFromDB(); }
  // BuildableSet runs this between its own SQL on docSets and selecting the set.
  static void UpdateDocSetsFromDB(win_Main& w) { w.UpdateDocSetsFromDB(); }

  static void RefreshSourceStatuses(win_Main& w) { w.RefreshSourceStatuses(); }
  static qint64 GetDocSetStatus(const win_Main& w, SQLiteDatabase* db, qint64 docSetID, bool needsExport) {
    return w.GetDocSetStatus(db, docSetID, needsExport);
  }
  static void UpdateDocSetStatuses(win_Main& w, const DocSetStatusUpdates* updates) { w.UpdateDocSetStatuses(updates); }
};
