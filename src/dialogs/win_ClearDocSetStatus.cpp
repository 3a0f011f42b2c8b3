/*
 * Lets the user pick one of three radio buttons and reports the pick as an eChoice. The choice is
 * not stored: Choice reads the buttons whenever it is asked. Clicking a radio button enables
 * Continue, and Continue or Cancel sets the flag behind WasContinue and hides the window, so the
 * caller should look at WasContinue before it uses Choice.
 */
#include "dialogs/win_ClearDocSetStatus.h"

#include "dialogs/ControlSets.h"
#include "platform/Guard.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

win_ClearDocSetStatus::win_ClearDocSetStatus() {
  setWindowTitle(QStringLiteral("Clear Documentation Set Status"));
  SetHasCloseBox(false);
  setFixedSize(452, 246);

  GroupBox1 = new QGroupBox(this);
  GroupBox1->setGeometry(73, 29, 313, 154);
  rb_StatusType = new QButtonGroup(this);
  // Positions inside the group box, from the window's.
  auto place = [this](QWidget* control, int left, int top, int width, int height) {
    // Needs the group box's geometry to be set already. The first button at 93, 49 in the window
    // lands at 93 - 73 = 20, 49 - 29 = 20 inside the box.
    control->setGeometry(left - GroupBox1->x(), top - GroupBox1->y(), width, height);
  };
  place(AddToControlSet(*rb_StatusType, "rb_StatusType", 0, "Clear new additions", GroupBox1), 93, 49, 169, 20);
  place(AddToControlSet(*rb_StatusType, "rb_StatusType", 1, "Clear changes requiring output rebuild", GroupBox1), 93,
        97, 280, 20);
  place(AddToControlSet(*rb_StatusType, "rb_StatusType", 2, "Clear both", GroupBox1), 93, 144, 105, 20);

  b_Cancel = new QPushButton(QStringLiteral("Cancel"), this);
  b_Cancel->setGeometry(190, 213, 80, 20);
  SetCancelButton(*b_Cancel, true);
  b_Continue = new QPushButton(QStringLiteral("Continue"), this);
  b_Continue->setGeometry(339, 213, 93, 20);
  b_Continue->setDefault(true);
  // No radio button is checked at the start, so there is nothing to continue with yet.
  b_Continue->setEnabled(false);

  connect(rb_StatusType, &QButtonGroup::idClicked, this, [this] { Guard::Run([this] { rb_StatusType_Action(); }); });
  connect(b_Continue, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Continue_Action(); }); });
  connect(b_Cancel, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Cancel_Action(); }); });
}

// The index must be an id registered in the constructor, 0 to 2; for another one button() returns
// null.
bool win_ClearDocSetStatus::IsChosen(int index) const { return rb_StatusType->button(index)->isChecked(); }

// The ids lie one below the enum values, since 0 is taken by NoChoice: id 1 gives RebuildNeeded,
// which is 2.
win_ClearDocSetStatus::eChoice win_ClearDocSetStatus::Choice() const {
  if (IsChosen(0)) return NewAdditions;
  if (IsChosen(1)) return RebuildNeeded;
  if (IsChosen(2)) return Both;
  return NoChoice;
}

// Runs on user clicks only, because idClicked is not emitted when code calls setChecked.
void win_ClearDocSetStatus::rb_StatusType_Action() {
  b_Continue->setEnabled(IsChosen(0) || IsChosen(1) || IsChosen(2));
}

void win_ClearDocSetStatus::b_Continue_Action() {
  pWasContinue = true;
  hide();
}

void win_ClearDocSetStatus::b_Cancel_Action() {
  pWasContinue = false;
  hide();
}
