/*
 * Shows a caller's text in a read-only area until Done is pressed. SetupAndShowModal replaces
 * title and text before it runs the window, so nothing of an earlier text remains.
 */
#include "dialogs/win_TextViewer.h"

#include "platform/Guard.h"
#include "toolkit/Anchors.h"
#include "toolkit/ModalRunner.h"

#include <QPlainTextEdit>
#include <QPushButton>

win_TextViewer::win_TextViewer() {
  setWindowTitle(QStringLiteral("Untitled"));
  SetPlacement(ScreenFit::Placement::SystemDefault);
  setWindowFlag(Qt::WindowMinimizeButtonHint, true);
  resize(600, 416);
  setMinimumSize(64, 64);

  ta_Contents = new QPlainTextEdit(this);
  ta_Contents->setGeometry(20, 14, 560, 361);
  ta_Contents->setReadOnly(true);
  // No bar is needed because QPlainTextEdit wraps at the widget's width by default; with wrapping
  // turned off, the ends of long lines would be hard to reach.
  ta_Contents->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Being there from the start, the bar does not narrow the text when it grows long.
  ta_Contents->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  b_Done = new QPushButton(QStringLiteral("Done"), this);
  b_Done->setGeometry(500, 387, 80, 20);

  auto* anchors = new Anchors(*this);
  anchors->Anchor(*ta_Contents, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
  anchors->Anchor(*b_Done, Qt::RightEdge | Qt::BottomEdge);

  connect(b_Done, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Done_Action(); }); });
}

void win_TextViewer::SetupAndShowModal(const QString& title, const QString& text) {
  setWindowTitle(title);
  ta_Contents->setPlainText(text);
  ModalRunner::Run(*this);
}

void win_TextViewer::b_Done_Action() { done(QDialog::Accepted); }
