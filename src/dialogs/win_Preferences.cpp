/*
 * Edits a templates folder and a language reference address, which the caller puts in through the
 * setters before showing the window. Save checks the address and refuses to close on a bad one;
 * otherwise both buttons record the outcome in pWasSave and hide the window. All positions come
 * from LayOut, which runs again whenever the path bar asks for a different number of rows. The
 * note under the address follows each change of the field.
 */
#include "dialogs/win_Preferences.h"

#include "platform/DesktopActions.h"
#include "platform/FileDialogs.h"
#include "platform/Guard.h"
#include "platform/MessageBoxes.h"
#include "platform/WebAddress.h"
#include "toolkit/kova_PathBar.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kMargin = 20;
constexpr int kWidth = 600;

}  // namespace

win_Preferences::win_Preferences(QWidget* parent) : kova_VazorOvaruWindow(parent) {
  SetHasCloseBox(false);  // a close request presses Cancel
  setWindowTitle(QStringLiteral("Zobrin Preferences"));

  b_Cancel = new QPushButton(QStringLiteral("Cancel"), this);
  SetCancelButton(*b_Cancel, true);
  b_Save = new QPushButton(QStringLiteral("Save"), this);
  b_Save->setDefault(true);
  pb_TemplatesFolder = new kova_PathBar(this);
  Label1 = new QLabel(QStringLiteral("Custom Templates Folder:"), this);
  b_SelectNewTemplatesFolder = new QPushButton(QStringLiteral("Select New Location"), this);
  b_Reveal = new QPushButton(QStringLiteral("Reveal"), this);
  // Under the templates folder and its Reveal: the address the built-in
  // types link to.
  Label2 = new QLabel(QStringLiteral("Language Reference Address:"), this);
  tf_LanguageReferenceURL = new QLineEdit(this);
  Label2->setBuddy(tf_LanguageReferenceURL);
  l_LanguageReferenceNote = new QLabel(this);
  l_LanguageReferenceNote->setTextFormat(Qt::PlainText);  // the address as typed, never markup
  l_LanguageReferenceNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The muted colour is taken from the label's own palette, so it suits the colour scheme in force
  // when the window is built.
  QPalette muted = l_LanguageReferenceNote->palette();
  muted.setColor(QPalette::WindowText, muted.color(QPalette::PlaceholderText));
  l_LanguageReferenceNote->setPalette(muted);
  LayOut();
  // The field starts empty and its change signal is not connected yet, so the note gets its first
  // text here.
  UpdateLanguageReferenceNote();
  connect(tf_LanguageReferenceURL, &QLineEdit::textChanged, this, [this] { UpdateLanguageReferenceNote(); });
  // The bar says after a paint whether its path needs more rows or fewer:
  // the window follows, once the paint is over.
  connect(
      pb_TemplatesFolder, &kova_PathBar::NeedsToGrow, this,
      [this](qint64 pixels) { FitPathBar(pb_TemplatesFolder->height() + int(pixels)); }, Qt::QueuedConnection);
  connect(
      pb_TemplatesFolder, &kova_PathBar::CanShrink, this,
      [this](qint64 pixels) { FitPathBar(pb_TemplatesFolder->height() - int(pixels)); }, Qt::QueuedConnection);
  setTabOrder(b_Cancel, b_Save);
  setTabOrder(b_Save, b_SelectNewTemplatesFolder);
  setTabOrder(b_SelectNewTemplatesFolder, b_Reveal);
  setTabOrder(b_Reveal, tf_LanguageReferenceURL);

  // The member pointer is captured by value, because the connection outlives this local helper and
  // its arguments.
  const auto onClick = [this](QPushButton* button, void (win_Preferences::*action)()) {
    connect(button, &QPushButton::clicked, this, [this, action] { Guard::Run([this, action] { (this->*action)(); }); });
  };
  onClick(b_Cancel, &win_Preferences::b_Cancel_Action);
  onClick(b_Save, &win_Preferences::b_Save_Action);
  onClick(b_SelectNewTemplatesFolder, &win_Preferences::b_SelectNewTemplatesFolder_Action);
  onClick(b_Reveal, &win_Preferences::b_Reveal_Action);
}

int win_Preferences::PathRowHeight() {
  // As the bar draws a row: a line of its font and the gap under it.
  return QFontMetrics(kova_PathBar::PathFont()).lineSpacing() + 2 + kPathRowGap;
}

void win_Preferences::LayOut() {
  // The designed order from the top, each row as tall as its text needs in
  // the fonts at hand, and the window as tall as its rows: the folder row,
  // the path bar with room for the path's rows, Reveal, the address with
  // its two-line note, and Cancel and Save.
  const int inner = kWidth - 2 * kMargin;
  // The tallest widget sets the height of the whole row, and never less than 20.
  const auto rowHeight = [](std::initializer_list<QWidget*> row) {
    int height = 20;
    for (QWidget* widget : row) height = qMax(height, widget->sizeHint().height());
    return height;
  };
  // The designed width is only a lower limit: if the caption of a button designed at 167 needs
  // 190, the button gets 190, and the label to its left ends that much sooner.
  const auto buttonWidth = [](QPushButton* button, int designed) { return qMax(designed, button->sizeHint().width()); };
  int y = 14;
  const int folderRow = rowHeight({Label1, b_SelectNewTemplatesFolder});
  const int selectWidth = buttonWidth(b_SelectNewTemplatesFolder, 167);
  b_SelectNewTemplatesFolder->setGeometry(kWidth - kMargin - selectWidth, y, selectWidth, folderRow);
  Label1->setGeometry(kMargin, y, b_SelectNewTemplatesFolder->x() - 8 - kMargin, folderRow);
  y += folderRow + 12;
  // Everything below is placed from the bar's height, so a change of pathRows takes a full new
  // layout.
  pb_TemplatesFolder->setGeometry(kMargin, y, inner, pathRows * PathRowHeight());
  y += pb_TemplatesFolder->height() + 12;
  b_Reveal->setGeometry(kMargin, y, buttonWidth(b_Reveal, 80), rowHeight({b_Reveal}));
  y += b_Reveal->height() + 16;
  Label2->setGeometry(kMargin, y, inner, rowHeight({Label2}));
  y += Label2->height() + 2;
  tf_LanguageReferenceURL->setGeometry(kMargin, y, inner, qMax(22, tf_LanguageReferenceURL->sizeHint().height()));
  y += tf_LanguageReferenceURL->height() + 4;
  l_LanguageReferenceNote->setGeometry(kMargin, y, inner,
                                       2 * QFontMetrics(l_LanguageReferenceNote->font()).lineSpacing() + 4);
  y += l_LanguageReferenceNote->height() + 12;
  const int buttonRow = rowHeight({b_Cancel, b_Save});
  const int saveWidth = buttonWidth(b_Save, 80);
  const int cancelWidth = buttonWidth(b_Cancel, 80);
  // Save is placed from the right edge first, since Cancel's position is derived from it.
  b_Save->setGeometry(kWidth - kMargin - saveWidth, y, saveWidth, buttonRow);
  b_Cancel->setGeometry(b_Save->x() - 40 - cancelWidth, y, cancelWidth, buttonRow);
  // Set anew on every call, so the window follows its rows in height while the user cannot resize
  // it.
  setFixedSize(kWidth, y + buttonRow + kMargin);
}

// The height asked for is rounded up to rows and kept within the least and most allowed. With a
// row height of 24 and a gap of 4, say, 44 pixels give (44 + 4 + 23) / 24 = 2 rows, and 45 give 3.
void win_Preferences::FitPathBar(int needed) {
  // Whole rows, each with the gap the bar leaves under all but its last.
  const int rows = qBound(kLeastPathRows, (needed + kPathRowGap + PathRowHeight() - 1) / PathRowHeight(), kMostPathRows);
  // A new layout can make the bar paint and signal again. Stopping at an unchanged count ends that
  // exchange, also when the bar keeps asking for more than the most rows.
  if (rows == pathRows) return;
  pathRows = rows;
  LayOut();
}

// The picked folder and the typed address stay as they are; only pWasSave tells the caller to
// ignore them.
void win_Preferences::b_Cancel_Action() {
  pWasSave = false;
  hide();
}

void win_Preferences::b_Save_Action() {
  const QString address = GetLanguageReferenceURL();
  // An empty address passes, as it stands for the default one.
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
    // The window stays open with the whole address selected, so typing replaces it.
    tf_LanguageReferenceURL->setFocus();
    tf_LanguageReferenceURL->selectAll();
    return;
  }
  pWasSave = true;
  hide();
}

void win_Preferences::b_SelectNewTemplatesFolder_Action() {
  const QString chosen = FileDialogs::current().ChooseFolder(QString());
  // An empty answer, or a path that is not an existing folder, keeps the folder chosen before.
  if (chosen.isEmpty()) return;
  const FileLocation folder(chosen);
  if (!folder.exists() || !folder.isFolder()) return;
  pTemplatesFolder = folder;
  UpdatePathBar();
}

void win_Preferences::b_Reveal_Action() {
  // Checked at the click, because SetTemplatesFolder takes a folder unchecked and a chosen one may
  // have been removed since.
  if (!pTemplatesFolder.isNone() && pTemplatesFolder.exists() && pTemplatesFolder.isFolder())
    DesktopActions::current().ShowFolder(pTemplatesFolder.nativePath());
  else
    DesktopActions::current().Beep();
}

void win_Preferences::SetTemplatesFolder(const FileLocation& folder) {
  pTemplatesFolder = folder;
  UpdatePathBar();
}

// Trimmed here for all readers, so a field holding only blanks counts as empty both in the note
// and on Save.
QString win_Preferences::GetLanguageReferenceURL() const { return tf_LanguageReferenceURL->text().trimmed(); }

// Setting a different text emits textChanged, which refreshes the note.
void win_Preferences::SetLanguageReferenceURL(const QString& address) { tf_LanguageReferenceURL->setText(address); }

void win_Preferences::UpdateLanguageReferenceNote() {
  const QString address = GetLanguageReferenceURL();
  if (address.isEmpty()) {
    l_LanguageReferenceNote->setText(QStringLiteral("Left empty, the language reference's own address is used."));
    return;
  }
  // Shortened in the middle, so the start of the address and the appended page name both stay
  // visible. The label's width comes from LayOut and is the same in every layout, so a new layout
  // needs no new note.
  const QString example = QFontMetrics(l_LanguageReferenceNote->font())
                              .elidedText(address + QStringLiteral("Integer"), Qt::ElideMiddle,
                                          l_LanguageReferenceNote->width());
  l_LanguageReferenceNote->setText(
      QStringLiteral("A built-in type links to this address followed by its page name, for example:\n") + example);
}

void win_Preferences::UpdatePathBar() {
  if (!pTemplatesFolder.isNone()) pb_TemplatesFolder->SetPath(pTemplatesFolder.nativePath());
}
