/*
 * Lays out the list and its two buttons and records how the window was ended. The Add button and
 * both double-click paths, the list's own signal and the event filter, meet in DoAdd, while Cancel
 * clears the same flag. Either way the window is only hidden, so the caller can still read WasAdd
 * and the selection.
 */
#include "dialogs/win_AddToDocSet.h"

#include "platform/Guard.h"
#include "toolkit/Anchors.h"
#include "toolkit/ListBox.h"

#include <QMouseEvent>
#include <QPushButton>

win_AddToDocSet::win_AddToDocSet() {
  setWindowTitle(QStringLiteral("Add to Documentation Set"));
  SetPlacement(ScreenFit::Placement::OverParent);
  SetHasCloseBox(false);
  resize(706, 602);
  setMinimumSize(64, 64);

  lb_Items = new ListBox(this);
  lb_Items->setGeometry(20, 14, 666, 526);
  lb_Items->SetHasHeading(true);
  lb_Items->SetHeading(0, QStringLiteral("Name"));
  lb_Items->SetSelectionType(ListBox::SelectionMultiple);
  b_Cancel = new QPushButton(QStringLiteral("Cancel"), this);
  b_Cancel->setGeometry(469, 562, 80, 20);
  b_Add = new QPushButton(QStringLiteral("Add"), this);
  b_Add->setGeometry(606, 562, 80, 20);
  b_Add->setEnabled(false);

  // Held at all four edges, the list takes up a change in window size, while the buttons keep
  // their distance from the lower right corner.
  auto* anchors = new Anchors(*this);
  anchors->Anchor(*lb_Items, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
  anchors->Anchor(*b_Cancel, Qt::RightEdge | Qt::BottomEdge);
  anchors->Anchor(*b_Add, Qt::RightEdge | Qt::BottomEdge);

  connect(lb_Items, &ListBox::change, this, [this] { Guard::Run([this] { lb_Items_Change(); }); });
  connect(lb_Items, &ListBox::doubleClick, this, [this] { Guard::Run([this] { lb_Items_DoubleClick(); }); });
  // The list reports double clicks on its rows only; one below the last row
  // accepts as well.
  lb_Items->viewport()->installEventFilter(this);
  connect(b_Add, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Add_Action(); }); });
  connect(b_Cancel, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Cancel_Action(); }); });
}

bool win_AddToDocSet::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lb_Items->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    const auto* click = static_cast<QMouseEvent*>(event);
    // A negative row means that none lies under the pointer. Double clicks on rows are left to the
    // list's signal, as handling them here too would run DoAdd twice.
    if (lb_Items->RowAt(click->position().toPoint().y()) < 0)
      Guard::Run([this] { lb_Items_DoubleClick(); });
  }
  return kova_VazorOvaruWindow::eventFilter(watched, event);
}

// ListIndex is negative without a selection, so Add is disabled again when the last row is
// deselected.
void win_AddToDocSet::lb_Items_Change() { b_Add->setEnabled(lb_Items->ListIndex() >= 0); }

void win_AddToDocSet::lb_Items_DoubleClick() { DoAdd(); }

void win_AddToDocSet::b_Add_Action() { DoAdd(); }

void win_AddToDocSet::DoAdd() {
  pWasAdd = true;
  hide();
}

void win_AddToDocSet::b_Cancel_Action() {
  pWasAdd = false;
  hide();
}
