// The commands run inside the test's own process, through the same
// CommandLine::Run the executable calls: the whole road (rescans that store,
// builds that mark their set built, a rescan that marks it again) with no
// child process, so that a ThreadSanitizer build (scripts/sanitize.sh)
// follows every thread the road starts. The parallel parts are given four
// threads whatever the project is worth, so that small projects share
// their work out too.

#include "commandline/CommandLine.h"
#include "commandline/CommandLineFixture.h"
#include "platform/BackgroundRelease.h"
#include "platform/BundleResources.h"
#include "platform/ThreadBudget.h"
#include "selection/zobDocSetOptions.h"
#include "support/SyntheticProject.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

constexpr int kThreads = 4;

QString ReadText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// One value of the database as the command left it.
QVariant Value(zobDatabase& db, const QString& sql, const std::vector<QVariant>& values = {}) {
  RowSetRef rows = db.SelectWith(sql, values);
  if (db.Error() || !rows || rows->AtEnd()) return QVariant();
  return rows->Value(rows->ColumnNames().value(0));
}

// The set's marks: whether it needs a build, and where it was last built.
QString Marks(zobDatabase& db, const QString& set) {
  return QStringLiteral("needsExport=%1 lastExportPath=%2")
      .arg(Value(db, "SELECT needsExport FROM docSets WHERE name=?", {set}).toInt())
      .arg(Value(db, "SELECT lastExportPath FROM docSets WHERE name=?", {set}).toString());
}

qint64 HtmlFiles(const QString& folder) {
  qint64 count = 0;
  for (QDirIterator it(folder, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();
       it.next())
    ++count;
  return count;
}

}  // namespace

class CommandsInProcessTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { BundleResources::setResourcesFolderForTesting(QStringLiteral(ZOBRIN_RESOURCES_DIR)); }
  void init() { ThreadBudget::SetThreadsForTesting(kThreads); }
  void cleanup() {
    ThreadBudget::SetThreadsForTesting(0);
    BackgroundRelease::WaitUntilIdle();
  }

  // Two sources and two sets: a build that stores an edit (a new
  // property, a changed comment) and writes its pages, a rescan that stores
  // the next edit and marks the set, and the build after it.
  void buildRescanBuild() {
    CommandLineFixture f;
    const QString circlePage = QDir(f.Output()).filePath("Shapes/Circle.html");
    f.Edit("Shapes/Circle.xojo_code", "share a point", "meet");
    f.Edit("Shapes/Circle.xojo_code", "\t\tRadius As Double\n\t#tag EndProperty\n",
           "\t\tRadius As Double\n\t#tag EndProperty\n\n\n"
           "\t#tag Property, Flags = &h0\n\t\tDiameter As Double\n\t#tag EndProperty\n");
    QCOMPARE(CommandLine::Run({"--build", f.Database(), "Manual", f.Output()}), CommandLine::kSucceeded);
    QVERIFY(ReadText(circlePage).contains("Whether the two shapes meet."));
    QVERIFY(ReadText(circlePage).contains("Diameter"));
    QCOMPARE(Marks(*f.Open(), "Manual"), "needsExport=0 lastExportPath=" + f.Output());

    f.Edit("Shapes/Circle.xojo_code", "the two shapes meet", "the shapes touch");
    QCOMPARE(CommandLine::Run({"--rescan", f.Database()}), CommandLine::kSucceeded);
    QCOMPARE(Marks(*f.Open(), "Manual"), "needsExport=1 lastExportPath=" + f.Output());
    QVERIFY(!ReadText(circlePage).contains("Whether the shapes touch."));

    QCOMPARE(CommandLine::Run({"--build", f.Database(), "Manual", f.Output()}), CommandLine::kSucceeded);
    QVERIFY(ReadText(circlePage).contains("Whether the shapes touch."));
    QCOMPARE(Marks(*f.Open(), "Manual"), "needsExport=0 lastExportPath=" + f.Output());
    // The first build's folder is renamed aside, never mixed in.
    QCOMPARE(QDir(f.Output()).entryList({"Shapes-*"}, QDir::Dirs).size(), 1);
  }

  // A project of some size made into a database of its own: the first
  // store, a build, a rescan that stores every seventh member changed, and
  // the build after it.
  void newProjectBuiltAndRescanned() {
    CommandLineFixture f;
    const SyntheticProject project(24, 12);
    const QString folder = f.Path("Synthetic");
    project.Write(folder, 0);
    const QString manifest = QDir(folder).filePath(SyntheticProject::ManifestName());
    const QString database = f.Path("Synthetic.zobrin");
    QCOMPARE(CommandLine::Run({"--new", database, manifest, "Synthetic"}), CommandLine::kSucceeded);
    {
      // Markdown off: its converter would be a child process.
      zobDatabase db(zobDatabase::OpenExisting, FileLocation(database));
      QVERIFY(db.ExecuteWith("DELETE FROM docSetOptions WHERE name=?", {zobDocSetOptions::kUseMultiMarkdown}));
      QCOMPARE(Value(db, "SELECT COUNT(*) FROM elements").toLongLong(), qint64(project.Elements()));
    }
    const QString output = f.Path("SyntheticPages");
    QCOMPARE(CommandLine::Run({"--build", database, "Synthetic", output}), CommandLine::kSucceeded);
    // The pages of the first build, in its folders: the next build renames
    // them aside and writes the same names again.
    const QStringList folders = QDir(output).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY(!folders.isEmpty());
    const auto pages = [&] {
      qint64 count = 0;
      for (const QString& name : folders) count += HtmlFiles(QDir(output).filePath(name));
      return count;
    };
    const qint64 firstPages = pages();
    QVERIFY2(firstPages > project.Items() / 2, qPrintable(QString::number(firstPages)));

    project.Write(folder, 7);
    QCOMPARE(CommandLine::Run({"--rescan", database}), CommandLine::kSucceeded);
    {
      zobDatabase db(zobDatabase::OpenExisting, FileLocation(database));
      QCOMPARE(Marks(db, "Synthetic"), "needsExport=1 lastExportPath=" + output);
    }
    QCOMPARE(CommandLine::Run({"--build", database, "Synthetic", output}), CommandLine::kSucceeded);
    QCOMPARE(pages(), firstPages);
    zobDatabase db(zobDatabase::OpenExisting, FileLocation(database));
    QCOMPARE(Marks(db, "Synthetic"), "needsExport=0 lastExportPath=" + output);
  }
};

ZOB_REGISTER_TEST(CommandsInProcessTest)
#include "tst_CommandsInProcess.moc"
