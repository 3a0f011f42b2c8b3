/*
 * Finds side-bar items by database id in two ways: GetItemWithID searches a section's items, while
 * SelectByDBID walks the list's rows and selects the first match.
 */
#include "mainwindow/zobSideBarListBox.h"

#include "mainwindow/zobDocSetItem.h"
#include "mainwindow/zobFilterItem.h"
#include "mainwindow/zobSourceItem.h"

std::shared_ptr<zobSideBarItem> zobSideBarListBox::GetItemWithID(const QString& sectionName, qint64 id) const {
  for (const Item& item : GetItemsForSection(sectionName)) {
    auto candidate = std::dynamic_pointer_cast<zobSideBarItem>(item);
    if (candidate && candidate->GetID() == id) return candidate;
  }
  return nullptr;
}

template <typename ItemClass>
void zobSideBarListBox::SelectByDBID(qint64 id) {
  // Clearing first means an id without a matching row ends with nothing selected, not with the old
  // selection.
  SetListIndex(-1);
  for (int row = 0; row < RowCount(); ++row) {
    auto item = std::dynamic_pointer_cast<ItemClass>(GetItemForRow(row));
    if (item && item->GetID() == id) {
      SetListIndex(row);
      return;
    }
  }
}

void zobSideBarListBox::SelectDocSetByDBID(qint64 id) { SelectByDBID<zobDocSetItem>(id); }
void zobSideBarListBox::SelectFilterByDBID(qint64 id) { SelectByDBID<zobFilterItem>(id); }
void zobSideBarListBox::SelectSourceByDBID(qint64 id) { SelectByDBID<zobSourceItem>(id); }
