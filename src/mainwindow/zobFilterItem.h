#pragma once

#include "mainwindow/zobSideBarItem.h"

// A filter row; it has no status and always shows the blank picture.
class zobFilterItem : public zobSideBarItem {
 public:
  zobFilterItem(const QString& name, qint64 id);

  QPixmap GetPicture() const override;
};
