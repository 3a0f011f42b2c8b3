#include "toolkit/PopupMenu.h"

#include "platform/RuntimeException.h"

#include <QSignalBlocker>
#include <QWheelEvent>

namespace toolkit {

PopupMenu::PopupMenu(QWidget* parent) : QComboBox(parent) {
  // A combo box takes focus from the wheel as well; a popup takes it only
  // from the keyboard and the mouse's buttons.
  setFocusPolicy(Qt::StrongFocus);
}

QString PopupMenu::Name() const { return objectName(); }

int PopupMenu::SelectedIndex() const { return currentIndex(); }

void PopupMenu::SetSelectedIndex(int index) {
  if (index < -1 || index >= count()) throw OutOfBoundsException();
  setCurrentIndex(index);
}

QVariant PopupMenu::SelectedRowTag() const { return currentIndex() < 0 ? QVariant() : currentData(); }

void PopupMenu::AddRow(const QString& text, const QVariant& tag) {
  // QComboBox selects the first row added to an empty box; the selection
  // stays as it was, and so no change is announced.
  const int selected = currentIndex();
  const QString shownText = currentText();
  {
    const QSignalBlocker quiet(this);
    addItem(text, tag);
    setCurrentIndex(selected);
    if (isEditable()) setEditText(shownText);
  }
}

void PopupMenu::AddSeparator() {
  const int selected = currentIndex();
  const QSignalBlocker quiet(this);
  insertSeparator(count());
  setCurrentIndex(selected);
}

int PopupMenu::RowCount() const { return count(); }

void PopupMenu::RemoveAllRows() { clear(); }

bool PopupMenu::IsSeparator(int row) const {
  return itemData(row, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
}

QString PopupMenu::RowText(int row) const {
  if (row < 0 || row >= count()) throw OutOfBoundsException();
  return IsSeparator(row) ? QStringLiteral("-") : itemText(row);
}

QVariant PopupMenu::RowTag(int row) const {
  if (row < 0 || row >= count()) throw OutOfBoundsException();
  return itemData(row);
}

void PopupMenu::SetRowTag(int row, const QVariant& tag) {
  if (row < 0 || row >= count()) throw OutOfBoundsException();
  setItemData(row, tag);
}

bool PopupMenu::IsComboBox() const { return isEditable(); }

QString PopupMenu::Text() const { return currentText(); }

void PopupMenu::SetText(const QString& text) {
  if (isEditable()) setEditText(text);
}

void PopupMenu::wheelEvent(QWheelEvent* event) {
  if (!hasFocus()) {
    event->ignore();  // on to the parent, which may scroll
    return;
  }
  QComboBox::wheelEvent(event);
}

}  // namespace toolkit
