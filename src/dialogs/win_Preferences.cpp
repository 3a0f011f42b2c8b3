#include "dialogs/win_Preferences.h"

#include "platform/DesktopActions.h"
#include "platform/FileDialogs.h"
#include "platform/Guard.h"
#include "toolkit/Anchors.h"
#include "toolkit/kova_PathBar.h"

#include <QLabel>
#include <QPushButton>

namespace {

QPushButton* MakeButton(QWidget* parent, const QString& text, const QRect& geometry) {
  auto* button = new QPushButton(text, parent);
  button->setGeometry(geometry);
  return button;
}

}  // namespace

win_Preferences::win_Preferences(QWidget* parent) : kova_VazorOvaruWindow(parent) {
  SetHasCloseBox(false);  // a close request presses Cancel
  setWindowTitle(QStringLiteral("Zobrin Preferences"));
  setFixedSize(600, 306);

  b_Cancel = MakeButton(this, QStringLiteral("Cancel"), QRect(380, 266, 80, 20));
  SetCancelButton(*b_Cancel, true);
  b_Save = MakeButton(this, QStringLiteral("Save"), QRect(500, 266, 80, 20));
  b_Save->setDefault(true);
  pb_TemplatesFolder = new kova_PathBar(this);
  pb_TemplatesFolder->setGeometry(20, 46, 560, 199);
  Label1 = new QLabel(QStringLiteral("Custom Templates Folder:"), this);
  Label1->setGeometry(20, 14, 195, 20);
  b_SelectNewTemplatesFolder = MakeButton(this, QStringLiteral("Select New Location"), QRect(413, 14, 167, 20));
  b_Reveal = MakeButton(this, QStringLiteral("Reveal"), QRect(20, 266, 80, 20));
  setTabOrder(b_Cancel, b_Save);
  setTabOrder(b_Save, b_SelectNewTemplatesFolder);
  setTabOrder(b_SelectNewTemplatesFolder, b_Reveal);

  auto* anchors = new Anchors(*this);
  anchors->Anchor(*b_Cancel, Qt::RightEdge | Qt::BottomEdge);
  anchors->Anchor(*b_Save, Qt::RightEdge | Qt::BottomEdge);
  anchors->Anchor(*pb_TemplatesFolder, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
  anchors->Anchor(*Label1, Qt::LeftEdge | Qt::TopEdge);
  anchors->Anchor(*b_SelectNewTemplatesFolder, Qt::RightEdge | Qt::TopEdge);
  anchors->Anchor(*b_Reveal, Qt::LeftEdge | Qt::BottomEdge);

  const auto onClick = [this](QPushButton* button, void (win_Preferences::*action)()) {
    connect(button, &QPushButton::clicked, this, [this, action] { Guard::Run([this, action] { (this->*action)(); }); });
  };
  onClick(b_Cancel, &win_Preferences::b_Cancel_Action);
  onClick(b_Save, &win_Preferences::b_Save_Action);
  onClick(b_SelectNewTemplatesFolder, &win_Preferences::b_SelectNewTemplatesFolder_Action);
  onClick(b_Reveal, &win_Preferences::b_Reveal_Action);
}

void win_Preferences::b_Cancel_Action() {
  pWasSave = false;
  hide();
}

void win_Preferences::b_Save_Action() {
  pWasSave = true;
  hide();
}

void win_Preferences::b_SelectNewTemplatesFolder_Action() {
  const QString chosen = FileDialogs::current().ChooseFolder(QString());
  if (chosen.isEmpty()) return;
  const FileLocation folder(chosen);
  if (!folder.exists() || !folder.isFolder()) return;
  pTemplatesFolder = folder;
  UpdatePathBar();
}

void win_Preferences::b_Reveal_Action() {
  if (!pTemplatesFolder.isNone() && pTemplatesFolder.exists() && pTemplatesFolder.isFolder())
    DesktopActions::current().ShowFolder(pTemplatesFolder.nativePath());
  else
    DesktopActions::current().Beep();
}

void win_Preferences::SetTemplatesFolder(const FileLocation& folder) {
  pTemplatesFolder = folder;
  UpdatePathBar();
}

void win_Preferences::UpdatePathBar() {
  if (!pTemplatesFolder.isNone()) pb_TemplatesFolder->SetPath(pTemplatesFolder.nativePath());
}
