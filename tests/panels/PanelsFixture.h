#pragma once

#include "app/App.h"
#include "app/AppTestSupport.h"
#include "app/MenuBar1.h"
#include "mainwindow/DetailsDummyContainer.h"
#include "mainwindow/RightContainer.h"
#include "mainwindow/win_Main.h"
#include "mainwindow/zobDocSetItem.h"
#include "mainwindow/zobSideBarListBox.h"
#include "mainwindow/PanelFactory.h"
#include "panels/DetailsDocSetContainer.h"
#include "panels/SourceDocSetPanelFactory.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "selection/zobDocSetOptions.h"
#include "support/ContentsLoads.h"
#include "support/RecordingDesktopActions.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TestDatabase.h"
#include "toolkit/ListBox.h"
#include "toolkit/ModalRunner.h"
#include "toolkit/WindowRegistry.h"
#include "app/kova_MenuBar.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QtTest>

// The main window with the details host at hand, and the panel it shows.
class PanelsMainWindow : public win_Main {
 public:
  DetailsDummyContainer* Holder() const { return cc_Content()->DetailsDummyContainer1(); }
  DetailsDocSetContainer* DocSetPanel() const { return qobject_cast<DetailsDocSetContainer*>(Holder()->GetContents()); }
};

class PanelsTestApp : public App {
 public:
  PanelsTestApp() { pSaveExtension = QStringLiteral(".zobrin"); }
  using App::pCustomTemplatesFolder;
  using kova_Application::pPrefs;
};

inline void RunEventLoop() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  WaitForContentsLoads();
}

// The texts of one column of a list, top to bottom.
inline QStringList Cells(const ListBox& list, int column) {
  QStringList cells;
  for (int row = 0; row < list.RowCount(); ++row) cells << list.Cell(row, column);
  return cells;
}

// Queues the answer to the next modal dialog, which must be of that kind.
template <typename Dialog>
void Script(std::function<void(Dialog&)> act) {
  ModalRunner::AddScript([act](QDialog& shown) {
    auto* dialog = dynamic_cast<Dialog*>(&shown);
    QVERIFY(dialog);
    act(*dialog);
    shown.hide();
  });
}

// What a panel in a main window meets: the application object, recording
// messages, desktop and application windows, scripted file questions, and
// the window once opened on a database.
struct PanelsServices {
  RecordingMessageBoxes boxes;
  RecordingDesktopActions desktop;
  ScriptedFileDialogs files;
  RecordingWindows windows;
  WindowRegistry registry;
  MenuBar1 bar;
  PanelsTestApp app;
  std::unique_ptr<PanelsMainWindow> window;

  PanelsServices() {
    MessageBoxes::setCurrent(&boxes);
    DesktopActions::setCurrent(&desktop);
    FileDialogs::setCurrent(&files);
    AppWindows::setCurrent(&windows);
    kova_MenuBar::SetApplication(&bar);
    PanelFactory::Install(std::make_shared<SourceDocSetPanelFactory>());
  }
  ~PanelsServices() {
    window.reset();
    ModalRunner::EndScripting();
    PanelFactory::Install(nullptr);
    kova_MenuBar::SetApplication(nullptr);
    AppWindows::setCurrent(nullptr);
    FileDialogs::setCurrent(nullptr);
    MessageBoxes::setCurrent(nullptr);
    DesktopActions::setCurrent(nullptr);
  }

  // Opens the window on the database and shows the set's panel.
  DetailsDocSetContainer* OpenDocSet(const FileLocation& file, qint64 id) {
    window = std::make_unique<PanelsMainWindow>();
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    if (!window->LoadFromFile(file)) return nullptr;
    window->SideBarList()->SelectDocSetByDBID(id);
    RunEventLoop();
    return window->DocSetPanel();
  }
  qint64 SideBarStatus(qint64 id) {
    auto item = std::dynamic_pointer_cast<zobDocSetItem>(
        window->SideBarList()->GetItemWithID(win_Main::kDocumentationSets, id));
    return item ? item->GetStatus() : -1;
  }
};

// Three sources and three documentation sets: set 1 takes sources 1 and 2
// (source 2 with unreviewed additions) and refers to set 2; set 2 takes
// source 3; set 3 takes nothing.
struct PanelsFixture : PanelsServices {
  TestDatabase database;

  PanelsFixture() {
    Exec({"INSERT INTO sources (id, name, path) VALUES (1, 'Alpha.xojo_project', '/a'), "
          "(2, 'Beta.xojo_project', '/b'), (3, 'Gamma.xojo_project', '/c')",
          "INSERT INTO docSets (id, name, needsExport) VALUES (1, 'Guide', 0), (2, 'Library', 0), (3, 'Empty', 0)",
          "INSERT INTO docSetSources (docSetID, sourceID, displayName, folderName, hasUnacknowledgedChanges) "
          "VALUES (1, 1, 'Alpha', 'alpha', 0), (1, 2, 'Beta', 'beta', 1), (2, 3, 'Gamma', 'gamma', 0)",
          "INSERT INTO docSetOtherReferencedDocSets (primaryDocSetID, otherDocSetID, path) VALUES (1, 2, '../lib')",
          "INSERT INTO elements (id, sourceID, name, type) VALUES (10, 1, 'Widget', 1), (20, 2, 'Helper', 3)",
          "INSERT INTO docSetElements (docSetID, sourceID, elementID, type) VALUES (1, 1, 10, 1)"});
  }
  // The window goes before the file it has open.
  ~PanelsFixture() { window.reset(); }

  void Exec(const QStringList& statements) {
    for (const QString& sql : statements) QVERIFY2(database->SQLExecute(sql), qPrintable(sql));
  }
  qint64 Number(const QString& sql) {
    RowSetRef rows = database->SQLSelect(sql);
    return rows && rows->RowCount() > 0 ? rows->Int64Column(rows->ColumnNames().first()) : -1;
  }
  QString Text(const QString& sql) {
    RowSetRef rows = database->SQLSelect(sql);
    return rows && rows->RowCount() > 0 ? rows->TextColumn(rows->ColumnNames().first()) : QString();
  }

  DetailsDocSetContainer* OpenDocSet(qint64 id) { return PanelsServices::OpenDocSet(database.file(), id); }
};
