// The main window's part of the menus: the Database menu's items stand for
// the side bar's plus and minus buttons and for the shown panel's rescan
// and build buttons. Each item is enabled exactly when its button is, and
// choosing it does what a click on that button does.

#include "mainwindow/win_Main.h"

#include "app/kova_MenuBar.h"
#include "mainwindow/DetailsDummyContainer.h"
#include "mainwindow/LeftContainer.h"
#include "mainwindow/RightContainer.h"
#include "mainwindow/zobDetailsContainer.h"
#include "toolkit/kova_SideBarButtons.h"

#include <QAbstractButton>

namespace {

using Command = zobDetailsContainer::Command;

// The items whose buttons belong to the shown panel.
struct PanelItem {
  const char* name;
  Command command;
};
constexpr PanelItem kPanelItems[] = {
    {"DatabaseRescanSource", Command::RescanSource},
    {"DatabaseBuild", Command::Build},
    {"DatabaseBuildAndPreview", Command::BuildAndPreview},
};

const QString kAddItem = QStringLiteral("DatabaseAddItem");
const QString kRemoveItem = QStringLiteral("DatabaseRemoveItem");

// The shown panel's button for the command; nullptr without one.
QAbstractButton* PanelButton(const win_Main& window, Command command) {
  zobDetailsContainer* panel = window.cc_Content()->DetailsDummyContainer1()->GetContents();
  return panel ? panel->CommandButton(command) : nullptr;
}

void SetItemEnabled(kova_MenuBar& bar, const QString& name, bool enabled) {
  if (QAction* item = bar.FindItem(name)) item->setEnabled(enabled);
}

}  // namespace

void win_Main::AddMenuHandlers() {
  // The side bar's buttons reach these two operations through its signals.
  Handlers().Add(kAddItem, [this] {
    ChooseAndAddItem();
    return true;
  });
  Handlers().Add(kRemoveItem, [this] {
    RemoveSelectedItem();
    return true;
  });
  // A panel's button runs the panel's own handler, which may first store
  // the panel's pending edits.
  for (const PanelItem& item : kPanelItems) {
    const Command command = item.command;
    Handlers().Add(QString::fromLatin1(item.name), [this, command] {
      QAbstractButton* button = PanelButton(*this, command);
      if (!button || !button->isEnabled()) return false;
      button->click();
      return true;
    });
  }
}

void win_Main::EnableMenuItems() {
  kova_MenuBar* bar = kova_MenuBar::Application();
  if (!bar) return;
  SetItemEnabled(*bar, kAddItem, sideBar->b_PlusButton()->isEnabled());
  SetItemEnabled(*bar, kRemoveItem, sideBar->b_MinusButton()->isEnabled());
  for (const PanelItem& item : kPanelItems) {
    const QAbstractButton* button = PanelButton(*this, item.command);
    SetItemEnabled(*bar, QString::fromLatin1(item.name), button && button->isEnabled());
  }
}
