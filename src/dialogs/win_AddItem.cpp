/*
 * Builds the dialog and keeps its controls in step with the chosen item type. A filter or
 * documentation set needs a name, so each edit and each change of type passes through
 * ValidateName, which sets the warning and the state of Continue together. A source file needs
 * none, so choosing it clears the field and the warning. Continue and Cancel record the outcome
 * and hide the window, after which the caller reads WasContinue and the choice methods.
 */
#include "dialogs/win_AddItem.h"

#include "dialogs/ControlSets.h"
#include "dialogs/NameChecks.h"
#include "dialogs/WarningLabel.h"
#include "platform/Guard.h"
#include "platform/MessageBoxes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

win_AddItem::win_AddItem() {
  setWindowTitle(QStringLiteral("Add Item"));
  SetHasCloseBox(false);
  setFixedSize(484, 362);

  GroupBox1 = new QGroupBox(QStringLiteral("Item Type"), this);
  GroupBox1->setGeometry(20, 14, 444, 206);
  rb_ItemType = new QButtonGroup(this);
  // Positions inside the group box, from the window's.
  auto place = [this](QWidget* control, int left, int top, int width, int height) {
    // The box stands at (20, 14), so the window position (40, 52) becomes (20, 38) inside it.
    control->setGeometry(left - GroupBox1->x(), top - GroupBox1->y(), width, height);
  };
  place(AddToControlSet(*rb_ItemType, "rb_ItemType", SourceFile, "Source File (Xojo Project File)", GroupBox1), 40,
        52, 242, 20);
  cb_ScanLoad = new QCheckBox(QStringLiteral("Scan / Load Contents"), GroupBox1);
  place(cb_ScanLoad, 86, 84, 188, 20);
  cb_CreateMatchingDocSet = new QCheckBox(QStringLiteral("Create Matching Documentation Set"), GroupBox1);
  place(cb_CreateMatchingDocSet, 86, 116, 287, 20);
  place(AddToControlSet(*rb_ItemType, "rb_ItemType", Filter, "Filter", GroupBox1), 40, 148, 96, 20);
  place(AddToControlSet(*rb_ItemType, "rb_ItemType", DocSet, "Documentation Set", GroupBox1), 40, 180, 166, 20);
  rb_ItemType->button(SourceFile)->setChecked(true);
  cb_ScanLoad->setChecked(true);
  cb_CreateMatchingDocSet->setChecked(true);

  tf_Name = new QLineEdit(this);
  tf_Name->setGeometry(80, 254, 384, 22);
  tf_Name->setEnabled(false);
  Label1 = new QLabel(QStringLiteral("Name:"), this);
  Label1->setGeometry(20, 256, 54, 20);
  l_NameWarning = NewColouredLabel(QStringLiteral("-"), 0x1313C4, this);
  l_NameWarning->setGeometry(86, 288, 372, 20);
  l_NameWarning->hide();

  b_Cancel = new QPushButton(QStringLiteral("Cancel"), this);
  b_Cancel->setGeometry(255, 322, 80, 20);
  SetCancelButton(*b_Cancel, true);
  b_Continue = new QPushButton(QStringLiteral("Continue"), this);
  b_Continue->setGeometry(384, 322, 80, 20);
  b_Continue->setDefault(true);

  // idClicked follows a click and not setChecked, so the constructor itself sets the starting
  // state for a source file: name field disabled, warning hidden.
  connect(rb_ItemType, &QButtonGroup::idClicked, this, [this](int id) { Guard::Run([&] { rb_ItemType_Action(id); }); });
  connect(tf_Name, &QLineEdit::textChanged, this, [this] { Guard::Run([this] { tf_Name_TextChange(); }); });
  connect(b_Continue, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Continue_Action(); }); });
  connect(b_Cancel, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Cancel_Action(); }); });
}

// The lists are shared with the caller, not copied, and a null list counts as no names taken. Text
// already typed is not checked again until the next edit, change of type or Continue.
void win_AddItem::SetExistingNames(std::shared_ptr<QStringList> filterNames,
                                   std::shared_ptr<QStringList> docSetNames) {
  pExistingFilterNames = std::move(filterNames);
  pExistingDocSetNames = std::move(docSetNames);
}

int win_AddItem::GetChoice() const {
  if (rb_ItemType->button(DocSet)->isChecked()) return DocSet;
  if (rb_ItemType->button(Filter)->isChecked()) return Filter;
  return SourceFile;
}

bool win_AddItem::WantsScanLoad() const { return cb_ScanLoad->isChecked(); }

bool win_AddItem::WantsCreateMatchingDocSet() const { return cb_CreateMatchingDocSet->isChecked(); }

// A source file has no list to compare with, so its answer is always false.
bool win_AddItem::NameIsUsed(const QString& name) const {
  if (rb_ItemType->button(DocSet)->isChecked()) return NameChecks::ListHolds(pExistingDocSetNames, name);
  if (rb_ItemType->button(Filter)->isChecked()) return NameChecks::ListHolds(pExistingFilterNames, name);
  return false;
}

void win_AddItem::ValidateName() {
  QString warning;
  if (NameChecks::IsBlank(tf_Name->text()))
    warning = NameChecks::kSelectValidName;
  else if (NameIsUsed(tf_Name->text()))
    warning = NameChecks::kNameInUse;
  ShowNameWarning(*l_NameWarning, *b_Continue, warning);
}

void win_AddItem::tf_Name_TextChange() { ValidateName(); }

void win_AddItem::rb_ItemType_Action(int index) {
  if (index == Filter || index == DocSet) {
    // The clicked button is already checked here, so the text is compared with the names of the
    // new type: one taken by a filter may be free for a documentation set. An empty field disables
    // Continue at once.
    ValidateName();
    tf_Name->setEnabled(true);
    tf_Name->setFocus();
    cb_ScanLoad->setEnabled(false);
    cb_CreateMatchingDocSet->setEnabled(false);
    return;
  }
  // Clearing a filled field runs ValidateName through textChanged, which shows the blank-name
  // warning and disables Continue. The lines below undo both, so the clearing has to come first.
  tf_Name->setText(QString());
  tf_Name->setEnabled(false);
  l_NameWarning->setText(QString());
  l_NameWarning->hide();
  b_Continue->setEnabled(true);
  cb_ScanLoad->setEnabled(true);
  cb_CreateMatchingDocSet->setEnabled(true);
}

void win_AddItem::b_Continue_Action() {
  if (GetChoice() != SourceFile) {
    ValidateName();
    // The warning text doubles as the result of ValidateName: empty means the name is accepted.
    if (!l_NameWarning->text().isEmpty()) {
      MessageBoxes::current().ShowMessage(l_NameWarning->text());
      b_Continue->setEnabled(false);
      return;
    }
  }
  // Set before hiding, so the outcome is settled once the window disappears. The controls survive
  // hide() and can still be read.
  pWasContinue = true;
  hide();
}

void win_AddItem::b_Cancel_Action() {
  pWasContinue = false;
  hide();
}
