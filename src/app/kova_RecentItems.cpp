/*
 * Gives the Open Recent submenu its entries, whose actions hand the work to the current
 * kova_Application and do nothing when there is none.
 */
#include "app/kova_RecentItems.h"

#include "app/kova_Application.h"

kova_RecentFileMenuItem::kova_RecentFileMenuItem(const QString& name, const QByteArray& saveInfo,
                                                 const QString& shellPath, QObject* parent)
    : kova_MenuItem(QString(), parent), pName(name), pSaveInfo(saveInfo), pShellPath(shellPath) {
  // Set after construction: a file named "-" is an entry, not a separator.
  setText(LiteralCaption(name));
}

bool kova_RecentFileMenuItem::Event_Action() {
  if (kova_Application* app = kova_Application::Current()) app->OpenRecentItem(this);
  // False does not end the command, so a registered handler may still run after the item's own
  // action.
  return false;
}

kova_OpenRecentMenuItem::kova_OpenRecentMenuItem(QWidget* parent) : QMenu(QStringLiteral("Open Recent"), parent) {
  menuAction()->setMenuRole(QAction::NoRole);
}

kova_ClearOpenRecentMenuItem::kova_ClearOpenRecentMenuItem(QObject* parent)
    : kova_MenuItem(QStringLiteral("Clear Menu"), parent) {
  // Otherwise the enabling pass would turn the item on by itself, even for an empty list.
  SetAutoEnable(false);
}

bool kova_ClearOpenRecentMenuItem::Event_Action() {
  if (kova_Application* app = kova_Application::Current()) {
    // The list is emptied before the flush, so the file is written without the old entries.
    app->ClearOpenRecentMenu();
    app->FlushRecentMenuToFile();
  }
  return false;
}
