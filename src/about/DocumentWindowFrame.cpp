/*
 * Sets up the frame and the position of plain top-level windows.
 */
#include "about/DocumentWindowFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void MakeDocumentWindow(QWidget& window, const QString& title, QSize size) {
  window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // The window must be created with new, as closing it deletes it.
  window.setAttribute(Qt::WA_DeleteOnClose);
  window.setWindowTitle(title);
  window.setFixedSize(size);
}

void CentreOnMainScreen(QWidget& window) {
  // Without a screen the window stays where it is.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    window.move(screen->availableGeometry().center() - window.rect().center());
}
