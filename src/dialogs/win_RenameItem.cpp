/*
 * Asks for an item's new name and judges it on every change of the field. Setup supplies the
 * current name and the names in use, and ValidateName turns the field's text into a warning or
 * none. The warning label is shared state: Save goes by its text, so an empty label means the name
 * is accepted.
 */
#include "dialogs/win_RenameItem.h"

#include "dialogs/NameChecks.h"
#include "dialogs/WarningLabel.h"
#include "platform/Guard.h"
#include "platform/MessageBoxes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

win_RenameItem::win_RenameItem() {
  setWindowTitle(QStringLiteral("Rename Item"));
  SetHasCloseBox(false);
  setFixedSize(454, 186);

  Label2 = new QLabel(QStringLiteral("Original name:"), this);
  Label2->setGeometry(20, 14, 103, 20);
  l_OriginalName = new QLabel(QStringLiteral("-"), this);
  l_OriginalName->setGeometry(127, 14, 307, 20);
  Label1 = new QLabel(QStringLiteral("New name:"), this);
  Label1->setGeometry(20, 59, 74, 20);
  tf_NewName = new QLineEdit(this);
  tf_NewName->setGeometry(127, 57, 307, 22);
  l_NameWarning = NewColouredLabel(QStringLiteral("-"), 0xC41313, this);
  l_NameWarning->setGeometry(127, 91, 295, 20);
  l_NameWarning->hide();

  b_Cancel = new QPushButton(QStringLiteral("Cancel"), this);
  b_Cancel->setGeometry(225, 146, 80, 20);
  SetCancelButton(*b_Cancel, true);
  b_Save = new QPushButton(QStringLiteral("Save"), this);
  b_Save->setGeometry(354, 146, 80, 20);
  b_Save->setDefault(true);

  connect(tf_NewName, &QLineEdit::textChanged, this, [this] { Guard::Run([this] { tf_NewName_TextChange(); }); });
  connect(b_Save, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Save_Action(); }); });
  connect(b_Cancel, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Cancel_Action(); }); });
}

void win_RenameItem::Setup(const QString& kindText, const QString& currentName,
                           std::shared_ptr<QStringList> usedNames) {
  setWindowTitle("Rename " + kindText);
  l_OriginalName->setText(currentName);
  // Changing the text already runs ValidateName through textChanged, but against the names held
  // before this call.
  tf_NewName->setText(currentName);
  tf_NewName->selectAll();
  // The list is shared with the caller, not copied, so names added to it later count in the next
  // check.
  pExistingNames = std::move(usedNames);
  // Needed besides the signal: the new list is in place only now, and setText sends no signal when
  // the field already holds that text.
  ValidateName();
}

bool win_RenameItem::NameIsUsed(const QString& name) const { return NameChecks::ListHolds(pExistingNames, name); }

void win_RenameItem::ValidateName() {
  const QString name = tf_NewName->text();
  // Stays empty for a good name. With Alpha and Beta in use and Alpha the original, "ALPHA" passes
  // because it differs from the original only in case, while "Beta" gets the in-use warning.
  QString warning;
  if (NameChecks::IsBlank(name))
    warning = NameChecks::kSelectValidName;
  else if (NameIsUsed(name) && name.compare(l_OriginalName->text(), Qt::CaseInsensitive) != 0)
    warning = NameChecks::kNameInUse;
  ShowNameWarning(*l_NameWarning, *b_Save, warning);
}

void win_RenameItem::tf_NewName_TextChange() { ValidateName(); }

void win_RenameItem::b_Save_Action() {
  // Checked afresh, since the shared list may have changed after the last keystroke.
  ValidateName();
  if (!l_NameWarning->text().isEmpty()) {
    MessageBoxes::current().ShowMessage(l_NameWarning->text());
    // The window stays open with pWasSave untouched; the next change of the text validates again.
    b_Save->setEnabled(false);
    return;
  }
  pWasSave = true;
  hide();
}

void win_RenameItem::b_Cancel_Action() {
  pWasSave = false;
  hide();
}
