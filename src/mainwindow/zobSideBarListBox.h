#pragma once

#include "toolkit/kova_SideBarListBox.h"

class zobSideBarItem;

// The main window's side-bar list: finds an item of a section by its
// database id, and selects the visible row of a source, filter or
// documentation set by id. The item's class, not the section, decides
// which rows match; the items of a collapsed section have no rows.
class zobSideBarListBox : public kova_SideBarListBox {
  Q_OBJECT

 public:
  using kova_SideBarListBox::kova_SideBarListBox;

  std::shared_ptr<zobSideBarItem> GetItemWithID(const QString& sectionName, qint64 id) const;
  void SelectDocSetByDBID(qint64 id);
  void SelectFilterByDBID(qint64 id);
  void SelectSourceByDBID(qint64 id);

 private:
  template <typename ItemClass>
  void SelectByDBID(qint64 id);
};
