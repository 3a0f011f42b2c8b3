#include "support/TestRegistry.h"

#include "changes/BuildChangeListThread.h"
#include "model/records/eChangeType.h"
#include "model/records/zob_DB_ElementChange.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "database/zobDatabase.h"
#include "model/ItemTypeCodes.h"
#include "model/ModelExceptions.h"
#include "model/rbConstant.h"
#include "model/rbElementCore.h"
#include "platform/sqlite/Transaction.h"
#include "projectreader/xojoProject_Core.h"
#include "support/sqlite/DatabaseInspection.h"
#include "support/sqlite/StatementFailure.h"
#include "support/UnopenableFile.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <optional>

using kova_XojoProjectProcessing::xojoProject_Core;

// The rescan worker: reading the manifest, the one error text of each way a
// run can fail, and stopping at a yield point without results.
class BuildChangeListThreadTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();

  void readsAndComparesAProject();
  void readsDeclarationFormsOfCurrentProjects();
  void readsTextProjectsByLastExtension_data();
  void readsTextProjectsByLastExtension();
  void endsWithOneErrorText_data();
  void endsWithOneErrorText();
  void parsingFailureAlsoNamesTheFile();
  void failedComparisonKeepsTheProject_data();
  void failedComparisonKeepsTheProject();
  void stopEndsTheRunWithoutResults_data();
  void stopEndsTheRunWithoutResults();
};

namespace {

// A document database whose comparison can be interrupted: the hook runs on
// the worker just before the change list is built.
class HookedDatabase : public zobDatabase {
 public:
  using zobDatabase::zobDatabase;

  std::shared_ptr<zob_DB_SourceChanges> BuildChangeList(qint64 sourceID, const xojoProject_Core* project) override {
    if (beforeComparison) beforeComparison();
    return zobDatabase::BuildChangeList(sourceID, project);
  }

  std::function<void()> beforeComparison;
};

const QString kSampleManifest = QStringLiteral(ZOBRIN_FIXTURES_DIR "/SampleProject/SampleProject.xojo_project");
// A project with a constant that has instances.
const QString kRescanManifest = QStringLiteral(ZOBRIN_FIXTURES_DIR "/Rescan/v1/Rescan.xojo_project");

const QByteArray kTinyManifest =
    "Type=Desktop\n"
    "Class=Foo;Foo.xojo_code;&h0000000000000001;&h0000000000000000;false\n"
    "Module=Util;Util.xojo_code;&h0000000000000002;&h0000000000000000;false\n";
const QByteArray kFooFile =
    "#tag Class\nProtected Class Foo\n"
    "\t#tag Method, Flags = &h0\n\t\tSub Bar(x As Integer)\n\t\tEnd Sub\n\t#tag EndMethod\n"
    "End Class\n#tag EndClass\n";
const QByteArray kUtilFile =
    "#tag Module\nProtected Module Util\n"
    "\t#tag Enum, Name = Colors, Flags = &h0\n\t\tRed\n\t\tGreen\n\t#tag EndEnum\n"
    "End Module\n#tag EndModule\n";

// A new database file with one source row, and a folder for project files.
class Workspace {
 public:
  Workspace() {
    db = std::make_shared<HookedDatabase>(zobDatabase::CreateNewFile, FileLocation(pFolder.filePath("test.zobrin")));
    if (!db->SQLExecute("INSERT INTO sources (name, path) VALUES ('Tiny.xojo_project', '')"))
      throw RuntimeException(db->ErrorMessage());
    sourceID = db->LastRowID();
  }

  QString path(const QString& name) const { return pFolder.filePath(name); }

  FileLocation write(const QString& name, const QByteArray& bytes) const {
    QFile out(path(name));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
      throw RuntimeException("cannot write " + name);
    return FileLocation(path(name));
  }

  // The tiny project's item files, beside whatever manifest a test writes.
  void writeTinyItems() const {
    write("Foo.xojo_code", kFooFile);
    write("Util.xojo_code", kUtilFile);
  }

  // Stores a project as an accepted scan does, so that a comparison has
  // stored rows to read.
  void store(const FileLocation& manifest) {
    BuildChangeListThread scan(manifest, sourceID, db);
    scan.start();
    if (!scan.wait(60000) || !scan.GetChangeList()) throw RuntimeException("no change list to store");
    Transaction save(*db);
    if (!save.Run([&] { return db->ProcessChanges(sourceID, scan.Project().get(), scan.GetChangeList().get()); }))
      throw RuntimeException("cannot store the project: " + save.Cause());
  }

  std::shared_ptr<HookedDatabase> db;
  qint64 sourceID = 0;

 private:
  QTemporaryDir pFolder;
};

bool runToEnd(BuildChangeListThread& thread) {
  thread.start();
  return thread.wait(60000);
}

// The thread that the calling code runs on, when it is a worker.
KillableThread* currentWorker() { return dynamic_cast<KillableThread*>(QThread::currentThread()); }

}  // namespace

void BuildChangeListThreadTest::cleanup() { clearApplicationEnd(); }

void BuildChangeListThreadTest::readsAndComparesAProject() {
  Workspace workspace;
  const QStringList before = DatabaseInspection::dump(*workspace.db);

  BuildChangeListThread thread(FileLocation(kSampleManifest), workspace.sourceID, workspace.db);
  QCOMPARE(thread.stackSize(), 30000000u);
  QVERIFY(!thread.Project() && !thread.GetChangeList() && thread.Errors().isEmpty() && !thread.WasKilled());
  QVERIFY(runToEnd(thread));

  QCOMPARE(thread.Errors(), QStringList());
  QVERIFY(!thread.WasKilled());
  QVERIFY(thread.Project());
  // Problems of single manifest lines stay in the project; the run still
  // succeeds.
  QVERIFY(thread.Project()->HadProcessingError());
  QCOMPARE(thread.GetSkippedExternalFiles(), QStringList({"Legacy.xojo_xml_code"}));

  // Nothing is stored yet: every element of the project is new.
  const auto changes = thread.GetChangeList();
  QVERIFY(changes);
  QCOMPARE(changes->CountChanges(), thread.Project()->CountElements());
  for (qint64 i = 1; i <= changes->CountChanges(); ++i)
    QCOMPARE(changes->GetChange(i)->GetType(), qint64(eChangeType::Added));
  QCOMPARE(DatabaseInspection::dump(*workspace.db), before);

  // Once the project is stored, a rescan of it finds nothing new.
  workspace.store(FileLocation(kSampleManifest));
  BuildChangeListThread rescan(FileLocation(kSampleManifest), workspace.sourceID, workspace.db);
  QVERIFY(runToEnd(rescan));
  QCOMPARE(rescan.Errors(), QStringList());
  QVERIFY(rescan.GetChangeList());
  QVERIFY(!rescan.GetChangeList()->HasChanges());
}

// Forms that real projects hold and that must read with every member: event
// definitions with attribute clauses, and constant tag lines whose defaults
// hold commas, quotes and the word Scope, or stand against Scope. Once stored,
// the project rescans without changes.
void BuildChangeListThreadTest::readsDeclarationFormsOfCurrentProjects() {
  const FileLocation manifest(QStringLiteral(ZOBRIN_FIXTURES_DIR "/DeclarationForms/DeclarationForms.xojo_project"));
  Workspace workspace;
  BuildChangeListThread thread(manifest, workspace.sourceID, workspace.db);
  QVERIFY(runToEnd(thread));
  QCOMPARE(thread.Errors(), QStringList());
  QVERIFY(thread.Project());
  QVERIFY2(!thread.Project()->HadProcessingError(), qPrintable(thread.Project()->ProcessingErrors("\n")));
  QCOMPARE(thread.Project()->CountElements(), qint64(1));

  // One line per member: kind, name; scope; parameters; type; value, and a
  // constant's instances.
  QStringList members;
  const QHash<qint64, QString> kinds = {
      {MemberType::Method, "method"}, {MemberType::EventDefinition, "event"}, {MemberType::Constant, "constant"}};
  for (const rbSubElementRef& member : thread.Project()->GetElement(1)->GetAllSubElements()) {
    QString line = kinds.value(member->GetTypeID(), "other") + ' ' + member->GetName() + "; " + member->GetScope() +
                   "; " + member->GetInfo("PARAMS") + "; " + member->GetValueType() + "; " + member->GetValue();
    if (const auto constant = std::dynamic_pointer_cast<rbConstant>(member))
      for (qint64 i = 1; i <= constant->CountInstances(); ++i)
        line += " [" + constant->GetInstance(i)->pLanguage + ": " + constant->GetInstance(i)->pDefinition + ']';
    members.append(line);
  }
  QCOMPARE(members, QStringList({
                        "method Redraw; Public; ; ; ",
                        "event CreateView; ; ; UInteger; ",
                        "event SizeChanged; ; width As Integer, height As Integer; ; ",
                        "event Drawn; ; ; ; ",
                        "constant kColumns; Public; ; Number; 3",
                        "constant kRows; Public; ; Number; 3 ",
                        "constant kRangeHint; Private; ; String; Pick a range, scope or unit",
                        "constant kScopeLike; Public; ; String; a, Scope = b",
                        "constant kScript; Private; ; String; var foo= [\"a\", \"b\"];",
                        "constant kTitle; Public; ; String; Chart [de: Diagramm]",
                    }));

  workspace.store(manifest);
  BuildChangeListThread rescan(manifest, workspace.sourceID, workspace.db);
  QVERIFY(runToEnd(rescan));
  QCOMPARE(rescan.Errors(), QStringList());
  QVERIFY(rescan.GetChangeList());
  QVERIFY(!rescan.GetChangeList()->HasChanges());
}

void BuildChangeListThreadTest::readsTextProjectsByLastExtension_data() {
  QTest::addColumn<QString>("manifest");
  for (const char* name : {"Tiny.xojo_project", "TINY.XOJO_PROJECT", "Tiny.RBVCP", "Release.1.2.rbvcp"})
    QTest::newRow(name) << QString(name);
}

void BuildChangeListThreadTest::readsTextProjectsByLastExtension() {
  QFETCH(QString, manifest);
  Workspace workspace;
  workspace.writeTinyItems();
  BuildChangeListThread thread(workspace.write(manifest, kTinyManifest), workspace.sourceID, workspace.db);
  QVERIFY(runToEnd(thread));

  QCOMPARE(thread.Errors(), QStringList());
  QVERIFY(thread.Project());
  QCOMPARE(thread.Project()->CountElements(), qint64(2));
  QVERIFY(thread.GetChangeList());
  QCOMPARE(thread.GetChangeList()->CountChanges(), qint64(2));
}

enum class Manifest { Written, Missing, Folder, Unopenable, None };
Q_DECLARE_METATYPE(Manifest)

void BuildChangeListThreadTest::endsWithOneErrorText_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<Manifest>("manifest");
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<bool>("validSource");
  QTest::addColumn<bool>("withDatabase");
  QTest::addColumn<QString>("error");

  const QString bad = "BCLT: Bad Parameters";
  const QString xml = "BCLT: XML Project not supported.";
  const QString unknown = "BCLT: Unknown Project Format.";
  const QString unreadable = "BCLT: File Processing Operation Exception";
  const QString other = "BCLT: Other Exception";
  const QByteArray circle =
      "Module=Loop;Loop.xojo_code;&h7;&h7\n"
      "Class=Foo;Foo.xojo_code;&h8;&h7\n";

  // A missing manifest proves that bad parameters stop the run before it reads.
  QTest::newRow("source id 0") << "Tiny.xojo_project" << Manifest::Missing << QByteArray() << false << true << bad;
  QTest::newRow("no file") << "" << Manifest::None << QByteArray() << true << true << bad;
  QTest::newRow("no database") << "Tiny.xojo_project" << Manifest::Written << kTinyManifest << true << false << bad;
  QTest::newRow("xml") << "Tiny.XML" << Manifest::Written << kTinyManifest << true << true << xml;
  QTest::newRow("xml project") << "Tiny.Xojo_XML_Project" << Manifest::Written << kTinyManifest << true << true << xml;
  QTest::newRow("no dot") << "Project" << Manifest::Written << kTinyManifest << true << true << unknown;
  QTest::newRow("ends in a dot") << "Project." << Manifest::Written << kTinyManifest << true << true << unknown;
  QTest::newRow("item file extension") << "Foo.xojo_code" << Manifest::Written << kFooFile << true << true << unknown;
  // The text is read before the extension is looked at.
  QTest::newRow("missing xml") << "Gone.xml" << Manifest::Missing << QByteArray() << true << true << unreadable;
  QTest::newRow("missing, no dot") << "Gone" << Manifest::Missing << QByteArray() << true << true << unreadable;
  QTest::newRow("folder") << "Dir.xojo_project" << Manifest::Folder << QByteArray() << true << true << unreadable;
  QTest::newRow("cannot be opened") << "S.xojo_project" << Manifest::Unopenable << QByteArray() << true << true
                                    << unreadable;
  QTest::newRow("empty manifest") << "Empty.xojo_project" << Manifest::Written << QByteArray() << true << true << other;
  QTest::newRow("circular containers") << "Loop.rbvcp" << Manifest::Written << circle << true << true << other;
}

void BuildChangeListThreadTest::endsWithOneErrorText() {
  QFETCH(QString, name);
  QFETCH(Manifest, manifest);
  QFETCH(QByteArray, text);
  QFETCH(bool, validSource);
  QFETCH(bool, withDatabase);
  QFETCH(QString, error);

  Workspace workspace;
  workspace.writeTinyItems();
  workspace.write("Loop.xojo_code", kUtilFile);
  std::optional<UnopenableFile> socket;
  FileLocation file(workspace.path(name));
  switch (manifest) {
    case Manifest::Written: workspace.write(name, text); break;
    case Manifest::Missing: break;
    case Manifest::Folder: QVERIFY(QDir().mkpath(workspace.path(name))); break;
    case Manifest::Unopenable: socket.emplace(workspace.path(name)); break;
    case Manifest::None: file = FileLocation(); break;
  }
  const QStringList before = DatabaseInspection::dump(*workspace.db);

  BuildChangeListThread thread(file, validSource ? workspace.sourceID : 0,
                               withDatabase ? workspace.db : std::shared_ptr<zobDatabase>());
  QVERIFY(runToEnd(thread));

  QCOMPARE(thread.Errors(), QStringList({error}));
  QVERIFY(!thread.Project());
  QVERIFY(!thread.GetChangeList());
  QCOMPARE(thread.GetSkippedExternalFiles(), QStringList());
  QVERIFY(!thread.WasKilled());
  QCOMPARE(DatabaseInspection::dump(*workspace.db), before);
}

// An item file whose text the reader cannot search ends the read; the second
// error text tells the user which file it was.
void BuildChangeListThreadTest::parsingFailureAlsoNamesTheFile() {
  Workspace workspace;
  workspace.writeTinyItems();
  // A declaration line without a line end that the header search gives up on.
  workspace.write("Broken.xojo_code", "#tag Class\n" + QByteArray(400, 'a'));
  const FileLocation manifest = workspace.write(
      "Tiny.xojo_project", kTinyManifest + "Class=Broken;Broken.xojo_code;&h3;&h0;false\n");

  BuildChangeListThread thread(manifest, workspace.sourceID, workspace.db);
  QVERIFY(runToEnd(thread));

  const QStringList errors = thread.Errors();
  QCOMPARE(errors.size(), 2);
  QCOMPARE(errors.at(0), QString("BCLT: Other Exception"));
  QVERIFY2(errors.at(1).contains("Broken.xojo_code"), qPrintable(errors.at(1)));
  QVERIFY(!thread.Project());
  QVERIFY(!thread.GetChangeList());
}

void BuildChangeListThreadTest::failedComparisonKeepsTheProject_data() {
  QTest::addColumn<QString>("unreadableTable");  // a select of it fails
  QTest::addColumn<bool>("itemModelFails");
  QTest::addColumn<QString>("error");
  QTest::newRow("element select") << "elements" << false << "BCLT: Database Exception";
  QTest::newRow("member select") << "subElements" << false << "BCLT: Database Exception";
  // Read as "no instances", it would list every stored constant with
  // instances as modified.
  QTest::newRow("instance select") << "constantInstances" << false << "BCLT: Database Exception";
  QTest::newRow("item model") << "" << true << "BCLT: Other Exception";
}

// The project is stored first, so that the comparison has stored rows (and
// constant instances) to read; the failed run changes none of them.
void BuildChangeListThreadTest::failedComparisonKeepsTheProject() {
  QFETCH(QString, unreadableTable);
  QFETCH(bool, itemModelFails);
  QFETCH(QString, error);

  Workspace workspace;
  workspace.store(FileLocation(kRescanManifest));
  const QStringList before = DatabaseInspection::dump(*workspace.db);
  if (itemModelFails) workspace.db->beforeComparison = [] { throw zobItemConstructionException(); };
  std::optional<StatementFailure> failure;
  if (!unreadableTable.isEmpty()) {
    failure.emplace(SQLITE_READ, unreadableTable);
    failure->attach(*workspace.db);
  }

  BuildChangeListThread thread(FileLocation(kRescanManifest), workspace.sourceID, workspace.db);
  QVERIFY(runToEnd(thread));
  if (failure) QVERIFY(failure->refusals() > 0);

  QCOMPARE(thread.Errors(), QStringList({error}));
  QVERIFY(thread.Project());
  QVERIFY(!thread.GetChangeList());
  QCOMPARE(thread.GetSkippedExternalFiles(), QStringList());
  QVERIFY(!thread.WasKilled());
  failure.reset();
  QCOMPARE(DatabaseInspection::dump(*workspace.db), before);
}

enum class Stop { Kill, ApplicationEnd };
Q_DECLARE_METATYPE(Stop)

void BuildChangeListThreadTest::stopEndsTheRunWithoutResults_data() {
  QTest::addColumn<Stop>("stop");
  QTest::addColumn<bool>("duringComparison");  // else while the project is read
  QTest::newRow("kill during the comparison") << Stop::Kill << true;
  QTest::newRow("application end during the comparison") << Stop::ApplicationEnd << true;
  QTest::newRow("kill while reading") << Stop::Kill << false;
  QTest::newRow("application end while reading") << Stop::ApplicationEnd << false;
}

void BuildChangeListThreadTest::stopEndsTheRunWithoutResults() {
  QFETCH(Stop, stop);
  QFETCH(bool, duringComparison);

  Workspace workspace;
  workspace.store(FileLocation(kSampleManifest));
  const QStringList before = DatabaseInspection::dump(*workspace.db);

  BuildChangeListThread thread(FileLocation(kSampleManifest), workspace.sourceID, workspace.db);
  const auto requestStop = [stop](KillableThread* worker) {
    if (stop == Stop::Kill)
      worker->Kill();
    else
      requestApplicationEnd();
  };
  // The stop is only requested here; it takes effect at the next yield point.
  if (duringComparison)
    workspace.db->beforeComparison = [&] { requestStop(currentWorker()); };
  else
    requestStop(&thread);
  QVERIFY(runToEnd(thread));

  QVERIFY(thread.WasKilled());
  QCOMPARE(thread.Errors(), QStringList());
  QVERIFY(!thread.GetChangeList());
  QCOMPARE(thread.GetSkippedExternalFiles(), QStringList());
  QCOMPARE(bool(thread.Project()), duringComparison);
  QCOMPARE(thread.EndedByKill(), stop == Stop::Kill);
  QCOMPARE(thread.EndedByApplicationEnd(), stop == Stop::ApplicationEnd);
  QCOMPARE(DatabaseInspection::dump(*workspace.db), before);
}

ZOB_REGISTER_TEST(BuildChangeListThreadTest)
#include "tst_BuildChangeListThread.moc"
