#pragma once

#include "toolkit/kova_SideBarItem.h"

#include <QPointer>
#include <QWidget>
#include <memory>

// The left pane of a two-pane window: it holds a side-bar list and its button
// strip (laid out by a subclass) and shares a vertical splitter with the
// right-hand panel its subclass names. Dragging the splitter widens or
// narrows the pane and moves the right-hand panel by the same amount, never
// below either side's minimum; `pExtraX` counts how far the pointer went
// past a limit, so the splitter stays under it on the way back.
class kova_SideBarContainer : public QWidget {
  Q_OBJECT

 public:
  explicit kova_SideBarContainer(QWidget* parent = nullptr);

  // Reads the three set-up answers; the window calls it once after
  // construction.
  void Open();
  // Releases the right-hand panel; the splitter is inert afterwards.
  void Close();

  void CalculateListBoxRight();
  void DoItemSelectionChanged(const QString& sectionName, const std::shared_ptr<kova_SideBarItem>& item);
  void FinishResizeHorizontal();
  void ResizeHorizontal(int deltaX);

  QPointer<QWidget> pRightContainer;
  int pMinWidth = 0;
  int pMinRightContainerWidth = 0;
  int pListBoxRight = 0;
  int pLastMouseDraggedX = 0;
  int pLastMouseDraggedY = 0;
  bool pDidDrag = false;
  int pExtraX = 0;

 signals:
  void itemSelectionChanged(const QString& sectionName, const std::shared_ptr<kova_SideBarItem>& item);

 protected:
  virtual QWidget* DefineRightContainer() { return nullptr; }
  virtual int DefineMinWidth() { return 0; }
  virtual int DefineMinRightContainerWidth() { return 0; }
  virtual void ItemSelectionChanged(const QString& sectionName, const std::shared_ptr<kova_SideBarItem>& item);
  virtual void Opened() {}

  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Apply(int deltaX);
  void NarrowWithinLimits(int deltaX);
  void WidenWithinLimits(int deltaX);
  bool wasOpened = false;
};
