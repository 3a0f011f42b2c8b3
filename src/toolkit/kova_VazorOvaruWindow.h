#pragma once

#include "toolkit/ScreenFit.h"

#include <QDialog>

class QPushButton;

// The base of every dialog window. Return presses only the button marked
// default and Escape only the one marked cancel; a window without such a
// button ignores the key. A close request from the window manager ends the
// modal run of a window with a close box; without one it presses the cancel
// button, or is ignored where there is none. A window opens centred on the
// main screen unless it sets another placement; it takes its placement at
// its first show, later shows keep where it was.
class kova_VazorOvaruWindow : public QDialog {
  Q_OBJECT

 public:
  explicit kova_VazorOvaruWindow(QWidget* parent = nullptr);

  // The window's open event: opens the toolkit controls it holds, raises
  // Event_Open, then fits the window to the free area of its screen. The
  // creation helper calls it once.
  void Open();
  // Whether Open has run: a window shown without it would press buttons on
  // Return by focus.
  bool WasOpened() const { return opened; }

  // Marks the button as the one Escape presses.
  static void SetCancelButton(QPushButton& button, bool isCancel);
  static bool IsCancelButton(const QPushButton& button);

  bool HasCloseBox() const { return hasCloseBox; }

 protected:
  // Raised to the subclass from Open.
  virtual void Event_Open() {}

  void SetHasCloseBox(bool hasBox);
  void SetPlacement(ScreenFit::Placement placement) { ScreenFit::SetPlacement(*this, placement); }

  void setVisible(bool visible) override;

  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QPushButton* FindButton(bool wantDefault) const;

  bool hasCloseBox = true;
  bool opened = false;
  bool placed = false;
};
