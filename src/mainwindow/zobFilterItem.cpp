/*
 * Builds filter rows, whose picture is the same whatever the filter holds.
 */
#include "mainwindow/zobFilterItem.h"

#include "app/AppResources.h"

zobFilterItem::zobFilterItem(const QString& name, qint64 id) : zobSideBarItem(name, id) {}

QPixmap zobFilterItem::GetPicture() const { return AppResources::list_icon_blank(); }
