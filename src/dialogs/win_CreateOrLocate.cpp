/*
 * Offers two ways to get a database, creating or locating one, and records the pick without
 * carrying it out. The radio buttons themselves hold the choice, and Continue or Cancel sets the
 * flag behind WasContinue and hides the window. The caller should test that flag first, since
 * Choice gives an answer in either case.
 */
#include "dialogs/win_CreateOrLocate.h"

#include "dialogs/ControlSets.h"
#include "dialogs/DialogHooks.h"
#include "platform/Guard.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

win_CreateOrLocate::win_CreateOrLocate() {
  setWindowTitle(QStringLiteral("Create or Locate Database"));
  SetHasCloseBox(false);
  setFixedSize(600, 306);

  b_ShowDocumentation = new QPushButton(QStringLiteral("Show the Documentation Before Choosing"), this);
  b_ShowDocumentation->setGeometry(140, 26, 320, 20);
  rb_Option = new QButtonGroup(this);
  // The enum value serves as the button's id, which is how Choice finds the button again.
  QRadioButton* create = AddToControlSet(*rb_Option, "rb_Option", CreateNew, "Create New Database", this);
  create->setGeometry(41, 76, 192, 20);
  // One option is checked from the start, so Continue can be enabled right away.
  create->setChecked(true);
  Label1 = new QLabel(
      QStringLiteral("If you have just started using Zobrin, you will need to create a new database."), this);
  Label1->setGeometry(70, 108, 520, 16);
  Label1->setWordWrap(true);
  QRadioButton* locate =
      AddToControlSet(*rb_Option, "rb_Option", LocateExisting, "Locate an Existing Database", this);
  locate->setGeometry(41, 172, 233, 20);
  Label2 = new QLabel(QStringLiteral("If you already created a database, please help locate it."), this);
  Label2->setGeometry(70, 204, 399, 20);
  Label2->setWordWrap(true);
  b_Cancel = new QPushButton(QStringLiteral("Cancel"), this);
  b_Cancel->setGeometry(371, 266, 80, 20);
  SetCancelButton(*b_Cancel, true);
  b_Continue = new QPushButton(QStringLiteral("Continue"), this);
  b_Continue->setGeometry(500, 266, 80, 20);
  b_Continue->setDefault(true);

  // The tab order starts at the options and puts the documentation button last, although it stands
  // at the top.
  setTabOrder(create, locate);
  setTabOrder(locate, b_Cancel);
  setTabOrder(b_Cancel, b_Continue);
  setTabOrder(b_Continue, b_ShowDocumentation);

  connect(b_ShowDocumentation, &QPushButton::clicked, this,
          [this] { Guard::Run([this] { b_ShowDocumentation_Action(); }); });
  connect(b_Continue, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Continue_Action(); }); });
  connect(b_Cancel, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Cancel_Action(); }); });
}

// Tests only the locate button; anything else counts as CreateNew.
int win_CreateOrLocate::Choice() const { return rb_Option->button(LocateExisting)->isChecked() ? LocateExisting : CreateNew; }

// Neither hides the window nor touches the flag, so the user can read the help and then choose.
void win_CreateOrLocate::b_ShowDocumentation_Action() { DialogHooks::ShowHelp(); }

void win_CreateOrLocate::b_Continue_Action() {
  pWasContinue = true;
  hide();
}

void win_CreateOrLocate::b_Cancel_Action() {
  pWasContinue = false;
  hide();
}
