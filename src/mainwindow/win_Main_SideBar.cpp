// The main window's side bar: filling its three sections from the database,
// and keeping the selection across a refill.

#include "mainwindow/win_Main.h"

#include "database/zobDatabase.h"
#include "mainwindow/LeftContainer.h"
#include "mainwindow/zobDocSetItem.h"
#include "mainwindow/zobFilterItem.h"
#include "mainwindow/zobSideBarListBox.h"
#include "mainwindow/zobSourceItem.h"
#include "mainwindow/SourceRowFacts.h"
#include "platform/TextCase.h"
#include "platform/sqlite/RowSet.h"

#include <functional>

namespace {

// The steps every fill shares: the section collapsed while it is rebuilt,
// emptied, refilled row by row, and expanded again if it was. A failure
// while reading leaves it collapsed with the items added so far.
void Refill(zobSideBarListBox& list, const QString& section, zobDatabase* db, const QString& query,
            const std::function<std::shared_ptr<kova_SideBarItem>(const RowSet&)>& makeItem) {
  const bool wasExpanded = list.SectionIsExpanded(section);
  if (wasExpanded) list.SetSectionExpanded(section, false);
  list.RemoveItemsForSection(section);
  if (db) {
    RowSetRef rows = db->SQLSelect(query);
    if (rows && rows->RowCount() > 0) {
      for (; !rows->AtEnd(); rows->MoveNext()) list.AddItem(makeItem(*rows), section);
    }
  }
  if (wasExpanded) list.SetSectionExpanded(section, true);
}

}  // namespace

void win_Main::UpdateSourceFilesFromDB() {
  Refill(*SideBarList(), kSourceFiles, pDB.get(),
         QStringLiteral("SELECT id,name,saveinfo,path,modification,size,lastUpdated FROM sources "
                        "ORDER BY name collate nocase ASC"),
         [this](const RowSet& row) {
           const qint64 id = row.Int64Column(QStringLiteral("id"));
           const qint64 status = GetStoredSourceStatus(id, SourceRowFacts::Read(row));
           return std::make_shared<zobSourceItem>(row.TextColumn(QStringLiteral("name")), id, status);
         });
}

void win_Main::UpdateFiltersFromDB() {
  Refill(*SideBarList(), kFilters, pDB.get(),
         QStringLiteral("SELECT id,name FROM filters ORDER BY name collate nocase ASC"), [](const RowSet& row) {
           return std::make_shared<zobFilterItem>(row.TextColumn(QStringLiteral("name")),
                                                  row.Int64Column(QStringLiteral("id")));
         });
}

void win_Main::UpdateDocSetsFromDB() {
  Refill(*SideBarList(), kDocumentationSets, pDB.get(),
         QStringLiteral("SELECT id,name,needsExport FROM docSets ORDER BY name collate nocase ASC"),
         [this](const RowSet& row) {
           const qint64 id = row.Int64Column(QStringLiteral("id"));
           const qint64 status = GetDocSetStatus(pDB.get(), id, row.BooleanColumn(QStringLiteral("needsExport")));
           return std::make_shared<zobDocSetItem>(row.TextColumn(QStringLiteral("name")), id, status);
         });
}

kova_SideBarListBox::Items win_Main::GetSourceItems() const { return SideBarList()->GetItemsForSection(kSourceFiles); }

kova_SideBarListBox::Items win_Main::GetDocSetItems() const {
  return SideBarList()->GetItemsForSection(kDocumentationSets);
}

void win_Main::SaveSidebarSelection() {
  const QString section = SideBarList()->GetSectionForSelectedItem();
  auto item = std::dynamic_pointer_cast<zobSideBarItem>(SideBarList()->GetSelectedItem());
  if (item && !section.isEmpty()) {
    pSavedSidebarSelectedSectionName = section;
    pSavedSidebarSelectedItemDBID = item->GetID();
  } else {
    pSavedSidebarSelectedSectionName.clear();
    pSavedSidebarSelectedItemDBID = 0;
  }
}

void win_Main::RestoreSidebarSelection() {
  if (pSavedSidebarSelectedItemDBID <= 0) return;
  // The saved name is the row's upper-case text.
  if (textEquals(pSavedSidebarSelectedSectionName, kSourceFiles)) {
    SideBarList()->SelectSourceByDBID(pSavedSidebarSelectedItemDBID);
  } else if (textEquals(pSavedSidebarSelectedSectionName, kFilters)) {
    SideBarList()->SelectFilterByDBID(pSavedSidebarSelectedItemDBID);
  } else if (textEquals(pSavedSidebarSelectedSectionName, kDocumentationSets)) {
    SideBarList()->SelectDocSetByDBID(pSavedSidebarSelectedItemDBID);
  }
}
