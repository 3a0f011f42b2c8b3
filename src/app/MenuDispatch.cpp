/*
 * Routes a chosen menu item to the code that deals with it and refreshes which items are enabled.
 * Dispatch goes from the item itself through quitting and standard editing to the front window's
 * handlers and then the application's, stopping at the first that answers true. The application
 * host and the quit action are process-wide state, set from outside.
 */
#include "app/MenuDispatch.h"

#include "app/MenuHandlers.h"
#include "app/kova_MenuBar.h"
#include "app/StandardEditing.h"
#include "app/kova_MenuItem.h"
#include "toolkit/WindowRegistry.h"

#include <QApplication>

namespace {
MenuHandlerHost* gApplicationHost = nullptr;

// Closes every window, front first; a window that refuses stops the quit.
void QuitByClosingWindows() {
  QApplication::closeAllWindows();
  // closeAllWindows() returns nothing, so a normal window or dialog still visible is taken as a
  // refusal.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && (window->windowType() == Qt::Window || window->windowType() == Qt::Dialog)) return;
  QCoreApplication::exit(0);
}

std::function<void()> gQuitAction = QuitByClosingWindows;

}  // namespace

namespace MenuDispatch {

// The host must be reset to nullptr before it is destroyed, as later calls go through this
// pointer.
void SetApplicationHost(MenuHandlerHost* host) { gApplicationHost = host; }

void SetQuitAction(std::function<void()> quit) {
  gQuitAction = quit ? std::move(quit) : std::function<void()>(QuitByClosingWindows);
}

MenuHandlerHost* ApplicationHost() { return gApplicationHost; }

QWidget* FrontWindow() {
  if (WindowRegistry* registry = WindowRegistry::Current()) return registry->FrontWindow();
  return QApplication::activeWindow();
}

QList<QWidget*> OpenWindowsFrontToBack() {
  QList<QWidget*> windows;
  WindowRegistry* registry = WindowRegistry::Current();
  if (registry) windows = registry->Windows();
  // A window never shown or hidden lacks WA_WState_ExplicitShowHide, which tells it from one that
  // was closed and is merely hidden.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    const Qt::WindowType type = widget->windowType();
    if ((type != Qt::Window && type != Qt::Dialog) || windows.contains(widget)) continue;
    // Without a registry, the visible windows too.
    if (!widget->testAttribute(Qt::WA_WState_ExplicitShowHide) || (!registry && widget->isVisible()))
      windows.append(widget);
  }
  return windows;
}

// No front window, or one that is not a handler host, gives nullptr.
MenuHandlerHost* FrontWindowHost() { return dynamic_cast<MenuHandlerHost*>(FrontWindow()); }

bool Dispatch(QAction& item) {
  if (auto* own = qobject_cast<kova_MenuItem*>(&item)) {
    if (own->Event_Action()) return true;
    if (own->GetKind() == kova_MenuItem::Kind::Quit) {
      // Counts as dealt with even when a window refuses to close, so no handler runs as well.
      if (gQuitAction) gQuitAction();
      return true;
    }
  }
  if (ApplyStandardEdit(item.objectName(), QApplication::focusWidget())) return true;
  const auto* menuItem = qobject_cast<kova_MenuItem*>(&item);
  const int index = menuItem && menuItem->Index() != kova_MenuItem::kNoIndex ? menuItem->Index() : 0;
  const QString name = item.objectName();
  if (MenuHandlerHost* window = FrontWindowHost()) {
    // Both a missing handler and an answer of false let the search go on to the application.
    if (window->Handlers().Call(name, index).value_or(false)) return true;
  }
  if (gApplicationHost) return gApplicationHost->Handlers().Call(name, index).value_or(false);
  return false;
}

void PrepareMenus(kova_MenuBar& bar) {
  // The order matters: the defaults come first, then the application, so the front window has the
  // last word.
  for (QAction* action : bar.AllItems()) action->setEnabled(MenuItemAutoEnables(*action));
  if (gApplicationHost) gApplicationHost->Event_EnableMenuItems();
  if (MenuHandlerHost* window = FrontWindowHost()) window->Event_EnableMenuItems();
}

}  // namespace MenuDispatch
