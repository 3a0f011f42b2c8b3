#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

// The status key: each side-bar status picture with a line saying what it
// means, and a Close button under them. A fixed tool window with only a
// close box; one at a time, first shown centred over the window that shows
// it. Close, Return and Escape close it.
class win_SideBarKey : public QDialog {
  Q_OBJECT

 public:
  explicit win_SideBarKey(QWidget* parent = nullptr);

  // The open key window, or a new one over the parent; not yet shown.
  static win_SideBarKey* Instance(QWidget* parent);
  // Shows the one key window and brings it up; a new one is centred over
  // the parent.
  static win_SideBarKey* ShowOver(QWidget* parent);

  QGroupBox* GroupBox1 = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QLabel *Canvas1 = nullptr, *Canvas2 = nullptr, *Canvas3 = nullptr, *Canvas7 = nullptr;
  QLabel *Canvas4 = nullptr, *Canvas5 = nullptr, *Canvas6 = nullptr;
  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label7 = nullptr;
  QLabel *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr;
  QPushButton* b_Close = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};
