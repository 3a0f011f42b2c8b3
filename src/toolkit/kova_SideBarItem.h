#pragma once

#include <QPixmap>
#include <QString>
#include <QVariant>

// One item of the side bar: a name and a data value fixed when it is made,
// and a picture. Subclasses may compute the picture; the list asks anew
// every time it builds or refreshes the item's row.
class kova_SideBarItem {
 public:
  kova_SideBarItem() = default;
  kova_SideBarItem(const QString& name, const QVariant& data, const QPixmap& picture);
  virtual ~kova_SideBarItem() = default;

  virtual QVariant Data() const { return pData; }
  virtual QPixmap GetPicture() const { return pPicture; }
  virtual QString Name() const { return pName; }
  virtual void SetPicture(const QPixmap& picture) { pPicture = picture; }

 protected:
  QVariant pData;
  QString pName;
  QPixmap pPicture;
};
