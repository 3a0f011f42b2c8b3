/*
 * Fills the Window menu from the open windows and lets each entry bring its own window forward.
 * Rebuild throws the old entries away and makes new ones, so titles, order and the check mark are
 * as fresh as the last call. An entry refuses to act while a modal dialog is in front.
 */
#include "app/kova_WindowMenu.h"

#include "app/MenuDispatch.h"
#include "platform/DesktopActions.h"
#include "toolkit/WindowRegistry.h"

#include <QApplication>
#include <QDialog>

namespace {

bool ModalDialogInFront() {
  if (QApplication::activeModalWidget()) return true;
  const auto* dialog = qobject_cast<const QDialog*>(MenuDispatch::FrontWindow());
  return dialog && dialog->isVisible() && dialog->isModal();
}

}  // namespace

kova_WindowMenuItem::kova_WindowMenuItem(const QString& caption, QWidget* window, QObject* parent)
    : kova_MenuItem(QString(), parent), pWindow(window) {
  setText(caption);  // a window titled "-" is listed too, not a separator
}

bool kova_WindowMenuItem::Event_Action() {
  if (!pWindow) return false;
  if (ModalDialogInFront()) {
    DesktopActions::current().Beep();
    return false;
  }
  // raise() does not show a hidden window, so show() comes first.
  pWindow->show();
  pWindow->raise();
  pWindow->activateWindow();
  pWindow->setFocus();
  if (WindowRegistry* registry = WindowRegistry::Current()) registry->BringToFront(pWindow);
  return false;
}

kova_WindowMenu::kova_WindowMenu(QWidget* parent) : QMenu(QStringLiteral("Window"), parent) {
  menuAction()->setMenuRole(QAction::NoRole);
}

bool kova_WindowMenu::IsWindowMenuWindow(QWidget* window) {
  return dynamic_cast<kova_WindowMenuWindow*>(window) != nullptr;
}

void kova_WindowMenu::Rebuild() {
  // An entry may be running its own action: take it off now, delete it later.
  for (QAction* entry : actions()) {
    // actions() returns a copy of the list, so taking entries off does not disturb the loop.
    removeAction(entry);
    entry->deleteLater();
  }
  int count = 0;
  for (QWidget* window : MenuDispatch::OpenWindowsFrontToBack()) {
    // Without a filter nothing is listed, and a window with a blank title would give an entry with
    // no readable text.
    if (!filter || !filter(window) || window->windowTitle().trimmed().isEmpty()) continue;
    auto* entry = new kova_WindowMenuItem(LiteralCaption(window->windowTitle()), window, this);
    ++count;
    // Just the first listed window can get the mark. If the front window was skipped above, the
    // menu shows no mark at all.
    if (count == 1 && window == MenuDispatch::FrontWindow()) {
      entry->setCheckable(true);
      entry->setChecked(true);
    }
    addAction(entry);
  }
  if (count < 1) {
    auto* none = new kova_WindowMenuItem(QStringLiteral("<none>"), nullptr, this);
    none->SetAutoEnable(false);
    none->setEnabled(false);
    addAction(none);
  }
  menuAction()->setEnabled(true);
}
