#pragma once

#include "mainwindow/zobSideBarItem.h"

// A source row. Its picture is always that of its status, which any
// integer may hold; values outside the named ones show the cross.
class zobSourceItem : public zobSideBarItem {
 public:
  struct eStatus {
    static constexpr qint64 UpToDate = 1;
    static constexpr qint64 ContentsChanged = 2;
    static constexpr qint64 FileError = 3;
    static constexpr qint64 NotFound = 4;
    static constexpr qint64 Moved = 5;
    static constexpr qint64 OtherError = 6;
  };

  zobSourceItem(const QString& name, qint64 id, qint64 status);

  QPixmap GetPicture() const override;
  qint64 GetStatus() const { return pStatus; }
  void SetStatus(qint64 status) { pStatus = status; }

  static QPixmap GetSourceStatusPicture(qint64 status);

 private:
  void SetPicture(const QPixmap& picture) override { kova_SideBarItem::SetPicture(picture); }

  qint64 pStatus = 0;
};
