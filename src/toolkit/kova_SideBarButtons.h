#pragma once

#include "toolkit/kova_SideBarButtonCore.h"

// The buttons of the strip under the side bar; they differ only in what
// they draw, except the resizer, which drags the side bar's splitter.

// Shows the backdrop picture centred, and darkens while pressed.
class kova_SideBarPushButton : public kova_SideBarButtonCore {
  Q_OBJECT
 public:
  using kova_SideBarButtonCore::kova_SideBarButtonCore;

 protected:
  void DrawHighlight(QPainter& g) override;
  void DrawSymbol(QPainter& g) override;
};

class kova_SideBarPlusButton : public kova_SideBarPushButton {
  Q_OBJECT
 public:
  using kova_SideBarPushButton::kova_SideBarPushButton;

 protected:
  void DrawSymbol(QPainter& g) override;
};

class kova_SideBarMinusButton : public kova_SideBarPushButton {
  Q_OBJECT
 public:
  using kova_SideBarPushButton::kova_SideBarPushButton;

 protected:
  void DrawSymbol(QPainter& g) override;
};

// Fills the rest of the strip.
class kova_SideBarSpacerButton : public kova_SideBarButtonCore {
  Q_OBJECT
 public:
  using kova_SideBarButtonCore::kova_SideBarButtonCore;
};

// A three-line grip that drives the splitter of the side-bar container it
// is placed on; anywhere else it ignores its drags.
class kova_SideBarResizerButton : public kova_SideBarButtonCore {
  Q_OBJECT
 public:
  using kova_SideBarButtonCore::kova_SideBarButtonCore;

 protected:
  void DrawSymbol(QPainter& g) override;
  void ControlDragged(int deltaX, int deltaY) override;
  void DragEnded() override;
  void Opened() override;
};
