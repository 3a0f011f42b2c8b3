#include "about/win_About.h"

#include "about/cc_AppInfo.h"
#include "app/kova_Application.h"
#include "platform/Guard.h"
#include "toolkit/ModalRunner.h"

#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace {

QPointer<win_About> gInstance;

QPushButton* Button(const QString& caption, const QRect& geometry, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setGeometry(geometry);
  return button;
}

}  // namespace

win_About::win_About() {
  setWindowTitle(QStringLiteral("About"));
  SetHasCloseBox(false);
  setFixedSize(447, 456);
  cc_AppInfo1 = new cc_AppInfo(this);
  cc_AppInfo1->setGeometry(10, 3, 426, 401);
  b_Other = Button(QStringLiteral("Other"), {20, 422, 129, 20}, this);
  b_Other->setVisible(false);
  b_Other->setEnabled(false);
  b_Credits = Button(QStringLiteral("Credits"), {183, 422, 80, 20}, this);
  b_Credits->setVisible(false);
  b_done = Button(QStringLiteral("Done"), {358, 423, 69, 20}, this);
  b_done->setDefault(true);
  // The panel opens with the window's controls, before the window's own open.
  cc_AppInfo1->Event_Open();

  connect(b_done, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_done_Action(); }); });
  connect(b_Other, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Other_Action(); }); });
  connect(b_Credits, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Credits_Action(); }); });
}

win_About& win_About::Instance() {
  if (!gInstance || gInstance->closed) {
    gInstance = new win_About();
    gInstance->Open();
  }
  return *gInstance;
}

win_About* win_About::Existing() { return gInstance && !gInstance->closed ? gInstance.data() : nullptr; }

void win_About::Event_Open() {
  kova_Application* app = kova_Application::Current();
  if (app && app->WantsCreditsInAboutBox()) b_Credits->setVisible(true);
}

void win_About::SetOtherText(const QString& text) { cc_AppInfo1->SetOtherText(text); }

void win_About::SetupOtherButton(const QString& caption, OtherButtonDelegate action) {
  b_Other->setText(caption);
  pOtherButtonDelegate = std::move(action);
  b_Other->setEnabled(bool(pOtherButtonDelegate));
  b_Other->setVisible(bool(pOtherButtonDelegate));
}

void win_About::keyPressEvent(QKeyEvent* event) {
  // Escape closes the box as Done does. Done is not made the cancel button,
  // which would also let a close request through.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && b_done->isEnabled()) {
    b_done->click();
    event->accept();
    return;
  }
  kova_VazorOvaruWindow::keyPressEvent(event);
}

void win_About::ShowModal() { ModalRunner::Run(*this); }

void win_About::b_done_Action() {
  // The box has no close box, so its close request is refused: Done ends
  // the run and the instance itself.
  closed = true;
  done(QDialog::Accepted);
  deleteLater();
}

void win_About::b_Other_Action() {
  if (pOtherButtonDelegate) pOtherButtonDelegate();
}

void win_About::b_Credits_Action() {
  if (kova_Application* app = kova_Application::Current()) app->ShowCredits();
}
