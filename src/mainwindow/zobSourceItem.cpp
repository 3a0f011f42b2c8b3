/*
 * Chooses a source row's list icon from its status each time the picture is asked for, so a status
 * set later shows at the next GetPicture without any picture being stored.
 */
#include "mainwindow/zobSourceItem.h"

#include "app/AppResources.h"

zobSourceItem::zobSourceItem(const QString& name, qint64 id, qint64 status) : zobSideBarItem(name, id), pStatus(status) {}

QPixmap zobSourceItem::GetPicture() const { return GetSourceStatusPicture(pStatus); }

QPixmap zobSourceItem::GetSourceStatusPicture(qint64 status) {
  switch (status) {
    case eStatus::UpToDate: return AppResources::list_icon_blank();
    case eStatus::ContentsChanged: return AppResources::list_icon_bullet_blue_modified();
    case eStatus::NotFound: return AppResources::list_icon_exclamation();
    case eStatus::Moved: return AppResources::list_icon_error();
    default: return AppResources::list_icon_cross();  // 3, 6 and any other value
  }
}
