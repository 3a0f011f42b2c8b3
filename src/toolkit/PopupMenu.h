#pragma once

#include "platform/PopupMenu.h"

#include <QComboBox>

namespace toolkit {

// The popup menu control: a combo box, editable when it stands for a combo
// box control. Tags live in the item data. Adding rows never moves the
// selection, and currentIndexChanged tells of every change of the selected
// index, made by code too. The wheel changes the selection only while the
// popup has focus, which the wheel itself never gives it; otherwise the
// wheel goes on to what holds the popup, so scrolling a panel past a popup
// leaves its value alone.
class PopupMenu : public QComboBox, public ::PopupMenu {
  Q_OBJECT

 public:
  explicit PopupMenu(QWidget* parent = nullptr);

  QString Name() const override;
  int SelectedIndex() const override;
  void SetSelectedIndex(int index) override;
  QVariant SelectedRowTag() const override;
  void AddRow(const QString& text, const QVariant& tag = QVariant()) override;
  void AddSeparator() override;
  int RowCount() const override;
  void RemoveAllRows() override;
  QString RowText(int row) const override;
  QVariant RowTag(int row) const override;
  void SetRowTag(int row, const QVariant& tag) override;
  bool IsComboBox() const override;
  QString Text() const override;
  void SetText(const QString& text) override;

 protected:
  void wheelEvent(QWheelEvent* event) override;

 private:
  bool IsSeparator(int row) const;
};

}  // namespace toolkit
