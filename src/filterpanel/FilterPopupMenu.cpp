/*
 * Fills the popup once and converts between row positions and filter values.
 */
#include "filterpanel/FilterPopupMenu.h"

#include "selection/zobFilter.h"

#include <QStringList>

FilterPopupMenu::FilterPopupMenu(QWidget* parent) : toolkit::PopupMenu(parent) {}

void FilterPopupMenu::Open() {
  if (wasOpened) return;
  wasOpened = true;
  for (const char* row : {"All", "Documented", "Undocumented", "None"}) AddRow(QString::fromLatin1(row));
  SetSelectedIndex(zobFilter::kAll);
}

qint64 FilterPopupMenu::FIlterValue() const { return zobFilter::FilterValueOf(*this); }

void FilterPopupMenu::SetFilterValue(qint64 value) {
  // Tested at full width before the cast to int, so a huge value selects "All" instead of wrapping
  // onto another row.
  const bool known = value >= zobFilter::kAll && value <= zobFilter::kNone;
  SetSelectedIndex(static_cast<int>(known ? value : qint64(zobFilter::kAll)));
}
