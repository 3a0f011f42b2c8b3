/*
 * Gives dialogs their shared opening, placement and keyboard behaviour. Open prepares the child
 * controls first, then runs the window's own handler, then fits the result to the screen;
 * placement waits for the first show. Return and Escape, as well as a close request on a window
 * without a close box, end in a click on a button found by FindButton, so the dialog's own button
 * handlers decide what happens.
 */
#include "toolkit/kova_VazorOvaruWindow.h"

#include "toolkit/ListBox.h"
#include "toolkit/ScreenFit.h"
#include "toolkit/kova_OK_Cancel_Container.h"
#include "toolkit/kova_SideBarButtonCore.h"
#include "toolkit/kova_SideBarContainer.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace {

const char kCancelProperty[] = "kovaCancelButton";

}  // namespace

kova_VazorOvaruWindow::kova_VazorOvaruWindow(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  SetPlacement(ScreenFit::Placement::MainScreen);
}

void kova_VazorOvaruWindow::Open() {
  opened = true;
  // Buttons press on Return only when marked default, never because they
  // have the focus.
  for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
  // Only children that exist now are opened. They come before Event_Open, so the window's handler
  // finds its lists and containers already set up.
  for (ListBox* list : findChildren<ListBox*>()) list->Open();
  for (kova_SideBarContainer* container : findChildren<kova_SideBarContainer*>()) container->Open();
  for (kova_SideBarButtonCore* button : findChildren<kova_SideBarButtonCore*>()) button->Open();
  for (kova_OK_Cancel_Container* pair : findChildren<kova_OK_Cancel_Container*>()) pair->Open();
  Event_Open();
  // Last, so the size the window's own open handler settled on is fitted.
  ScreenFit::FitWindowToScreen(*this);
}

void kova_VazorOvaruWindow::setVisible(bool visible) {
  // Placed before it maps, so the window system never shows it elsewhere;
  // a position the caller set stands.
  if (visible && !placed && !isVisible()) {
    placed = true;
    if (!testAttribute(Qt::WA_Moved)) ScreenFit::PlaceWindow(*this);
  }
  QDialog::setVisible(visible);
}

void kova_VazorOvaruWindow::SetCancelButton(QPushButton& button, bool isCancel) {
  button.setProperty(kCancelProperty, isCancel);
}

bool kova_VazorOvaruWindow::IsCancelButton(const QPushButton& button) {
  // A button that was never marked has no such property, and the empty value reads as false.
  return button.property(kCancelProperty).toBool();
}

void kova_VazorOvaruWindow::SetHasCloseBox(bool hasBox) {
  hasCloseBox = hasBox;
  // Qt hides a visible window when its flags change, so this belongs before the first show.
  setWindowFlag(Qt::WindowCloseButtonHint, hasBox);
}

QPushButton* kova_VazorOvaruWindow::FindButton(bool wantDefault) const {
  for (QPushButton* button : findChildren<QPushButton*>()) {
    // A hidden or disabled button is passed over, so a key cannot trigger what a click could not.
    if (!button->isVisible() || !button->isEnabled()) continue;
    if (wantDefault ? button->isDefault() : IsCancelButton(*button)) return button;
  }
  return nullptr;
}

void kova_VazorOvaruWindow::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool isReturn = key == Qt::Key_Return || key == Qt::Key_Enter;
  // Enter on the number pad carries KeypadModifier by itself and must still count as plain;
  // Shift+Return, for example, does not. The fallback goes to QWidget, not QDialog, whose own
  // handling of Escape would reject the dialog.
  if (event->modifiers() != Qt::NoModifier && !(key == Qt::Key_Enter && event->modifiers() == Qt::KeypadModifier)) {
    QWidget::keyPressEvent(event);
    return;
  }
  if (isReturn || key == Qt::Key_Escape) {
    // Return looks for the default button, Escape for the cancel button.
    if (QPushButton* button = FindButton(isReturn)) {
      button->click();
      event->accept();
    } else {
      event->ignore();
    }
    return;
  }
  QWidget::keyPressEvent(event);
}

void kova_VazorOvaruWindow::closeEvent(QCloseEvent* event) {
  if (hasCloseBox) {
    event->accept();
    return;
  }
  event->ignore();
  // With no usable cancel button the request is simply refused and the window stays open.
  if (QPushButton* cancel = FindButton(false)) cancel->click();
}
