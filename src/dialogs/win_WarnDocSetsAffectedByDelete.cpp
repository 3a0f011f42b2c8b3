/*
 * Lists the documentation sets that a deletion would touch and records whether the user goes
 * ahead. SetupAndShowModal adds the rows and runs the window; Delete or Cancel then sets
 * pWasDelete and hides it, and the caller reads WasDelete(). Nothing is deleted here.
 */
#include "dialogs/win_WarnDocSetsAffectedByDelete.h"

#include "platform/Guard.h"
#include "toolkit/ListBox.h"
#include "toolkit/ModalRunner.h"

#include <QLabel>
#include <QPushButton>

win_WarnDocSetsAffectedByDelete::win_WarnDocSetsAffectedByDelete() {
  setWindowTitle(QStringLiteral("Deletion Warning"));
  SetHasCloseBox(false);
  setFixedSize(616, 522);

  Label1 = new QLabel(QStringLiteral("The following Documentation Sets are using the item you are about to delete.\n"
                                     "Are you sure you want to do this?"),
                      this);
  Label1->setGeometry(20, 25, 576, 44);
  Label1->setWordWrap(true);
  lb_DocSets = new ListBox(this);
  lb_DocSets->setGeometry(20, 81, 576, 375);
  lb_DocSets->SetColumnCount(2);
  lb_DocSets->SetColumnWidths(QStringLiteral("70%,*"));
  lb_DocSets->SetHasHeading(true);
  lb_DocSets->SetHeading(0, QStringLiteral("Name"));
  lb_DocSets->SetHeading(1, QStringLiteral("Relationship"));
  lb_DocSets->SetGridLines(true);

  b_Cancel = new QPushButton(QStringLiteral("Cancel"), this);
  b_Cancel->setGeometry(377, 482, 80, 20);
  SetCancelButton(*b_Cancel, true);
  b_Delete = new QPushButton(QStringLiteral("Delete"), this);
  b_Delete->setGeometry(503, 482, 93, 20);
  // Return confirms the deletion, as the default button is Delete and not Cancel.
  b_Delete->setDefault(true);

  connect(b_Delete, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Delete_Action(); }); });
  connect(b_Cancel, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Cancel_Action(); }); });
}

void win_WarnDocSetsAffectedByDelete::SetupAndShowModal(const std::optional<QStringList>& including,
                                                        const std::optional<QStringList>& referencing) {
  // An absent list and an empty one both add no rows, and the window is shown even if neither adds
  // any. A name in both gets two rows: Guide included, with Guide and API referenced, makes three.
  // Rows are never cleared here, so a second call would add to the first call's.
  if (including)
    for (const QString& name : *including) lb_DocSets->AddRow({name, QStringLiteral("Included")});
  if (referencing)
    for (const QString& name : *referencing) lb_DocSets->AddRow({name, QStringLiteral("Referenced")});
  ModalRunner::Run(*this);
}

void win_WarnDocSetsAffectedByDelete::b_Delete_Action() {
  // The only place that sets this true; it starts false, so without a press of Delete the answer
  // is no.
  pWasDelete = true;
  hide();
}

void win_WarnDocSetsAffectedByDelete::b_Cancel_Action() {
  pWasDelete = false;
  hide();
}
