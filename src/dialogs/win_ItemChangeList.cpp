/*
 * Fills a three-column list from a change record, runs modally, and opens a second modal window
 * for a double-clicked row. The details are read back from the list's cells, so the record is
 * needed only while the list is being filled.
 */
#include "dialogs/win_ItemChangeList.h"

#include "dialogs/win_ItemChangeDetails.h"
#include "model/records/zob_DB_Change.h"
#include "platform/Guard.h"
#include "platform/KillableThread.h"
#include "toolkit/Anchors.h"
#include "toolkit/CreateWindow.h"
#include "toolkit/ListBox.h"
#include "toolkit/ModalRunner.h"

#include <QPlainTextEdit>
#include <QPushButton>

win_ItemChangeList::win_ItemChangeList() {
  setWindowTitle(QStringLiteral("Item Changes"));
  SetPlacement(ScreenFit::Placement::ParentScreen);
  resize(600, 400);
  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);

  lb_Changes = new ListBox(this);
  lb_Changes->setGeometry(20, 14, 560, 344);
  lb_Changes->SetColumnCount(3);
  lb_Changes->SetHasHeading(true);
  lb_Changes->SetHeading(0, QStringLiteral("Item"));
  lb_Changes->SetHeading(1, QStringLiteral("Original"));
  lb_Changes->SetHeading(2, QStringLiteral("New"));
  b_Done = new QPushButton(QStringLiteral("Done"), this);
  b_Done->setGeometry(500, 370, 80, 20);

  auto* anchors = new Anchors(*this);
  anchors->Anchor(*lb_Changes, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
  anchors->Anchor(*b_Done, Qt::RightEdge | Qt::BottomEdge);

  connect(lb_Changes, &ListBox::doubleClick, this, [this] { Guard::Run([this] { lb_Changes_DoubleClick(); }); });
  connect(b_Done, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Done_Action(); }); });
}

void win_ItemChangeList::SetupAndShowModal(const QString& title, const std::shared_ptr<zob_DB_Change>& change) {
  if (!change) return;
  setWindowTitle(title);
  // Modifications are numbered from 1, up to and including the count, while list rows start at 0.
  // A missing one is skipped without a blank row: if number 2 of 3 is missing, number 3 lands in
  // row 1, so a row must not be used to look up its modification.
  for (qint64 i = 1; i <= change->CountModifications(); ++i) {
    if (const ModificationInfoRef modification = change->GetModification(i))
      lb_Changes->AddRow(
          {modification->GetChangedItemName(), modification->GetOriginalValue(), modification->GetNewValue()});
    yieldPoint();
  }
  ModalRunner::Run(*this);
}

void win_ItemChangeList::lb_Changes_DoubleClick() {
  const int row = lb_Changes->ListIndex();
  // A negative index means that no row is selected, so there is nothing to open.
  if (row < 0) return;
  auto details = CreateWindow<win_ItemChangeDetails>();
  // Columns 1 and 2 hold the original and the new value in the order SetupAndShowModal adds them;
  // a change to that order has to be made here too.
  details->ta_Original->setPlainText(lb_Changes->Cell(row, 1));
  details->ta_Changed->setPlainText(lb_Changes->Cell(row, 2));
  ModalRunner::Run(*details);
}

void win_ItemChangeList::b_Done_Action() { done(QDialog::Accepted); }
