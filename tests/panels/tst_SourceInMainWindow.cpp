#include "PanelsFixture.h"
#include "dialogs/win_Processing.h"
#include "mainwindow/SourceContentsLoader.h"
#include "mainwindow/PanelFactory.h"
#include "panels/DetailsResolveMissingSourceContainer.h"
#include "panels/DetailsResolveMovedSourceContainer.h"
#include "panels/DetailsSourceContainer.h"
#include "panels/SourceDocSetPanelFactory.h"
#include "workflows/EngineStartup.h"
#include "elementsetlist/zobElementSetListBox.h"
#include "platform/FileDialogs.h"
#include "platform/Guard.h"
#include "platform/KillableThread.h"
#include "platform/SavedLocation.h"
#include "selection/zobElementSet.h"
#include "support/ScriptedFileDialogs.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "support/sqlite/DatabaseInspection.h"
#include "toolkit/kova_PathBar.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <memory>
#include <sqlite3.h>

namespace {

void Touch(const QString& path) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("project");
}

// Answers every modal window of a command by closing it; a processing
// window only once its worker has finished.
void CloseEveryWindow(int windows) {
  for (int run = 0; run < windows; ++run) {
    ModalRunner::AddScript([](QDialog& shown) {
      if (auto* processing = qobject_cast<win_Processing*>(&shown)) {
        processing->Thread()->wait();
        QCoreApplication::processEvents();
      }
      shown.hide();
    });
  }
}

// A commit through a connection of another program that leaves every
// table as it was (a commit that changes nothing would not count).
bool WriteFromAnotherProgram(const QString& file) {
  sqlite3* other = nullptr;
  const bool opened = sqlite3_open(file.toUtf8().constData(), &other) == SQLITE_OK;
  const bool written =
      opened && sqlite3_exec(other, "CREATE TABLE elsewhere(x); DROP TABLE elsewhere;", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(other);
  return written;
}

// The window on the fixture with source 1 recorded at an empty project
// file (which no scan can read), that source selected.
void ShowSourceOnEmptyProject(PanelsFixture& f, const QString& project) {
  Touch(project);
  QVERIFY(f.database->ExecuteWith("UPDATE sources SET saveinfo=?, path=? WHERE id=1",
                                  {SavedLocation::ForPath(project, EngineStartup::SavedLocationBaseFolder()).ToBase64(),
                                   project}));
  f.window = std::make_unique<PanelsMainWindow>();
  QVERIFY(f.window->LoadFromFile(f.database.file()));
  f.window->SideBarList()->SelectSourceByDBID(1);
  RunEventLoop();
}

// Counts the reads of the elements table that the source panel makes, on
// the window's connection from the main thread and on the connections its
// loads open (the rescan's worker reads the stored rows too, and is not
// counted), failing each with `result` when that is not 0.
class ElementReads {
 public:
  ElementReads(SQLiteDatabase& window, std::atomic<int>& reads, int result) : window(window) {
    auto hook = [&reads, result](qint64, const QString& sql) {
      if (!sql.startsWith(QStringLiteral("SELECT")) || !sql.contains(QStringLiteral(" FROM elements "))) return 0;
      ++reads;
      return result;
    };
    window.SetStatementHookForTesting([hook](qint64 number, const QString& sql) {
      return QThread::currentThread() == qApp->thread() ? hook(number, sql) : 0;
    });
    SQLiteDatabase::SetConnectionOpenedHookForTesting(
        [hook](SQLiteDatabase& opened) { opened.SetStatementHookForTesting(hook); });
  }
  ~ElementReads() {
    window.SetStatementHookForTesting({});
    SQLiteDatabase::SetConnectionOpenedHookForTesting({});
  }

 private:
  SQLiteDatabase& window;
};

// Makes the first load the source panel starts from now on slow, so a
// test can act while it runs; counts the loads started.
class SlowFirstLoad {
 public:
  SlowFirstLoad() { Arm(); }
  ~SlowFirstLoad() { SQLiteDatabase::SetConnectionOpenedHookForTesting({}); }
  void Arm() {
    SQLiteDatabase::SetConnectionOpenedHookForTesting([this](SQLiteDatabase& opened) {
      if (QThread::currentThread() == qApp->thread()) return;
      if (++loads > 1) return;
      opened.SetStatementHookForTesting([first = true](qint64, const QString&) mutable {
        if (std::exchange(first, false)) QThread::msleep(300);
        return 0;
      });
    });
  }
  std::atomic<int> loads{0};
};

// Points the source's row at a file of its own, so it shows a source panel.
void PointAt(PanelsFixture& f, qint64 sourceID, const QString& project) {
  Touch(project);
  QVERIFY(f.database->ExecuteWith("UPDATE sources SET saveinfo=?, path=? WHERE id=?",
                                  {SavedLocation::ForPath(project, EngineStartup::SavedLocationBaseFolder()).ToBase64(),
                                   project, sourceID}));
}

// The list's rows with every folder opened, bottom first as a person
// clicking them would.
QStringList OpenedRows(ListBox& list) {
  for (int row = list.RowCount() - 1; row >= 0; --row)
    if (list.RowIsFolder(row) && !list.Expanded(row)) list.SetExpanded(row, true);
  return Cells(list, 0);
}

// Two sources with files of their own, the first shown, then a slow load
// of the second started and still running.
void StartSlowLoadOfBeta(PanelsFixture& f, const QTemporaryDir& dir, SlowFirstLoad& slow) {
  SQLiteDatabase::SetConnectionOpenedHookForTesting({});
  PointAt(f, 2, dir.filePath("Beta.xojo_project"));
  ShowSourceOnEmptyProject(f, dir.filePath("App.xojo_project"));
  slow.Arm();
  f.window->SideBarList()->SelectSourceByDBID(2);
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The rows the contents list of a source panel shows for the source, read
// on the window's connection while nothing else runs.
QStringList ContentsOf(PanelsFixture& f, qint64 sourceID) {
  DetailsSourceContainer reference;
  reference.ShowContents(zobElementSet::Load(f.window->GetDB(), sourceID, 0, zobElementSet::AllOfSource, false));
  return OpenedRows(*reference.lb_Contents());
}

DetailsSourceContainer* ShownSourcePanel(PanelsFixture& f) {
  return qobject_cast<DetailsSourceContainer*>(f.window->Holder()->GetContents());
}

}  // namespace

// The source panels as the main window chooses and fills them, on real
// project files that stay, are renamed, renamed in case only, or deleted.
class SourceInMainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void panelFollowsTheFile_data() {
    QTest::addColumn<QString>("change");  // what happens to the file after it was recorded
    QTest::addColumn<QString>("panel");
    QTest::newRow("unchanged") << "" << "source";
    QTest::newRow("renamed in case only") << "case" << "moved";
    QTest::newRow("renamed") << "rename" << "moved";
    QTest::newRow("deleted") << "delete" << "missing";
    QTest::newRow("both paths empty") << "empty" << "source";
  }
  void panelFollowsTheFile() {
    QFETCH(QString, change);
    QFETCH(QString, panel);
    QTemporaryDir dir;
    const QString recorded = dir.filePath("App.xojo_project");
    Touch(recorded);
    PanelsFixture f;
    const QString saveInfo =
        change == "empty" ? QString() : SavedLocation::ForPath(recorded, EngineStartup::SavedLocationBaseFolder()).ToBase64();
    QVERIFY(f.database->ExecuteWith("UPDATE sources SET saveinfo=?, path=?, modification='2026-12-16 08:00:00', "
                                    "size=7, lastUpdated=NULL WHERE id=1",
                                    {saveInfo, change == "empty" ? QString() : recorded}));
    QString now = recorded;
    if (change == "case") now = dir.filePath("app.xojo_project");
    if (change == "rename") now = dir.filePath("Renamed.xojo_project");
    if (!now.isEmpty() && now != recorded) QVERIFY(QFile::rename(recorded, now));
    if (change == "delete") QVERIFY(QFile::remove(recorded));

    f.window = std::make_unique<PanelsMainWindow>();
    QVERIFY(f.window->LoadFromFile(f.database.file()));
    f.window->SideBarList()->SelectSourceByDBID(1);
    RunEventLoop();
    zobDetailsContainer* shown = f.window->Holder()->GetContents();
    QVERIFY(shown);
    if (panel == "source") {
      auto* source = qobject_cast<DetailsSourceContainer*>(shown);
      QVERIFY(source);
      QVERIFY(source->l_Loading()->isHidden());
      QCOMPARE(source->l_LastImportImported()->text(), QString());
      QCOMPARE(source->l_LastImportModified()->text(), QStringLiteral("2026-12-16 08:00:00"));
      QCOMPARE(source->l_LastImportSize()->text(), QStringLiteral("7"));
      QCOMPARE(source->l_SourceSize()->text(), change == "empty" ? QStringLiteral("-") : QStringLiteral("7"));
      source->b_Reveal()->click();
      if (change == "empty") {
        QCOMPARE(f.desktop.beeps, 1);
      } else {
        QCOMPARE(f.desktop.shownFolders, QStringList({QDir(dir.path()).absolutePath()}));
      }
    } else if (panel == "moved") {
      auto* moved = qobject_cast<DetailsResolveMovedSourceContainer*>(shown);
      QVERIFY(moved);
      QCOMPARE(moved->PathBarOld()->PathComponents().last(), QStringLiteral("App.xojo_project"));
      QCOMPARE(moved->PathBarNew()->PathComponents().last(), QFileInfo(now).fileName());
      // Taking the new location stores it; the source panel follows.
      moved->b_UseNewLocation()->click();
      RunEventLoop();
      RowSetRef row = f.database->SQLSelect("SELECT path FROM sources WHERE id=1");
      QVERIFY(row && row->RowCount() == 1);
      QCOMPARE(row->TextColumn("path"), now);
      QVERIFY(qobject_cast<DetailsSourceContainer*>(f.window->Holder()->GetContents()));
    } else {
      auto* missing = qobject_cast<DetailsResolveMissingSourceContainer*>(shown);
      QVERIFY(missing);
      QCOMPARE(missing->l_Name()->text(), QStringLiteral("Alpha.xojo_project"));
      QCOMPARE(missing->l_Modified()->text(), QStringLiteral("2026-12-16 08:00:00"));
      QCOMPARE(missing->l_Size()->text(), QStringLiteral("7"));
      // Locate asks for a file; Remove asks whether to remove the source.
      ScriptedFileDialogs dialogs;
      FileDialogs::setCurrent(&dialogs);
      missing->b_Locate()->click();
      RunEventLoop();
      FileDialogs::setCurrent(nullptr);
      QCOMPARE(dialogs.asked.size(), 1);
      QCOMPARE(dialogs.asked[0].kind, QStringLiteral("open"));
      auto* again = qobject_cast<DetailsResolveMissingSourceContainer*>(f.window->Holder()->GetContents());
      QVERIFY(again);
      f.boxes.answers = {QStringLiteral("No")};
      again->b_Remove()->click();
      QCOMPARE(f.boxes.boxes.size(), 1);
      QVERIFY(f.boxes.boxes[0].message.startsWith(QStringLiteral("Really remove source: Alpha.xojo_project?")));
    }
  }

  // Both buttons end by showing the source again, which reads its stored
  // contents. Contents that cannot be read (a damaged page of the elements
  // table) fail that read: the user is told, and the program goes on with
  // the window usable.
  void unreadableContentsAreReportedFromTheButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("Rescan Source Contents") << "rescan";
    QTest::newRow("Remove Contents") << "remove";
  }
  void unreadableContentsAreReportedFromTheButtons() {
    QFETCH(QString, button);
    QTemporaryDir dir;
    PanelsFixture f;
    ShowSourceOnEmptyProject(f, dir.filePath("App.xojo_project"));
    auto* panel = qobject_cast<DetailsSourceContainer*>(f.window->Holder()->GetContents());
    QVERIFY(panel);
    const int rows = panel->lb_Contents()->RowCount();
    QVERIFY(rows > 0);  // Widget

    std::atomic<int> reads{0};
    auto unreadable = std::make_unique<ElementReads>(*f.window->GetDB(), reads, SQLITE_CORRUPT);
    // A rescan that stores nothing reads the contents again only when
    // another program wrote the file meanwhile: here one did.
    if (button == "rescan") QVERIFY(WriteFromAnotherProgram(f.database.file().nativePath()));
    f.boxes.answers = {QStringLiteral("Yes")};  // removing the contents
    CloseEveryWindow(6);
    QTest::mouseClick(button == "rescan" ? panel->b_Rescan() : panel->b_RemoveContents(), Qt::LeftButton);
    ModalRunner::EndScripting();
    RunEventLoop();  // the panel's load, which fails
    unreadable.reset();

    QVERIFY(!f.boxes.boxes.isEmpty());
    const MessageBoxRequest& told = f.boxes.boxes.last();
    QCOMPARE(told.message, Guard::kFailureText);
    QCOMPARE(told.explanation, QStringLiteral("database disk image is malformed"));
    QVERIFY(SaveScreenshot(*f.window, QStringLiteral("source_panel_after_unreadable_contents_") + button));
    QVERIFY(!DatabaseInspection::transactionOpen(*f.window->GetDB()));
    // The window goes on: the source shows again once it reads.
    f.window->SideBarList()->SelectSourceByDBID(2);
    RunEventLoop();
    f.window->SideBarList()->SelectSourceByDBID(1);
    RunEventLoop();
    auto* again = qobject_cast<DetailsSourceContainer*>(f.window->Holder()->GetContents());
    QVERIFY(again);
    QVERIFY(again->l_Loading()->isHidden());
    if (button == "remove") {
      QVERIFY(again->lb_Contents()->RowCount() < rows);
    } else {
      QCOMPARE(again->lb_Contents()->RowCount(), rows);
    }
  }

  // A rescan that stores nothing (this project cannot be read) builds the
  // panel again with the contents it showed, without reading them, unless
  // another program wrote the file meanwhile.
  void rescanThatStoresNothingReadsContentsOnlyAfterAnotherWrite_data() {
    QTest::addColumn<bool>("writtenMeanwhile");
    QTest::newRow("nothing written") << false;
    QTest::newRow("another program wrote") << true;
  }
  void rescanThatStoresNothingReadsContentsOnlyAfterAnotherWrite() {
    QFETCH(bool, writtenMeanwhile);
    QTemporaryDir dir;
    PanelsFixture f;
    ShowSourceOnEmptyProject(f, dir.filePath("App.xojo_project"));
    QPointer<DetailsSourceContainer> panel = qobject_cast<DetailsSourceContainer*>(f.window->Holder()->GetContents());
    QVERIFY(panel);
    const int rows = panel->lb_Contents()->RowCount();
    QVERIFY(rows > 0);

    std::atomic<int> reads{0};
    auto counted = std::make_unique<ElementReads>(*f.window->GetDB(), reads, 0);
    if (writtenMeanwhile) QVERIFY(WriteFromAnotherProgram(f.database.file().nativePath()));
    CloseEveryWindow(6);
    QTest::mouseClick(panel->b_Rescan(), Qt::LeftButton);
    ModalRunner::EndScripting();
    RunEventLoop();
    counted.reset();

    auto* again = qobject_cast<DetailsSourceContainer*>(f.window->Holder()->GetContents());
    QVERIFY(again);
    QVERIFY(again != panel);  // built again, as after any rescan
    QVERIFY(again->l_Loading()->isHidden());
    QCOMPARE(again->lb_Contents()->RowCount(), rows);
    QCOMPARE(reads > 0, writtenMeanwhile);
  }

  // The contents arrive from a thread of their own: until then the list
  // is empty and disabled under "Loading...", then it holds every row in
  // the order the source's load gives.
  void backgroundLoadShowsEveryRowInOrder() {
    QTemporaryDir dir;
    PanelsFixture f;
    f.Exec({"INSERT INTO elements (id, sourceID, name, namespace, type) VALUES (11, 1, 'zeta', '', 1), "
            "(12, 1, 'Alpha', '', 1), (13, 1, 'Mid', 'Outer', 1), (14, 1, 'beta', '', 3), (15, 1, 'alpha', '', 3)"});
    PointAt(f, 1, dir.filePath("App.xojo_project"));
    f.window = std::make_unique<PanelsMainWindow>();
    QVERIFY(f.window->LoadFromFile(f.database.file()));
    SlowFirstLoad slow;
    f.window->SideBarList()->SelectSourceByDBID(1);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    DetailsSourceContainer* panel = ShownSourcePanel(f);
    QVERIFY(panel);
    QCOMPARE(SourceContentsLoader::Existing(), 1);
    QVERIFY(panel->l_Loading()->isVisible());
    QVERIFY(!panel->lb_Contents()->isEnabled());
    QCOMPARE(panel->lb_Contents()->RowCount(), 0);
    QVERIFY(SaveScreenshot(*f.window, QStringLiteral("source_panel_loading")));

    QVERIFY(WaitForContentsLoads());
    QCOMPARE(ShownSourcePanel(f), panel);
    QVERIFY(panel->l_Loading()->isHidden());
    QVERIFY(panel->lb_Contents()->isEnabled());
    const QStringList rows = OpenedRows(*panel->lb_Contents());
    QCOMPARE(rows, ContentsOf(f, 1));
    for (const char* name : {"zeta", "Alpha", "Outer.Mid", "beta", "alpha", "Widget"})
      QVERIFY2(rows.join(' ').contains(QLatin1String(name)), name);
  }

  // A load that another selection overtook never shows: the panel holds
  // the newer source's contents only, whichever load ends first.
  void selectionChangedDuringLoadShowsTheNewSourceOnly() {
    QTemporaryDir dir;
    PanelsFixture f;
    SlowFirstLoad slow;
    StartSlowLoadOfBeta(f, dir, slow);
    QCOMPARE(SourceContentsLoader::Existing(), 1);
    f.window->SideBarList()->SelectSourceByDBID(1);
    RunEventLoop();
    QCOMPARE(slow.loads.load(), 2);
    QCOMPARE(SourceContentsLoader::Existing(), 0);
    DetailsSourceContainer* panel = ShownSourcePanel(f);
    QVERIFY(panel);
    QVERIFY(panel->l_Loading()->isHidden());
    const QStringList rows = OpenedRows(*panel->lb_Contents());
    QCOMPARE(rows, ContentsOf(f, 1));
    QVERIFY(rows.join(' ').contains(QLatin1String("Widget")));
    QVERIFY(!rows.join(' ').contains(QLatin1String("Helper")));
  }

  // A write of the window's own while the load runs may come after the
  // load read the rows: the load is made again, and the panel shows the
  // contents as written.
  void writeDuringLoadLoadsAgain() {
    QTemporaryDir dir;
    PanelsFixture f;
    SlowFirstLoad slow;
    StartSlowLoadOfBeta(f, dir, slow);
    QCOMPARE(SourceContentsLoader::Existing(), 1);
    QVERIFY(f.window->GetDB()->SQLExecute(QStringLiteral("DELETE FROM elements WHERE id=20")));
    RunEventLoop();
    QCOMPARE(slow.loads.load(), 2);
    DetailsSourceContainer* panel = ShownSourcePanel(f);
    QVERIFY(panel);
    QVERIFY(panel->l_Loading()->isHidden());
    const QStringList rows = OpenedRows(*panel->lb_Contents());
    QCOMPARE(rows, ContentsOf(f, 2));
    QVERIFY(!rows.join(' ').contains(QLatin1String("Helper")));
  }

  // Closing the window, or destroying it unclosed, while a load runs ends
  // the load's thread before the window is gone.
  void closingDuringLoadEndsItsThread_data() {
    QTest::addColumn<bool>("closeFirst");
    QTest::newRow("closed") << true;
    QTest::newRow("destroyed") << false;
  }
  void closingDuringLoadEndsItsThread() {
    QFETCH(bool, closeFirst);
    QTemporaryDir dir;
    PanelsFixture f;
    SlowFirstLoad slow;
    StartSlowLoadOfBeta(f, dir, slow);
    QCOMPARE(SourceContentsLoader::Existing(), 1);
    if (closeFirst) {
      QVERIFY(f.window->close());
      QCOMPARE(SourceContentsLoader::Existing(), 0);
    }
    f.window.reset();
    QCOMPARE(SourceContentsLoader::Existing(), 0);
    RunEventLoop();  // a finished signal still queued finds no window
    QVERIFY(f.boxes.boxes.isEmpty());
  }
};

ZOB_REGISTER_TEST(SourceInMainWindowTest)
#include "tst_SourceInMainWindow.moc"
