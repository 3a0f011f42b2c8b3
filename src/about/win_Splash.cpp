/*
 * Keeps the single splash window, a fixed white frame around the application-info panel.
 * Instance() gives a hidden window whose text can be set before ShowCentred() puts it on screen.
 * Closing it from the program marks it closed and lets Qt delete it, after which Instance() builds
 * a new one.
 */
#include "about/win_Splash.h"

#include "about/DocumentWindowFrame.h"
#include "about/cc_AppInfo.h"

#include <QCloseEvent>
#include <QPointer>

namespace {

QPointer<win_Splash> gInstance;

}  // namespace

win_Splash::win_Splash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Untitled"));
  setFixedSize(426, 403);
  setAutoFillBackground(true);
  // The automatic background fill paints with the palette's Window colour, so that colour is what
  // makes the window white.
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  cc_AppInfo1 = new cc_AppInfo(this);
  // The panel starts at 1 and is 401 high in a window of 403, which leaves one white row above and
  // one below it.
  cc_AppInfo1->setGeometry(0, 1, 426, 401);
  cc_AppInfo1->Event_Open();
}

win_Splash& win_Splash::Instance() {
  // The closed test covers the time between an accepted close and the deferred deletion, when
  // gInstance is not yet null.
  if (!gInstance || gInstance->closed) gInstance = new win_Splash();
  return *gInstance;
}

win_Splash* win_Splash::Existing() {
  return gInstance && !gInstance->closed ? gInstance.data() : nullptr;
}

void win_Splash::SetOtherText(const QString& text) { cc_AppInfo1->SetOtherText(text); }

void win_Splash::ShowCentred() {
  CentreOnMainScreen(*this);
  show();
}

void win_Splash::closeEvent(QCloseEvent* event) {
  if (event->spontaneous()) {
    event->ignore();
    return;
  }
  closed = true;
  event->accept();
}
