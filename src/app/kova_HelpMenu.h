#pragma once

#include "app/kova_MenuItem.h"

#include <QMenu>
#include <functional>

class kova_MenuBar;

// The Help menu and its items. None has an action of its own or a shortcut:
// each reaches its command through its item name.
class kova_HelpMenu : public QMenu {
  Q_OBJECT

 public:
  explicit kova_HelpMenu(QWidget* parent = nullptr);
};

// "<display name> Help...", item name HelpHelp.
class kova_HelpMenuHelpItem : public kova_MenuItem {
  Q_OBJECT

 public:
  explicit kova_HelpMenuHelpItem(const QString& displayName, QObject* parent = nullptr);
};

// "About <display name>...", item name AppleAbout.
class kova_HelpMenuAboutItem : public kova_MenuItem {
  Q_OBJECT

 public:
  explicit kova_HelpMenuAboutItem(const QString& displayName, QObject* parent = nullptr);
};

// "Check For Updates...", item name AppleCheckForUpdates; on Linux a plain
// Help item after About.
class kova_HelpMenuCheckForUpdatesItem : public kova_MenuItem {
  Q_OBJECT

 public:
  explicit kova_HelpMenuCheckForUpdatesItem(QObject* parent = nullptr);
};

// Builds the Help menu and appends it at the end of the bar. The update item
// is there only for an address that begins with "https://" once trimmed
// (any case); `addToHelpMenu` may add items before the menu is appended.
// Does nothing without a bar; returns the menu, or nullptr.
kova_HelpMenu* BuildHelpMenu(kova_MenuBar* bar, const QString& displayName, const QString& checkForUpdatesURL,
                             const std::function<void(kova_HelpMenu&)>& addToHelpMenu = {});
