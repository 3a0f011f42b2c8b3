/*
 * Passes the name to the toolkit item and keeps the id.
 */
#include "mainwindow/zobSideBarItem.h"

zobSideBarItem::zobSideBarItem(const QString& name, qint64 id) : kova_SideBarItem(name, QVariant(), QPixmap()), pID(id) {}
