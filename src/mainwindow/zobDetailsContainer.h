#pragma once

#include <QWidget>

class QAbstractButton;

// The base of every panel shown right of the side bar. The holder opens a
// panel once, when it first embeds it: the panel's toolkit controls open
// first, then the panel's own Open runs. Every resize runs
// AdjustControlsForSize and then the panel's Resized.
class zobDetailsContainer : public QWidget {
  Q_OBJECT

 public:
  explicit zobDetailsContainer(QWidget* parent = nullptr);

  // Opens the controls, then runs Event_Open; later calls do nothing.
  void OpenOnce();
  bool IsOpened() const { return opened; }

  // The container's open handler: raises Open to the subclass.
  void Event_Open();
  // The container's resize handler: AdjustControlsForSize, then Resized.
  void Event_Resized();
  // Lays out the panel's controls after a size change; empty here.
  virtual void AdjustControlsForSize() {}

  // The commands the main window's menu items start through a panel's own
  // button, so an item is enabled as that button is and goes its way.
  enum class Command { RescanSource, Build, BuildAndPreview };
  // The panel's button for the command; nullptr when it has none.
  virtual QAbstractButton* CommandButton(Command) const { return nullptr; }

 protected:
  // Runs the Open of the toolkit controls the panel holds.
  virtual void OpenControls();
  // The events raised to the subclass.
  virtual void Open() {}
  virtual void Resized() {}

  void resizeEvent(QResizeEvent* event) override;

 private:
  bool opened = false;
};
