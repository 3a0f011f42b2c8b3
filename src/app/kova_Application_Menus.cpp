// The menus the application base builds or finds at start (Window, Help,
// the File menu's Close, Save and Save As items) and its part of the
// enabling pass.

#include "app/kova_Application.h"

#include "app/kova_HelpMenu.h"
#include "app/kova_MenuBar.h"
#include "app/kova_WindowMenu.h"
#include "platform/TextCase.h"

#include <QMenu>

void kova_Application::BuildWindowMenu() {
  kova_MenuBar* bar = kova_MenuBar::Application();
  if (!pUsesWindowMenu || !bar) return;
  auto* menu = new kova_WindowMenu;
  menu->SetFilter([this](QWidget* window) { return WindowShouldBeInMacWindowMenu(window); });
  pWindowMenu = menu;
  bar->Append(menu);
}

void kova_Application::SetupFileMenus() {
  kova_MenuBar* bar = kova_MenuBar::Application();
  if (!bar) return;
  QMenu* fileMenu = bar->Child(QStringLiteral("FileMenu"));
  if (!fileMenu) return;
  // The File menu's own items only; a later item of the same name wins.
  for (QAction* item : fileMenu->actions()) {
    if (!item) continue;
    const QString name = item->objectName();
    if (textEquals(name, u"FileSave"))
      pFileSaveMenu = item;
    else if (textEquals(name, u"FileSaveAs"))
      pFileSaveAsMenu = item;
    else if (textEquals(name, u"FileClose"))
      pFileCloseMenu = item;
  }
}

void kova_Application::BuildHelpMenu() {
  ::BuildHelpMenu(kova_MenuBar::Application(), pAppDisplayName, ProvideCheckForUpdatesURL(),
                  [this](kova_HelpMenu& menu) { AddToHelpMenu(&menu); });
}

void kova_Application::EnableFileSaveMenu(bool enable) {
  if (pFileSaveMenu) pFileSaveMenu->setEnabled(enable);
}

void kova_Application::EnableFileSaveAsMenu(bool enable) {
  if (pFileSaveAsMenu) pFileSaveAsMenu->setEnabled(enable);
}

void kova_Application::EnableFileCloseMenu(bool enable) {
  if (pFileCloseMenu) pFileCloseMenu->setEnabled(enable);
}

void kova_Application::Event_EnableMenuItems() {
  if (pUsesWindowMenu && pWindowMenu) pWindowMenu->Rebuild();
  // More than the separator and Clear Menu: something to clear.
  if (pOpenRecentMenu && pClearOpenRecentMenuItem && pOpenRecentMenu->actions().size() > 2)
    pClearOpenRecentMenuItem->setEnabled(true);
  EnableMenuItems();
}

bool kova_Application::WindowShouldBeInMacWindowMenu(QWidget* window) {
  return kova_WindowMenu::IsWindowMenuWindow(window);
}
