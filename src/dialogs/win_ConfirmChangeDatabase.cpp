/*
 * Shows a database path and asks whether to make it the default, storing only the answer.
 * SetupAndShowModal passes the path to the path bar and runs the window; each button sets the flag
 * behind WasYes and hides the window. Acting on the answer is left to the caller.
 */
#include "dialogs/win_ConfirmChangeDatabase.h"

#include "platform/Guard.h"
#include "toolkit/Anchors.h"
#include "toolkit/ModalRunner.h"
#include "toolkit/kova_PathBar.h"

#include <QLabel>
#include <QPushButton>

win_ConfirmChangeDatabase::win_ConfirmChangeDatabase() {
  setWindowTitle(QStringLiteral("Choose"));
  SetHasCloseBox(false);  // a close request presses No
  resize(616, 246);
  setMinimumSize(616, 200);

  Label1 = new QLabel(QStringLiteral("Do you want to set this database as your default (and open it)?"), this);
  Label1->setGeometry(20, 14, 423, 20);
  kova_PathBar1 = new kova_PathBar(this);
  kova_PathBar1->setGeometry(20, 55, 576, 126);
  b_No = new QPushButton(QStringLiteral("No"), this);
  b_No->setGeometry(377, 206, 80, 20);
  SetCancelButton(*b_No, true);
  b_Yes = new QPushButton(QStringLiteral("Yes"), this);
  b_Yes->setGeometry(503, 206, 93, 20);
  b_Yes->setDefault(true);
  setTabOrder(b_Yes, b_No);

  auto* anchors = new Anchors(*this);
  // The path bar takes up the change when the window is resized, while the buttons keep their
  // distance to the lower right corner.
  anchors->Anchor(*kova_PathBar1, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
  anchors->Anchor(*b_No, Qt::RightEdge | Qt::BottomEdge);
  anchors->Anchor(*b_Yes, Qt::RightEdge | Qt::BottomEdge);

  connect(b_Yes, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Yes_Action(); }); });
  connect(b_No, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_No_Action(); }); });
}

bool win_ConfirmChangeDatabase::SetupAndShowModal(const QString& path) {
  // On refusal the window is not run and the answer keeps its earlier value, which is false in a
  // new window.
  if (!kova_PathBar1->SetPath(path)) return false;
  ModalRunner::Run(*this);
  // True means that the question was shown, not that Yes was pressed; that is what WasYes tells.
  return true;
}

void win_ConfirmChangeDatabase::b_Yes_Action() {
  pWasYes = true;
  hide();
}

void win_ConfirmChangeDatabase::b_No_Action() {
  pWasYes = false;
  hide();
}
