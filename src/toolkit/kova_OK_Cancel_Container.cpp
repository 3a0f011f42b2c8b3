/*
 * Builds the two buttons in a panel of 256 by 54 and passes their clicks on as the panel's own
 * signals. The setters change the finished buttons directly; the panel closes no window itself, so
 * whoever connects to the signals decides what a click does.
 */
#include "toolkit/kova_OK_Cancel_Container.h"

#include "toolkit/Anchors.h"
#include "toolkit/kova_VazorOvaruWindow.h"

#include <QPushButton>

namespace {

// Widens the button while keeping its right edge where it was.
void SetWidthKeepingRight(QPushButton& button, int width) {
  // Read before the resize, which keeps the left edge and moves the right one. Going from 80 to
  // 100 wide at x 156 moves the button to x 136, so its right edge stays at 236.
  const int oldWidth = button.width();
  button.resize(width, button.height());
  button.move(button.x() - (width - oldWidth), button.y());
}

}  // namespace

kova_OK_Cancel_Container::kova_OK_Cancel_Container(QWidget* parent)
    : QWidget(parent), b_Cancel(new QPushButton(QStringLiteral("Cancel"), this)),
      b_OK(new QPushButton(QStringLiteral("OK"), this)) {
  resize(256, 54);
  b_Cancel->setObjectName(QStringLiteral("b_Cancel"));
  b_OK->setObjectName(QStringLiteral("b_OK"));
  b_Cancel->setGeometry(20, 14, 80, 20);
  b_OK->setGeometry(156, 14, 80, 20);
  // An auto-default button would take over Return while it has the focus, so both have this off
  // and the explicit default alone counts.
  b_Cancel->setAutoDefault(false);
  b_OK->setAutoDefault(false);
  b_OK->setDefault(true);
  kova_VazorOvaruWindow::SetCancelButton(*b_Cancel, true);
  setTabOrder(b_Cancel, b_OK);
  auto* anchors = new Anchors(*this);
  anchors->Anchor(*b_Cancel, Qt::LeftEdge | Qt::TopEdge);
  anchors->Anchor(*b_OK, Qt::RightEdge | Qt::TopEdge);
  connect(b_Cancel, &QPushButton::clicked, this, &kova_OK_Cancel_Container::Cancel_Button_Clicked);
  connect(b_OK, &QPushButton::clicked, this, &kova_OK_Cancel_Container::OK_Button_Clicked);
}

// Nothing holds back a second call: each one emits the signal again.
void kova_OK_Cancel_Container::Open() { emit Opened(); }

void kova_OK_Cancel_Container::SetCancelButtonCancelState(bool isCancel) {
  kova_VazorOvaruWindow::SetCancelButton(*b_Cancel, isCancel);
}

void kova_OK_Cancel_Container::SetCancelButtonCaption(const QString& caption) { b_Cancel->setText(caption); }

// The button grows to the left from x 20, so at its built position a width above 100 runs past the
// panel's left edge.
void kova_OK_Cancel_Container::SetCancelButtonWidth(int width) { SetWidthKeepingRight(*b_Cancel, width); }

void kova_OK_Cancel_Container::SetDefaultButtonDefaultState(bool isDefault) { b_OK->setDefault(isDefault); }

void kova_OK_Cancel_Container::SetOKButtonCaption(const QString& caption) { b_OK->setText(caption); }

void kova_OK_Cancel_Container::SetOKButtonEnabled(bool enabled) { b_OK->setEnabled(enabled); }

void kova_OK_Cancel_Container::SetOKButtonWidth(int width) { SetWidthKeepingRight(*b_OK, width); }
