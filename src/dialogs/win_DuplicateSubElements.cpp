/*
 * Shows a list of duplicates under a fixed sentence, with OK as its only button. The list starts
 * empty and is public, so the caller can fill it before showing the window.
 */
#include "dialogs/win_DuplicateSubElements.h"

#include "dialogs/DuplicatesListBox.h"
#include "platform/Guard.h"
#include "toolkit/Anchors.h"

#include <QLabel>
#include <QPushButton>

win_DuplicateSubElements::win_DuplicateSubElements() {
  setWindowTitle(QStringLiteral("Duplicate Items"));
  SetPlacement(ScreenFit::Placement::ParentScreen);
  SetHasCloseBox(false);
  resize(804, 650);
  setMinimumSize(64, 64);

  Label1 = new QLabel(QStringLiteral("The only changes found were duplicates that could not be processed:"), this);
  Label1->setGeometry(20, 14, 545, 20);
  lb_Duplicates = new DuplicatesListBox(this);
  lb_Duplicates->setGeometry(20, 46, 764, 537);
  b_OK = new QPushButton(QStringLiteral("OK"), this);
  b_OK->setGeometry(691, 610, 80, 20);

  auto* anchors = new Anchors(*this);
  anchors->Anchor(*Label1, Qt::LeftEdge | Qt::TopEdge);
  // The list grows with the window in both directions, while the label and the button keep their
  // size.
  anchors->Anchor(*lb_Duplicates, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
  anchors->Anchor(*b_OK, Qt::RightEdge | Qt::BottomEdge);

  connect(b_OK, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_OK_Action(); }); });
}

// done() hides the dialog and ends a running exec() with the Accepted result; there is no other
// answer to tell apart.
void win_DuplicateSubElements::b_OK_Action() { done(QDialog::Accepted); }
