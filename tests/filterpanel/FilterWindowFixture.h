#pragma once

#include "FilterPanelTestSupport.h"
#include "app/App.h"
#include "app/MenuBar1.h"
#include "filterpanel/FilterPanelFactory.h"
#include "mainwindow/DetailsDummyContainer.h"
#include "mainwindow/RightContainer.h"
#include "mainwindow/win_Main.h"
#include "mainwindow/zobSideBarListBox.h"
#include "support/RecordingDesktopActions.h"
#include "support/RecordingMessageBoxes.h"
#include "support/TestDatabase.h"
#include "toolkit/WindowRegistry.h"

#include <QTabBar>
#include <QtTest>
#include <memory>

// The filter panel that counts how often it is asked to save.
class CountingFilterPanel : public DetailsFilterContainer {
 public:
  inline static int saves = 0;
  void SaveToDB() override {
    ++saves;
    DetailsFilterContainer::SaveToDB();
  }
};

// The start-up factory, making counting panels.
class CountingPanelFactory : public FilterPanelFactory {
 public:
  std::unique_ptr<FilterPanel> NewFilterPanel() override { return std::make_unique<CountingFilterPanel>(); }
};

class FilterWindowApp : public App {
 public:
  FilterWindowApp() { pSaveExtension = QStringLiteral(".zobrin"); }
};

// A real main window on a temporary database, with the filter panel's
// factory installed and message boxes, the desktop and modal dialogs
// recorded or scripted.
struct FilterWindowFixture {
  RecordingMessageBoxes boxes;
  RecordingDesktopActions desktop;
  WindowRegistry registry;
  MenuBar1 bar;
  FilterWindowApp app;
  TestDatabase database;

  FilterWindowFixture() {
    MessageBoxes::setCurrent(&boxes);
    DesktopActions::setCurrent(&desktop);
    kova_MenuBar::SetApplication(&bar);
    PanelFactory::Install(std::make_shared<CountingPanelFactory>());
    CountingFilterPanel::saves = 0;
  }
  ~FilterWindowFixture() {
    PanelFactory::Install(nullptr);
    kova_MenuBar::SetApplication(nullptr);
    MessageBoxes::setCurrent(nullptr);
    DesktopActions::setCurrent(nullptr);
  }

  // A window on the fixture's database, loaded and shown.
  std::unique_ptr<win_Main> Open() {
    auto window = std::make_unique<win_Main>();
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    if (!window->LoadFromFile(database.file())) return nullptr;
    window->show();
    return window;
  }
};

// Lets the details timer fire, the panel it builds settle and removed
// panels go.
inline void SettleWindow() {
  for (int pass = 0; pass < 3; ++pass) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The filter panel the window's details area holds, or nullptr.
inline DetailsFilterContainer* ShownFilterPanel(const win_Main& window) {
  return qobject_cast<DetailsFilterContainer*>(window.cc_Content()->DetailsDummyContainer1()->GetContents());
}

// Selects the filter in the side bar as a click does and waits for its
// panel.
inline DetailsFilterContainer* SelectFilter(win_Main& window, qint64 filterID) {
  window.SideBarList()->SelectFilterByDBID(filterID);
  SettleWindow();
  return ShownFilterPanel(window);
}

// Clicks the tab of the page, 1-based.
inline void ClickPage(DetailsFilterContainer& panel, int page) {
  QTabBar* tabs = panel.TabPanel1()->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(page - 1).center());
}

// Chooses the row of the popup with the keyboard, on the popup's page, as a
// user does; the row then selected.
inline int ChooseRow(DetailsFilterContainer& panel, FilterPopupMenu& popup, int row) {
  ClickPage(panel, PageOf(panel, popup));
  QTest::keyClick(&popup, Qt::Key_Home);
  for (int step = 0; step < row; ++step) QTest::keyClick(&popup, Qt::Key_Down);
  return popup.currentIndex();
}
