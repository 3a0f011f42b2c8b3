/*
 * Lays out the dialog for a missing recent document and records which button was pressed. Setup
 * fills in the two texts before the dialog is shown; each button then goes through its action to
 * Choose, which stores the answer and hides the window. The window is not deleted here, so the
 * caller can read Choice() afterwards.
 */
#include "app/win_RecentItemNotFound.h"

#include "platform/Guard.h"
#include "toolkit/Anchors.h"

#include <QLabel>
#include <QPushButton>

namespace {

QLabel* MakeLabel(QWidget& host, const QString& text, const QRect& place, bool severalLines) {
  auto* label = new QLabel(text, &host);
  label->setGeometry(place);
  label->setTextFormat(Qt::PlainText);  // a file name is never markup
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(severalLines);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  return label;
}

QPushButton* MakeButton(QWidget& host, const QString& caption, const QRect& place) {
  auto* button = new QPushButton(caption, &host);
  button->setGeometry(place);
  // In a QDialog an auto-default button takes over Return when it gets the focus; with this off,
  // Return stays with the default button.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

win_RecentItemNotFound::win_RecentItemNotFound(QWidget* parent) : kova_VazorOvaruWindow(parent) {
  setWindowTitle(QStringLiteral("Recent Item Not Found"));
  SetPlacement(ScreenFit::Placement::SystemDefault);
  setModal(true);
  SetHasCloseBox(false);
  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);
  resize(600, 292);

  // Buttons are taller than designed so Linux fonts fit; they keep their
  // bottom edge.
  QLabel* label1 = MakeLabel(*this, QStringLiteral("The recent item could not be found:"), {20, 14, 246, 20}, false);
  l_Name = MakeLabel(*this, QStringLiteral("-"), {51, 45, 529, 38}, true);
  QLabel* label2 = MakeLabel(*this, QStringLiteral("It was last seen at:"), {20, 95, 132, 20}, false);
  l_LastSeenPath = MakeLabel(*this, QStringLiteral("-"), {51, 127, 529, 97}, true);
  // Locate ends at 500 + 80 = 580 and at 246 + 26 = 272, which leaves 20 free to the right and
  // below in the 600 by 292 window.
  b_Locate = MakeButton(*this, QStringLiteral("Locate"), {500, 246, 80, 26});
  b_Remove = MakeButton(*this, QStringLiteral("Remove"), {379, 246, 80, 26});
  b_Ignore = MakeButton(*this, QStringLiteral("Ignore"), {252, 246, 80, 26});
  setTabOrder(b_Locate, b_Remove);
  setTabOrder(b_Remove, b_Ignore);
  b_Locate->setDefault(true);
  SetCancelButton(*b_Ignore, true);

  auto* anchors = new Anchors(*this);
  anchors->Anchor(*label1, Qt::LeftEdge | Qt::TopEdge);
  anchors->Anchor(*l_Name, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
  anchors->Anchor(*label2, Qt::LeftEdge | Qt::TopEdge);
  // Held at all four edges, the path label takes up the extra height and width, while the buttons
  // keep their distance from the bottom right corner.
  anchors->Anchor(*l_LastSeenPath, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
  for (QPushButton* button : {b_Locate, b_Remove, b_Ignore}) anchors->Anchor(*button, Qt::RightEdge | Qt::BottomEdge);

  connect(b_Locate, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Locate_Action(); }); });
  connect(b_Remove, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Remove_Action(); }); });
  connect(b_Ignore, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Ignore_Action(); }); });
}

void win_RecentItemNotFound::Setup(const QString& name, const QString& path) {
  l_Name->setText(name);
  l_LastSeenPath->setText(path);
}

void win_RecentItemNotFound::b_Locate_Action() { Choose(kLocate); }
void win_RecentItemNotFound::b_Remove_Action() { Choose(kRemove); }
void win_RecentItemNotFound::b_Ignore_Action() { Choose(kIgnore); }

void win_RecentItemNotFound::Choose(int choice) {
  // The answer is stored before the window hides, so code that waits for the hiding reads the new
  // value. pChoice starts as kLocate, so it tells something only after a button was pressed.
  pChoice = choice;
  hide();
}
