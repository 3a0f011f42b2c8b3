/*
 * Picks the visible active window as a dialog's parent, or none.
 */
#include "toolkit/DialogParent.h"

#include <QApplication>
#include <QWidget>

QWidget* DialogParent() {
  QWidget* active = QApplication::activeWindow();
  return active && active->isVisible() ? active : nullptr;
}
