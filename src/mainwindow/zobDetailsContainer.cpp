/*
 * Runs a panel's one-time opening and its resize handling in a fixed order, leaving the panel's
 * own part to the virtual Open and Resized. Controls open before the panel, so its Open can rely
 * on them.
 */
#include "mainwindow/zobDetailsContainer.h"

#include "toolkit/ListBox.h"
#include "toolkit/kova_OK_Cancel_Container.h"
#include "toolkit/kova_SideBarButtonCore.h"
#include "toolkit/kova_SideBarContainer.h"

zobDetailsContainer::zobDetailsContainer(QWidget* parent) : QWidget(parent) {}

void zobDetailsContainer::OpenOnce() {
  if (opened) return;
  // Set before the work starts, so a call to OpenOnce from within Open returns at once.
  opened = true;
  OpenControls();
  Event_Open();
}

void zobDetailsContainer::Event_Open() { Open(); }

void zobDetailsContainer::Event_Resized() {
  AdjustControlsForSize();
  Resized();
}

void zobDetailsContainer::OpenControls() {
  for (ListBox* list : findChildren<ListBox*>()) list->Open();
  for (kova_SideBarContainer* container : findChildren<kova_SideBarContainer*>()) container->Open();
  for (kova_SideBarButtonCore* button : findChildren<kova_SideBarButtonCore*>()) button->Open();
  for (kova_OK_Cancel_Container* pair : findChildren<kova_OK_Cancel_Container*>()) pair->Open();
}

void zobDetailsContainer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Event_Resized();
}
