#pragma once

#include <QWidget>

class QPushButton;

// The Cancel and OK pair a dialog places at its bottom right: Cancel on the
// left, OK on the right on every platform. OK is the default button (Return)
// and Cancel the cancel button (Escape) until the setters say otherwise.
class kova_OK_Cancel_Container : public QWidget {
  Q_OBJECT

 public:
  explicit kova_OK_Cancel_Container(QWidget* parent = nullptr);

  // The container's open event; the window's open calls it.
  void Open();

  void SetCancelButtonCancelState(bool isCancel);
  void SetCancelButtonCaption(const QString& caption);
  void SetCancelButtonWidth(int width);
  void SetDefaultButtonDefaultState(bool isDefault);
  void SetOKButtonCaption(const QString& caption);
  void SetOKButtonEnabled(bool enabled);
  void SetOKButtonWidth(int width);

  QPushButton* b_Cancel;
  QPushButton* b_OK;

 signals:
  void Cancel_Button_Clicked();
  void OK_Button_Clicked();
  void Opened();
};
