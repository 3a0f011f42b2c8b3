/*
 * Puts the problem text and a warning before the user and records one answer, Continue or Cancel.
 * SetupAndShowModal fills the area and runs the window modally. Either button stores its answer in
 * pWasContinue and hides the window, and the caller then reads it through WasContinue().
 */
#include "dialogs/win_ProjectProcessingProblems.h"

#include "platform/Guard.h"
#include "toolkit/Anchors.h"
#include "toolkit/ModalRunner.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

win_ProjectProcessingProblems::win_ProjectProcessingProblems() {
  setWindowTitle(QStringLiteral("Processing Problems"));
  SetHasCloseBox(false);
  resize(836, 544);
  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);

  Label1 = new QLabel(QStringLiteral("There were problems during the processing of the project. If you continue and "
                                     "accept the changes, there could be unexpected modifications or removals of "
                                     "items from your documentation."),
                      this);
  Label1->setGeometry(20, 20, 796, 57);
  Label1->setWordWrap(true);
  ta_Problems = new QPlainTextEdit(this);
  ta_Problems->setGeometry(20, 102, 796, 374);
  ta_Problems->setReadOnly(true);
  // Each problem line stays on one row however long it is; the user scrolls sideways to read its
  // end.
  ta_Problems->setLineWrapMode(QPlainTextEdit::NoWrap);
  b_Cancel = new QPushButton(QStringLiteral("Cancel"), this);
  b_Cancel->setGeometry(583, 504, 80, 20);
  SetCancelButton(*b_Cancel, true);
  b_Continue = new QPushButton(QStringLiteral("Continue"), this);
  b_Continue->setGeometry(720, 504, 96, 20);

  auto* anchors = new Anchors(*this);
  // Only this area follows the window's size. It starts 68 pixels above the bottom edge (544 - 102
  // - 374), so in a window 100 pixels taller it ends at 576, past the buttons' top at 504.
  anchors->Anchor(*ta_Problems, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
  // The buttons keep their places; the area grows beneath them, so they
  // stay above it and clickable.
  b_Cancel->raise();
  b_Continue->raise();

  connect(b_Continue, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Continue_Action(); }); });
  connect(b_Cancel, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Cancel_Action(); }); });
}

void win_ProjectProcessingProblems::SetupAndShowModal(const QString& problems) {
  ta_Problems->setPlainText(problems);
  ModalRunner::Run(*this);
}

void win_ProjectProcessingProblems::b_Continue_Action() {
  // Stored before hiding, so that code resuming once the window is gone finds the answer in place.
  pWasContinue = true;
  hide();
}

void win_ProjectProcessingProblems::b_Cancel_Action() {
  pWasContinue = false;
  hide();
}
