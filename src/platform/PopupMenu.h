#pragma once

#include <QString>
#include <QVariant>

// What engine code needs of a popup-menu control: its control name, its rows
// with their texts and tags, separators, the selected row, and the editable
// text of a combo box. The toolkit adapts its combo box to it; tests use
// plain stand-ins.
class PopupMenu {
 public:
  virtual ~PopupMenu() = default;

  // The control's name, such as "pop_ClassMethPub".
  virtual QString Name() const = 0;

  // 0-based index of the selected row; -1 when none is selected. Setting an
  // index outside -1 ... RowCount() - 1 raises OutOfBoundsException.
  virtual int SelectedIndex() const = 0;
  virtual void SetSelectedIndex(int index) = 0;
  // The tag of the selected row; an invalid QVariant when none is selected.
  virtual QVariant SelectedRowTag() const = 0;

  // Adding rows never moves the selection.
  virtual void AddRow(const QString& text, const QVariant& tag = QVariant()) = 0;
  // A separator row reads "-" and cannot be chosen.
  virtual void AddSeparator() = 0;
  // The number of rows, separators included.
  virtual int RowCount() const = 0;
  // Removes every row; afterwards no row is selected.
  virtual void RemoveAllRows() = 0;
  virtual QString RowText(int row) const = 0;
  // An invalid QVariant for a row without a tag.
  virtual QVariant RowTag(int row) const = 0;
  virtual void SetRowTag(int row, const QVariant& tag) = 0;

  // A combo box is a popup menu with an editable text.
  virtual bool IsComboBox() const = 0;
  virtual QString Text() const = 0;
  virtual void SetText(const QString& text) = 0;
};
