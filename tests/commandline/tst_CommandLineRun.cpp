// The real executable's commands as a script runs them: no display, a home
// of its own, progress and problems on standard error.

#include "commandline/CommandLine.h"
#include "commandline/CommandLineFixture.h"
#include "platform/AppIdentity.h"
#include "platform/SystemCalls.h"
#include "selection/SelectionStores.h"
#include "selection/zobElementSet.h"
#include "settings/LanguageReferencePref.h"
#include "settings/kova_PropertyList.h"
#include "support/CommandProcess.h"
#include "support/PageChecker.h"
#include "support/RefusedBuiltMarks.h"
#include "support/FolderFiles.h"
#include "support/TestRegistry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <signal.h>
#include <algorithm>

namespace {

const QString kNewMethod = QStringLiteral(
    "\t#tag Method, Flags = &h0\n"
    "\t\tSub Enlarge(factor As Double)\n"
    "\t\t  ' ] Makes the circle larger by the factor.\n"
    "\t\t  Radius = Radius * factor\n"
    "\t\tEnd Sub\n"
    "\t#tag EndMethod\n\n\n"
    "\t#tag Property, Flags = &h0\n"
    "\t\tRadius As Double");

QString ReadText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QByteArray Digest(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// One value of the database as the command left it.
QVariant Value(zobDatabase& db, const QString& sql) {
  RowSetRef rows = db.SQLSelect(sql);
  if (db.Error() || !rows || rows->AtEnd()) return QVariant();
  return rows->Value(rows->ColumnNames().value(0));
}

using CommandProcess::WaitForErrorLine;

QString Joined(const QStringList& lines) { return lines.join(u'\n'); }

// The entries of a folder, hidden ones too.
QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
}

const QString kCommandNames =
    QStringLiteral("the commands are --build, --rescan, --new, --document, --help and --version");

using CommandProcess::WaitUntilStopped;

// Stops a running command at a moment it holds no lock on the database, and
// takes the write lock in its place. A command stopped while it commits keeps
// the file locked, so it runs on a little and is stopped again. None when the
// command ended or had already marked the set built.
std::unique_ptr<zobDatabase> FreezeBeforeTheMark(QProcess& command, const CommandLineFixture& f) {
  for (int attempt = 0; attempt < 500; ++attempt) {
    const qint64 pid = command.processId();
    if (pid <= 0) return nullptr;
    ::kill(pid, SIGSTOP);
    if (!WaitUntilStopped(pid)) return nullptr;
    try {
      auto writer = f.Open();
      if (writer->SQLExecute("BEGIN IMMEDIATE")) {
        if (Value(*writer, "SELECT lastExportPath FROM docSets WHERE name='Manual'").isNull()) return writer;
        writer->Rollback();
        return nullptr;
      }
    } catch (const zobDatabaseException&) {
      // Stopped in the middle of a commit.
    }
    ::kill(pid, SIGCONT);
    QThread::msleep(1);
  }
  return nullptr;
}

// Ends a command the test no longer follows, stopped or not.
void EndCommand(QProcess& command) {
  if (const qint64 pid = command.processId(); pid > 0) ::kill(pid, SIGKILL);
  command.waitForFinished(10000);
}

}  // namespace

class CommandLineRunTest : public QObject {
  Q_OBJECT

 private slots:
  // --build and --document print each source's coverage as one line a job
  // can follow, naming the source when the set has several; its figures
  // are those of the source's coverage page.
  void buildsPrintTheirCoverage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("sources");  // "" for a set of one source
    QTest::newRow("--build, two sources") << QStringList({"--build", "DB", "Manual", "OUT"})
                                          << QStringList({"Shapes", "Drawing"});
    QTest::newRow("--document, one source") << QStringList({"--document", "Projects/Shapes/Shapes.xojo_project", "OUT"})
                                            << QStringList({""});
  }
  void buildsPrintTheirCoverage() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, sources);
    CommandLineFixture f;
    for (QString& argument : arguments) {
      if (argument == "DB") argument = f.Database();
      if (argument == "OUT") argument = f.Output();
      if (argument.startsWith("Projects/")) argument = f.Path(argument);
    }
    QVERIFY(QDir().mkpath(f.Output()));
    const auto run = f.Command(arguments);
    QVERIFY2(run.exitCode == 0, qPrintable(Joined(run.errorLines)));
    static const QRegularExpression form(
        R"re(^zobrin: (?:(.+): )?(\d{1,3}(?:,\d{3})* of \d{1,3}(?:,\d{3})* public members documented \(\d{1,3} %\))$)re");
    QStringList named;
    QStringList figures;
    for (const QString& line : run.errorLines)
      if (const QRegularExpressionMatch match = form.match(line); match.hasMatch()) {
        named << match.captured(1);
        figures << match.captured(2);
      }
    QCOMPARE(named, sources);
    // The same figures as the lead lines of the sources' coverage pages.
    static const QRegularExpression lead(R"re(<p class="lead">([^<]*)</p>)re");
    QStringList pages;
    QDirIterator it(f.Output(), {"Zobrin_coverage.html"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) pages << lead.match(ReadText(it.next())).captured(1);
    pages.sort();
    figures.sort();
    QCOMPARE(figures, pages);
  }

  // --build rescans and builds; after a method is added to a class, the
  // next build shows the method on the class's page, and the first build's
  // folder is renamed aside.
  void buildKeepsTheDocumentationInStep() {
    CommandLineFixture f;
    const auto first = f.Command({"--build", f.Database(), "Manual", f.Output()});
    QVERIFY2(first.exitCode == 0, qPrintable(Joined(first.errorLines)));
    for (const QString& line : first.errorLines) QVERIFY2(line.startsWith("zobrin: "), qPrintable(line));
    QVERIFY(first.errorLines.contains("zobrin: Shapes.xojo_project: No changes found."));
    const QString circlePage = QDir(f.Output()).filePath("Shapes/Circle.html");
    QVERIFY(QFileInfo::exists(QDir(f.Output()).filePath("Drawing/index.html")));
    QVERIFY(ReadText(circlePage).contains("Overlaps"));
    QVERIFY(!ReadText(circlePage).contains("Enlarge"));
    {
      auto db = f.Open();
      QCOMPARE(Value(*db, "SELECT needsExport FROM docSets WHERE name='Manual'").toInt(), 0);
      QCOMPARE(Value(*db, "SELECT lastExportPath FROM docSets WHERE name='Manual'").toString(), f.Output());
      QVERIFY(!Value(*db, "SELECT lastExportSaveInfo FROM docSets WHERE name='Manual'").toString().isEmpty());
      QVERIFY(Value(*db, "SELECT lastExportPath FROM docSets WHERE name='Extra'").isNull());
    }

    // The build alone rescans, stores the new method (the set took every
    // member of Circle, so it takes the new one too) and writes its page.
    f.Edit("Shapes/Circle.xojo_code", "\t#tag Property, Flags = &h0\n\t\tRadius As Double", kNewMethod);
    const auto second = f.Command({"--build", f.Database(), "Manual", f.Output()});
    QVERIFY2(second.exitCode == 0, qPrintable(Joined(second.errorLines)));
    QVERIFY(second.errorLines.contains("zobrin: Shapes.xojo_project: changes applied."));
    QVERIFY2(ReadText(circlePage).contains("Enlarge"), qPrintable(ReadText(circlePage)));
    QVERIFY(ReadText(circlePage).contains("Makes the circle larger by the factor."));
    const QStringList asides = QDir(f.Output()).entryList({"Shapes-*"}, QDir::Dirs);
    QCOMPARE(asides.size(), 1);
    QVERIFY(!ReadText(QDir(f.Output()).filePath(asides.first() + "/Circle.html")).contains("Enlarge"));

    // What the build stored is what a rescan finds.
    const auto rescan = f.Command({"--rescan", f.Database()});
    QVERIFY2(rescan.exitCode == 0, qPrintable(Joined(rescan.errorLines)));
    QVERIFY(rescan.errorLines.contains("zobrin: Shapes.xojo_project: No changes found."));
    QVERIFY(rescan.errorLines.contains("zobrin: Drawing.xojo_project: No changes found."));
    QCOMPARE(Value(*f.Open(), "SELECT needsExport FROM docSets WHERE name='Manual'").toInt(), 0);
  }

  // A command that cannot start exits with 2 and one line that says why,
  // and leaves the database file as it was.
  void refusals_data() {
    QTest::addColumn<QStringList>("arguments");  // "DB" and "OUT" stand for the fixture's
    QTest::addColumn<QString>("line");
    QTest::newRow("no such database") << QStringList({"--build", "Missing.zobrin", "Manual", "OUT"})
                                      << "zobrin: The database \u201CMissing.zobrin\u201D does not exist.";
    QTest::newRow("not a database") << QStringList({"--rescan", "Projects/Shapes/Shapes.xojo_project"})
                                    << "zobrin: The database \u201CProjects/Shapes/Shapes.xojo_project\u201D could "
                                       "not be opened. There was a problem with the format of the database.";
    QTest::newRow("a folder for the database") << QStringList({"--rescan", "Projects"})
                                               << "zobrin: The database \u201CProjects\u201D is a folder, not a "
                                                  "database file.";
    QTest::newRow("unknown set") << QStringList({"--build", "DB", "Handbook", "OUT"})
                                 << "zobrin: There is no documentation set named \u201CHandbook\u201D in the database. "
                                    "Its sets: \u201CExtra\u201D, \u201CManual\u201D.";
    QTest::newRow("set names are exact") << QStringList({"--build", "DB", "manual", "OUT"})
                                         << "zobrin: There is no documentation set named \u201Cmanual\u201D in the "
                                            "database. Its sets: \u201CExtra\u201D, \u201CManual\u201D.";
    QTest::newRow("output is a file") << QStringList({"--build", "DB", "Manual", "DB"})
                                      << "zobrin: The output \u201CDB\u201D is not a folder.";
    QTest::newRow("new over an existing database")
        << QStringList({"--new", "DB", "Projects/Shapes/Shapes.xojo_project"})
        << "zobrin: The database \u201CDB\u201D already exists.";
    QTest::newRow("new over a folder") << QStringList({"--new", "Projects", "Projects/Shapes/Shapes.xojo_project"})
                                       << "zobrin: The database \u201CProjects\u201D could not be created: a folder "
                                          "is in its place.";
    QTest::newRow("new without its project") << QStringList({"--new", "New.zobrin", "Projects/Shapes/Nope.xojo_project"})
                                             << "zobrin: The project file \u201CProjects/Shapes/Nope.xojo_project\u201D "
                                                "does not exist.";
    QTest::newRow("new from a folder") << QStringList({"--new", "New.zobrin", "Projects/Shapes"})
                                       << "zobrin: The project file \u201CProjects/Shapes\u201D is not a file.";
    QTest::newRow("document without its project")
        << QStringList({"--document", "Projects/Nope.xojo_project", "OUT"})
        << "zobrin: The project file \u201CProjects/Nope.xojo_project\u201D does not exist.";
    QTest::newRow("document into a file") << QStringList({"--document", "Projects/Shapes/Shapes.xojo_project", "DB"})
                                          << "zobrin: The output \u201CDB\u201D is not a folder.";
    QTest::newRow("missing argument") << QStringList({"--build", "DB", "Manual"})
                                      << "zobrin: usage: zobrin --build DATABASE SET OUTPUT (see \u201Czobrin "
                                         "--help\u201D)";
  }
  void refusals() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    CommandLineFixture f;
    const QByteArray before = Digest(f.Database());
    for (QString& argument : arguments) {
      if (argument == "DB") argument = f.Database();
      if (argument == "OUT") argument = f.Output();
    }
    line.replace(u'\u201C' + QStringLiteral("DB") + u'\u201D', u'\u201C' + f.Database() + u'\u201D');
    const auto run = f.Command(arguments);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.errorLines, QStringList({line}));
    QCOMPARE(Digest(f.Database()), before);
    QVERIFY(!QFileInfo::exists(f.Output()) || QDir(f.Output()).isEmpty());
    QVERIFY(!QFileInfo::exists(f.Path("New.zobrin")));
    QCOMPARE(Entries(f.Path("home/tmp")), QStringList());
  }

  // A command that starts from a project but cannot make its database or
  // its output ends with 1 and leaves no database and no temporary folder.
  void aProjectCommandThatCannotWriteLeavesNothing_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line");  // "TOP" stands for the fixture's folder
    QTest::newRow("new into a missing folder")
        << QStringList({"--new", "Missing/New.zobrin", "Projects/Shapes/Shapes.xojo_project"})
        << "zobrin: The database \u201CTOP/Missing/New.zobrin\u201D could not be created: no such file or folder.";
    QTest::newRow("document into a folder that cannot be made")
        << QStringList({"--document", "Projects/Shapes/Shapes.xojo_project", "Docs.zobrin/pages"})
        << "zobrin: The output folder \u201CTOP/Docs.zobrin/pages\u201D could not be made: \u201CTOP/Docs.zobrin\u201D "
           "is not a folder.";
  }
  void aProjectCommandThatCannotWriteLeavesNothing() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    CommandLineFixture f;
    const QStringList before = Entries(f.Path(""));
    const auto run = f.Command(arguments);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.errorLines, QStringList({line.replace("TOP", QDir(f.Path("")).absolutePath())}));
    QCOMPARE(Entries(f.Path("")), before);
    QCOMPARE(Entries(f.Path("home/tmp")), QStringList());
  }

  // --new makes what the window's add dialog makes with both its options on
  // (the source scanned and stored, a set of the manifest's name that takes
  // all of it on the built-in template), --build builds that, and
  // --document writes the very same pages with no database left behind.
  void newThenBuildGivesThePagesOfDocument_data() {
    QTest::addColumn<QString>("manifest");
    QTest::addColumn<QString>("set");
    QTest::newRow("Shapes") << "Shapes/Shapes.xojo_project" << "Shapes";
    QTest::newRow("Drawing") << "Drawing/Drawing.xojo_project" << "Drawing";
  }
  void newThenBuildGivesThePagesOfDocument() {
    QFETCH(QString, manifest);
    QFETCH(QString, set);
    CommandLineFixture f;
    const QString database = f.Path("New.zobrin");
    const QString project = f.ProjectFile(manifest);
    const auto made = f.Command({"--new", database, project});
    QVERIFY2(made.exitCode == 0, qPrintable(Joined(made.errorLines)));
    QCOMPARE(made.errorLines.last(), QStringLiteral("zobrin: Made the documentation set \u201C%1\u201D of all of "
                                                    "\u201C%2\u201D.")
                                         .arg(set, QFileInfo(project).fileName()));
    {
      const auto db = std::make_unique<zobDatabase>(zobDatabase::OpenExisting, FileLocation(database));
      QCOMPARE(Value(*db, "SELECT group_concat(name || '|' || path) FROM sources").toString(),
               QFileInfo(project).fileName() + '|' + project);
      QVERIFY(!Value(*db, "SELECT lastUpdated FROM sources").isNull());
      QCOMPARE(Value(*db, "SELECT group_concat(name || '|' || needsExport) FROM docSets").toString(), set + "|1");
      QCOMPARE(Value(*db, "SELECT group_concat(name || '=' || value, ';') FROM (SELECT name, value FROM "
                          "docSetOptions ORDER BY id)")
                   .toString(),
               QString("TemplateIsCustom=;templateSet=Default Template;style=Default;defaultReferencingPath=;"
                       "topLevelFolderName=;topLevelBreadcrumbName=;useMultiMarkdown=1;replaceEarlierOutput=1"));
      // All of the source: every element and member is in the set.
      QVERIFY(Value(*db, "SELECT COUNT(*) FROM elements").toInt() > 1);
      QCOMPARE(Value(*db, "SELECT COUNT(*) FROM elements WHERE id NOT IN (SELECT elementID FROM docSetElements)")
                   .toInt(),
               0);
      QCOMPARE(Value(*db, "SELECT COUNT(*) FROM subElements WHERE id NOT IN (SELECT subElementID FROM "
                          "docSetSubElements)")
                   .toInt(),
               0);
      QCOMPARE(Value(*db, "SELECT hasUnacknowledgedChanges FROM docSetSources").toInt(), 0);
    }
    const auto built = f.Command({"--build", database, set, f.Path("Built")});
    QVERIFY2(built.exitCode == 0, qPrintable(Joined(built.errorLines)));
    QVERIFY(built.errorLines.contains(QStringLiteral("zobrin: %1: No changes found.").arg(QFileInfo(project).fileName())));

    const auto documented = f.Command({"--document", project, f.Path("Documented")});
    QVERIFY2(documented.exitCode == 0, qPrintable(Joined(documented.errorLines)));
    QCOMPARE(documented.errorLines.last(), QStringLiteral("zobrin: Built \u201C%1\u201D.").arg(set));
    // The same files, byte for byte; the lists of the folders written in
    // place keep the times of their own files besides the same names.
    const QMap<QString, QByteArray> pages = FolderFiles::WithoutFileStatuses(FolderFiles::Under(f.Path("Built")));
    QVERIFY(pages.contains(set + "/index.html"));
    QCOMPARE(FolderFiles::Under(f.Path("Documented")).keys(), pages.keys());
    QVERIFY(FolderFiles::WithoutFileStatuses(FolderFiles::Under(f.Path("Documented"))) == pages);
    // Its database was a temporary one, and neither command took part in
    // the single-instance guard.
    QCOMPARE(Entries(f.Path("home/tmp")), QStringList());
    QCOMPARE(Entries(f.Path("home/run")), QStringList());

    // The source code flags give the set the options the panel's rows store,
    // and its pages the members' code.
    const auto shown = f.Command({"--document", project, f.Path("Shown"), "--show-source-code",
                                  "--source-link=https://example.org/r/"});
    QVERIFY2(shown.exitCode == 0, qPrintable(Joined(shown.errorLines)));
    const QMap<QString, QByteArray> shownPages = FolderFiles::Under(f.Path("Shown"));
    QCOMPARE(shownPages.keys(), pages.keys());
    QVERIFY(std::any_of(shownPages.cbegin(), shownPages.cend(), [](const QByteArray& page) {
      return page.contains("<details class=\"source-code\"") && page.contains("href=\"https://example.org/r/");
    }));
    const auto flagged = f.Command({"--new", f.Path("Flagged.zobrin"), project, "--show-source-code",
                                    "--source-link=https://example.org/r/"});
    QVERIFY2(flagged.exitCode == 0, qPrintable(Joined(flagged.errorLines)));
    {
      const auto db = std::make_unique<zobDatabase>(zobDatabase::OpenExisting, FileLocation(f.Path("Flagged.zobrin")));
      QCOMPARE(Value(*db, "SELECT group_concat(name || '=' || value, ';') FROM (SELECT name, value FROM "
                          "docSetOptions ORDER BY id)")
                   .toString(),
               QString("TemplateIsCustom=;templateSet=Default Template;style=Default;defaultReferencingPath=;"
                       "topLevelFolderName=;topLevelBreadcrumbName=;useMultiMarkdown=1;replaceEarlierOutput=1;"
                       "showSourceCode=1;sourceLinkAddress=https://example.org/r/"));
    }

    // A set named on the command line is found by that name.
    const auto named = f.Command({"--new", f.Path("Named.zobrin"), project, "The " + set + " Manual"});
    QVERIFY2(named.exitCode == 0, qPrintable(Joined(named.errorLines)));
    const auto namedBuild = f.Command({"--build", f.Path("Named.zobrin"), "The " + set + " Manual", f.Path("Named")});
    QVERIFY2(namedBuild.exitCode == 0, qPrintable(Joined(namedBuild.errorLines)));
  }

  // --document run again into its folder, each run with a new temporary
  // database: the pages are replaced in place, a page that did not change
  // keeps its file; with --keep-earlier-output the earlier run's folder is
  // renamed aside, and --new makes its set without the option.
  void documentAgainIntoTheSameFolder_data() {
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("replaced in place") << QStringList() << true;
    QTest::newRow("kept aside") << QStringList({"--keep-earlier-output"}) << false;
  }
  void documentAgainIntoTheSameFolder() {
    QFETCH(QStringList, flags);
    QFETCH(bool, inPlace);
    CommandLineFixture f;
    const QString project = f.ProjectFile("Shapes/Shapes.xojo_project");
    const QString site = f.Path("Site");
    const auto fileNumber = [&](const QString& file) {
      SystemCalls::EntryStatus status;
      SystemCalls::StatusOf(QFile::encodeName(QDir(site).filePath(file)), status);
      return status.fileNumber;
    };
    const auto first = f.Command(QStringList({"--document", project, site}) + flags);
    QVERIFY2(first.exitCode == 0, qPrintable(Joined(first.errorLines)));
    const quint64 style = fileNumber("Shapes/Zobrin_style.css");
    const quint64 circle = fileNumber("Shapes/Circle.html");
    QVERIFY(style != 0 && circle != 0);

    f.Edit("Shapes/Circle.xojo_code", "\t#tag Property, Flags = &h0\n\t\tRadius As Double", kNewMethod);
    const auto second = f.Command(QStringList({"--document", project, site}) + flags);
    QVERIFY2(second.exitCode == 0, qPrintable(Joined(second.errorLines)));
    QVERIFY(ReadText(QDir(site).filePath("Shapes/Circle.html")).contains("Enlarge"));
    const QStringList entries = Entries(site);
    if (inPlace) {
      QCOMPARE(entries, QStringList({"Shapes"}));
      QCOMPARE(fileNumber("Shapes/Zobrin_style.css"), style);
      QVERIFY(fileNumber("Shapes/Circle.html") != circle);
    } else {
      QCOMPARE(entries.size(), 2);
      QCOMPARE(entries.filter(QRegularExpression("^Shapes-\\d{14}\\d+$")).size(), 1);
    }

    const auto made = f.Command(QStringList({"--new", f.Path("New.zobrin"), project}) + flags);
    QVERIFY2(made.exitCode == 0, qPrintable(Joined(made.errorLines)));
    const auto db = std::make_unique<zobDatabase>(zobDatabase::OpenExisting, FileLocation(f.Path("New.zobrin")));
    QCOMPARE(Value(*db, "SELECT COUNT(*) FROM docSetOptions WHERE name='replaceEarlierOutput' AND value='1'").toInt(),
             inPlace ? 1 : 0);
  }

  // Without a display the window cannot open: one line that names the
  // commands and exit 2, never Qt's abort; an argument that begins with "-"
  // and is no command is told the same, display or not.
  void noWindowWithoutADisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("withDisplay");
    QTest::addColumn<QString>("line");
    const QString noDisplay = "zobrin: there is no display to open the window on; " + kCommandNames +
                              " (see \u201Czobrin --help\u201D)";
    QTest::newRow("nothing") << QStringList() << false << noDisplay;
    QTest::newRow("a database") << QStringList({"Docs.zobrin"}) << false << noDisplay;
    for (const bool display : {false, true}) {
      const char* where = display ? " (offscreen)" : "";
      QTest::newRow(qPrintable(QString("one dash%1").arg(where)))
          << QStringList({"-x"}) << display
          << "zobrin: unknown command \u201C-x\u201D; " + kCommandNames + " (see \u201Czobrin --help\u201D)";
      QTest::newRow(qPrintable(QString("two dashes%1").arg(where)))
          << QStringList({"--window"}) << display
          << "zobrin: unknown command \u201C--window\u201D; " + kCommandNames + " (see \u201Czobrin --help\u201D)";
    }
  }
  void noWindowWithoutADisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, withDisplay);
    QFETCH(QString, line);
    CommandLineFixture f;
    QProcessEnvironment environment = f.Environment();
    if (withDisplay) environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess zobrin;
    zobrin.setProcessEnvironment(environment);
    zobrin.setWorkingDirectory(f.Path(""));
    zobrin.start(QStringLiteral(ZOBRIN_EXECUTABLE), arguments);
    QVERIFY(zobrin.waitForFinished(30000));
    QCOMPARE(zobrin.exitStatus(), QProcess::NormalExit);
    QCOMPARE(zobrin.exitCode(), 2);
    QCOMPARE(QString::fromUtf8(zobrin.readAllStandardError()), line + '\n');
    QCOMPARE(zobrin.readAllStandardOutput(), QByteArray());
    QCOMPARE(Entries(f.Path("home/run")), QStringList());
  }

  // A step that fails ends the command with 1 before anything was written:
  // a set whose template is unknown, and a source whose project is gone.
  void aFailedStepChangesNothing_data() {
    QTest::addColumn<QString>("setUp");  // SQL run on the database first, or the project folder to remove
    QTest::addColumn<QString>("line");
    QTest::newRow("unknown template")
        << "UPDATE docSetOptions SET value='Nowhere' WHERE name='templateSet'"
        << "zobrin: Manual : has template info that doesn't match any existing templates";
    QTest::newRow("project gone") << "Projects/Shapes"
                                  << "zobrin: The project file of the source \u201CShapes.xojo_project\u201D cannot "
                                     "be found.";
  }
  void aFailedStepChangesNothing() {
    QFETCH(QString, setUp);
    QFETCH(QString, line);
    CommandLineFixture f;
    if (setUp.startsWith("UPDATE")) QVERIFY(f.Open()->SQLExecute(setUp));
    else QVERIFY(QDir(f.Path(setUp)).removeRecursively());
    const QByteArray before = Digest(f.Database());
    const auto run = f.Command({"--build", f.Database(), "Manual", f.Output()});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errorLines.contains(line), qPrintable(Joined(run.errorLines)));
    QCOMPARE(Digest(f.Database()), before);
    QVERIFY(QDir(f.Output()).isEmpty());
  }

  // --help and --version answer on standard output and end with 0; the
  // README's account of the commands shows --help's text as it is.
  void helpAndVersion() {
    CommandLineFixture f;
    for (const char* asked : {"--help", "-h"}) {
      const auto help = f.Command({asked});
      QCOMPARE(help.exitCode, 0);
      QCOMPARE(help.output, CommandLine::HelpText());
      QCOMPARE(help.errorLines, QStringList());
    }
    const auto version = f.Command({"--version"});
    QCOMPARE(version.exitCode, 0);
    QVERIFY2(version.output.startsWith(AppIdentity::displayName() + " 2."), qPrintable(version.output));
    QVERIFY(ReadText(ZOBRIN_README).contains(CommandLine::HelpText()));
    // No command takes part in the single-instance guard.
    QCOMPARE(QDir(f.Path("home/run")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList());
  }

  // A kill of --build after its rescan was stored leaves that rescan stored
  // and the set marked for a rebuild, and nothing of the build in the
  // database: killed while the pages are made, and killed while it waits
  // to mark the set built.
  void killDuringTheBuild_data() {
    QTest::addColumn<bool>("whileMarking");
    QTest::newRow("while building") << false;
    QTest::newRow("while waiting to mark the set built") << true;
  }
  void killDuringTheBuild() {
    QFETCH(bool, whileMarking);
    // The fixture builds in a few milliseconds, so on a busy machine the
    // command has often marked the set, or ended, before the test reads its
    // "Building": then it starts over.
    for (int attempt = 0; attempt < 40; ++attempt) {
      CommandLineFixture f;
      f.Edit("Shapes/Circle.xojo_code", "share a point", "share any point");
      auto command = f.Start({"--build", f.Database(), "Manual", f.Output()});
      QString seen;
      QVERIFY2(WaitForErrorLine(*command, "zobrin: Building", seen), qPrintable(seen));
      // Frozen before it can mark the set, and held back by another writer.
      std::unique_ptr<zobDatabase> writer = FreezeBeforeTheMark(*command, f);
      if (!writer) {
        EndCommand(*command);
        continue;
      }
      if (whileMarking) {
        // Let go until its pages are written and it waits for the writer.
        ::kill(command->processId(), SIGCONT);
        QVERIFY2(WaitForErrorLine(*command, "zobrin: Wrote", seen), qPrintable(seen));
        QTest::qWait(300);
      }
      ::kill(command->processId(), SIGKILL);
      QVERIFY(command->waitForFinished(10000));
      QCOMPARE(command->exitStatus(), QProcess::CrashExit);
      seen += QString::fromUtf8(command->readAllStandardError());
      QVERIFY2(!seen.contains("Built \u201CManual\u201D"), qPrintable(seen));
      QVERIFY(writer->Rollback());
      writer.reset();

      auto db = f.Open();
      QCOMPARE(Value(*db, "SELECT COUNT(*) FROM subElements WHERE comments LIKE '%share any point%'").toInt(), 1);
      QCOMPARE(Value(*db, "SELECT needsExport FROM docSets WHERE name='Manual'").toInt(), 1);
      QVERIFY(Value(*db, "SELECT lastExportPath FROM docSets WHERE name='Manual'").isNull());
      QVERIFY(Value(*db, "SELECT lastExportSaveInfo FROM docSets WHERE name='Manual'").isNull());
      return;
    }
    QFAIL("the command marked the set every time before it could be frozen");
  }

  // A mark that cannot be stored leaves the set marked for a rebuild and no
  // folder kept, whichever half of it the database refuses: the pages stay
  // written and the command ends with 1.
  void aFailedBuiltMarkLeavesTheSetToRebuild_data() {
    AddRefusedBuiltMarkRows();
  }
  void aFailedBuiltMarkLeavesTheSetToRebuild() {
    QFETCH(QString, refusal);
    CommandLineFixture f;
    QVERIFY(f.Open()->SQLExecute("UPDATE docSets SET needsExport=1"));
    QVERIFY(f.Open()->SQLExecute(refusal));
    const auto run = f.Command({"--build", f.Database(), "Manual", f.Output()});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errorLines.last().startsWith(
                 "zobrin: The documentation was written, but the set could not be marked as built:"),
             qPrintable(Joined(run.errorLines)));
    QVERIFY(!run.errorLines.contains("zobrin: Built \u201CManual\u201D."));
    QVERIFY(QFileInfo::exists(QDir(f.Output()).filePath("Shapes/Circle.html")));
    auto db = f.Open();
    QCOMPARE(Value(*db, "SELECT needsExport FROM docSets WHERE name='Manual'").toInt(), 1);
    QVERIFY(Value(*db, "SELECT lastExportPath FROM docSets WHERE name='Manual'").isNull());
    QVERIFY(Value(*db, "SELECT lastExportSaveInfo FROM docSets WHERE name='Manual'").isNull());
  }

  // Another program writes between the build's reading of the set and its
  // mark: --build is held back by the test's write lock until its pages are
  // written, then frozen in its wait for the lock, while another --rescan
  // runs to its end. A store of the set's sources, whether it found changes
  // or only stored its scan, leaves the set to rebuild, its pages as they
  // were and no folder kept, and the build ends with 1; a write the pages do
  // not depend on, or none, lets the set be marked built.
  void aStoreWhileBuildingLeavesTheSetToRebuild_data() {
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<bool>("marked");
    QTest::newRow("a rescan stores a change") << "changed rescan" << false;
    QTest::newRow("a rescan stores its scan alone") << "unchanged rescan" << false;
    QTest::newRow("the sources' changes acknowledged") << "acknowledged" << true;
    QTest::newRow("nothing written") << "nothing" << true;
  }
  void aStoreWhileBuildingLeavesTheSetToRebuild() {
    QFETCH(QString, meanwhile);
    QFETCH(bool, marked);
    // As in killDuringTheBuild, a command that marked the set before it
    // could be held back is started over.
    for (int attempt = 0; attempt < 40; ++attempt) {
      CommandLineFixture f;
      QVERIFY(f.Open()->SQLExecute("UPDATE docSets SET needsExport=1, lastExportPath=NULL"));
      auto build = f.Start({"--build", f.Database(), "Manual", f.Output()});
      QString seen;
      QVERIFY2(WaitForErrorLine(*build, "zobrin: Building", seen), qPrintable(seen));
      std::unique_ptr<zobDatabase> writer = FreezeBeforeTheMark(*build, f);
      if (!writer) {
        EndCommand(*build);
        continue;
      }
      const qint64 pid = build->processId();
      ::kill(pid, SIGCONT);
      QVERIFY2(WaitForErrorLine(*build, "zobrin: Wrote", seen), qPrintable(seen));
      ::kill(pid, SIGSTOP);
      QVERIFY(WaitUntilStopped(pid));
      QVERIFY(writer->Rollback());
      // Stopped between two tries for the lock it holds none; stopped within
      // one it would keep the other program from committing.
      if (!writer->SQLExecute("BEGIN EXCLUSIVE")) {
        EndCommand(*build);
        continue;
      }
      QVERIFY(writer->Rollback());

      if (meanwhile == "changed rescan") f.Edit("Shapes/Circle.xojo_code", "share a point", "share any point");
      if (meanwhile.endsWith("rescan")) {
        const auto rescan = f.Command({"--rescan", f.Database()});
        QVERIFY2(rescan.exitCode == 0, qPrintable(Joined(rescan.errorLines)));
        QVERIFY2(rescan.errorLines.contains(meanwhile == "changed rescan"
                                                ? "zobrin: Shapes.xojo_project: changes applied."
                                                : "zobrin: Shapes.xojo_project: No changes found."),
                 qPrintable(Joined(rescan.errorLines)));
      } else if (meanwhile == "acknowledged") {
        QVERIFY(writer->SQLExecute("UPDATE docSetSources SET hasUnacknowledgedChanges=0"));
      }
      writer.reset();
      ::kill(pid, SIGCONT);
      QVERIFY(build->waitForFinished(30000));
      seen += QString::fromUtf8(build->readAllStandardError());
      QCOMPARE(build->exitStatus(), QProcess::NormalExit);
      QCOMPARE(build->exitCode(), marked ? 0 : 1);
      QCOMPARE(seen.split(u'\n', Qt::SkipEmptyParts).last(),
               marked ? QString("zobrin: Built \u201CManual\u201D.")
                      : QString("zobrin: The documentation set changed while it was built; build it again."));
      const QString circlePage = QDir(f.Output()).filePath("Shapes/Circle.html");
      QVERIFY(ReadText(circlePage).contains("share a point"));
      {
        auto db = f.Open();
        QCOMPARE(Value(*db, "SELECT needsExport FROM docSets WHERE name='Manual'").toInt(), marked ? 0 : 1);
        QCOMPARE(Value(*db, "SELECT lastExportPath FROM docSets WHERE name='Manual'"),
                 marked ? QVariant(f.Output()) : QVariant());
      }
      if (meanwhile == "changed rescan") {
        // Built again with nothing beside it, the set is marked and its page
        // shows what the other program stored.
        const auto again = f.Command({"--build", f.Database(), "Manual", f.Output()});
        QVERIFY2(again.exitCode == 0, qPrintable(Joined(again.errorLines)));
        QVERIFY(ReadText(circlePage).contains("share any point"));
        QCOMPARE(Value(*f.Open(), "SELECT needsExport FROM docSets WHERE name='Manual'").toInt(), 0);
      }
      return;
    }
    QFAIL("the command marked the set every time before it could be held back");
  }

  // While another program holds the database for writing, a command waits
  // its bounded time, then says so and ends with 1, having changed nothing.
  void anotherWriterHoldsTheDatabase() {
    CommandLineFixture f;
    f.Edit("Shapes/Circle.xojo_code", "share a point", "share any point");
    auto writer = f.Open();
    QVERIFY(writer->SQLExecute("BEGIN IMMEDIATE"));
    QElapsedTimer clock;
    clock.start();
    const auto run = f.Command({"--rescan", f.Database()});
    const qint64 waited = clock.elapsed();
    QVERIFY(writer->Rollback());
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errorLines.last().startsWith("zobrin: The database is in use by another program, which kept it "
                                              "locked for more than 10 seconds."),
             qPrintable(Joined(run.errorLines)));
    QVERIFY2(waited >= 9000, qPrintable(QString::number(waited)));
    QCOMPARE(Value(*writer, "SELECT COUNT(*) FROM subElements WHERE comments LIKE '%share any point%'").toInt(), 0);
  }

  // A problem the review lets the user continue past is printed and does
  // not fail the command: an item file that does not load.
  void aProblemLoadingAFileDoesNotFailTheCommand() {
    CommandLineFixture f;
    QVERIFY(QFile::remove(f.ProjectFile("Drawing/Palette.xojo_code")));
    const auto run = f.Command({"--rescan", f.Database()});
    QVERIFY2(run.exitCode == 0, qPrintable(Joined(run.errorLines)));
    bool reported = false;
    for (const QString& line : run.errorLines) reported = reported || line.startsWith("zobrin: Problem loading file");
    QVERIFY2(reported, qPrintable(Joined(run.errorLines)));
  }

  // The items a source does not document are reported by the rescan that
  // finds them new, one line each (the binary ones as skipped external
  // items, as scripts have long matched them); later rescans and builds
  // print one count line. An item that comes back after it was gone is new
  // again.
  void itemsNotDocumentedAreReportedOnce() {
    CommandLineFixture f;
    const QString brush = "Class=Brush;Brush.xojo_code;&h0000000010000003;&h0000000000000000;false";
    const QString packed = "Class=Packed;Packed.xojo_binary_code;&h0000000010000004;&h0000000000000000;false";
    const QString ghost = "Class=Ghost;Ghost.xojo_code;&h0000000010000005;&h0000000000000000;false";
    f.Edit("Drawing/Drawing.xojo_project", brush, brush + '\n' + packed + '\n' + ghost);
    QFile binary(f.ProjectFile("Drawing/Packed.xojo_binary_code"));
    QVERIFY(binary.open(QIODevice::WriteOnly));
    binary.write("binary");
    binary.close();
    const QString skipped = "zobrin: Skipped external item (not supported): Packed.xojo_binary_code";
    const QString missing = "zobrin: Drawing.xojo_project: item not documented (Class, file missing): Ghost";
    const QString counted =
        "zobrin: Drawing.xojo_project: 2 items of the project are not documented (none new since the last rescan).";

    const auto first = f.Command({"--rescan", f.Database()});
    QVERIFY2(first.exitCode == 0, qPrintable(Joined(first.errorLines)));
    QCOMPARE(first.errorLines.count(skipped), 1);
    QCOMPARE(first.errorLines.count(missing), 1);
    QVERIFY(!first.errorLines.contains(counted));
    QVERIFY(first.errorLines.contains("zobrin: Drawing.xojo_project: changes applied."));
    QCOMPARE(Value(*f.Open(), "SELECT needsExport FROM docSets WHERE name='Manual'").toInt(), 1);

    for (const QStringList& arguments : {QStringList{"--rescan", f.Database()},
                                         QStringList{"--build", f.Database(), "Manual", f.Output()}}) {
      const auto again = f.Command(arguments);
      QVERIFY2(again.exitCode == 0, qPrintable(Joined(again.errorLines)));
      QVERIFY2(!again.errorLines.contains(skipped) && !again.errorLines.contains(missing),
               qPrintable(Joined(again.errorLines)));
      QCOMPARE(again.errorLines.count(counted), 1);
      QVERIFY(again.errorLines.contains("zobrin: Drawing.xojo_project: No changes found."));
      // The other source documents everything and says nothing of it.
      for (const QString& line : again.errorLines) QVERIFY2(!line.contains("Shapes.xojo_project: 0 "), qPrintable(line));
    }

    f.Edit("Drawing/Drawing.xojo_project", packed + '\n', QString());
    const auto gone = f.Command({"--rescan", f.Database()});
    QVERIFY(gone.errorLines.contains(
        "zobrin: Drawing.xojo_project: 1 item of the project is not documented (none new since the last rescan)."));
    QVERIFY(gone.errorLines.contains("zobrin: Drawing.xojo_project: changes applied."));
    f.Edit("Drawing/Drawing.xojo_project", ghost, ghost + '\n' + packed);
    QCOMPARE(f.Command({"--rescan", f.Database()}).errorLines.count(skipped), 1);
  }

  // The first rescan of the file the previous version stored from the
  // project of the IDE's forms: the Sub Operator_Lookup and the paramarray
  // SetColors it left out as duplicates are stored now, and the one
  // duplicate line is the external method declared for two targets.
  void firstRescanOfAnEarlierFileReportsOnlyTheTrueDuplicate() {
    CommandLineFixture f;
    f.UseStoredDatabase("CompleteReference-2.0.0.zobrin", "CompleteReference");
    const auto run = f.Command({"--rescan", f.Database()});
    QVERIFY2(run.exitCode == 0, qPrintable(Joined(run.errorLines)));
    QCOMPARE(run.errorLines.filter(" duplicate "),
             QStringList{"zobrin: CompleteReference.xojo_project: duplicate ExternalMethod left out: Painter.getpid()"});
    const auto db = f.Open();
    QStringList stored;
    for (RowSetRef row = db->SelectWith("SELECT parameters, valueType FROM subElements WHERE name IN (?, ?) ORDER BY "
                                        "name, parameters, valueType",
                                        {QString("Operator_Lookup"), QString("SetColors")});
         row && !row->AtEnd(); row->MoveNext())
      stored << row->TextColumn("parameters") + " | " + row->TextColumn("valueType");
    QCOMPARE(stored, (QStringList{"name As String | ", "name As String | Variant",
                                  "name As String, Assigns value As Variant | ", "ColorArray() As Color | ",
                                  "paramarray ColorArray() As Color | "}));
    // Stored, the rescan is not repeated: the duplicate the stored scan met
    // is still told of, in a line that counts it.
    const auto again = f.Command({"--rescan", f.Database()});
    QVERIFY2(again.exitCode == 0, qPrintable(Joined(again.errorLines)));
    QCOMPARE(again.errorLines.filter(" duplicate "),
             QStringList{"zobrin: CompleteReference.xojo_project: 1 duplicate already reported by the last scan; "
                         "--verbose lists it."});
  }

  // --build links the built-in types as the window's builds do: under the
  // address of the preferences file in the command's home (the reference's
  // own without one, or with text no href can hold), and not at all for a
  // set stored with the option.
  void buildFollowsThePreferenceAndTheSet_data() {
    QTest::addColumn<QString>("preference");  // "(no file)"
    QTest::addColumn<bool>("option");
    QTest::addColumn<QString>("address");  // "" no link out
    const QString mirror = "http://localhost:8080/xojo/";
    QTest::newRow("no preferences file") << "(no file)" << false << "https://docs.xojo.com/";
    QTest::newRow("a mirror") << mirror << false << mirror;
    QTest::newRow("text no href can hold") << "javascript:alert(1)//" << false << "https://docs.xojo.com/";
    QTest::newRow("a set without reference links") << mirror << true << "";
  }
  void buildFollowsThePreferenceAndTheSet() {
    QFETCH(QString, preference);
    QFETCH(bool, option);
    QFETCH(QString, address);
    CommandLineFixture f;
    if (preference != "(no file)") {
      const QString id = AppIdentity::identifier();
      const QString file = f.Path("home/data/" + id + "/" + id + ".prefs.plist");
      QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
      kova_PropertyList prefs;
      prefs.Add(LanguageReferencePref::kKey, preference);
      QFile out(file);
      QVERIFY(out.open(QIODevice::WriteOnly));
      out.write(prefs.GetXMLString().toUtf8());
    }
    if (option)
      QVERIFY(f.Open()->ExecuteWith("INSERT INTO docSetOptions (docSetID, name, value) VALUES (?, ?, '1')",
                                    {f.manualID, QStringLiteral("noLanguageReferenceLinks")}));
    const auto run = f.Command({"--build", f.Database(), "Manual", f.Output()});
    QVERIFY2(run.exitCode == 0, qPrintable(Joined(run.errorLines)));
    const QStringList links = OutsideLinks(f.Output());
    if (address.isEmpty()) {
      QCOMPARE(links, QStringList());
    } else {
      QVERIFY(!links.isEmpty());
      for (const QString& link : links) QVERIFY2(link.startsWith(address), qPrintable(link));
    }
    // The set's own types link to their pages either way.
    QVERIFY(ReadText(QDir(f.Output()).filePath("Shapes/Circle.html")).contains("href=\"Shape.html\""));
  }

  // A plain database argument still starts the desktop application on it,
  // which holds the single-instance lock while it runs.
  void aDatabaseArgumentOpensTheApplication() {
    CommandLineFixture f;
    QProcessEnvironment environment = f.Environment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess zobrin;
    zobrin.setProcessEnvironment(environment);
    zobrin.start(QStringLiteral(ZOBRIN_EXECUTABLE), {f.Database()});
    QVERIFY(zobrin.waitForStarted());
    QTest::qWait(1500);
    QCOMPARE(zobrin.state(), QProcess::Running);
    QVERIFY(QFileInfo::exists(QDir(f.Path("home/run")).filePath(AppIdentity::identifier())));
    zobrin.terminate();
    QVERIFY(zobrin.waitForFinished(10000));
    QCOMPARE(zobrin.exitCode(), 0);
  }
};

ZOB_REGISTER_TEST(CommandLineRunTest)
#include "tst_CommandLineRun.moc"
