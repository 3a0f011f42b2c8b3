#include "mainwindow/OperationsFixture.h"
#include "MainWindowPeer.h"
#include "support/CommandProcess.h"
#include "mainwindow/RescanFixtures.h"
#include "mainwindow/BuiltMessage.h"
#include "support/FolderFiles.h"
#include "support/RefusedBuiltMarks.h"
#include "support/TestRegistry.h"

#include "docbuild/OutputFiles.h"
#include "changes/BuildChangeListThread.h"
#include "dialogs/win_Changes.h"
#include "dialogs/win_Errors.h"
#include "dialogs/win_Processing.h"
#include "dialogs/win_ProjectProcessingProblems.h"
#include "dialogs/win_SimpleWarningList.h"
#include "panels/DetailsDocSetContainer.h"
#include "panels/DetailsSourceContainer.h"
#include "projectreader/xojoProject_Core.h"
#include "templates/zobTemplates.h"
#include "toolkit/ListBox.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QLabel>
#include <QProcess>
#include <QPushButton>

namespace {

// Records the desktop's reveals and page openings in one order.
struct OrderedDesktop : RecordingDesktopActions {
  QStringList order;
  bool OpenUrl(const QUrl& url) override {
    order << "page";
    return RecordingDesktopActions::OpenUrl(url);
  }
  bool ShowFolder(const QString& folderPath) override {
    order << "folder";
    return RecordingDesktopActions::ShowFolder(folderPath);
  }
};

// Runs the zobrin executable with the arguments to its end, as a script
// beside the window would: no display, a home of its own. Its exit code
// and standard error.
std::pair<int, QString> RunCommand(const QStringList& arguments, const QString& home) {
  CommandProcess::MakeHome(home);
  const auto command = CommandProcess::Start(QStringLiteral(ZOBRIN_EXECUTABLE), arguments, home, home);
  if (!command->waitForFinished(60000) || command->exitStatus() != QProcess::NormalExit) command->kill();
  command->waitForFinished();
  return {command->exitStatus() == QProcess::NormalExit ? command->exitCode() : -1,
          QString::fromUtf8(command->readAllStandardError())};
}

// How many of the pages under the folder hold the text.
int PagesHolding(const QString& folder, const QByteArray& text) {
  int holding = 0;
  for (const QByteArray& page : FolderFiles::Under(folder)) holding += page.contains(text) ? 1 : 0;
  return holding;
}

// The date text the source rows hold.
QString Stamp(const QDateTime& time) { return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// The one message box a failed store showed: its text, and SQLite's cause
// in its details.
void CheckStoreFailure(const RecordingMessageBoxes& boxes, const QString& message, const QString& cause) {
  QCOMPARE(boxes.shown, QStringList());
  QCOMPARE(boxes.boxes.size(), 1);
  QCOMPARE(boxes.boxes[0].message, message);
  QCOMPARE(boxes.boxes[0].explanation, cause);
}

class MainWindowRescanTest : public QObject {
  Q_OBJECT

 private slots:
  // Adding with a scan and a matching set: the set takes every element and
  // member the scan stored; a rescan of the changed project brings the new
  // items into the set, which needs a rebuild and has nothing unreviewed.
  void addScanAndRescan() {
    OperationsFixture f;
    BuiltInTemplates templates;
    const QString manifest = CopyProject(f, "v1");
    auto window = f.OpenWindow();
    window->show();
    Responder responder;
    responder.Queue(8);
    f.files.answer = manifest;
    window->AddSourceFile(true, true);
    QVERIFY(responder.met.startsWith("processing"));
    QVERIFY(responder.met.contains("changes"));
    QVERIFY(f.Count("elements") > 0);
    QCOMPARE(f.Text("SELECT name FROM docSets"), QString("Rescan"));
    QCOMPARE(f.Count("docSetElements"), f.Count("elements"));
    QCOMPARE(f.Count("docSetSubElements"), f.Count("subelements"));
    QCOMPARE(f.Text("SELECT hasUnacknowledgedChanges FROM docSetSources"), QString("0"));
    QVERIFY(f.Text("SELECT ifnull(lastUpdated, '') FROM sources") != QString());
    QVERIFY(f.boxes.shown.isEmpty());
    RunEventLoop();
    QVERIFY(SaveScreenshot(*window, QStringLiteral("mainwindow_after_add_and_scan")));

    ModalRunner::EndScripting();
    CopyProject(f, "v2");
    SelectAndBuild(*window, win_Main::kSourceFiles, 1);
    Responder again;
    again.Queue(8);
    // An activation while a worker holds the connection runs nothing; the
    // store's worker runs statements of its own meanwhile.
    std::atomic<int> statements = -1;
    again.duringWait = [&] {
      window->GetDB()->SetStatementHookForTesting([&](qint64, const QString&) {
        if (QThread::currentThread() == thread()) ++statements;
        return 0;
      });
      statements = 0;
      window->AppWasActivated();
      // The hook goes once the worker is done with it.
      win_Processing::Shared().Thread()->wait();
      window->GetDB()->SetStatementHookForTesting({});
    };
    window->RescanSelectedSourceFile();
    QCOMPARE(statements, 0);
    QVERIFY(again.met.contains("changes"));
    QCOMPARE(f.Text("SELECT needsExport FROM docSets"), QString("1"));
    QCOMPARE(f.Text("SELECT hasUnacknowledgedChanges FROM docSetSources"), QString("0"));
    QCOMPARE(f.Count("docSetElements"), f.Count("elements"));
    QCOMPARE(f.Count("docSetSubElements"), f.Count("subelements"));
    auto set = std::dynamic_pointer_cast<zobDocSetItem>(window->SideBarList()->GetItemWithID(win_Main::kDocumentationSets, 1));
    QCOMPARE(set->GetStatus(), qint64(zobDocSetItem::eStatus::NeedsExport));
    QVERIFY(qobject_cast<SourcePanel*>(Shown(*window)));
    QVERIFY(SaveScreenshot(*window, QStringLiteral("mainwindow_after_rescan")));
  }

  // The changes, the scan details and the sets' flags are stored as one:
  // when a flag, the details or the new items a set takes cannot be
  // written, none of them is, and the save's message says so. The set left
  // a member of Shape out, so it gets both flags and takes Helper's new
  // method.
  void aFailedFlagOrDetailKeepsAllThreeOld_data() {
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("blocked");
    QTest::newRow("rebuild flag") << "BEFORE UPDATE OF needsExport ON docSets" << "UPDATE docSets";
    QTest::newRow("unreviewed flag") << "BEFORE UPDATE OF hasUnacknowledgedChanges ON docSetSources"
                                     << "UPDATE docSetSources";
    QTest::newRow("scan details") << "BEFORE UPDATE OF modification ON sources" << "UPDATE sources";
    QTest::newRow("new items taken") << "BEFORE INSERT ON docSetSubElements" << "INSERT INTO docSetSubElements";
  }
  void aFailedFlagOrDetailKeepsAllThreeOld() {
    QFETCH(QString, trigger);
    QFETCH(QString, blocked);
    OperationsFixture f;
    const QString manifest = CopyProject(f, "v1");
    auto window = f.OpenWindow();
    Responder first;
    first.Queue(8);
    f.files.answer = manifest;
    window->AddSourceFile(true, true);
    ModalRunner::EndScripting();
    f.Exec("DELETE FROM docSetSubElements WHERE subElementID=(SELECT id FROM subelements WHERE name='Area')");
    const qint64 takenBefore = f.Count("docSetSubElements");
    CopyProject(f, "v2");
    const QString details = "SELECT modification || '|' || size || '|' || lastUpdated FROM sources";
    const QString detailsBefore = f.Text(details);
    f.Exec("CREATE TRIGGER stop " + trigger + " BEGIN SELECT RAISE(ABORT, 'no'); END");
    SelectAndBuild(*window, win_Main::kSourceFiles, 1);
    Responder again;
    again.Queue(8);
    QStringList statements;
    again.duringReview = [&] {
      qWarning("WINDOW DB %p", (void*)window->GetDB());
    window->GetDB()->SetStatementHookForTesting([&](qint64, const QString& sql) {
        statements << sql;
        return 0;
      });
    };
    window->RescanSelectedSourceFile();
    window->GetDB()->SetStatementHookForTesting({});
    QVERIFY2(!statements.filter(QRegularExpression("^" + blocked)).isEmpty(), qPrintable(statements.join('\n')));
    CheckStoreFailure(f.boxes, "There was a problem trying to save the changes (code: pdc). Please contact tech support.",
                      "no");
    QCOMPARE(f.Text("SELECT count(*) FROM elements WHERE name='Canvas'"), QString("0"));
    QCOMPARE(f.Text("SELECT needsExport FROM docSets"), QString("0"));
    QCOMPARE(f.Text("SELECT hasUnacknowledgedChanges FROM docSetSources"), QString("0"));
    QCOMPARE(f.Text(details), detailsBefore);
    QCOMPARE(f.Count("docSetSubElements"), takenBefore);
    auto set = std::dynamic_pointer_cast<zobDocSetItem>(window->SideBarList()->GetItemWithID(win_Main::kDocumentationSets, 1));
    QCOMPARE(set->GetStatus(), qint64(zobDocSetItem::eStatus::NoChanges));
    QVERIFY(qobject_cast<SourcePanel*>(Shown(*window)));
  }

  // A renamed manifest is found and scanned; nothing changed says so.
  // A cancelled scan writes nothing and still rebuilds the panel.
  void renamedAndCancelled() {
    OperationsFixture f;
    const QString manifest = CopyProject(f, "v1");
    const qint64 id = f.InsertSource(manifest, manifest);
    auto window = std::make_unique<ScanWindow>();
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(window->LoadFromFile(f.database.file()));
    ScanAsAUserWould(*window, manifest, id);
    const QString lastUpdated = f.Text("SELECT lastUpdated FROM sources");
    const QString renamed = f.folder.filePath("Renamed.xojo_project");
    QVERIFY(QFile::rename(manifest, renamed));
    SelectAndBuild(*window, win_Main::kSourceFiles, id);
    Responder second;
    second.Queue(8);
    window->RescanSelectedSourceFile();
    ModalRunner::EndScripting();
    QCOMPARE(second.met.first(), QString("processing"));
    QCOMPARE(f.boxes.shown.last(), QString("No changes found."));

    f.Exec("UPDATE sources SET lastUpdated='2000-01-01 00:00:00'");
    window->nextScan = [] { return std::make_unique<HeldScan>(); };
    Responder cancelled;
    cancelled.cancel = true;
    cancelled.Queue(8);
    QPointer<zobDetailsContainer> before = Shown(*window);
    window->RescanSelectedSourceFile();
    QCOMPARE(cancelled.met, QStringList({"processing"}));
    QCOMPARE(f.Text("SELECT lastUpdated FROM sources"), QString("2000-01-01 00:00:00"));
    QVERIFY(Shown(*window) != before);
    QVERIFY(qobject_cast<MovedSourcePanel*>(Shown(*window)));
    QVERIFY(lastUpdated != QString("<none>"));
  }

  // A manifest that cannot be read ends the scan with code 1 and its one
  // error text; nothing is written.
  void failedScan() {
    OperationsFixture f;
    const QString manifest = f.MakeFile("Broken.xojo_project", "");
    const qint64 id = f.InsertSource(manifest, manifest);
    QVERIFY(QFile::remove(manifest));
    auto window = f.OpenWindow();
    Responder responder;
    responder.Queue(4);
    window->LoadChangesFromSource(FileLocation(manifest), id);
    QCOMPARE(f.boxes.shown.size(), 1);
    QVERIFY2(f.boxes.shown[0].startsWith("Error loading changes (1).\n\n") ||
                 f.boxes.shown[0] == "Error loading changes (1).",
             qPrintable(f.boxes.shown[0]));
    QCOMPARE(f.Text("SELECT ifnull(lastUpdated, 'null') FROM sources"), QString("null"));
  }

  // A manifest gone by the time the scan details are due records nothing;
  // the reviewed changes are stored all the same.
  void manifestGoneBeforeTheDetails() {
    OperationsFixture f;
    const QString manifest = CopyProject(f, "v1");
    const qint64 id = f.InsertSource(manifest, manifest);
    auto window = f.OpenWindow();
    ScanAsAUserWould(*window, manifest, id);
    const QString details = "SELECT modification || '|' || size || '|' || lastUpdated FROM sources";
    const QString before = f.Text(details);
    CopyProject(f, "v2");
    Responder again;
    again.duringReview = [&] { QVERIFY(QFile::remove(manifest)); };
    again.Queue(8);
    window->LoadChangesFromSource(FileLocation(manifest), id);
    QVERIFY(f.boxes.shown.isEmpty());
    QCOMPARE(f.Text("SELECT count(*) FROM elements WHERE name='Canvas'"), QString("1"));
    QCOMPARE(f.Text(details), before);
  }

  // Another program (a command line) commits while the changes are under
  // review: the reviewed list no longer fits the stored rows, so nothing of
  // it is stored and the user is told to rescan.
  void anotherProgramsCommitDuringTheReviewStoresNothing() {
    OperationsFixture f;
    const QString manifest = CopyProject(f, "v1");
    const qint64 id = f.InsertSource(manifest, manifest);
    auto window = f.OpenWindow();
    ScanAsAUserWould(*window, manifest, id);
    const QString lastUpdated = f.Text("SELECT lastUpdated FROM sources");
    CopyProject(f, "v2");
    Responder again;
    again.duringReview = [&] { f.Exec("INSERT INTO docSets (name) VALUES ('Made elsewhere')"); };
    again.Queue(8);
    window->LoadChangesFromSource(FileLocation(manifest), id);
    QCOMPARE(f.boxes.shown, QStringList{"The database was changed by another program while the source was scanned. "
                                        "Nothing was stored: rescan the source to review its changes again."});
    QCOMPARE(f.Text("SELECT count(*) FROM elements WHERE name='Canvas'"), QString("0"));
    QCOMPARE(f.Text("SELECT lastUpdated FROM sources"), lastUpdated);
  }

  // Storing the reviewed changes fails: the stored source and its scan
  // details stay, the step is named and SQLite's cause is in the box's
  // details. A lock another program kept for all of the wait is told as
  // that, whichever step met it.
  void saveFails_data() {
    QTest::addColumn<QString>("failing");
    QTest::addColumn<int>("result");  // what the hook makes of the statement; 0: a trigger refuses it
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("cause");
    const auto failed = [](const char* code) {
      return QStringLiteral("There was a problem trying to save the changes (code: %1). Please contact tech support.")
          .arg(code);
    };
    const QString inUse = "The database is in use by another program, which kept it locked for more than 10 seconds. "
                          "The changes were not stored; the database keeps what it held before the rescan. Try again "
                          "when that program is done.";
    QTest::newRow("begin") << "BEGIN" << 10 << failed("bt") << "disk I/O error";
    QTest::newRow("applying") << "INSERT INTO elements" << 0 << failed("pdc") << "no";
    QTest::newRow("commit") << "COMMIT" << 10 << failed("cm") << "disk I/O error";
    QTest::newRow("a lock at the begin") << "BEGIN" << 5 << inUse << "database is locked";
    QTest::newRow("a lock at the commit") << "COMMIT" << 5 << inUse << "database is locked";
  }
  void saveFails() {
    QFETCH(QString, failing);
    QFETCH(int, result);
    OperationsFixture f;
    const QString manifest = CopyProject(f, "v1");
    const qint64 id = f.InsertSource(manifest, manifest);
    auto window = f.OpenWindow();
    ScanAsAUserWould(*window, manifest, id);
    const QString lastUpdated = f.Text("SELECT lastUpdated FROM sources");
    CopyProject(f, "v2");
    Responder again;
    again.duringReview = [&] {
      // Through the window's own connection: a commit of another one would
      // stop the store before it writes anything.
      if (result == 0)
        QVERIFY(window->GetDB()->SQLExecute(
            "CREATE TRIGGER stop BEFORE INSERT ON elements BEGIN SELECT RAISE(ABORT, 'no'); END"));
      else
        window->GetDB()->SetStatementHookForTesting(
            [failing, result](qint64, const QString& sql) { return sql.startsWith(failing) ? result : 0; });
    };
    again.Queue(8);
    window->LoadChangesFromSource(FileLocation(manifest), id);
    window->GetDB()->SetStatementHookForTesting({});
    QFETCH(QString, message);
    QFETCH(QString, cause);
    CheckStoreFailure(f.boxes, message, cause);
    QCOMPARE(f.Text("SELECT count(*) FROM elements WHERE name='Canvas'"), QString("0"));
    QCOMPARE(f.Text("SELECT lastUpdated FROM sources"), lastUpdated);
  }

  // A scan without a project (1) or without a change list (2): no text
  // gives the message alone, one text follows it, more are listed.
  void failedScanForms_data() {
    QTest::addColumn<bool>("withProject");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("listed");
    for (const int code : {1, 2}) {
      const QString message = QString("Error loading changes (%1).").arg(code);
      const bool withProject = code == 2;
      QTest::addRow("%d without a text", code) << withProject << QStringList() << QStringList{message} << QStringList();
      QTest::addRow("%d with one text", code) << withProject << QStringList{"BCLT: one"}
                                              << QStringList{message + "\n\nBCLT: one"} << QStringList();
      QTest::addRow("%d with two texts", code)
          << withProject << QStringList{"BCLT: one", "two"} << QStringList()
          << QStringList{QString("ERROR|Errors loading changes (%1).").arg(code), "BCLT: one", "two"};
    }
  }
  void failedScanForms() {
    QFETCH(bool, withProject);
    QFETCH(QStringList, errors);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, listed);
    OperationsFixture f;
    const QString manifest = f.MakeFile("App.xojo_project", "Type=Desktop\n");
    const qint64 id = f.InsertSource(manifest, manifest);
    ScanWindow window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(window.LoadFromFile(f.database.file()));
    window.nextScan = [&] { return std::make_unique<ScriptedScan>(withProject, errors); };
    Responder responder;
    responder.Queue(3);
    window.LoadChangesFromSource(FileLocation(manifest), id);
    QCOMPARE(f.boxes.shown, shown);
    QCOMPARE(responder.met.mid(1), listed);
    QCOMPARE(f.Text("SELECT ifnull(lastUpdated, 'null') FROM sources"), QString("null"));
  }

  // The reader's problems come first; Cancel there ends everything, Continue
  // goes on to the skipped items, which come before the review: the two
  // items that give no element are new to the source's list of items not
  // documented.
  void problemsAndSkippedItems() {
    OperationsFixture f;
    const QString manifest = CopyProject(f, "v1");
    const qint64 id = f.InsertSource(manifest, manifest);
    auto window = f.OpenWindow();
    ScanAsAUserWould(*window, manifest, id);
    f.Exec("UPDATE sources SET lastUpdated='2000-01-01 00:00:00'");
    QFile file(manifest);
    QVERIFY(file.open(QIODevice::Append));
    file.write("Class=Broken;Broken.xojo_code;&h0000000000001008;&h0000000000000000;false\n"
               "Class=Packed;Packed.xojo_binary_code;&h0000000000001009;&h0000000000000000;false\n");
    file.close();
    f.MakeFile("Broken.xojo_code", "");
    f.MakeFile("Packed.xojo_binary_code", "binary");

    Responder stopped;
    stopped.continuePastProblems = false;
    stopped.Queue(8);
    window->LoadChangesFromSource(FileLocation(manifest), id);
    ModalRunner::EndScripting();
    QCOMPARE(stopped.met, QStringList({"processing", "problems"}));
    QVERIFY(f.boxes.shown.isEmpty());
    QCOMPARE(f.Text("SELECT lastUpdated FROM sources"), QString("2000-01-01 00:00:00"));

    Responder going;
    QStringList shownAtList;
    going.atOther = [&] { shownAtList = f.boxes.shown; };
    going.Queue(8);
    window->LoadChangesFromSource(FileLocation(manifest), id);
    QCOMPARE(going.met, QStringList({"processing", "problems", "Skipped External Items", "changes", "processing"}));
    QVERIFY(shownAtList.isEmpty());
    QVERIFY(f.boxes.shown.isEmpty());
    QVERIFY(f.Text("SELECT lastUpdated FROM sources") != QString("2000-01-01 00:00:00"));
  }

  // Set 12 of source 3, which left a member of Shape out, gets both flags,
  // the set's first; the scan details are the manifest's as it is once the
  // review has closed.
  void flagsAndScanDetails() {
    OperationsFixture f;
    const QString manifest = CopyProject(f, "v1");
    f.InsertSource(manifest, manifest);
    f.Exec("UPDATE sources SET id=3");
    f.Exec("INSERT INTO docSets (id, name, needsExport) VALUES (12, 'Docs', 0)");
    auto window = f.OpenWindow();
    ScanAsAUserWould(*window, manifest, 3);
    SelectAndBuild(*window, win_Main::kDocumentationSets, 12);
    window->AddDocSetSourceToSelectedDocSet(3, true, true);
    // Leaving the new set's panel stores its options and marks it.
    SelectAndBuild(*window, win_Main::kSourceFiles, 3);
    f.Exec("UPDATE docSets SET needsExport=0");
    f.Exec("DELETE FROM docSetSubElements WHERE subElementID=(SELECT id FROM subelements WHERE name='Area')");
    CopyProject(f, "v2");
    const QDateTime touched = QDateTime::currentDateTime().addDays(-3);
    QStringList flags;
    Responder again;
    again.duringReview = [&] {
      QFile file(manifest);
      QVERIFY(file.open(QIODevice::ReadWrite));
      QVERIFY(file.setFileTime(touched, QFileDevice::FileModificationTime));
      qWarning("WINDOW DB %p", (void*)window->GetDB());
    window->GetDB()->SetStatementHookForTesting([&](qint64, const QString& sql) {
        if (sql.startsWith("UPDATE docSet")) flags << sql;
        return 0;
      });
    };
    again.Queue(8);
    window->LoadChangesFromSource(FileLocation(manifest), 3);
    window->GetDB()->SetStatementHookForTesting({});
    QCOMPARE(flags, QStringList({"UPDATE docSets SET needsExport=1 WHERE id=12",
                                 "UPDATE docSetSources SET hasUnacknowledgedChanges=1 WHERE docSetID=12 AND sourceID=3"}));
    QCOMPARE(f.Text("SELECT modification FROM sources"), Stamp(touched));
    QCOMPARE(f.Text("SELECT size FROM sources"), QString::number(QFileInfo(manifest).size()));
  }

  // A build from the window with the built-in template set: the message of
  // what was written comes first, its Open Folder reveals the folder before
  // the pages open, and the set is no longer marked.
  void build() {
    OperationsFixture f;
    OrderedDesktop desktop;
    DesktopActions::setCurrent(&desktop);
    BuiltInTemplates templates;
    auto window = f.OpenWindow();
    BuildableSet(f, *window);
    QTemporaryDir output;
    f.files.answer = output.path();
    f.boxes.answers = {BuiltMessage::kOpenFolder};
    Responder building;
    building.Queue(2);
    window->BuildDocumentatonForSelectedDocSet(true, true);
    DesktopActions::setCurrent(&f.desktop);
    QVERIFY2(f.boxes.shown.isEmpty(), qPrintable(f.boxes.shown.join('|')));
    QCOMPARE(building.met, QStringList{"processing"});
    QCOMPARE(f.boxes.boxes.size(), 1);
    QVERIFY(!desktop.shownFolders.isEmpty());
    QVERIFY(!desktop.openedUrls.isEmpty());
    QCOMPARE(desktop.order.indexOf("page"), desktop.shownFolders.size());
    for (const QString& folder : desktop.shownFolders) QVERIFY(folder.startsWith(output.path()));
    for (const QUrl& page : desktop.openedUrls) QVERIFY(QFile::exists(page.toLocalFile()));
    QCOMPARE(f.Text("SELECT needsExport FROM docSets"), QString("0"));
    auto set = std::dynamic_pointer_cast<zobDocSetItem>(window->SideBarList()->GetItemWithID(win_Main::kDocumentationSets, 1));
    QCOMPARE(set->GetStatus(), qint64(zobDocSetItem::eStatus::NoChanges));
  }

  // A mark that cannot be stored leaves the set marked for a rebuild, in the
  // database and in the side bar, and no folder kept, whichever half of it
  // the database refuses; the pages stay written and a beep says so.
  void aFailedBuiltMarkLeavesTheSetToRebuild_data() {
    AddRefusedBuiltMarkRows();
  }
  void aFailedBuiltMarkLeavesTheSetToRebuild() {
    QFETCH(QString, refusal);
    OperationsFixture f;
    BuiltInTemplates templates;
    auto window = f.OpenWindow();
    BuildableSet(f, *window);
    f.Exec(refusal);
    QTemporaryDir output;
    f.files.answer = output.path();
    Responder building;
    building.Queue(2);
    window->BuildDocumentatonForSelectedDocSet(false, true);
    QCOMPARE(building.met, QStringList{"processing"});
    QVERIFY2(f.boxes.shown.isEmpty(), qPrintable(f.boxes.shown.join('|')));
    QCOMPARE(f.desktop.beeps, 1);
    // The pages were written and said so.
    QCOMPARE(f.boxes.boxes.size(), 1);
    QVERIFY(f.boxes.boxes[0].message.startsWith("Wrote "));
    QCOMPARE(f.Text("SELECT needsExport FROM docSets"), QString("1"));
    QCOMPARE(f.Text("SELECT lastExportPath IS NULL AND lastExportSaveInfo IS NULL FROM docSets"), QString("1"));
    auto set = std::dynamic_pointer_cast<zobDocSetItem>(window->SideBarList()->GetItemWithID(win_Main::kDocumentationSets, 1));
    QCOMPARE(set->GetStatus(), qint64(zobDocSetItem::eStatus::NeedsExport));
  }

  // A command stores a rescan between the window's reading of the set and
  // its mark: the window's build is answered in the processing window once
  // its pages are written, and there `zobrin --rescan` stores the project's
  // new method before the window goes on. The window says the set changed,
  // the set still awaits its rebuild in the database and in the side bar,
  // no folder is kept and the pages show the set as it was; built again
  // with nothing beside it, the set is marked and its pages show the method.
  void aCommandStoringWhileTheWindowBuildsLeavesTheSetToRebuild() {
    OperationsFixture f;
    BuiltInTemplates templates;
    auto window = f.OpenWindow();
    BuildableSet(f, *window);
    const QString manifest = f.folder.filePath("Rescan.xojo_project");
    QTemporaryDir output;
    QTemporaryDir home;
    f.files.answer = output.path();
    std::pair<int, QString> rescan{-1, QString()};
    Responder building;
    building.duringWait = [&] {
      win_Processing::Shared().Thread()->wait();
      AddHelperMethod(manifest, "Later");
      rescan = RunCommand({"--rescan", f.database.file().path()}, home.path());
    };
    building.Queue(2);
    window->BuildDocumentatonForSelectedDocSet(false, true);
    ModalRunner::EndScripting();
    QCOMPARE(building.met, QStringList{"processing"});
    QVERIFY2(rescan.first == 0 && rescan.second.contains("zobrin: Rescan.xojo_project: changes applied."),
             qPrintable(rescan.second));
    QCOMPARE(f.boxes.shown, QStringList{"The documentation set changed while it was built; build it again."});
    QCOMPARE(f.desktop.beeps, 0);
    QCOMPARE(f.Text("SELECT needsExport FROM docSets"), QString("1"));
    QCOMPARE(f.Text("SELECT lastExportPath IS NULL AND lastExportSaveInfo IS NULL FROM docSets"), QString("1"));
    const auto set = [&] {
      return std::dynamic_pointer_cast<zobDocSetItem>(window->SideBarList()->GetItemWithID(win_Main::kDocumentationSets, 1));
    };
    QCOMPARE(set()->GetStatus(), qint64(zobDocSetItem::eStatus::NeedsExport));
    QVERIFY(PagesHolding(output.path(), "Helper") > 0);
    QCOMPARE(PagesHolding(output.path(), "Later"), 0);

    f.boxes.shown.clear();
    f.files.answer = output.path();
    Responder again;
    again.Queue(2);
    window->BuildDocumentatonForSelectedDocSet(false, true);
    QVERIFY2(f.boxes.shown.isEmpty(), qPrintable(f.boxes.shown.join('|')));
    QCOMPARE(f.Text("SELECT needsExport FROM docSets"), QString("0"));
    QCOMPARE(f.Text("SELECT lastExportPath FROM docSets"), output.path());
    QCOMPARE(set()->GetStatus(), qint64(zobDocSetItem::eStatus::NoChanges));
    QVERIFY(PagesHolding(output.path(), "Later") > 0);
  }

  // What stops a build before or during its run, and what the user gets.
  void buildFailures_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("beeps");
    const QStringList notCreated{"The documentation files could not be created."};
    QTest::newRow("a source selected") << "source" << QStringList() << 0;
    QTest::newRow("no sources") << "no sources" << QStringList{"This Documentation Set has no sources to document."} << 0;
    QTest::newRow("folder dialog cancelled") << "no folder" << QStringList() << 1;
    QTest::newRow("panel not shown") << "no panel" << notCreated << 1;
    QTest::newRow("cancelled") << "cancel" << notCreated << 0;
    // Told before the build, naming the file in the folder's place.
    QTest::newRow("a file for the folder") << "unusable folder" << QStringList{"NOT A FOLDER"} << 0;
  }
  void buildFailures() {
    QFETCH(QString, situation);
    QFETCH(QStringList, shown);
    QFETCH(int, beeps);
    OperationsFixture f;
    BuiltInTemplates templates;
    auto window = f.OpenWindow();
    BuildableSet(f, *window);
    QTemporaryDir output;
    f.files.answer = output.path();
    Responder building;
    building.cancel = situation == "cancel";
    building.Queue(2);
    if (situation == "source") SelectAndBuild(*window, win_Main::kSourceFiles, 1);
    else if (situation == "no sources") f.Exec("DELETE FROM docSetSources");
    else if (situation == "no folder") f.files.answer.clear();
    else if (situation == "no panel") MainWindowPeer::ClearDetailsContainer(*window);
    else if (situation == "unusable folder") f.files.answer = f.MakeFile("NotAFolder");
    window->BuildDocumentatonForSelectedDocSet(false, true);
    if (shown == QStringList{"NOT A FOLDER"})
      shown = {QStringLiteral("The output \u201C%1\u201D is not a folder.").arg(f.files.answer)};
    QCOMPARE(f.boxes.shown, shown);
    QCOMPARE(f.desktop.beeps, beeps);
    QVERIFY(f.desktop.shownFolders.isEmpty());
    QCOMPARE(f.files.asked.size(), situation == "source" || situation == "no sources" ? 0 : 1);
    QCOMPARE(f.Text("SELECT needsExport FROM docSets"), QString("1"));
  }

  // A build that fails part way, or on a template fault, says why below the
  // failure sentence, and the set still awaits a rebuild. The set gets a
  // second source, which comes after the first and fails alone. A folder
  // of the build with a name longer than the file system takes is not made,
  // with the system's cause.
  void buildFailureCauses_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("cause");
    const QString tooLong(300, u'x');
    QTest::newRow("the second source's folder not made")
        << "long source folder"
        << "The folder of the source \u201CSecond\u201D could not be created: file name too long.";
    QTest::newRow("the top-level folder not made")
        << "long top-level folder"
        << QStringLiteral("The folder \u201C%1\u201D could not be created: file name too long.").arg(tooLong);
    QTest::newRow("the second source not written")
        << "full disk" << "The source \u201CSecond\u201D could not be written: disk full (\u201Cindex.html\u201D).";
    QTest::newRow("a template fault")
        << "template" << "The template file \u201Cindex.html\u201D cannot be used: line 3, <!--ZOB:LOOP:CLASSES-->.";
  }
  void buildFailureCauses() {
    QFETCH(QString, situation);
    OperationsFixture f;
    BuiltInTemplates templates;
    auto window = f.OpenWindow();
    BuildableSet(f, *window);
    f.Exec("INSERT INTO docSetSources (docSetID, sourceID, folderName, displayName, sortOrder) "
           "SELECT docSetID, sourceID, 'Second', 'Second', sortOrder + 1 FROM docSetSources");
    const QString tooLong(300, u'x');
    if (situation == "long source folder")
      f.Exec("UPDATE docSetSources SET folderName='" + tooLong + "' WHERE displayName='Second'");
    if (situation == "long top-level folder") {
      f.Exec("DELETE FROM docSetOptions WHERE name IN ('useTopLevelFolder', 'topLevelFolderName')");
      f.Exec("INSERT INTO docSetOptions (docSetID, name, value) VALUES (1, 'useTopLevelFolder', '1'), "
             "(1, 'topLevelFolderName', '" + tooLong + "')");
    }
    QTemporaryDir sets;
    if (situation == "template") {
      QDir(sets.path()).mkpath("Broken");
      const auto write = [&](const QString& name, const QByteArray& text) {
        QFile file(sets.filePath("Broken/" + name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
      };
      write("index.html", "<!--ZOB-Template-File-Format-Version-1-->\n<html>\n<!--ZOB:LOOP:CLASSES--><p>\n</html>\n");
      write("plain.css", "p {}\n");
      zobTemplates::RebuildCustomTemplates(FileLocation(sets.path()));
      f.Exec("UPDATE docSetOptions SET value='Broken' WHERE name='templateSet'");
      f.Exec("UPDATE docSetOptions SET value='plain' WHERE name='style'");
      f.Exec("INSERT INTO docSetOptions (docSetID, name, value) VALUES (1, 'TemplateIsCustom', '1')");
    }
    OutputFiles::FailWritesNamedForTesting(situation == "full disk" ? "Second/index.html" : QString());
    struct Restore {
      ~Restore() { OutputFiles::FailWritesNamedForTesting(QString()); }
    } restore;
    QTemporaryDir output;
    f.files.answer = output.path();
    Responder building;
    building.Queue(2);
    window->BuildDocumentatonForSelectedDocSet(false, true);
    QVERIFY2(f.boxes.shown.isEmpty(), qPrintable(f.boxes.shown.join('|')));
    QCOMPARE(f.boxes.boxes.size(), 1);
    QCOMPARE(f.boxes.boxes[0].message, QString("The documentation files could not be created."));
    QTEST(f.boxes.boxes[0].explanation, "cause");
    QVERIFY(f.desktop.shownFolders.isEmpty());
    QCOMPARE(f.Text("SELECT needsExport FROM docSets"), QString("1"));
    auto set = std::dynamic_pointer_cast<zobDocSetItem>(window->SideBarList()->GetItemWithID(win_Main::kDocumentationSets, 1));
    QVERIFY(set->GetStatus() != qint64(zobDocSetItem::eStatus::NoChanges));
    // The source written before the failing one stays written.
    const QStringList written = QDir(output.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (situation == "long source folder") {
      QCOMPARE(written.size(), 1);
      QVERIFY(QFile::exists(output.filePath(written.first() + "/index.html")));
    } else if (situation == "full disk") {
      QCOMPARE(written.size(), 2);
      for (const QString& folder : written)
        if (folder != "Second") QVERIFY(QFile::exists(output.filePath(folder + "/index.html")));
    } else {
      QVERIFY(written.isEmpty());
    }
  }

  // The Rescan item and Ctrl+R go the source panel's rescan button's way:
  // the selected source is scanned, with the same windows on the road.
  void rescanFromTheMenu_data() {
    QTest::addColumn<bool>("byKeys");
    QTest::newRow("the Rescan item") << false;
    QTest::newRow("Ctrl+R") << true;
  }
  void rescanFromTheMenu() {
    QFETCH(bool, byKeys);
    OperationsFixture f;
    f.InsertSource(f.MakeFile("Other.xojo_project"), f.folder.filePath("Other.xojo_project"));
    const QString manifest = f.MakeFile("Project.xojo_project");
    const qint64 id = f.InsertSource(manifest, manifest);
    ScanWindow window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(window.LoadFromFile(f.database.file()));
    window.nextScan = [] { return std::make_unique<ScriptedScan>(false, QStringList{"Unreadable."}); };
    SelectAndBuild(window, win_Main::kSourceFiles, id);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const auto rescan = [&](const std::function<void()>& command) {
      Responder responder;
      responder.Queue(4);
      window.scanned.clear();
      f.boxes.shown.clear();
      command();
      ModalRunner::EndScripting();
      return responder.met << window.scanned << f.boxes.shown;
    };
    auto* panel = qobject_cast<DetailsSourceContainer*>(Shown(window));
    QVERIFY(panel);
    const QStringList byButton = rescan([&] { panel->b_Rescan()->click(); });
    QVERIFY(byButton.contains(manifest + '|' + QString::number(id)));
    QVERIFY(byButton.startsWith("processing"));
    // The button's windows took the activation away.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    f.registry.BringToFront(&window);
    const QStringList byMenu = rescan([&] {
      if (byKeys) {
        QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
      } else {
        f.Choose("DatabaseRescanSource");
      }
    });
    QCOMPARE(byMenu, byButton);
  }

  // The build items and their shortcuts go the panel's buttons' way: the
  // panel's pending options are stored first, then the set is built. Build
  // says what it wrote, with a button that reveals the output folder; Build
  // and Preview opens the pages instead.
  void buildFromTheMenu_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<bool>("preview");
    QTest::newRow("Build") << "DatabaseBuild" << QKeySequence(Qt::CTRL | Qt::Key_B) << false;
    QTest::newRow("Build and Preview") << "DatabaseBuildAndPreview" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B)
                                       << true;
  }
  void buildFromTheMenu() {
    QFETCH(QString, item);
    QFETCH(QKeySequence, keys);
    QFETCH(bool, preview);
    OperationsFixture f;
    BuiltInTemplates templates;
    auto window = f.OpenWindow();
    BuildableSet(f, *window);
    QTemporaryDir output;
    for (bool byKeys : {false, true}) {
      // The scan's and the last build's windows took the activation away.
      window->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(window.get()));
      auto* panel = qobject_cast<DetailsDocSetContainer*>(Shown(*window));
      QVERIFY(panel);
      // Turned on for the first build, off for the second.
      panel->cb_ShowScope->setChecked(!byKeys);
      f.desktop.shownFolders.clear();
      f.desktop.openedUrls.clear();
      f.boxes.boxes.clear();
      f.boxes.answers = {BuiltMessage::kOpenFolder};
      f.files.answer = output.path();
      Responder building;
      building.Queue(2);
      f.registry.BringToFront(window.get());
      if (byKeys) {
        QTest::keySequence(window.get(), keys);
      } else {
        f.Choose(item);
      }
      ModalRunner::EndScripting();
      QCOMPARE(building.met, QStringList{"processing"});
      QCOMPARE(f.Text("SELECT count(*) FROM docSetOptions WHERE name='ShowScope'"), QString(byKeys ? "0" : "1"));
      QCOMPARE(f.desktop.openedUrls.isEmpty(), !preview);
      QCOMPARE(f.desktop.shownFolders.isEmpty(), preview);
      QCOMPARE(f.boxes.boxes.size(), preview ? 0 : 1);
      QCOMPARE(f.Text("SELECT needsExport FROM docSets"), QString("0"));
    }
  }

  // A build needs the set's panel shown; a set without a usable template
  // gets the template problems listed and no folder is asked for.
  void buildGuards() {
    OperationsFixture f;
    f.Exec("INSERT INTO docSets (id, name) VALUES (5, 'Empty')");
    auto window = f.OpenWindow();
    SelectAndBuild(*window, win_Main::kDocumentationSets, 5);
    MainWindowPeer::ClearDetailsContainer(*window);
    QVERIFY(!window->BuildDocFiles(FileLocation(f.folder.path()), false, true));
    QCOMPARE(f.desktop.beeps, 1);

    QString title;
    ModalRunner::AddScript([&](QDialog& shown) {
      title = shown.windowTitle();
      shown.hide();
    });
    window->BuildDocumentatonForSelectedDocSet(false, true);
    QCOMPARE(title, QString("Error: Template Problems"));
    QVERIFY(f.files.asked.isEmpty());
    QVERIFY(f.desktop.shownFolders.isEmpty());
  }
};

}  // namespace

ZOB_REGISTER_TEST(MainWindowRescanTest)
#include "tst_MainWindowRescan.moc"
