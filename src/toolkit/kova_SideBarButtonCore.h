#pragma once

#include <QPainter>
#include <QPixmap>
#include <QWidget>

// The base of the small self-drawn buttons under the side bar. It tracks the
// mouse (a click is a press on the button and a release over it, however far
// the pointer wandered in between) and paints in three layers: background,
// symbol and, while pressed with the pointer inside, the highlight.
class kova_SideBarButtonCore : public QWidget {
  Q_OBJECT

 public:
  explicit kova_SideBarButtonCore(QWidget* parent = nullptr);

  // The picture the symbol shows; taken over by Open.
  void SetBackdrop(const QPixmap& picture) { backdrop = picture; }
  // Takes the backdrop as the symbol picture; the window calls it once.
  void Open();
  QPixmap OriginalBackdrop() const { return pOriginalBackdrop; }

  bool pDrawLeftBorder = false;
  bool pDrawTopBorder = false;
  bool pDrawRightBorder = false;
  bool pDrawBottomBorder = false;
  bool pMouseIsInside = false;
  bool pMouseDownFromInside = false;
  bool pDidDrag = false;
  int pLastMouseDraggedX = 0;
  int pLastMouseDraggedY = 0;
  QPixmap pOriginalBackdrop;

 signals:
  void clicked();
  void controlDragged(int deltaX, int deltaY);
  void dragEnded();
  void mouseEntered();
  void mouseExited();
  void opened();

 protected:
  virtual void DrawBackground(QPainter& g);
  virtual void DrawHighlight(QPainter&) {}
  virtual void DrawSymbol(QPainter&) {}

  // Events raised to the layout; the base versions pass them on as signals.
  virtual void Click() { emit clicked(); }
  virtual void ControlDragged(int deltaX, int deltaY) { emit controlDragged(deltaX, deltaY); }
  virtual void DragEnded() { emit dragEnded(); }
  virtual void MouseEnter() { emit mouseEntered(); }
  virtual void MouseExit() { emit mouseExited(); }
  virtual void Opened() { emit opened(); }

  // The symbol's centre: the whole parts of (W / 2 - 1) and (H / 2 - 1).
  int CentreX() const { return static_cast<int>(width() / 2.0 - 1); }
  int CentreY() const { return static_cast<int>(height() / 2.0 - 1); }

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QPixmap backdrop;
  bool wasOpened = false;
};
