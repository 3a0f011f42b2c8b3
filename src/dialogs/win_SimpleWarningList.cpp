#include "dialogs/win_SimpleWarningList.h"

#include "platform/Guard.h"
#include "platform/KillableThread.h"
#include "toolkit/Anchors.h"
#include "toolkit/ListBox.h"
#include "toolkit/ModalRunner.h"

#include <QLabel>
#include <QPushButton>

win_SimpleWarningList::win_SimpleWarningList() {
  setWindowTitle(QStringLiteral("Untitled"));
  setWindowFlag(Qt::WindowMinimizeButtonHint, true);
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  resize(600, 400);
  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);

  l_Warning = new QLabel(QStringLiteral("Warning:"), this);
  l_Warning->setGeometry(20, 14, 550, 44);
  l_Warning->setWordWrap(true);
  lb_Items = new ListBox(this);
  lb_Items->setGeometry(20, 70, 560, 276);
  b_OK = new QPushButton(QStringLiteral("OK"), this);
  b_OK->setGeometry(500, 360, 80, 20);
  // Return presses OK wherever the focus is, the list included: the window
  // has nothing else to answer.
  b_OK->setAutoDefault(false);
  b_OK->setDefault(true);

  auto* anchors = new Anchors(*this);
  anchors->Anchor(*l_Warning, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
  anchors->Anchor(*lb_Items, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
  // The button keeps its place above the growing list.
  b_OK->raise();

  connect(b_OK, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_OK_Action(); }); });
  // Visible from its creation, before its caller fills it.
  show();
}

void win_SimpleWarningList::SetupAndShowModal(const QString& title, const QString& warning, const QStringList& items) {
  setWindowTitle(title);
  l_Warning->setText(warning);
  for (const QString& item : items) {
    lb_Items->AddRow({item});
    yieldPoint();
  }
  // A window already on screen cannot become modal; shown again, it is.
  if (isVisible()) hide();
  ModalRunner::Run(*this);
}

void win_SimpleWarningList::b_OK_Action() { done(QDialog::Accepted); }
