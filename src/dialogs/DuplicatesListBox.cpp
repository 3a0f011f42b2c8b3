/*
 * Turns each reported duplicate into a list row and reaches a yield point after it, when the row
 * is already in place.
 */
#include "dialogs/DuplicatesListBox.h"

#include "platform/KillableThread.h"

DuplicatesListBox::DuplicatesListBox(QWidget* parent) : ListBox(parent) {
  SetColumnCount(2);
  SetColumnWidths(QStringLiteral("200,*"));
  SetHasHeading(true);
  SetHeading(0, QStringLiteral("Type"));
  SetHeading(1, QStringLiteral("Name"));
}

void DuplicatesListBox::AddRow(const QString& type, const QString& fullName) {
  ListBox::AddRow({type, fullName});
  yieldPoint();
}
