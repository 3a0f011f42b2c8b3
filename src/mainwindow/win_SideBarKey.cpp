#include "mainwindow/win_SideBarKey.h"

#include "app/AppResources.h"
#include "toolkit/ScreenFit.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

constexpr int kHeight = 401;

QPointer<win_SideBarKey>& Current() {
  static QPointer<win_SideBarKey> window;
  return window;
}

// A picture and its line; positions are the window's, made relative to the
// group box they sit in.
void AddRow(QGroupBox* box, QLabel*& canvas, QLabel*& label, const QString& canvasName, const QString& labelName,
            const QPixmap& picture, const QString& text, int labelTop, int labelWidth) {
  canvas = new QLabel(box);
  canvas->setObjectName(canvasName);
  canvas->setPixmap(picture);
  canvas->setGeometry(40 - box->x(), labelTop + 2 - box->y(), 16, 16);
  label = new QLabel(text, box);
  label->setObjectName(labelName);
  // The designed widths fit one system font; the line may need more here.
  label->setGeometry(64 - box->x(), labelTop - box->y(), qMax(labelWidth, label->sizeHint().width()), 20);
}

}  // namespace

win_SideBarKey::win_SideBarKey(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("win_SideBarKey"));
  setWindowTitle(QStringLiteral("Status Key"));
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  // Taller than the two frames by the Close row under them.
  setFixedSize(382, kHeight);
  ScreenFit::SetPlacement(*this, ScreenFit::Placement::OverParent);

  GroupBox1 = new QGroupBox(QStringLiteral("Sources"), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(20, 14, 342, 168);
  AddRow(GroupBox1, Canvas1, Label1, "Canvas1", "Label1", AppResources::list_icon_bullet_blue_modified(),
         "= Contents changed since last update", 50, 261);
  AddRow(GroupBox1, Canvas2, Label2, "Canvas2", "Label2", AppResources::list_icon_error(),
         "= File has moved from last known location", 80, 286);
  AddRow(GroupBox1, Canvas3, Label3, "Canvas3", "Label3", AppResources::list_icon_exclamation(),
         "= File cannot be found", 110, 173);
  AddRow(GroupBox1, Canvas7, Label7, "Canvas7", "Label7", AppResources::list_icon_cross(), "= Other file error",
         140, 143);

  GroupBox2 = new QGroupBox(QStringLiteral("Documentation Sets"), this);
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  GroupBox2->setGeometry(20, 206, 342, 141);
  AddRow(GroupBox2, Canvas6, Label6, "Canvas6", "Label6", AppResources::list_icon_boxed_bullet_blue(),
         "= Both of the above", 302, 146);
  AddRow(GroupBox2, Canvas5, Label5, "Canvas5", "Label5", AppResources::list_icon_box_blue(),
         "= Has changes requiring rebuild / export", 272, 287);
  AddRow(GroupBox2, Canvas4, Label4, "Canvas4", "Label4", AppResources::list_icon_bullet_blue_modified(),
         "= Has new unreviewed items", 242, 213);

  // A button as well as the title bar's close box, which some window
  // managers do not draw on a tool window. Return presses it; Escape closes
  // the window as it does.
  b_Close = new QPushButton(QStringLiteral("Close"), this);
  b_Close->setObjectName(QStringLiteral("b_Close"));
  b_Close->setGeometry(282, 361, 80, 20);
  b_Close->setDefault(true);
  connect(b_Close, &QPushButton::clicked, this, &QWidget::close);
}

void win_SideBarKey::keyPressEvent(QKeyEvent* event) {
  // Escape closes the window as its close box does: the dialog's own answer
  // would only hide it, and the one instance would stay.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

win_SideBarKey* win_SideBarKey::Instance(QWidget* parent) {
  if (!Current()) Current() = new win_SideBarKey(parent);
  return Current();
}

win_SideBarKey* win_SideBarKey::ShowOver(QWidget* parent) {
  // Only a new window is placed: one already open stays where the user
  // moved it.
  const bool isNew = !Current();
  win_SideBarKey* window = Instance(parent);
  if (isNew) ScreenFit::PlaceWindow(*window);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}
