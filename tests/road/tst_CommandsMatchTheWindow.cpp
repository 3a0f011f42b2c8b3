// The commands that start from a project against the window's road for the
// same project: a new database, the plus button adding the project with the
// add dialog's "Scan / Load Contents" and "Create Matching Documentation
// Set" on, the review accepted and the set built from its panel. `zobrin
// --new` followed by `--build`, and `zobrin --document`, must write the very
// pages the window wrote, and --new must store the set as the window stored
// it.

#include "RoadSession.h"

#include "dialogs/win_AddItem.h"
#include "dialogs/win_Changes.h"
#include "dialogs/win_CreateOrLocate.h"
#include "dialogs/win_Processing.h"
#include "mainwindow/DetailsDummyContainer.h"
#include "mainwindow/LeftContainer.h"
#include "mainwindow/RightContainer.h"
#include "mainwindow/win_Main.h"
#include "panels/DetailsDocSetContainer.h"
#include "platform/BundleResources.h"
#include "platform/DesktopActions.h"
#include "platform/FileDialogs.h"
#include "platform/KillableThread.h"
#include "platform/MessageBoxes.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "support/RecordingDesktopActions.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScriptedFileDialogs.h"
#include "support/FolderFiles.h"
#include "support/TestRegistry.h"
#include "toolkit/ModalRunner.h"
#include "toolkit/kova_SideBarButtons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDirIterator>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void CopyProject(const QString& from, const QString& to) {
  QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString source = it.next();
    const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
    QDir().mkpath(QFileInfo(target).path());
    QFile::copy(source, target);
  }
}

// What a database stores of its sets and sources, one line a row: what the
// two roads must store alike.
QStringList StoredSets(const QString& database) {
  SQLiteDatabase db;
  db.SetDatabaseFile(FileLocation(database));
  if (!db.Connect()) return {"cannot open " + database};
  QStringList rows;
  for (const char* sql :
       {"SELECT 'set', name, needsExport, sourceSortType FROM docSets ORDER BY id",
        "SELECT 'option', name, value FROM docSetOptions ORDER BY id",
        "SELECT 'source', s.name, d.hasUnacknowledgedChanges FROM docSetSources d JOIN sources s ON s.id = d.sourceID",
        "SELECT 'elements', COUNT(*) FROM docSetElements", "SELECT 'members', COUNT(*) FROM docSetSubElements"}) {
    for (RowSetRef row = db.SQLSelect(QString::fromLatin1(sql)); row && !row->AtEnd(); row->MoveNext()) {
      QStringList cells;
      for (const QString& column : row->ColumnNames()) cells << row->TextColumn(column);
      rows << cells.join('|');
    }
  }
  return rows;
}

}  // namespace

class CommandsMatchTheWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { BundleResources::setResourcesFolderForTesting(QStringLiteral(ZOBRIN_RESOURCES_DIR)); }
  void cleanupTestCase() {
    ModalRunner::EndScripting();
    MessageBoxes::setCurrent(nullptr);
    FileDialogs::setCurrent(nullptr);
    DesktopActions::setCurrent(nullptr);
    BundleResources::resetResourcesFolder();
  }

  void samePagesAsTheWindow_data() {
    QTest::addColumn<QString>("project");  // a folder of tests/fixtures
    QTest::addColumn<QString>("manifest");
    QTest::newRow("road") << "road" << "Road.xojo_project";
    QTest::newRow("Shapes") << "docbuild/Shapes" << "Shapes.xojo_project";
    QTest::newRow("Drawing") << "docbuild/Drawing" << "Drawing.xojo_project";
  }
  void samePagesAsTheWindow() {
    QFETCH(QString, project);
    QFETCH(QString, manifest);
    QTemporaryDir home;
    const QString manifestPath = home.filePath("Project/" + manifest);
    CopyProject(QStringLiteral(ZOBRIN_FIXTURES_DIR "/") + project, home.filePath("Project"));
    QVERIFY(QFileInfo::exists(manifestPath));
    const QString setName = QFileInfo(manifest).completeBaseName();

    const QString windowDatabase = home.filePath("Window.zobrin");
    WindowRoad(home.filePath("home"), windowDatabase, manifestPath, home.filePath("Window"));
    if (QTest::currentTestFailed()) return;

    const auto zobrin = [&](const QStringList& arguments) {
      QProcess command;
      QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
      for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) environment.remove(name);
      for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "TMPDIR"}) {
        QDir().mkpath(home.filePath(QString("command/") + name));
        environment.insert(name, home.filePath(QString("command/") + name));
      }
      command.setProcessEnvironment(environment);
      command.start(QStringLiteral(ZOBRIN_EXECUTABLE), arguments);
      if (!command.waitForFinished(60000) || command.exitStatus() != QProcess::NormalExit) return -1;
      return command.exitCode();
    };
    const QString commandDatabase = home.filePath("Command.zobrin");
    QCOMPARE(zobrin({"--new", commandDatabase, manifestPath}), 0);
    QCOMPARE(zobrin({"--build", commandDatabase, setName, home.filePath("Built")}), 0);
    QCOMPARE(zobrin({"--document", manifestPath, home.filePath("Documented")}), 0);

    // The lists of the folders keep the times of their own files.
    const QMap<QString, QByteArray> pages = FolderFiles::WithoutFileStatuses(FolderFiles::Under(home.filePath("Window")));
    QVERIFY(pages.contains(setName + "/index.html"));
    QCOMPARE(FolderFiles::Under(home.filePath("Built")).keys(), pages.keys());
    QVERIFY(FolderFiles::WithoutFileStatuses(FolderFiles::Under(home.filePath("Built"))) == pages);
    QVERIFY(FolderFiles::WithoutFileStatuses(FolderFiles::Under(home.filePath("Documented"))) == pages);
    QCOMPARE(StoredSets(commandDatabase), StoredSets(windowDatabase));
  }

 private:
  // The window's road: the database created at the first start, the
  // project added through the plus button, the review accepted, the new
  // set built into `output` from its panel.
  void WindowRoad(const QString& homeFolder, const QString& database, const QString& manifest, const QString& output) {
    RecordingMessageBoxes boxes;
    ScriptedFileDialogs files;
    RecordingDesktopActions desktop;
    RoadSession session(RoadSession::Services{&boxes, &files, &desktop}, homeFolder);
    struct EndScripts {
      ~EndScripts() { ModalRunner::EndScripting(); }
    } endScripts;
    ModalRunner::AddScript([](QDialog& shown) {
      auto* question = qobject_cast<win_CreateOrLocate*>(&shown);
      QVERIFY(question);
      question->rb_Option->button(win_CreateOrLocate::CreateNew)->click();
      QTest::mouseClick(question->b_Continue, Qt::LeftButton);
    });
    files.answers = {database};
    session.Start();
    QTRY_VERIFY_WITH_TIMEOUT(RoadSession::MainWindow() != nullptr, 15000);
    win_Main& window = *RoadSession::MainWindow();

    ModalRunner::AddScript([](QDialog& shown) {
      auto* add = qobject_cast<win_AddItem*>(&shown);
      QVERIFY(add);
      add->rb_ItemType->button(win_AddItem::SourceFile)->click();
      QVERIFY(add->cb_ScanLoad->isChecked() && add->cb_CreateMatchingDocSet->isChecked());
      QTest::mouseClick(add->b_Continue, Qt::LeftButton);
    });
    // The rescan, its review and the writing of the whole source into the set.
    QStringList met;
    for (int i = 0; i < 3; ++i) ModalRunner::AddScript([&met](QDialog& shown) { met << Answer(shown); });
    files.answers = {manifest};
    QTest::mouseClick(window.cc_SideBar()->b_PlusButton(), Qt::LeftButton);
    QCOMPARE(met, QStringList({"processing", "review", "processing"}));

    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    auto* panel = qobject_cast<DetailsDocSetContainer*>(window.cc_Content()->DetailsDummyContainer1()->GetContents());
    QVERIFY(panel);
    ModalRunner::AddScript([&met](QDialog& shown) { met << Answer(shown); });
    files.answers = {output};
    QDir().mkpath(output);
    QTest::mouseClick(panel->b_Build, Qt::LeftButton);
    QCOMPARE(met.size(), 4);
    QCOMPARE(met.last(), QString("processing"));
    QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.shown.join("\n")));
    QCOMPARE(ModalRunner::PendingScripts(), 0);
  }

  // Lets a processing window's worker finish, or accepts a review.
  static QString Answer(QDialog& shown) {
    if (auto* processing = qobject_cast<win_Processing*>(&shown)) {
      processing->Thread()->wait();
      QCoreApplication::processEvents();
      shown.hide();
      return "processing";
    }
    if (auto* review = qobject_cast<win_Changes*>(&shown)) {
      QTest::mouseClick(review->b_Update, Qt::LeftButton);
      return "review";
    }
    return shown.windowTitle();
  }
};

ZOB_REGISTER_TEST(CommandsMatchTheWindowTest)
#include "tst_CommandsMatchTheWindow.moc"
