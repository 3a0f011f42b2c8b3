/*
 * Turns a list of text lines into rows, then runs the window modally until Done ends it. Each
 * showing clears the rows and replaces the title and the explanation first, so one window can be
 * used for several lists in turn.
 */
#include "dialogs/win_Errors.h"

#include "platform/Guard.h"
#include "platform/KillableThread.h"
#include "toolkit/Anchors.h"
#include "toolkit/ListBox.h"
#include "toolkit/ModalRunner.h"

#include <QLabel>
#include <QPushButton>

win_Errors::win_Errors() {
  setWindowTitle(QStringLiteral("Errors"));
  setWindowFlag(Qt::WindowMinimizeButtonHint, true);
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  resize(774, 542);
  setMinimumSize(774, 542);
  setMaximumSize(32000, 32000);

  l_Info = new QLabel(QStringLiteral("Errors:"), this);
  l_Info->setGeometry(20, 14, 726, 36);
  l_Info->setWordWrap(true);
  lb_ErrorList = new ListBox(this);
  lb_ErrorList->setGeometry(20, 69, 734, 430);
  lb_ErrorList->SetDefaultRowHeight(50);
  b_Done = new QPushButton(QStringLiteral("Done"), this);
  b_Done->setGeometry(674, 511, 80, 20);
  b_Done->setDefault(true);

  auto* anchors = new Anchors(*this);
  anchors->Anchor(*l_Info, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
  anchors->Anchor(*lb_ErrorList, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
  anchors->Anchor(*b_Done, Qt::RightEdge | Qt::BottomEdge);

  connect(b_Done, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Done_Action(); }); });
}

void win_Errors::SetupAndShowModal(const QString& title, const QString& info, const QStringList& lines) {
  lb_ErrorList->DeleteAllRows();
  setWindowTitle(title);
  l_Info->setText(info);
  for (const QString& line : lines) {
    // Trimming comes before the split, so tabs at either end of a line make no empty columns; two
    // tabs in a row inside it still do.
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty()) continue;
    const QStringList fields = trimmed.split(u'\t');
    // Columns are only added: after a three-field line, a one-field line leaves three columns.
    if (lb_ErrorList->ColumnCount() < fields.size()) lb_ErrorList->SetColumnCount(int(fields.size()));
    lb_ErrorList->AddRow(fields);
    yieldPoint();
  }
  ModalRunner::Run(*this);
}

void win_Errors::b_Done_Action() { done(QDialog::Accepted); }
