#pragma once

#include "mainwindow/JournalingPanels.h"
#include "mainwindow/StandInPanels.h"

#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/MenuDispatch.h"
#include "docbuild/BuiltInXojoTypeTable.h"
#include "mainwindow/DetailsDummyContainer.h"
#include "mainwindow/LeftContainer.h"
#include "mainwindow/RightContainer.h"
#include "mainwindow/win_Main.h"
#include "mainwindow/zobSideBarListBox.h"
#include "platform/DesktopActions.h"
#include "platform/MessageBoxes.h"
#include "platform/RuntimeException.h"
#include "platform/SavedLocation.h"
#include "platform/SharedExceptions.h"
#include "support/ContentsLoads.h"
#include "support/RecordingDesktopActions.h"
#include "support/RecordingMessageBoxes.h"
#include "support/TestDatabase.h"
#include "templates/zobTemplates.h"
#include "toolkit/WindowRegistry.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

// A main window whose panel set-ups and plus and minus operations record
// their calls; the set-ups then build the panels as the window does. A
// source set-up may be made to raise, as no real panel can be made to.
class RecordingMainWindow : public win_Main {
 public:
  QStringList calls;
  bool raiseInSetup = false;

  void SetupDetailsSourceContainer(DetailsDummyContainer* host, qint64 id) override {
    calls << QStringLiteral("source %1").arg(id);
    if (raiseInSetup) throw DatabaseOperationFailedException(QStringLiteral("set-up failed"));
    win_Main::SetupDetailsSourceContainer(host, id);
  }
  void SetupDetailsFilterContainer(DetailsDummyContainer* host, qint64 id) override {
    calls << QStringLiteral("filter %1").arg(id);
    win_Main::SetupDetailsFilterContainer(host, id);
  }
  void SetupDetailsDocSetContainer(DetailsDummyContainer* host, qint64 id) override {
    calls << QStringLiteral("docset %1").arg(id);
    win_Main::SetupDetailsDocSetContainer(host, id);
  }
  void ChooseAndAddItem() override { calls << QStringLiteral("add"); }
  void RemoveSelectedItem() override { calls << QStringLiteral("remove"); }

  DetailsDummyContainer* Holder() const { return cc_Content()->DetailsDummyContainer1(); }
};

// The application object as far as the window asks it: the new-database
// mark, and the save extension the title leaves off.
class WindowTestApp : public App {
 public:
  WindowTestApp() { pSaveExtension = QStringLiteral(".zobrin"); }
  void MarkDatabaseNew() { pDatabaseIsNew = true; }
  // The menus a user sees: start-up's open hook takes the development ones away.
  void UseStartUpMenus() { RemoveDevelopmentMenus(); }
  // The preferences start-up would have loaded; none unless a test gives them.
  void UsePrefs(std::unique_ptr<kova_Preferences> prefs) { pPrefs = std::move(prefs); }
};

// What every window test starts from: recording message boxes and desktop,
// the window registry, the menu bar as start-up leaves it, an application
// object, the journaling real panels, a fresh database and the row helpers.
struct MainWindowFixture {
  RecordingMessageBoxes boxes;
  RecordingDesktopActions desktop;
  WindowRegistry registry;
  MenuBar1 bar;
  WindowTestApp app;
  TestDatabase database;

  MainWindowFixture() {
    MessageBoxes::setCurrent(&boxes);
    DesktopActions::setCurrent(&desktop);
    kova_MenuBar::SetApplication(&bar);
    app.UseStartUpMenus();
    PanelFactory::Install(std::make_shared<JournalingPanels::Factory>());
    StandIns::Journal().clear();
  }
  ~MainWindowFixture() {
    PanelFactory::Install(nullptr);
    kova_MenuBar::SetApplication(nullptr);
    MessageBoxes::setCurrent(nullptr);
    DesktopActions::setCurrent(nullptr);
  }

  // Chooses the menu item as a user does: the enabling pass runs, then the
  // item is triggered, which does nothing while it is off.
  void Choose(const QString& itemName) {
    MenuDispatch::PrepareMenus(bar);
    bar.FindItem(itemName)->trigger();
  }

  // A contents load reads the file on a connection of its own: a statement
  // of the test waits for it.
  void Exec(const QString& sql) {
    if (SourceContentsLoader::Existing() > 0) WaitForContentsLoads();
    QVERIFY2(database->SQLExecute(sql), qPrintable(database->ErrorMessage()));
  }

  // A window on the fixture's database file, loaded.
  std::unique_ptr<RecordingMainWindow> Open() {
    auto window = std::make_unique<RecordingMainWindow>();
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    if (!window->LoadFromFile(database.file())) return nullptr;
    return window;
  }
};

// The built-in template sets from the bundle's resources, for one test.
struct BuiltInTemplates {
  BuiltInTemplates() {
    zobTemplates::ResetForTesting();
    zobTemplates::Initialize(FileLocation());
    BuiltInXojoTypeTable::Shared().SetupBuiltInXojoTypes();
  }
  ~BuiltInTemplates() { zobTemplates::ResetForTesting(); }
};

// The row of the side bar that shows the item of that name; -1 when none.
inline int RowOf(zobSideBarListBox& list, const QString& name) {
  for (int row = 0; row < list.RowCount(); ++row)
    if (auto item = list.GetItemForRow(row); item && item->Name() == name) return row;
  return -1;
}

// The texts of the side bar's rows, top to bottom.
inline QStringList RowTexts(zobSideBarListBox& list) {
  QStringList texts;
  for (int row = 0; row < list.RowCount(); ++row) texts << list.Cell(row, 0);
  return texts;
}

// Lets the details timer fire, the work it posts run and the source
// panel's contents arrive.
inline void RunEventLoop() {
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  WaitForContentsLoads();
}
