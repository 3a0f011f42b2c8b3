#pragma once

#include "mainwindow/zobDetailsContainer.h"

#include <QPoint>
#include <QPointer>

// The holder of the one details panel shown. It owns the panel: a removed
// panel is hidden and deleted later, as panels may be removed from inside
// their own handlers. Removing a filter or documentation-set panel saves its
// pending edits first; closing the holder saves nothing.
class DetailsDummyContainer : public zobDetailsContainer {
  Q_OBJECT

 public:
  // A panel fitted in height never gets shorter than its design, nor than
  // this: the room the holder has in a main window at its designed minimum
  // size, so that there the tallest panel (the documentation set's) shows
  // whole, its lists still usable. A holder with less room (a window fitted
  // to a small screen) scrolls the panel instead of squeezing its controls
  // over each other.
  static constexpr int kLeastFittedHeight = 620;

  explicit DetailsDummyContainer(QWidget* parent = nullptr);

  // The window's close: drops the panel without saving and without events.
  void Event_Close();
  zobDetailsContainer* GetContents() const { return pContents; }
  // Saves the panel's pending edits, then drops it; nothing when empty.
  void RemoveContents();
  // Removes the old panel, sizes the new one to the holder where asked (in
  // height never below the panel's least fitted height, so a holder with
  // less room scrolls it), embeds it at the top left and opens it once.
  void ReplaceContents(zobDetailsContainer* panel, bool fitWidth, bool fitHeight);
  // How far the panel is taller than the holder, at least 0.
  int ScrollSize() const;
  void ScrollTo(int position);

 signals:
  void ContentsRemoved();
  void ContentsReplaced();
  void HolderResized();
  void ScrollSizeChanged();
  // Wheel units, one per notch, positive downwards.
  void MouseWheel(int deltaX, int deltaY);

 protected:
  void Resized() override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void Drop();
  // The height a panel fitted in height takes in the holder now.
  int FittedHeight() const;

  QPointer<zobDetailsContainer> pContents;
  bool fitsWidth = false;
  bool fitsHeight = false;
  int leastFittedHeight = 0;
  QPoint wheelRest;  // wheel turns not yet a whole notch, in eighths of a degree
};
