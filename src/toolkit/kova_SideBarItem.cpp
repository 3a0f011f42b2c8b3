/*
 * Stores the name, data and picture that the base getters return.
 */
#include "toolkit/kova_SideBarItem.h"

kova_SideBarItem::kova_SideBarItem(const QString& name, const QVariant& data, const QPixmap& picture)
    : pData(data), pName(name), pPicture(picture) {}
