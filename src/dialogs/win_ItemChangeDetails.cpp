/*
 * Shows two read-only texts in halves of equal width. The constructor places and anchors the
 * controls, and each resize event then goes through DoResize, which recomputes only the horizontal
 * layout and keeps each area's top and height.
 */
#include "dialogs/win_ItemChangeDetails.h"

#include "platform/Guard.h"
#include "toolkit/Anchors.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QPlainTextEdit* NewTextArea(QWidget* parent) {
  auto* area = new QPlainTextEdit(parent);
  area->setReadOnly(true);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  return area;
}

}  // namespace

win_ItemChangeDetails::win_ItemChangeDetails() {
  setWindowTitle(QStringLiteral("Change Details"));
  SetPlacement(ScreenFit::Placement::SystemDefault);
  SetHasCloseBox(false);
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  resize(700, 432);
  setMinimumSize(500, 300);
  setMaximumSize(32000, 32000);

  ta_Original = NewTextArea(this);
  ta_Original->setGeometry(20, 14, 320, 366);
  ta_Changed = NewTextArea(this);
  ta_Changed->setGeometry(358, 14, 320, 366);
  PushButton1 = new QPushButton(QStringLiteral("Done"), this);
  PushButton1->setGeometry(600, 392, 80, 20);

  auto* anchors = new Anchors(*this);
  anchors->Anchor(*ta_Original, Qt::LeftEdge | Qt::TopEdge | Qt::BottomEdge);
  anchors->Anchor(*ta_Changed, Qt::RightEdge | Qt::TopEdge | Qt::BottomEdge);
  anchors->Anchor(*PushButton1, Qt::RightEdge | Qt::BottomEdge);

  connect(PushButton1, &QPushButton::clicked, this, [this] { Guard::Run([this] { PushButton1_Action(); }); });
}

// The 60 is the left margin of 20, the gap of 18 and 22 at the right. At width 700 each half is
// 320 and the second area starts at 20 + 320 + 18 = 358, as in the constructor.
void win_ItemChangeDetails::DoResize() {
  const int half = static_cast<int>((width() - 60) / 2.0);
  ta_Original->setGeometry(ta_Original->x(), ta_Original->y(), half, ta_Original->height());
  ta_Changed->setGeometry(ta_Original->x() + ta_Original->width() + 18, ta_Changed->y(), half, ta_Changed->height());
}

// Needs both text areas to exist. Qt holds the resize event back while the window is hidden, so
// resizing in the constructor ahead of their creation does not reach DoResize.
void win_ItemChangeDetails::resizeEvent(QResizeEvent* event) {
  kova_VazorOvaruWindow::resizeEvent(event);
  Guard::Run([this] { DoResize(); });
}

void win_ItemChangeDetails::PushButton1_Action() { done(QDialog::Accepted); }
