// Where a build writes: names from the database that could leave the chosen
// folder, the top-level folder with its multi-source index, and the runs
// that write nothing or stop part way.
#include "docbuild/DocBuildTestSupport.h"
#include "docbuild/OutputFiles.h"
#include "platform/SharedExceptions.h"
#include "selection/zobDocSetOptions.h"
#include "support/DocBuildFixture.h"
#include "support/PageChecker.h"
#include "support/TestRegistry.h"

#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QtTest>
#include <sqlite3.h>

using namespace DocBuildTestSupport;

class OutputFoldersTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { UseTestTemplates(); }
  void cleanup() { OutputFiles::FailWritesNamedForTesting(QString()); }

  void namesStayInsideTheChosenFolder_data();
  void namesStayInsideTheChosenFolder();
  void multiSourceIndex();
  void unusableMultiSourceTemplates_data();
  void unusableMultiSourceTemplates();
  void runsThatWriteNothing();
  void failedWriteFailsTheBuild_data();
  void failedWriteFailsTheBuild();
  void aDatabaseErrorStopsTheBuildWithItsCause_data();
  void aDatabaseErrorStopsTheBuildWithItsCause();
  void systemMessageOfAFullDevice();
  void everyLinkReachesItsFile_data();
  void everyLinkReachesItsFile();
  void indexTargetsLoadInABrowser();
  void failedCloseIsReported();
};

namespace {

const DocBuildFixture::Options kTopWithIndex = {{zobDocSetOptions::kUseTopLevelFolder, "1"},
                                                {zobDocSetOptions::kCreateTopBreadcrumb, "1"}};

// A chosen folder "chosen" inside a temporary folder, with a neighbour that
// a build must never touch.
struct Chosen {
  Chosen() {
    QDir(out.path()).mkdir("chosen");
    QDir(out.path()).mkdir("neighbour");
  }
  QString path() const { return out.filePath("chosen"); }
  QTemporaryDir out;
};

// Source folder names that a link written as it is would break: a "#" or
// "?" ends the path, a "%" starts an escape, and the rest must be escaped.
const QStringList kAwkwardFolderNames = {"C#", "100%", "a%20b", "What?", "My Folder", "Größe €", "#%? ü"};

// A copy of the LinkTest set whose multi-source index loads every source's
// main page in a frame, so that a browser fetches each link.
void LayOutFramingSet(const QString& customFolder) {
  const QString set = customFolder + "/Framing";
  QVERIFY(QDir().mkpath(set));
  const QString fixture = QStringLiteral(ZOBRIN_FIXTURES_DIR "/docbuild/templates/LinkTest");
  for (const QString& name : QDir(fixture).entryList(QDir::Files))
    if (name != "multi_source_index.html") QVERIFY(QFile::copy(QDir(fixture).filePath(name), set + '/' + name));
  QFile index(set + "/multi_source_index.html");
  QVERIFY(index.open(QIODevice::WriteOnly));
  index.write("<!--ZOB-Template-File-Format-Version-1-->\n<!DOCTYPE html><html><head><title>"
              "<!--ZOB:ITEMINFO:NAME--></title></head><body>\n<!--ZOB:LOOP:SOURCES-->"
              "<iframe src=\"<!--ZOB:ITEMINFO:LINK-->\"></iframe>\n<!--ZOB:ENDLOOP:SOURCES--></body></html>\n");
}

}  // namespace

void OutputFoldersTest::namesStayInsideTheChosenFolder_data() {
  QTest::addColumn<QString>("folderName");
  QTest::addColumn<QString>("topLevelName");
  QTest::addColumn<QStringList>("written");  // the entries of the chosen folder
  QTest::newRow("parent") << ".." << "" << QStringList({"Drawing", "Source"});
  QTest::newRow("itself") << " . " << "" << QStringList({"Drawing", "Source"});
  QTest::newRow("path up") << "../neighbour" << "" << QStringList({".._neighbour", "Drawing"});
  QTest::newRow("leading dots") << "..hidden" << "" << QStringList({"..hidden", "Drawing"});
  QTest::newRow("top-level parent") << "" << ".." << QStringList({"Documentation"});
  QTest::newRow("top-level slash") << "" << "/" << QStringList({"_"});
  QTest::newRow("top-level path up") << "" << "../neighbour" << QStringList({".._neighbour"});
}

void OutputFoldersTest::namesStayInsideTheChosenFolder() {
  QFETCH(QString, folderName);
  QFETCH(QString, topLevelName);
  DocBuildFixture fixture("LinkTest", "plain");
  fixture.database->ExecuteWith("UPDATE docSetSources SET folderName=? WHERE docSetID=? AND sourceID=?",
                                {folderName, fixture.manualID, fixture.shapesID});
  if (!topLevelName.isEmpty())
    fixture.SetOptions(fixture.manualID, {{zobDocSetOptions::kUseTopLevelFolder, "1"},
                                          {zobDocSetOptions::kTopLevelFolderName, topLevelName}});
  Chosen chosen;
  // Built twice: the second run renames the first run's folders aside.
  for (int run = 1; run <= 2; ++run) {
    Run build(fixture.db(), fixture.manualID, chosen.path());
    QVERIFY(build.thread.FinishedSuccessfully());
  }
  QCOMPARE(EntriesOf(chosen.out.path()), QStringList({"chosen", "neighbour"}));
  QVERIFY(EntriesOf(chosen.out.filePath("neighbour")).isEmpty());
  QStringList latest;
  for (const QString& entry : EntriesOf(chosen.path()))
    if (!QRegularExpression("-\\d{15,}$").match(entry).hasMatch()) latest.append(entry);
  QTEST(latest, "written");
  QCOMPARE(EntriesOf(chosen.path()).size(), 2 * latest.size());
}

void OutputFoldersTest::multiSourceIndex() {
  DocBuildFixture fixture("LinkTest", "plain");
  fixture.SetOptions(fixture.manualID, kTopWithIndex);
  // Two sources whose folders are equal but for case, and one named like the
  // index page: each gets a folder of its own, linked from the index.
  fixture.database->ExecuteWith("UPDATE docSetSources SET folderName='Docs', displayName='First' WHERE docSetID=? "
                                "AND sourceID=?", {fixture.manualID, fixture.shapesID});
  fixture.database->ExecuteWith("UPDATE docSetSources SET folderName='docs' WHERE docSetID=? AND sourceID=?",
                                {fixture.manualID, fixture.drawingID});
  fixture.AddSource(fixture.manualID, fixture.shapesID, "index.html", "Third");
  Chosen chosen;
  Run build(fixture.db(), fixture.manualID, chosen.path());
  QVERIFY(build.thread.FinishedSuccessfully());

  const QString top = chosen.path() + "/Manual";
  QCOMPARE(EntriesOf(top), QStringList({"Docs", "Zobrin_style.css", "docs-2", "index.html", "index.html-2"}));
  QCOMPARE(Read(top + "/index.html"),
           QString("<!--ZOB-Template-File-Format-Version-1-->\n<html><body><h1>Manual</h1><ul>\n"
                   "<li><a href=\"Docs/index.html\">First</a> </li>\n"
                   "<li><a href=\"docs-2/index.html\">Drawing</a> </li>\n"
                   "<li><a href=\"index.html-2/index.html\">Third</a> </li>\n"
                   "</ul><p>Manual</p></body></html>\n"));
  QCOMPARE(build.thread.CountPrimaryFolders(), 1);
  QCOMPARE(build.thread.PrimaryFolder(1).path(), top);
  QCOMPARE(build.thread.CountPrimaryIndexFiles(), 1);
  QCOMPARE(build.thread.PrimaryIndexFile(1).path(), top + "/index.html");
  // Every page starts its breadcrumbs at the index one folder up, and a
  // sibling link follows the folder as written.
  const QString easel = Read(top + "/docs-2/Easel.html");
  QCOMPARE(Links(easel).value(1), QString("../index.html"));  // after the style sheet
  QVERIFY(Links(easel).contains("../Docs/Circle.html"));
}

void OutputFoldersTest::unusableMultiSourceTemplates_data() {
  QTest::addColumn<QString>("templateSet");
  QTest::addColumn<bool>("useTopLevelFolder");
  QTest::addColumn<QStringList>("topEntries");
  QTest::newRow("no index template") << "NoIndex" << true << QStringList({"Drawing", "Shapes", "Zobrin_style.css"});
  QTest::newRow("no end marker") << "BrokenIndex" << true << QStringList({"Drawing", "Shapes", "Zobrin_style.css"});
  QTest::newRow("no top-level folder") << "LinkTest" << false << QStringList({"Drawing", "Shapes"});
}

void OutputFoldersTest::unusableMultiSourceTemplates() {
  QFETCH(QString, templateSet);
  QFETCH(bool, useTopLevelFolder);
  DocBuildFixture fixture(templateSet, "plain");
  fixture.SetOptions(fixture.manualID, {{zobDocSetOptions::kUseTopLevelFolder, useTopLevelFolder ? "1" : "0"},
                                        {zobDocSetOptions::kCreateTopBreadcrumb, "1"}});
  Chosen chosen;
  Run build(fixture.db(), fixture.manualID, chosen.path());
  QVERIFY(build.thread.FinishedSuccessfully());
  const QString top = useTopLevelFolder ? chosen.path() + "/Manual" : chosen.path();
  QTEST(EntriesOf(top), "topEntries");
  // The sources' main pages are reported instead of an index.
  QCOMPARE(build.thread.CountPrimaryIndexFiles(), 2);
  QCOMPARE(build.thread.PrimaryIndexFile(2).path(), top + "/Drawing/index.html");
}

void OutputFoldersTest::runsThatWriteNothing() {
  DocBuildFixture fixture("LinkTest", "plain");
  Chosen chosen;
  // The chosen folder is a file, or gone.
  QFile file(chosen.out.filePath("file"));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.close();
  for (const QString& folder : {file.fileName(), chosen.out.filePath("gone")}) {
    Run build(fixture.db(), fixture.manualID, folder);
    QVERIFY(!build.thread.FinishedSuccessfully() && !build.thread.WasKilled());
    QCOMPARE(build.thread.CountPrimaryFolders(), 0);
  }
  // A set without sources, and a set whose style is blank.
  fixture.database->ExecuteWith("DELETE FROM docSetSources WHERE docSetID=?", {fixture.extraID});
  fixture.database->ExecuteWith("UPDATE docSetOptions SET value=' ' WHERE docSetID=? AND name='style'",
                                {fixture.manualID});
  for (const qint64 set : {fixture.extraID, fixture.manualID}) {
    Run build(fixture.db(), set, chosen.path());
    QVERIFY(build.finished && !build.thread.FinishedSuccessfully());
    QCOMPARE(build.thread.CountPrimaryIndexFiles(), 0);
  }
  QVERIFY(EntriesOf(chosen.path()).isEmpty());
  QVERIFY_THROWS_EXCEPTION(BadParametersException, BuildDocFilesThread(fixture.db(), 0, FileLocation("/tmp"), false));
  QVERIFY_THROWS_EXCEPTION(BadParametersException, BuildDocFilesThread(nullptr, 1, FileLocation("/tmp"), false));
  QVERIFY_THROWS_EXCEPTION(BadParametersException, BuildDocFilesThread(fixture.db(), 1, FileLocation(), false));
}

void OutputFoldersTest::failedWriteFailsTheBuild_data() {
  QTest::addColumn<QString>("failing");  // the file whose write fails
  QTest::addColumn<QStringList>("failed");  // the source folders that stop part way
  QTest::addColumn<QString>("cause");
  QTest::newRow("the second source's page")
      << "Easel.html" << QStringList({"Drawing"})
      << "The source \u201CDrawing\u201D could not be written: disk full (\u201CEasel.html\u201D).";
  QTest::newRow("a page of the second source's folder")
      << "Drawing/index.html" << QStringList({"Drawing"})
      << "The source \u201CDrawing\u201D could not be written: disk full (\u201Cindex.html\u201D).";
  QTest::newRow("the first source's page")
      << "Circle.html" << QStringList({"Shapes"})
      << "The source \u201CShapes\u201D could not be written: disk full (\u201CCircle.html\u201D).";
  QTest::newRow("every source's style sheet")
      << "Zobrin_style.css" << QStringList({"Shapes", "Drawing"})
      << "The source \u201CShapes\u201D could not be written: disk full (\u201CZobrin_style.css\u201D).\n"
         "The source \u201CDrawing\u201D could not be written: disk full (\u201CZobrin_style.css\u201D).";
}

void OutputFoldersTest::aDatabaseErrorStopsTheBuildWithItsCause_data() {
  QTest::addColumn<int>("result");  // of the build's first statement
  QTest::addColumn<QString>("cause");
  QTest::newRow("an I/O error") << SQLITE_IOERR
                                << "The documentation set could not be read from the database: disk I/O error.";
  QTest::newRow("a lock kept past the wait")
      << SQLITE_BUSY << "The documentation set could not be read from the database: database is locked.";
}

// The set's rows cannot be read: the build fails with SQLite's cause, and
// writes nothing.
void OutputFoldersTest::aDatabaseErrorStopsTheBuildWithItsCause() {
  QFETCH(int, result);
  DocBuildFixture fixture("LinkTest", "plain");
  Chosen chosen;
  // The build's statements run on its own thread.
  QThread* const main = QThread::currentThread();
  fixture.database->SetStatementHookForTesting(
      [main, result](qint64, const QString&) { return QThread::currentThread() == main ? SQLITE_OK : result; });
  Run build(fixture.db(), fixture.manualID, chosen.path());
  fixture.database->SetStatementHookForTesting({});
  QVERIFY(build.finished && !build.thread.WasKilled());
  QVERIFY(!build.thread.FinishedSuccessfully());
  QTEST(build.thread.FailureCause(), "cause");
  QVERIFY(EntriesOf(chosen.path()).isEmpty());
}

void OutputFoldersTest::failedWriteFailsTheBuild() {
  QFETCH(QString, failing);
  QFETCH(QStringList, failed);
  DocBuildFixture fixture("LinkTest", "plain");
  Chosen chosen;
  OutputFiles::FailWritesNamedForTesting(failing);
  Run build(fixture.db(), fixture.manualID, chosen.path());
  QVERIFY(build.finished && !build.thread.WasKilled());
  QVERIFY(!build.thread.FinishedSuccessfully());
  QTEST(build.thread.FailureCause(), "cause");
  // A source that fails keeps what it wrote before the failing file (the
  // pages after it are written at the same time, so some may be there) and
  // stops before its auxiliary files; the other is whole, whichever of the
  // two comes first.
  const QMap<QString, QStringList> whole{
      {"Shapes", {"Circle.html", "Shape.html", "Zobrin_style.css", "index.html", "site.js"}},
      {"Drawing", {"Easel.html", "Zobrin_style.css", "index.html", "site.js"}}};
  for (const QString& source : whole.keys()) {
    const QStringList files = FilesUnder(chosen.path() + '/' + source);
    if (!failed.contains(source)) {
      QCOMPARE(files, whole[source]);
      continue;
    }
    QVERIFY2(!files.contains("site.js"), qPrintable(source));
    if (failing != "Zobrin_style.css") QVERIFY2(files.contains("Zobrin_style.css"), qPrintable(source));
    // The failing page's file was made before it was to be filled: it is
    // gone again, with every other page that was not filled.
    if (failing.endsWith(".html")) QVERIFY2(!files.contains(failing.section('/', -1)), qPrintable(source));
  }
  QCOMPARE(EmptyPagesUnder(chosen.path()), QStringList());
}

void OutputFoldersTest::systemMessageOfAFullDevice() {
  // The device that is always full, written as any page is.
  if (!QFileInfo("/dev/full").exists()) QSKIP("no device that is always full");
  try {
    OutputFiles::WriteNewTextFile(FileLocation("/dev"), "full", "page");
    QFAIL("the write to a full device succeeded");
  } catch (const OutputFileException& error) {
    QCOMPARE(error.Message(), QString("disk full"));
    QCOMPARE(error.File().path(), QString("/dev/full"));
  }
}

void OutputFoldersTest::everyLinkReachesItsFile_data() {
  QTest::addColumn<QString>("folderName");  // of the first source, as stored
  for (const QString& name : kAwkwardFolderNames) QTest::newRow(qPrintable(name)) << name;
}

void OutputFoldersTest::everyLinkReachesItsFile() {
  QFETCH(QString, folderName);
  DocBuildFixture fixture("LinkTest", "plain");
  fixture.SetOptions(fixture.manualID, kTopWithIndex);
  fixture.database->ExecuteWith("UPDATE docSetSources SET folderName=? WHERE docSetID=? AND sourceID=?",
                                {folderName, fixture.manualID, fixture.shapesID});
  Chosen chosen;
  Run build(fixture.db(), fixture.manualID, chosen.path());
  QVERIFY(build.thread.FinishedSuccessfully());
  const QString top = chosen.path() + "/Manual";
  // A blank is written as "_", as in every folder name.
  QCOMPARE(EntriesOf(top).size(), 4);
  QVERIFY(QFileInfo(top + '/' + QString(folderName).replace(' ', '_')).isDir());

  // The index's links and the pages' own, the pages of the other source
  // linking into this one among them.
  const QStringList indexLinks = Links(Read(top + "/index.html"));
  QCOMPARE(indexLinks.size(), 2);
  int checked = 0;
  for (const QString& page : FilesUnder(top)) {
    if (!page.endsWith(".html")) continue;
    const QString path = top + '/' + page;
    for (const QString& href : Links(Read(path))) {
      // Addresses of the language's reference, the page of types found
      // nowhere, and the set "Extra", which this build does not write.
      if (href.startsWith("https:") || href == "ZOB_LinkNotFound.html" ||
          href.startsWith(DocBuildFixture::kExtraPath + '/'))
        continue;
      const QString target = LinkedFile(path, QString(href).section('#', 0, 0));
      QVERIFY2(QFileInfo(target).isFile(), qPrintable(page + " links to " + href + ", which leads nowhere"));
      ++checked;
    }
  }
  QVERIFY(checked > indexLinks.size());
}

void OutputFoldersTest::indexTargetsLoadInABrowser() {
  const Checker checker = FindChecker(QStringLiteral(ZOBRIN_HTMLCHECK_DIR));
  REQUIRE_CHECKER(checker);
  QTemporaryDir custom;
  LayOutFramingSet(custom.path());
  zobTemplates::RebuildCustomTemplates(FileLocation(custom.path()));
  DocBuildFixture fixture("Framing", "plain");
  fixture.SetOptions(fixture.manualID, kTopWithIndex);
  fixture.database->ExecuteWith("UPDATE docSetSources SET folderName=? WHERE docSetID=? AND sourceID=?",
                                {kAwkwardFolderNames.first(), fixture.manualID, fixture.shapesID});
  for (const QString& name : kAwkwardFolderNames.mid(1))
    fixture.AddSource(fixture.manualID, fixture.shapesID, name, name);
  Chosen chosen;
  Run build(fixture.db(), fixture.manualID, chosen.path());
  UseTestTemplates();
  QVERIFY(build.thread.FinishedSuccessfully());
  const QString index = chosen.path() + "/Manual/index.html";
  QCOMPARE(Read(index).count("<iframe"), kAwkwardFolderNames.size() + 1);
  // A frame whose page is missing is a resource that failed to load.
  const RunResult result = RenderInChromium(checker, {}, {index});
  QVERIFY2(result.exitCode == 0, qPrintable(result.output));
}

void OutputFoldersTest::failedCloseIsReported() {
  // A file that leads to the device that is always full: the bytes fit in
  // the buffer, so the failure shows only when the file is closed.
  if (!QFileInfo("/dev/full").exists()) QSKIP("no device that is always full");
  QTemporaryDir folder;
  QVERIFY(QFile::link("/dev/full", folder.filePath("page.html")));
  try {
    OutputFiles::WriteNewUtf8File(FileLocation(folder.path()), "page.html", "<p>page</p>");
    QFAIL("the write to a full device succeeded");
  } catch (const OutputFileException& error) {
    QCOMPARE(error.Message(), QString("disk full"));
    QCOMPARE(error.File().name(), QString("page.html"));
  }
}

ZOB_REGISTER_TEST(OutputFoldersTest)
#include "tst_OutputFolders.moc"
