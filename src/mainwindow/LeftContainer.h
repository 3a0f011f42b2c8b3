#pragma once

#include "toolkit/kova_SideBarContainer.h"

#include <functional>

class FileLocation;
class QMimeData;
class kova_SideBarMinusButton;
class kova_SideBarPlusButton;
class kova_SideBarPushButton;
class kova_SideBarResizerButton;
class kova_SideBarSpacerButton;
class zobSideBarListBox;

// The main window's side bar: the sectioned list over a strip of plus,
// minus, refresh and info buttons, a spacer and the resizer. The buttons,
// which show only pictures, carry tool tips that say what they do; they
// raise their events to the owner and do nothing else.
class LeftContainer : public kova_SideBarContainer {
  Q_OBJECT

 public:
  explicit LeftContainer(QWidget* parent = nullptr);

  zobSideBarListBox* SideBarListBox() const { return list; }
  kova_SideBarPlusButton* b_PlusButton() const { return plus; }
  kova_SideBarMinusButton* b_MinusButton() const { return minus; }
  kova_SideBarPushButton* b_RefreshButton() const { return refresh; }
  kova_SideBarPushButton* b_InfoButton() const { return info; }
  kova_SideBarSpacerButton* b_Spacer() const { return spacer; }
  kova_SideBarResizerButton* b_Resizer() const { return resizer; }

  // The owner's answers to the splitter's questions, read when the panel
  // opens; unset ones answer none and 0.
  std::function<QWidget*()> onDefineRightContainer;
  std::function<int()> onDefineMinWidth;
  std::function<int()> onDefineMinRightContainerWidth;

  // A drop on the list: raises FolderItemDroppedOnSideBar with the first
  // file the drag carries, nothing without one.
  void SideBarListBox_DropObject(const QMimeData* dragged);

 signals:
  void AddButtonPressed();
  void DeleteButtonPressed();
  void FolderItemDroppedOnSideBar(const FileLocation& file);
  void InfoButtonPressed();
  void RefreshButtonPressed();

 protected:
  QWidget* DefineRightContainer() override;
  int DefineMinWidth() override;
  int DefineMinRightContainerWidth() override;

 private:
  zobSideBarListBox* list = nullptr;
  kova_SideBarPlusButton* plus = nullptr;
  kova_SideBarMinusButton* minus = nullptr;
  kova_SideBarPushButton* refresh = nullptr;
  kova_SideBarPushButton* info = nullptr;
  kova_SideBarSpacerButton* spacer = nullptr;
  kova_SideBarResizerButton* resizer = nullptr;
};
