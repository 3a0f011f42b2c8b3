/*
 * Builds the Credits window and keeps one shared instance of it. Instance() creates the window on
 * first use or after the last one closed, and ShowModal() then runs it until it is closed. Clicks
 * on the link labels either open the label's own text as an address or bring up the licence text
 * in a viewer. The pointer to the instance and the window's closed flag together decide whether
 * the instance can still be used.
 */
#include "about/win_Credits.h"

#include "about/ClickableLabel.h"
#include "about/DocumentWindowFrame.h"
#include "app/AppResources.h"
#include "dialogs/win_TextViewer.h"
#include "platform/AppIdentity.h"
#include "platform/DesktopActions.h"
#include "platform/Guard.h"
#include "toolkit/Anchors.h"
#include "toolkit/CreateWindow.h"
#include "toolkit/ModalRunner.h"

#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

namespace {

// A QPointer turns null by itself when the window is deleted, so it never dangles.
QPointer<win_Credits> gInstance;
constexpr QRgb kLinkColour = 0x0000D6;

// The label's text is the address itself, so what the user reads is what gets opened.
void OpenLabelText(const QLabel& label) { DesktopActions::current().OpenUrl(QUrl(label.text())); }

}  // namespace

win_Credits::win_Credits() {
  setWindowTitle(QStringLiteral("Credits"));
  setFixedSize(524, 270);
  CentreOnMainScreen(*this);

  Label1 = new QLabel(QStringLiteral("Icons drawn for Zobrin by its makers."), this);
  Label1->setGeometry(20, 14, 308, 20);
  Label2 = new ClickableLabel(AppIdentity::companyURL(), kLinkColour, this);
  Label2->setGeometry(44, 46, 316, 20);
  Label3 = new QLabel(QStringLiteral("With thanks to the makers of MultiMarkdown."), this);
  Label3->setGeometry(20, 90, 308, 20);
  Label5 = new ClickableLabel(kConverterAddress, kLinkColour, this);
  Label5->setGeometry(44, 122, 316, 20);
  Label4 = new ClickableLabel(QStringLiteral("View License"), kLinkColour, this);
  Label4->setGeometry(44, 154, 92, 20);
  b_OK = new QPushButton(QStringLiteral("OK"), this);
  b_OK->setGeometry(222, 230, 80, 20);
  b_OK->setDefault(true);
  (new Anchors(*this))->Anchor(*b_OK, Qt::BottomEdge);

  // The handlers return a bool, but these lambdas discard it, so the value has no effect on the
  // click.
  connect(Label2, &ClickableLabel::MouseDown, this, [this](int x, int y) { Guard::Run([&] { Label2_MouseDown(x, y); }); });
  connect(Label4, &ClickableLabel::MouseDown, this, [this](int x, int y) { Guard::Run([&] { Label4_MouseDown(x, y); }); });
  connect(Label5, &ClickableLabel::MouseDown, this, [this](int x, int y) { Guard::Run([&] { Label5_MouseDown(x, y); }); });
  connect(b_OK, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_OK_Action(); }); });
}

win_Credits& win_Credits::Instance() {
  // Deletion on close is deferred, so a closed window can still be reachable through gInstance.
  // Testing closed as well makes a call in that interval build a new window instead of returning
  // the dying one.
  if (!gInstance || gInstance->closed) {
    gInstance = new win_Credits();
    gInstance->setAttribute(Qt::WA_DeleteOnClose);
    gInstance->Open();
  }
  return *gInstance;
}

// Unlike Instance(), creates nothing, so it suits callers that only want to know whether the
// window is there.
win_Credits* win_Credits::Existing() { return gInstance && !gInstance->closed ? gInstance.data() : nullptr; }

void win_Credits::ShowModal() { ModalRunner::Run(*this); }

void win_Credits::closeEvent(QCloseEvent* event) {
  kova_VazorOvaruWindow::closeEvent(event);
  // The base class may refuse the close, and only an accepted one retires the shared instance.
  if (event->isAccepted()) closed = true;
}

bool win_Credits::Label2_MouseDown(int /*x*/, int /*y*/) {
  OpenLabelText(*Label2);
  return false;
}

// Goes through closeEvent, just as the close box does, so closed is set on both ways out.
void win_Credits::b_OK_Action() { close(); }

bool win_Credits::Label4_MouseDown(int /*x*/, int /*y*/) {
  // A fresh viewer every time, modal over this window.
  auto viewer = CreateWindow<win_TextViewer>();
  viewer->SetupAndShowModal(QStringLiteral("MultiMarkdown License"), AppResources::multimarkdownlicense());
  return false;
}

bool win_Credits::Label5_MouseDown(int /*x*/, int /*y*/) {
  OpenLabelText(*Label5);
  return false;
}
