#include "mainwindow/OperationsFixture.h"
#include "support/TestRegistry.h"

#include "dialogs/win_Changes.h"
#include "dialogs/win_Processing.h"
#include "dialogs/win_ProjectProcessingProblems.h"
#include "dialogs/win_SimpleWarningList.h"

#include <QDirIterator>
#include <QPushButton>

namespace {

// Copies a fixture project folder into the test's folder; the manifest.
QString CopyProject(OperationsFixture& f, const QString& version) {
  const QString from = QStringLiteral(ZOBRIN_FIXTURES_DIR "/Rescan/") + version;
  QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString source = it.next();
    const QString target = f.folder.filePath(QDir(from).relativeFilePath(source));
    QDir().mkpath(QFileInfo(target).path());
    QFile::remove(target);
    QFile::copy(source, target);
  }
  return f.folder.filePath(QStringLiteral("Rescan.xojo_project"));
}

// Answers the workflow's windows as a user going on would: waits for the
// worker (or cancels it), continues past problems and accepts the changes.
// Returns the titles of the windows met.
struct Responder {
  QStringList met;
  bool cancel = false;
  std::function<void()> duringWait;

  void Queue(int runs) {
    for (int run = 0; run < runs; ++run) ModalRunner::AddScript([this](QDialog& shown) { Answer(shown); });
  }
  void Answer(QDialog& shown) {
    if (auto* processing = qobject_cast<win_Processing*>(&shown)) {
      met << "processing";
      if (duringWait) duringWait();
      if (cancel) processing->b_Cancel->click();
      processing->Thread()->wait();
      QCoreApplication::processEvents();
    } else if (auto* changes = qobject_cast<win_Changes*>(&shown)) {
      met << "changes";
      changes->b_Update->click();
    } else if (auto* problems = qobject_cast<win_ProjectProcessingProblems*>(&shown)) {
      met << "problems";
      problems->b_Continue->click();
    } else {
      met << shown.windowTitle();
    }
    shown.hide();
  }
};

class MainWindowRescanTest : public QObject {
  Q_OBJECT

 private slots:
  // Adding with a scan and a matching set: the set takes every element and
  // member the scan stored; a rescan of the changed project marks the set
  // and its source row.
  void addScanAndRescan() {
    OperationsFixture f;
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
    // An activation while the worker holds the connection runs nothing.
    int statements = -1;
    again.duringWait = [&] {
      window->GetDB()->SetStatementHookForTesting([&](qint64, const QString&) { return ++statements, 0; });
      statements = 0;
      window->AppWasActivated();
      window->GetDB()->SetStatementHookForTesting({});
    };
    window->RescanSelectedSourceFile();
    QCOMPARE(statements, 0);
    QVERIFY(again.met.contains("changes"));
    QCOMPARE(f.Text("SELECT needsExport FROM docSets"), QString("1"));
    QCOMPARE(f.Text("SELECT hasUnacknowledgedChanges FROM docSetSources"), QString("1"));
    auto set = std::dynamic_pointer_cast<zobDocSetItem>(window->SideBarList()->GetItemWithID(win_Main::kDocumentationSets, 1));
    QCOMPARE(set->GetStatus(), qint64(zobDocSetItem::eStatus::UnreviewedAndNeedsExport));
    QVERIFY(qobject_cast<SourcePanel*>(Shown(*window)));
    QVERIFY(SaveScreenshot(*window, QStringLiteral("mainwindow_after_rescan")));
  }

  // A renamed manifest is found and scanned; nothing changed says so.
  // A cancelled scan writes nothing and still rebuilds the panel.
  void renamedAndCancelled() {
    OperationsFixture f;
    const QString manifest = CopyProject(f, "v1");
    const qint64 id = f.InsertSource(manifest, manifest);
    auto window = f.OpenWindow();
    {
      Responder first;
      first.Queue(8);
      window->LoadChangesFromSource(FileLocation(manifest), id);
      ModalRunner::EndScripting();
    }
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
    Responder cancelled;
    cancelled.cancel = true;
    cancelled.Queue(8);
    StandIns::Journal().clear();
    window->RescanSelectedSourceFile();
    QCOMPARE(cancelled.met, QStringList({"processing"}));
    QCOMPARE(f.Text("SELECT lastUpdated FROM sources"), QString("2000-01-01 00:00:00"));
    QVERIFY(!StandIns::Journal().isEmpty());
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

  // Building needs a set with sources; the details panel must be the set's.
  void buildGuards() {
    OperationsFixture f;
    f.Exec("INSERT INTO docSets (id, name) VALUES (5, 'Empty')");
    auto window = f.OpenWindow();
    SelectAndBuild(*window, win_Main::kDocumentationSets, 5);
    window->ClearDetailsContainer();
    QVERIFY(!window->BuildDocFiles(FileLocation(f.folder.path()), false, true));
    QCOMPARE(f.desktop.beeps, 1);
    window->SideBarList()->SelectDocSetByDBID(5);
    RunEventLoop();
    window->BuildDocumentatonForSelectedDocSet(false, true);
    QVERIFY(f.boxes.shown.isEmpty() == false);
    QVERIFY(f.desktop.shownFolders.isEmpty());
  }
};

}  // namespace

ZOB_REGISTER_TEST(MainWindowRescanTest)
#include "tst_MainWindowRescan.moc"
