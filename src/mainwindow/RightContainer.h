#pragma once

#include <QWidget>

class DetailsDummyContainer;
class QLabel;
class QScrollBar;

// The details area: the holder of the shown panel beside a scroll bar that
// scrolls a panel taller than the area, over an empty status strip. A new
// panel always starts at its top.
class RightContainer : public QWidget {
  Q_OBJECT

 public:
  explicit RightContainer(QWidget* parent = nullptr);

  DetailsDummyContainer* DetailsDummyContainer1() const { return holder; }
  QScrollBar* ScrollBar1() const { return scrollBar; }
  QLabel* st_LastAction() const { return lastAction; }

  static constexpr int kWheelStep = 5;

 private:
  void OnMouseWheel(int deltaY);

  DetailsDummyContainer* holder = nullptr;
  QScrollBar* scrollBar = nullptr;
  QLabel* lastAction = nullptr;
};
