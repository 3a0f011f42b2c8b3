// The main window's side bar: filling its three sections from the database,
// and keeping the selection across a refill.

#include "mainwindow/win_Main.h"

#include "database/DocSetRows.h"
#include "database/FilterRows.h"
#include "database/SourceRows.h"
#include "database/zobDatabase.h"
#include "mainwindow/LeftContainer.h"
#include "mainwindow/zobDocSetItem.h"
#include "mainwindow/zobFilterItem.h"
#include "mainwindow/zobSideBarListBox.h"
#include "mainwindow/zobSourceItem.h"
#include "mainwindow/SourceRowFacts.h"
#include "platform/TextCase.h"

#include <functional>
#include <vector>

namespace {

// The steps every fill shares: the section collapsed while it is rebuilt,
// emptied, refilled row by row, and expanded again if it was. A failure
// while making an item leaves it collapsed with the items added so far.
template <typename Row>
void Refill(zobSideBarListBox& list, const QString& section, zobDatabase* db,
            std::vector<Row> (*read)(SQLiteDatabase&),
            const std::function<std::shared_ptr<kova_SideBarItem>(const Row&)>& makeItem) {
  // Read before anything changes, so a section the user had closed is still closed after the
  // refill.
  const bool wasExpanded = list.SectionIsExpanded(section);
  if (wasExpanded) list.SetSectionExpanded(section, false);
  list.RemoveItemsForSection(section);
  // With a null database the section ends up empty, though it is still expanded again if it was.
  if (db) {
    // Each pass makes new item objects, so a pointer kept from before the refill no longer stands
    // for a listed row.
    for (const Row& row : read(*db)) list.AddItem(makeItem(row), section);
  }
  if (wasExpanded) list.SetSectionExpanded(section, true);
}

}  // namespace

void win_Main::UpdateSourceFilesFromDB() {
  Refill<SourceRows::Row>(*SideBarList(), kSourceFiles, pDB.get(), SourceRows::ListByName,
                          [this](const SourceRows::Row& row) {
                            // The rating is worked out afresh for each row and can look at files
                            // on disk, so a refill also renews the statuses.
                            const qint64 status = GetStoredSourceStatus(row.id, SourceRowFacts::Read(row));
                            return std::make_shared<zobSourceItem>(row.name, row.id, status);
                          });
}

void win_Main::UpdateFiltersFromDB() {
  Refill<FilterRows::Entry>(*SideBarList(), kFilters, pDB.get(), FilterRows::ListByName,
                            [](const FilterRows::Entry& row) { return std::make_shared<zobFilterItem>(row.name, row.id); });
}

void win_Main::UpdateDocSetsFromDB() {
  Refill<DocSetRows::Entry>(*SideBarList(), kDocumentationSets, pDB.get(), DocSetRows::ListByName,
                            [this](const DocSetRows::Entry& row) {
                              // Runs only with a database, because Refill reads no rows without
                              // one. A failed read of the set's flags throws out of the refill.
                              const qint64 status = GetDocSetStatus(pDB.get(), row.id, row.needsExport);
                              return std::make_shared<zobDocSetItem>(row.name, row.id, status);
                            });
}

kova_SideBarListBox::Items win_Main::GetSourceItems() const { return SideBarList()->GetItemsForSection(kSourceFiles); }

kova_SideBarListBox::Items win_Main::GetDocSetItems() const {
  return SideBarList()->GetItemsForSection(kDocumentationSets);
}

// Has to run before a refill, while the old row is still selected; RestoreSidebarSelection then
// finds the new row by section and id.
void win_Main::SaveSidebarSelection() {
  const QString section = SideBarList()->GetSectionForSelectedItem();
  auto item = std::dynamic_pointer_cast<zobSideBarItem>(SideBarList()->GetSelectedItem());
  if (item && !section.isEmpty()) {
    pSavedSidebarSelectedSectionName = section;
    pSavedSidebarSelectedItemDBID = item->GetID();
  } else {
    // An id of 0 marks that nothing is saved, and RestoreSidebarSelection then leaves the list's
    // selection alone.
    pSavedSidebarSelectedSectionName.clear();
    pSavedSidebarSelectedItemDBID = 0;
  }
}

// The section name picks the item class to search for, so a source and a filter that both have id
// 5 are not confused.
void win_Main::RestoreSidebarSelection() {
  if (pSavedSidebarSelectedItemDBID <= 0) return;
  // The saved name is the row's upper-case text.
  if (textEquals(pSavedSidebarSelectedSectionName, kSourceFiles)) {
    // The search clears the selection first, so a row deleted since the save leaves nothing
    // selected.
    SideBarList()->SelectSourceByDBID(pSavedSidebarSelectedItemDBID);
  } else if (textEquals(pSavedSidebarSelectedSectionName, kFilters)) {
    SideBarList()->SelectFilterByDBID(pSavedSidebarSelectedItemDBID);
  } else if (textEquals(pSavedSidebarSelectedSectionName, kDocumentationSets)) {
    SideBarList()->SelectDocSetByDBID(pSavedSidebarSelectedItemDBID);
  }
}
