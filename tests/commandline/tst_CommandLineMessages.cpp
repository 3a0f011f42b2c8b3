// What a command says when its output folder cannot take the pages, when
// the build cannot make or write a folder of its own, and when --new cannot
// make its database, from the system's own error: a file in the way, a
// folder that refuses entries, a read-only file system, a full disk. And
// the rescan's duplicate lines:
// the new ones listed, those the last stored scan met summed in one line,
// all of them listed with --verbose.

#include "commandline/CommandLineFixture.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <unistd.h>

namespace {

QString Joined(const QStringList& lines) { return lines.join(u'\n'); }

// The command as the fixture runs it, inside a namespace of its own:
// "user" as an ordinary user even when the test runs as the superuser,
// whom permissions do not bind; "mount:OPTIONS" with a file system of its
// own (tmpfs with those options) at the fixture's folder "Disk";
// "bind-ro:PATH" with the fixture's folder PATH read-only (a read-only bind
// of it onto itself). Exit code 99 with no line: no such namespace can be
// made here.
CommandLineFixture::Run RunInside(const CommandLineFixture& f, const QString& inside, const QStringList& arguments) {
  QStringList wrapper;
  if (inside == "user") {
    if (::geteuid() != 0) return f.Command(arguments);
    wrapper = {"--user", "--map-user=1000", "--map-group=1000", "sh", "-c",
               "[ \"$(id -u)\" = 1000 ] || exit 99; exec \"$@\"", "sh"};
  } else if (inside.startsWith("bind-ro:")) {
    wrapper = {"--map-root-user", "--mount", "sh", "-c",
               "mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" || exit 99; shift; exec \"$@\"", "sh",
               f.Path(inside.mid(QStringLiteral("bind-ro:").size()))};
  } else {
    QDir().mkpath(f.Path("Disk"));
    wrapper = {"--map-root-user", "--mount", "sh", "-c",
               "mount -t tmpfs -o \"$1\" tmpfs \"$2\" || exit 99; shift 2; exec \"$@\"", "sh",
               inside.mid(QStringLiteral("mount:").size()), f.Path("Disk")};
  }
  QProcess process;
  process.setProcessEnvironment(f.Environment());
  process.setWorkingDirectory(f.Path(""));
  process.start("unshare", wrapper + QStringList{QStringLiteral(ZOBRIN_EXECUTABLE)} + arguments);
  CommandLineFixture::Run run;
  if (!process.waitForStarted() || !process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
    run.exitCode = 99;
    return run;
  }
  run.exitCode = process.exitCode();
  run.errorLines = QString::fromUtf8(process.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
  // unshare's own refusal, as inside a chroot or a container without user namespaces.
  if (!run.errorLines.isEmpty() && run.errorLines.first().startsWith("unshare:")) run.exitCode = 99;
  return run;
}

// A method as the IDE writes it, for all targets or (a duplicate of the
// same signature) for the web alone.
const QString kMethod = QStringLiteral(
    "\t#tag Method, Flags = &h0%2\n"
    "\t\tFunction %1(other As Shape) As Boolean\n"
    "\t\t  Return True\n"
    "\t\tEnd Function\n"
    "\t#tag EndMethod\n\n\n");
const QString kForTheWeb = QStringLiteral(", CompatibilityFlags = (TargetWeb and (Target64Bit))");

constexpr QFile::Permissions kReadOnlyFolder =
    QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
constexpr QFile::Permissions kOpenFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// The set "Manual" replaces its earlier output in place, in a top-level
// folder "Site" when `top`.
void ReplaceInPlace(const CommandLineFixture& f, bool top) {
  const auto db = f.Open();
  for (const auto& [name, value] : {std::pair<QString, QString>{"replaceEarlierOutput", "1"},
                                    {"useTopLevelFolder", top ? "1" : "0"},
                                    {"topLevelFolderName", "Site"}}) {
    QVERIFY(db->ExecuteWith("DELETE FROM docSetOptions WHERE docSetID=? AND name=?", {f.manualID, name}));
    QVERIFY(db->ExecuteWith("INSERT INTO docSetOptions (docSetID, name, value) VALUES (?, ?, ?)",
                            {f.manualID, name, value}));
  }
}

// The command as it is ("") or RunInside's, with the fixture's folder
// "Locked" there and read-only meanwhile.
CommandLineFixture::Run RunBesideALockedFolder(const CommandLineFixture& f, const QString& inside,
                                               const QStringList& arguments) {
  QDir().mkpath(f.Path("Locked"));
  QFile::setPermissions(f.Path("Locked"), kReadOnlyFolder);
  const auto run = inside.isEmpty() ? f.Command(arguments) : RunInside(f, inside, arguments);
  QFile::setPermissions(f.Path("Locked"), kOpenFolder);
  return run;
}

// Whether a line is "zobrin: " and the pattern, in which "FILE" stands for
// any name in quotes.
bool HasLine(const QStringList& lines, const QString& pattern) {
  const QString expression = QRegularExpression::escape("zobrin: " + pattern).replace("FILE", "\u201C[^\u201D]+\u201D");
  const QRegularExpression line(QRegularExpression::anchoredPattern(expression));
  return std::any_of(lines.begin(), lines.end(), [&line](const QString& text) { return line.match(text).hasMatch(); });
}

}  // namespace

class CommandLineMessagesTest : public QObject {
  Q_OBJECT

 private slots:
  // --build into a folder that cannot take the pages stops before the
  // rescan with exit status 1 and one line that names the folder and says
  // why; the database is not touched.
  void anOutputThatCannotTakeThePages_data() {
    QTest::addColumn<QString>("inside");  // "" as it is, else RunInside's
    QTest::addColumn<QString>("output");  // below the fixture's folder
    QTest::addColumn<QString>("line");    // "TOP" for the fixture's folder
    QTest::newRow("below a read-only folder") << "user" << "Locked/pages"
                                              << "The output folder \u201CTOP/Locked/pages\u201D could not be made: "
                                                 "permission denied.";
    QTest::newRow("a read-only folder") << "user" << "Locked"
                                        << "The output folder \u201CTOP/Locked\u201D cannot be written: permission "
                                           "denied.";
    QTest::newRow("on a read-only file system") << "mount:ro" << "Disk/pages"
                                                << "The output folder \u201CTOP/Disk/pages\u201D could not be made: "
                                                   "read-only file system.";
    QTest::newRow("a folder of a read-only file system") << "mount:ro" << "Disk"
                                                         << "The output folder \u201CTOP/Disk\u201D cannot be written: "
                                                            "read-only file system.";
    QTest::newRow("on a full disk") << "mount:nr_inodes=1" << "Disk/pages"
                                    << "The output folder \u201CTOP/Disk/pages\u201D could not be made: disk full.";
    QTest::newRow("below a file") << "" << "Docs.zobrin/pages"
                                  << "The output folder \u201CTOP/Docs.zobrin/pages\u201D could not be made: "
                                     "\u201CTOP/Docs.zobrin\u201D is not a folder.";
  }
  void anOutputThatCannotTakeThePages() {
    QFETCH(QString, inside);
    QFETCH(QString, output);
    QFETCH(QString, line);
    CommandLineFixture f;
    const QFileInfo before(f.Database());
    const auto run = RunBesideALockedFolder(f, inside, {"--build", f.Database(), "Manual", f.Path(output)});
    if (run.exitCode == 99) QSKIP("no namespace of that kind can be made here");
    QCOMPARE(run.errorLines, QStringList{"zobrin: " + line.replace("TOP", QDir(f.Path("")).absolutePath())});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(QFileInfo(f.Database()).lastModified(), before.lastModified());
  }

  // A disk that fills while the pages are written: the build fails with
  // the system's reason beside the source it stopped, and the file it
  // stopped at.
  void aDiskThatFillsDuringTheBuild() {
    CommandLineFixture f;
    const auto run = RunInside(f, "mount:size=12k", {"--build", f.Database(), "Manual", f.Path("Disk")});
    if (run.exitCode == 99) QSKIP("no small file system can be mounted here");
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errorLines.contains("zobrin: The documentation files could not be created."),
             qPrintable(Joined(run.errorLines)));
    QVERIFY2(HasLine(run.errorLines, "The source \u201CShapes\u201D could not be written: disk full (FILE)."),
             qPrintable(Joined(run.errorLines)));
  }

  // A build whose output folder takes the pages but that cannot make a
  // folder of its own in it, or write into a folder of an earlier build,
  // says why beside the folder or source; "earlier" builds into "Output"
  // first, then takes the source folder "removed" away, changes a page
  // when "edited", and makes "locked" read-only (RunInside's "user") or
  // binds it read-only ("bind-ro").
  void aBuildThatCannotMakeOrWriteItsFolders_data() {
    QTest::addColumn<QString>("inside");
    QTest::addColumn<bool>("top");     // in the top-level folder "Site"
    QTest::addColumn<bool>("earlier");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<QString>("locked");
    QTest::addColumn<QString>("line");
    const QString sourceFolder = "The folder of the source \u201CShapes\u201D could not be created: ";
    const QString written = "The source \u201CShapes\u201D could not be written: ";
    QTest::newRow("no room for a source's folder")
        << "mount:nr_inodes=1" << false << false << "" << false << "" << sourceFolder + "disk full.";
    QTest::newRow("no room for the top-level folder")
        << "mount:nr_inodes=1" << true << false << "" << false << ""
        << "The folder \u201CSite\u201D could not be created: disk full.";
    QTest::newRow("a source's folder in a read-only folder")
        << "user" << true << true << "Output/Site/Shapes" << false << "Output/Site" << sourceFolder + "permission denied.";
    QTest::newRow("a source's folder on a read-only file system")
        << "bind-ro:Output/Site" << true << true << "Output/Site/Shapes" << false << ""
        << sourceFolder + "read-only file system.";
    QTest::newRow("a read-only source folder")
        << "user" << true << true << "" << true << "Output/Site/Shapes" << written + "permission denied (FILE).";
    QTest::newRow("a source folder on a read-only file system")
        << "bind-ro:Output/Site/Shapes" << true << true << "" << true << ""
        << written + "read-only file system (FILE).";
  }
  void aBuildThatCannotMakeOrWriteItsFolders() {
    QFETCH(QString, inside);
    QFETCH(bool, top);
    QFETCH(bool, earlier);
    QFETCH(QString, removed);
    QFETCH(bool, edited);
    QFETCH(QString, locked);
    QFETCH(QString, line);
    CommandLineFixture f;
    ReplaceInPlace(f, top);
    if (earlier) {
      const auto first = f.Command({"--build", f.Database(), "Manual", f.Output()});
      QVERIFY2(first.exitCode == 0, qPrintable(Joined(first.errorLines)));
      QVERIFY(QFileInfo(f.Path("Output/Site/Shapes")).isDir());
    }
    if (!removed.isEmpty()) QVERIFY(QDir(f.Path(removed)).removeRecursively());
    if (edited) f.Edit("Shapes/Circle.xojo_code", "Radius As Double", "Radius As Integer");
    if (!locked.isEmpty()) QVERIFY(QFile::setPermissions(f.Path(locked), kReadOnlyFolder));
    const QString output = inside.startsWith("mount:") ? f.Path("Disk") : f.Output();
    const auto run = RunInside(f, inside, {"--build", f.Database(), "Manual", output});
    if (!locked.isEmpty()) QFile::setPermissions(f.Path(locked), kOpenFolder);
    if (run.exitCode == 99) QSKIP("no namespace of that kind can be made here");
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errorLines.contains("zobrin: The documentation files could not be created."),
             qPrintable(Joined(run.errorLines)));
    QVERIFY2(HasLine(run.errorLines, line), qPrintable(Joined(run.errorLines)));
  }

  // --new where its database cannot be made: one line that names the file
  // and says why, exit status 1, and no file left behind.
  void aNewDatabaseThatCannotBeMade_data() {
    QTest::addColumn<QString>("inside");    // "" as it is, else RunInside's
    QTest::addColumn<QString>("database");  // below the fixture's folder
    QTest::addColumn<QString>("cause");
    QTest::newRow("in a read-only folder") << "user" << "Locked/New.zobrin" << "permission denied";
    QTest::newRow("on a read-only file system") << "mount:ro" << "Disk/New.zobrin" << "read-only file system";
    QTest::newRow("no room for the file") << "mount:nr_inodes=1" << "Disk/New.zobrin" << "disk full";
    QTest::newRow("no room for its tables") << "mount:size=8k" << "Disk/New.zobrin" << "disk full";
    QTest::newRow("below a file") << "" << "Docs.zobrin/New.zobrin" << "not a folder";
  }
  void aNewDatabaseThatCannotBeMade() {
    QFETCH(QString, inside);
    QFETCH(QString, database);
    QFETCH(QString, cause);
    CommandLineFixture f;
    const auto run =
        RunBesideALockedFolder(f, inside, {"--new", f.Path(database), f.ProjectFile("Shapes/Shapes.xojo_project")});
    if (run.exitCode == 99) QSKIP("no namespace of that kind can be made here");
    QCOMPARE(run.errorLines, QStringList{QStringLiteral("zobrin: The database \u201C%1\u201D could not be created: %2.")
                                             .arg(QDir(f.Path(database)).absolutePath(), cause)});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(!QFileInfo::exists(f.Path(database)));
  }

  // --document where the temporary folder takes no database: one line that
  // names the folder and says why, and no output.
  void aDocumentWithoutRoomForItsDatabase() {
    CommandLineFixture f;
    const QString temporary = f.Path("home/tmp");
    QVERIFY(QFile::setPermissions(temporary, kReadOnlyFolder));
    const auto run = RunInside(f, "user", {"--document", f.ProjectFile("Shapes/Shapes.xojo_project"), f.Output()});
    QFile::setPermissions(temporary, kOpenFolder);
    if (run.exitCode == 99) QSKIP("no namespace of users can be made here");
    QCOMPARE(run.errorLines,
             QStringList{QStringLiteral("zobrin: A temporary database could not be made in \u201C%1\u201D: "
                                        "permission denied.")
                             .arg(QDir(temporary).absolutePath())});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(QDir(f.Output()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
  }

  // A duplicate is listed by the rescan that meets it first; while its file
  // stays as that stored scan read it, later rescans and builds sum it in
  // one line, and --verbose lists it again. A duplicate added to another
  // file is listed as new beside the summed one.
  void duplicatesTheLastScanMetAreSummed() {
    CommandLineFixture f;
    const QString property = "\t#tag Property, Flags = &h0\n\t\tRadius As Double";
    f.Edit("Shapes/Circle.xojo_code", property, kMethod.arg("Overlaps", kForTheWeb) + property);
    const QString overlaps = "zobrin: Shapes.xojo_project: duplicate Method left out: Circle.Overlaps(Shape)";
    const QString summedOne =
        "zobrin: Shapes.xojo_project: 1 duplicate already reported by the last scan; --verbose lists it.";

    const auto first = f.Command({"--rescan", f.Database()});
    QVERIFY2(first.exitCode == 0, qPrintable(Joined(first.errorLines)));
    QCOMPARE(first.errorLines.filter(" duplicate"), QStringList{overlaps});

    for (const QStringList& arguments : {QStringList{"--rescan", f.Database()},
                                         QStringList{"--build", f.Database(), "Manual", f.Output()}}) {
      const auto again = f.Command(arguments);
      QVERIFY2(again.exitCode == 0, qPrintable(Joined(again.errorLines)));
      QCOMPARE(again.errorLines.filter(" duplicate"), QStringList{summedOne});
    }
    const auto verbose = f.Command({"--rescan", "--verbose", f.Database()});
    QVERIFY2(verbose.exitCode == 0, qPrintable(Joined(verbose.errorLines)));
    QCOMPARE(verbose.errorLines.filter(" duplicate"), QStringList{overlaps});

    // A new duplicate in another file; Circle's file is as it was.
    const QString fill = "\t#tag Property, Flags = &h0\n\t\tFill As Color";
    f.Edit("Shapes/Shape.xojo_code", fill, kMethod.arg("Touches", "") + kMethod.arg("Touches", kForTheWeb) + fill);
    const auto added = f.Command({"--rescan", f.Database()});
    QVERIFY2(added.exitCode == 0, qPrintable(Joined(added.errorLines)));
    QCOMPARE(added.errorLines.filter(" duplicate"),
             (QStringList{"zobrin: Shapes.xojo_project: duplicate Method left out: Shape.Touches(Shape)",
                          summedOne}));
  }
};

ZOB_REGISTER_TEST(CommandLineMessagesTest)
#include "tst_CommandLineMessages.moc"
