// What a command says when its output folder cannot take the pages, from
// the system's own error: a file in the way, a folder that refuses entries,
// a read-only file system, a full disk. And the rescan's duplicate lines:
// the new ones listed, those the last stored scan met summed in one line,
// all of them listed with --verbose.

#include "commandline/CommandLineFixture.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <unistd.h>

namespace {

QString Joined(const QStringList& lines) { return lines.join(u'\n'); }

// The command as the fixture runs it, inside a namespace of its own:
// "user" as an ordinary user even when the test runs as the superuser,
// whom permissions do not bind; "mount:OPTIONS" with a file system of its
// own (tmpfs with those options) at the fixture's folder "Disk". Exit code
// 99 with no line: no such namespace can be made here.
CommandLineFixture::Run RunInside(const CommandLineFixture& f, const QString& inside, const QStringList& arguments) {
  QStringList wrapper;
  if (inside == "user") {
    if (::geteuid() != 0) return f.Command(arguments);
    wrapper = {"--user", "--map-user=1000", "--map-group=1000", "sh", "-c",
               "[ \"$(id -u)\" = 1000 ] || exit 99; exec \"$@\"", "sh"};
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
    QVERIFY(QDir().mkpath(f.Path("Locked")));
    QVERIFY(QFile::setPermissions(f.Path("Locked"), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                        QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    const QFileInfo before(f.Database());
    const QStringList arguments{"--build", f.Database(), "Manual", f.Path(output)};
    const auto run = inside.isEmpty() ? f.Command(arguments) : RunInside(f, inside, arguments);
    QFile::setPermissions(f.Path("Locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (run.exitCode == 99) QSKIP("no namespace of that kind can be made here");
    QCOMPARE(run.errorLines, QStringList{"zobrin: " + line.replace("TOP", QDir(f.Path("")).absolutePath())});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(QFileInfo(f.Database()).lastModified(), before.lastModified());
  }

  // A disk that fills while the pages are written: the build fails with
  // the system's reason beside the source it stopped.
  void aDiskThatFillsDuringTheBuild() {
    CommandLineFixture f;
    const auto run = RunInside(f, "mount:size=12k", {"--build", f.Database(), "Manual", f.Path("Disk")});
    if (run.exitCode == 99) QSKIP("no small file system can be mounted here");
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errorLines.contains("zobrin: The documentation files could not be created."),
             qPrintable(Joined(run.errorLines)));
    QVERIFY2(!run.errorLines.filter("could not be written: No space left on device").isEmpty(),
             qPrintable(Joined(run.errorLines)));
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
