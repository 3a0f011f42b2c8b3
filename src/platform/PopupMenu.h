#pragma once

#include <QString>
#include <QVariant>

// What engine code needs of a popup-menu control: its control name, its rows
// with their tags, separators, and the selected row. The toolkit adapts its
// combo box to it; tests use a plain stand-in.
class PopupMenu {
 public:
  virtual ~PopupMenu() = default;

  // The control's name, such as "pop_ClassMethPub".
  virtual QString Name() const = 0;

  // 0-based index of the selected row; -1 when none is selected.
  virtual int SelectedIndex() const = 0;
  virtual void SetSelectedIndex(int index) = 0;
  // The tag of the selected row; an invalid QVariant when none is selected.
  virtual QVariant SelectedRowTag() const = 0;

  virtual void AddRow(const QString& text, const QVariant& tag = QVariant()) = 0;
  virtual void AddSeparator() = 0;
};
