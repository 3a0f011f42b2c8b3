#include "mainwindow/OperationsFixture.h"
#include "MainWindowPeer.h"
#include "mainwindow/RescanFixtures.h"
#include "support/TestRegistry.h"
#include "support/FileEdits.h"

#include "database/SourceSubFiles.h"
#include "mainwindow/zobSourceItem.h"
#include "projectreader/kova_FileProcessing.h"
#include "projectreader/xojoProject.h"
#include "support/SyntheticProject.h"
#include "support/ThreadCpuTime.h"

#include <QDirIterator>
#include <QElapsedTimer>

namespace {

using FileEdits::Append;
using FileEdits::SetModified;

// Every file of a copied project carries this date, so a touch is a change.
const QDateTime kWritten(QDate(2025, 3, 4), QTime(5, 6, 7));

void DateEveryFile(const QString& folder) {
  QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) SetModified(files.next(), kWritten);
}

qint64 StatusOf(win_Main& window, qint64 id) {
  auto item = std::dynamic_pointer_cast<zobSourceItem>(window.SideBarList()->GetItemWithID(win_Main::kSourceFiles, id));
  return item ? item->GetStatus() : -1;
}

// The fixture project (first version) copied, dated and stored as source 1
// by a real scan and review.
struct StoredProject {
  OperationsFixture f;
  QString manifest = CopyProject(f, "v1");
  QString folder = QFileInfo(manifest).path();
  std::unique_ptr<win_Main> window;

  StoredProject() {
    DateEveryFile(folder);
    f.InsertSource(manifest, manifest);
    window = f.OpenWindow();
    if (!ScanAndStore(*window, manifest, 1)) QFAIL("the first scan met no review");
  }
  QString file(const QString& relative) const { return folder + u'/' + relative; }
  // The manifest's date and size stored as they are now, as a store takes
  // them when the manifest was saved while its review was open.
  void RecordTheManifestAsItIs() {
    const QFileInfo info(manifest);
    QVERIFY(f.database->ExecuteWith("UPDATE sources SET modification=?, size=? WHERE id=1",
                                    {info.lastModified().toString("yyyy-MM-dd HH:mm:ss"), info.size()}));
  }
};

using Edit = std::function<void(StoredProject&)>;

}  // namespace

Q_DECLARE_METATYPE(Edit)

// The source status over the item files the last stored scan recorded:
// edits the project file alone does not show, a database stored before the
// files were recorded, the rescan that records them anew, and the check's
// cost on the main thread.
class MainWindowItemFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void statusFollowsTheItemFiles_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<qint64>("expected");
    struct Case {
      const char* name;
      Edit edit;
      qint64 withRows;     // the status with the scan's item files recorded
      qint64 withoutRows;  // and of a source stored before they were
    };
    const QList<Case> cases = {
        {"untouched", [](StoredProject&) {}, 1, 1},
        {"the class file edited",
         [](StoredProject& p) {
           Append(p.file("Helper.xojo_code"), "\n");
           SetModified(p.file("Helper.xojo_code"), kWritten);
         },
         2, 1},
        {"a class file in a folder touched",
         [](StoredProject& p) { SetModified(p.file("Shapes/Shape.xojo_code"), kWritten.addSecs(5)); }, 2, 1},
        {"an item file deleted", [](StoredProject& p) { QVERIFY(QFile::remove(p.file("Drawable.xojo_code"))); }, 2, 1},
        {"a new item in a manifest recorded after the change",
         [](StoredProject& p) {
           QFile::copy(p.file("Helper.xojo_code"), p.file("Extra.xojo_code"));
           Append(p.manifest, "Class=Extra;Extra.xojo_code;&h0000000000002001;&h0000000000000000;false\n");
           p.RecordTheManifestAsItIs();
         },
         2, 1},
        {"the manifest touched", [](StoredProject& p) { SetModified(p.manifest, kWritten.addSecs(5)); }, 2, 2},
        {"the contents' scan date cleared",
         [](StoredProject& p) { p.f.Exec("UPDATE sources SET lastUpdated=NULL"); }, 2, 2},
    };
    for (const Case& c : cases) {
      QTest::addRow("%s, files recorded", c.name) << c.edit << true << c.withRows;
      QTest::addRow("%s, stored before files were recorded", c.name) << c.edit << false << c.withoutRows;
    }
  }

  void statusFollowsTheItemFiles() {
    QFETCH(Edit, edit);
    QFETCH(bool, recorded);
    QFETCH(qint64, expected);
    StoredProject p;
    QCOMPARE(p.f.Count("sourceSubFiles"), qint64(6));
    if (!recorded) p.f.Exec("DELETE FROM sourceSubFiles");
    MainWindowPeer::RefreshSourceStatuses(*p.window);
    QCOMPARE(StatusOf(*p.window, 1), qint64(zobSourceItem::eStatus::UpToDate));

    edit(p);
    MainWindowPeer::RefreshSourceStatuses(*p.window);
    QCOMPARE(StatusOf(*p.window, 1), expected);
    // Filling the side bar rates it the same way.
    MainWindowPeer::UpdateSourceFilesFromDB(*p.window);
    QCOMPARE(StatusOf(*p.window, 1), expected);
  }

  // An edit that changes nothing a scan reads marks the source; its rescan
  // finds no change, records the files again, and the mark goes.
  void aRescanWithoutChangesRecordsTheFilesAgain() {
    StoredProject p;
    p.window->show();
    Append(p.file("Helper.xojo_code"), "\n");
    p.window->AppWasActivated();
    QCOMPARE(StatusOf(*p.window, 1), qint64(zobSourceItem::eStatus::ContentsChanged));
    RunEventLoop();
    QVERIFY(SaveScreenshot(*p.window, QStringLiteral("mainwindow_item_file_edited")));

    QVERIFY(!ScanAndStore(*p.window, p.manifest, 1));
    QCOMPARE(p.f.boxes.shown.last(), QString("No changes found."));
    QCOMPARE(StatusOf(*p.window, 1), qint64(zobSourceItem::eStatus::UpToDate));
    QCOMPARE(p.f.Text("SELECT size FROM sourceSubFiles WHERE name='Helper.xojo_code'").toLongLong(),
             QFileInfo(p.file("Helper.xojo_code")).size());
  }

  // One source of 1,000 item files, rated on the main thread: the time one
  // check costs that thread is printed, and the check reaches the last file.
  void costOfTheCheckOnAThousandFiles() {
    OperationsFixture f;
    const SyntheticProject synthetic(1000, 1);
    synthetic.Write(f.folder.path(), 0);
    const QString manifest = f.folder.filePath(SyntheticProject::ManifestName());
    const FileLocation location(manifest);
    const kova_XojoProjectProcessing::xojoProject project(
        kova_FileProcessing::LoadTextFileContents(location).toQString(), location.parent());
    const ItemFiles files = project.ReadItemFiles();
    QCOMPARE(files.size(), 1000);
    f.InsertSource(manifest, manifest, QStringLiteral("2026-01-02 03:04:05"));
    QVERIFY(SourceSubFiles::Replace(f.database.operator->(), 1, files));
    auto window = f.OpenWindow();
    QCOMPARE(StatusOf(*window, 1), qint64(zobSourceItem::eStatus::UpToDate));

    constexpr int kChecks = 20;
    QElapsedTimer wall;
    wall.start();
    const double cpuStart = ThreadSeconds();
    for (int i = 0; i < kChecks; ++i) MainWindowPeer::RefreshSourceStatuses(*window);
    const double cpuMs = (ThreadSeconds() - cpuStart) * 1000.0 / kChecks;
    const double wallMs = double(wall.nsecsElapsed()) / 1e6 / kChecks;
    qInfo("source status of 1000 item files: %.2f ms of the main thread's processor time, %.2f ms wall, per check",
          cpuMs, wallMs);
    QCOMPARE(StatusOf(*window, 1), qint64(zobSourceItem::eStatus::UpToDate));

    Append(files.last().path, "\n");
    MainWindowPeer::RefreshSourceStatuses(*window);
    QCOMPARE(StatusOf(*window, 1), qint64(zobSourceItem::eStatus::ContentsChanged));
  }
};

ZOB_REGISTER_TEST(MainWindowItemFilesTest)

#include "tst_MainWindowItemFiles.moc"
