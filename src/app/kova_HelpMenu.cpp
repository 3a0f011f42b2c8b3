/*
 * Builds the Help menu from items that carry a caption and an item name but no action; choosing
 * one goes through the dispatch of kova_MenuItem. The items are children of the menu, and the
 * menu, made without a parent, belongs to the bar once appended, so deleting the menu there frees
 * them too.
 */
#include "app/kova_HelpMenu.h"

#include "app/kova_MenuBar.h"

kova_HelpMenu::kova_HelpMenu(QWidget* parent) : QMenu(QStringLiteral("Help"), parent) {
  setObjectName(QStringLiteral("HelpMenu"));
  menuAction()->setObjectName(QStringLiteral("HelpMenu"));
  menuAction()->setMenuRole(QAction::NoRole);
}

kova_HelpMenuHelpItem::kova_HelpMenuHelpItem(const QString& displayName, QObject* parent)
    : kova_MenuItem(displayName + QStringLiteral(" Help..."), parent) {
  SetName(QStringLiteral("HelpHelp"));
}

kova_HelpMenuAboutItem::kova_HelpMenuAboutItem(const QString& displayName, QObject* parent)
    : kova_MenuItem(QStringLiteral("About ") + displayName + QStringLiteral("..."), parent) {
  SetKind(Kind::ApplicationMenu);
  SetName(QStringLiteral("AppleAbout"));
}

kova_HelpMenuCheckForUpdatesItem::kova_HelpMenuCheckForUpdatesItem(QObject* parent)
    : kova_MenuItem(QStringLiteral("Check For Updates..."), parent) {
  SetKind(Kind::ApplicationMenu);
  SetName(QStringLiteral("AppleCheckForUpdates"));
}

kova_HelpMenu* BuildHelpMenu(kova_MenuBar* bar, const QString& displayName, const QString& checkForUpdatesURL,
                             const std::function<void(kova_HelpMenu&)>& addToHelpMenu) {
  if (!bar) return nullptr;
  auto* menu = new kova_HelpMenu;
  menu->addAction(new kova_HelpMenuHelpItem(displayName, menu));
  menu->addAction(new kova_HelpMenuAboutItem(displayName, menu));
  const QString address = checkForUpdatesURL.trimmed();
  if (address.left(8).compare(QLatin1String("https://"), Qt::CaseInsensitive) == 0)
    menu->addAction(new kova_HelpMenuCheckForUpdatesItem(menu));
  if (addToHelpMenu) addToHelpMenu(*menu);
  bar->Append(menu);
  return menu;
}
