#pragma once

#include "mainwindow/zobSideBarItem.h"

// A documentation-set row. Its status packs two flags, unreviewed items (2)
// and rebuild needed (3), into one value: 1 neither, 4 both. Any other value
// is no status: it shows the cross and AddStatus and RemoveStatus leave it.
class zobDocSetItem : public zobSideBarItem {
 public:
  struct eStatus {
    static constexpr qint64 NoChanges = 1;
    static constexpr qint64 UnreviewedItems = 2;
    static constexpr qint64 NeedsExport = 3;
    static constexpr qint64 UnreviewedAndNeedsExport = 4;
  };

  zobDocSetItem(const QString& name, qint64 id, qint64 status);

  QPixmap GetPicture() const override;
  void AddStatus(qint64 status);
  void RemoveStatus(qint64 status);
  qint64 GetStatus() const { return pStatus; }
  void SetStatus(qint64 status) { pStatus = status; }

  static QPixmap GetDocSetStatusPicture(qint64 status);

 private:
  void SetPicture(const QPixmap& picture) override { kova_SideBarItem::SetPicture(picture); }

  qint64 pStatus = 0;
};
