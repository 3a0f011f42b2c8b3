#pragma once

#include "toolkit/kova_SideBarItem.h"

// A side-bar item that stands for one database row: a source, a filter or a
// documentation set, carrying that row's id. Only its subclasses make one;
// the base's data slot and stored picture stay empty.
class zobSideBarItem : public kova_SideBarItem {
 public:
  qint64 GetID() const { return pID; }

 protected:
  zobSideBarItem(const QString& name, qint64 id);

  qint64 pID = 0;
};
