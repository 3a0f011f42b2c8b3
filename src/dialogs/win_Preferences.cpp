#include "dialogs/win_Preferences.h"

#include "platform/DesktopActions.h"
#include "platform/FileDialogs.h"
#include "platform/Guard.h"
#include "platform/MessageBoxes.h"
#include "platform/WebAddress.h"
#include "toolkit/Anchors.h"
#include "toolkit/kova_PathBar.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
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
  setFixedSize(600, 436);

  b_Cancel = MakeButton(this, QStringLiteral("Cancel"), QRect(380, 396, 80, 20));
  SetCancelButton(*b_Cancel, true);
  b_Save = MakeButton(this, QStringLiteral("Save"), QRect(500, 396, 80, 20));
  b_Save->setDefault(true);
  pb_TemplatesFolder = new kova_PathBar(this);
  pb_TemplatesFolder->setGeometry(20, 46, 560, 199);
  Label1 = new QLabel(QStringLiteral("Custom Templates Folder:"), this);
  Label1->setGeometry(20, 14, 195, 20);
  b_SelectNewTemplatesFolder = MakeButton(this, QStringLiteral("Select New Location"), QRect(413, 14, 167, 20));
  b_Reveal = MakeButton(this, QStringLiteral("Reveal"), QRect(20, 266, 80, 20));
  // Under the templates folder and its Reveal: the address the built-in
  // types link to.
  Label2 = new QLabel(QStringLiteral("Language Reference Address:"), this);
  Label2->setGeometry(20, 302, 560, 20);
  tf_LanguageReferenceURL = new QLineEdit(this);
  tf_LanguageReferenceURL->setGeometry(20, 324, 560, 22);
  Label2->setBuddy(tf_LanguageReferenceURL);
  l_LanguageReferenceNote = new QLabel(this);
  l_LanguageReferenceNote->setTextFormat(Qt::PlainText);  // the address as typed, never markup
  l_LanguageReferenceNote->setGeometry(20, 350, 560, 34);
  l_LanguageReferenceNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette muted = l_LanguageReferenceNote->palette();
  muted.setColor(QPalette::WindowText, muted.color(QPalette::PlaceholderText));
  l_LanguageReferenceNote->setPalette(muted);
  UpdateLanguageReferenceNote();
  connect(tf_LanguageReferenceURL, &QLineEdit::textChanged, this, [this] { UpdateLanguageReferenceNote(); });
  setTabOrder(b_Cancel, b_Save);
  setTabOrder(b_Save, b_SelectNewTemplatesFolder);
  setTabOrder(b_SelectNewTemplatesFolder, b_Reveal);
  setTabOrder(b_Reveal, tf_LanguageReferenceURL);

  auto* anchors = new Anchors(*this);
  anchors->Anchor(*b_Cancel, Qt::RightEdge | Qt::BottomEdge);
  anchors->Anchor(*b_Save, Qt::RightEdge | Qt::BottomEdge);
  anchors->Anchor(*pb_TemplatesFolder, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
  anchors->Anchor(*Label1, Qt::LeftEdge | Qt::TopEdge);
  anchors->Anchor(*b_SelectNewTemplatesFolder, Qt::RightEdge | Qt::TopEdge);
  anchors->Anchor(*b_Reveal, Qt::LeftEdge | Qt::BottomEdge);
  for (QWidget* row : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(tf_LanguageReferenceURL),
                       static_cast<QWidget*>(l_LanguageReferenceNote)})
    anchors->Anchor(*row, Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);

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
  const QString address = GetLanguageReferenceURL();
  if (!address.isEmpty() && !IsWebAddress(address)) {
    MessageBoxRequest request;
    request.icon = 1;
    request.message = kNotWebAddress;
    request.explanation = QStringLiteral(
                              "\u201C%1\u201D cannot be stored: each built-in type's link is this address followed "
                              "by the type's page name, so it must be a web address with a host name, and without "
                              "blanks, quotes or angle brackets.")
                              .arg(TextFitForMessage(address));
    MessageBoxes::current().ShowBox(request);
    tf_LanguageReferenceURL->setFocus();
    tf_LanguageReferenceURL->selectAll();
    return;
  }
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

QString win_Preferences::GetLanguageReferenceURL() const { return tf_LanguageReferenceURL->text().trimmed(); }

void win_Preferences::SetLanguageReferenceURL(const QString& address) { tf_LanguageReferenceURL->setText(address); }

void win_Preferences::UpdateLanguageReferenceNote() {
  const QString address = GetLanguageReferenceURL();
  if (address.isEmpty()) {
    l_LanguageReferenceNote->setText(QStringLiteral("Left empty, the language reference's own address is used."));
    return;
  }
  const QString example = QFontMetrics(l_LanguageReferenceNote->font())
                              .elidedText(address + QStringLiteral("Integer"), Qt::ElideMiddle,
                                          l_LanguageReferenceNote->width());
  l_LanguageReferenceNote->setText(
      QStringLiteral("A built-in type links to this address followed by its page name, for example:\n") + example);
}

void win_Preferences::UpdatePathBar() {
  if (!pTemplatesFolder.isNone()) pb_TemplatesFolder->SetPath(pTemplatesFolder.nativePath());
}
