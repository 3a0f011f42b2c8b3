/*
 * Holds one list of top-level menus and mirrors it into the attached QMenuBars by adding the same
 * menu actions to each. Append and Attach may come in either order: the first serves the bars
 * known so far, the second the menus known so far. Look-ups walk the live tree each time, so a
 * rebuilt submenu needs no registration to be found. An opening menu and a typed shortcut both
 * lead to MenuDispatch::PrepareMenus, the shortcut only for the bar set by SetApplication.
 */
#include "app/kova_MenuBar.h"

#include "app/MenuDispatch.h"
#include "platform/Guard.h"
#include "platform/TextCase.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace {

kova_MenuBar* gApplicationBar = nullptr;

// A submenu gives its own item first and its contents by recursion after it, so a search by name
// meets a menu before the items inside it.
void CollectItems(QMenu& menu, QList<QAction*>& items) {
  items.append(menu.menuAction());
  for (QAction* action : menu.actions()) {
    if (QMenu* submenu = action->menu())
      CollectItems(*submenu, items);
    else
      items.append(action);
  }
}

}  // namespace

kova_MenuBar::kova_MenuBar(QObject* parent) : QObject(parent) {}

kova_MenuBar::~kova_MenuBar() {
  // Takes the event filter off and clears the pointer, so Application() does not hand out a
  // deleted bar.
  if (gApplicationBar == this) SetApplication(nullptr);
  for (const QPointer<QMenu>& menu : menus) delete menu.data();
}

QMenu* kova_MenuBar::NewMenu(const QString& name, const QString& caption) {
  auto* menu = new QMenu(caption);
  menu->setObjectName(name);
  menu->menuAction()->setObjectName(name);
  menu->menuAction()->setMenuRole(QAction::NoRole);
  return menu;
}

void kova_MenuBar::Append(QMenu* menu) {
  if (!menu) return;
  menus.append(menu);
  Watch(*menu);
  // A window that is gone leaves a null pointer here, which the loop below would dereference.
  windowBars.removeAll(nullptr);
  for (const QPointer<QMenuBar>& bar : windowBars) bar->addAction(menu->menuAction());
}

void kova_MenuBar::Close(QMenu* menu) {
  // A menu that is not on this bar is left alone and stays with its owner.
  if (!menu || !menus.contains(menu)) return;
  menus.removeAll(menu);
  // Deleting the menu takes its item off every QMenuBar that shows it.
  delete menu;
}

QList<QMenu*> kova_MenuBar::Menus() const {
  QList<QMenu*> result;
  for (const QPointer<QMenu>& menu : menus)
    if (menu) result.append(menu);
  return result;
}

QMenu* kova_MenuBar::Child(const QString& name) const {
  for (QMenu* menu : Menus())
    if (textEquals(menu->menuAction()->objectName(), name)) return menu;
  return nullptr;
}

QAction* kova_MenuBar::FindItem(const QString& name) const {
  // Unnamed items have an empty object name, so an empty search would match the first of them.
  if (name.isEmpty()) return nullptr;
  for (QAction* item : AllItems())
    if (textEquals(item->objectName(), name)) return item;
  return nullptr;
}

QList<QAction*> kova_MenuBar::AllItems() const {
  QList<QAction*> items;
  for (QMenu* menu : Menus()) CollectItems(*menu, items);
  return items;
}

void kova_MenuBar::Attach(QMenuBar& windowBar) {
  windowBars.removeAll(nullptr);
  if (windowBars.contains(&windowBar)) return;
  windowBars.append(&windowBar);
  // The bar's own button for the menus that do not fit shows only a picture.
  if (auto* more = windowBar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button")))
    more->setToolTip(QStringLiteral("Show the menus that do not fit"));
  for (QMenu* menu : Menus()) windowBar.addAction(menu->menuAction());
}

void kova_MenuBar::Watch(QMenu& menu) {
  watched.removeAll(nullptr);
  // A second connection would run the enabling pass twice for one opening.
  if (watched.contains(&menu)) return;
  watched.append(&menu);
  connect(&menu, &QMenu::aboutToShow, this, [this] { Guard::Run([this] { MenuDispatch::PrepareMenus(*this); }); });
}

kova_MenuBar* kova_MenuBar::Application() { return gApplicationBar; }

void kova_MenuBar::SetApplication(kova_MenuBar* bar) {
  if (gApplicationBar && qApp) qApp->removeEventFilter(gApplicationBar);
  gApplicationBar = bar;
  if (bar && qApp) qApp->installEventFilter(bar);
}

bool kova_MenuBar::HasShortcut(const QKeySequence& keys) const {
  for (QAction* item : AllItems())
    if (!item->shortcut().isEmpty() && item->shortcut() == keys) return true;
  return false;
}

bool kova_MenuBar::eventFilter(QObject* watched, QEvent* event) {
  // Qt sends the override to the focus widget before it looks the keys up,
  // so a disabled item ignores its shortcut.
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // The override climbs the parents of the focus widget: one pass a key.
    const std::pair<quint64, int> press{key->timestamp(), key->keyCombination().toCombined()};
    // The cheap comparison comes first, so a repeat also skips the walk over the tree: Ctrl+S at
    // time 5000, passed up through three nested widgets, is looked up once, and a press at 5030 is
    // looked up anew.
    if (press != lastOverride && HasShortcut(QKeySequence(key->keyCombination())))
      Guard::Run([this] { MenuDispatch::PrepareMenus(*this); });
    lastOverride = press;
  }
  // The base answers false, so the event still reaches its receiver.
  return QObject::eventFilter(watched, event);
}
