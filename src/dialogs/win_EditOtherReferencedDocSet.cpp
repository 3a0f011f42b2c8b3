/*
 * Builds a fixed-size form around a name label and a path field, and records which button ended
 * it. Both buttons only set the result flag and hide the window, so the path field still holds its
 * text when the caller reads it afterwards.
 */
#include "dialogs/win_EditOtherReferencedDocSet.h"

#include "platform/Guard.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

win_EditOtherReferencedDocSet::win_EditOtherReferencedDocSet() {
  setWindowTitle(QStringLiteral("Edit Other Referenced Doc Set"));
  SetHasCloseBox(false);
  setFixedSize(616, 168);

  Label2 = new QLabel(QStringLiteral("Doc Set:"), this);
  Label2->setGeometry(20, 14, 95, 20);
  l_OtherDocSetName = new QLabel(QStringLiteral("-"), this);
  l_OtherDocSetName->setGeometry(127, 14, 469, 20);
  Label1 = new QLabel(QStringLiteral("Path:"), this);
  Label1->setGeometry(20, 59, 74, 20);
  tf_Path = new QLineEdit(this);
  tf_Path->setGeometry(127, 57, 469, 22);
  b_Cancel = new QPushButton(QStringLiteral("Cancel"), this);
  b_Cancel->setGeometry(387, 128, 80, 20);
  SetCancelButton(*b_Cancel, true);
  b_Save = new QPushButton(QStringLiteral("Save"), this);
  b_Save->setGeometry(516, 128, 80, 20);
  b_Save->setDefault(true);

  connect(b_Save, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Save_Action(); }); });
  connect(b_Cancel, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Cancel_Action(); }); });
}

void win_EditOtherReferencedDocSet::b_Save_Action() {
  pWasSave = true;
  hide();
}

void win_EditOtherReferencedDocSet::b_Cancel_Action() {
  // Cleared explicitly, since the flag may still be true from an earlier Save if the same window
  // is shown again.
  pWasSave = false;
  hide();
}
