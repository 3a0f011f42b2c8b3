/*
 * Keeps a documentation set's two flags inside a single status number and picks the picture from
 * it. AddStatus and RemoveStatus unpack the number into Flags, change one flag and pack it again,
 * so neither disturbs the other flag. The picture is looked up from the current status at each
 * request, so no stored picture can go stale.
 */
#include "mainwindow/zobDocSetItem.h"

#include "app/AppResources.h"

namespace {

// The two flags of a status in 1..4, and back.
struct Flags {
  bool unreviewed = false;
  bool needsExport = false;
};

bool ToFlags(qint64 status, Flags& flags) {
  // The range test relies on NoChanges and UnreviewedAndNeedsExport being the lowest and highest
  // status values.
  if (status < zobDocSetItem::eStatus::NoChanges || status > zobDocSetItem::eStatus::UnreviewedAndNeedsExport)
    return false;
  flags.unreviewed = status == zobDocSetItem::eStatus::UnreviewedItems ||
                     status == zobDocSetItem::eStatus::UnreviewedAndNeedsExport;
  flags.needsExport = status == zobDocSetItem::eStatus::NeedsExport ||
                      status == zobDocSetItem::eStatus::UnreviewedAndNeedsExport;
  return true;
}

qint64 FromFlags(const Flags& flags) {
  if (flags.unreviewed && flags.needsExport) return zobDocSetItem::eStatus::UnreviewedAndNeedsExport;
  if (flags.unreviewed) return zobDocSetItem::eStatus::UnreviewedItems;
  if (flags.needsExport) return zobDocSetItem::eStatus::NeedsExport;
  return zobDocSetItem::eStatus::NoChanges;
}

}  // namespace

zobDocSetItem::zobDocSetItem(const QString& name, qint64 id, qint64 status) : zobSideBarItem(name, id), pStatus(status) {}

QPixmap zobDocSetItem::GetPicture() const { return GetDocSetStatusPicture(pStatus); }

void zobDocSetItem::AddStatus(qint64 status) {
  Flags flags;
  // A status outside 1 to 4 has no flags to unpack, so it stays until SetStatus replaces it.
  if (!ToFlags(pStatus, flags)) return;
  // From 2, adding 3 sets both flags and gives 4; adding 2 again changes nothing.
  if (status == eStatus::UnreviewedItems) flags.unreviewed = true;
  else if (status == eStatus::NeedsExport) flags.needsExport = true;
  else if (pStatus == eStatus::NoChanges) {
    // Nothing set yet: any other value is taken as it is.
    pStatus = status;
    return;
  }
  pStatus = FromFlags(flags);
}

void zobDocSetItem::RemoveStatus(qint64 status) {
  Flags flags;
  if (!ToFlags(pStatus, flags)) return;
  // From 4, removing 2 leaves 3. Any value other than the two single flags removes nothing.
  if (status == eStatus::UnreviewedItems) flags.unreviewed = false;
  else if (status == eStatus::NeedsExport) flags.needsExport = false;
  pStatus = FromFlags(flags);
}

QPixmap zobDocSetItem::GetDocSetStatusPicture(qint64 status) {
  switch (status) {
    case eStatus::NoChanges: return AppResources::list_icon_blank();
    case eStatus::UnreviewedItems: return AppResources::list_icon_bullet_blue_modified();
    case eStatus::NeedsExport: return AppResources::list_icon_box_blue();
    case eStatus::UnreviewedAndNeedsExport: return AppResources::list_icon_boxed_bullet_blue();
    default: return AppResources::list_icon_cross();
  }
}
