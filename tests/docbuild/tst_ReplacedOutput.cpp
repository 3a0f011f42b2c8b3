// Builds under the set option "replaceEarlierOutput": a rebuild writes into
// the earlier build's folders in place, touching only the files whose bytes
// change and removing those it no longer makes; a build stopped at any
// point leaves each file the old one or the new one; a folder that holds
// what no build of its source wrote is renamed aside, never cleaned; and a
// set without the option renames aside as before. Built with the built-in
// template set, which gives every member a page of its own.
#include "docbuild/DocBuildTestSupport.h"
#include "docbuild/OutputFiles.h"
#include "docbuild/OutputManifest.h"
#include "platform/BundleResources.h"
#include "platform/SystemCalls.h"
#include "selection/zobDocSetOptions.h"
#include "support/DocBuildFixture.h"
#include "support/TestRegistry.h"

#include <QHash>
#include <functional>
#include <memory>
#include <QTemporaryDir>
#include <QtTest>

using namespace DocBuildTestSupport;
using Opt = zobDocSetOptions;

class ReplacedOutputTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { UseBuiltInTemplates(); }
  void cleanupTestCase() {
    BundleResources::resetResourcesFolder();
    UseTestTemplates();
  }
  void cleanup() {
    KillAtYieldPointForTesting(0);
    OutputFiles::FailWritesNamedForTesting(QString());
  }

  void rebuildWithoutChangeWritesNothing_data();
  void rebuildWithoutChangeWritesNothing();
  void rebuildRewritesOnlyWhatChanged();
  void rebuildEqualsAFreshBuild_data();
  void rebuildEqualsAFreshBuild();
  void rebuildReadsOnlyWhatItsListCannotVouchFor_data();
  void rebuildReadsOnlyWhatItsListCannotVouchFor();
  void killedRebuildLeavesEachFileOldOrNew();
  void failedWriteKeepsTheOldFile();
  void folderWithOtherFilesIsRenamedAside_data();
  void folderWithOtherFilesIsRenamedAside();
  void setWithoutTheOptionRenamesAside();
  void sourceNoLongerBuiltLeavesTheTopLevelFolder();
  void otherFilesInASourceFolderLeaveTheTopLevelFolderInPlace();
};

namespace {

// What tells a file that was written from one left alone.
struct Stamp {
  qint64 size = -1;
  qint64 seconds = 0;
  qint64 nanoseconds = 0;
  quint64 fileNumber = 0;
  bool operator==(const Stamp&) const = default;
};

QHash<QString, Stamp> StampsUnder(const QString& folder) {
  QHash<QString, Stamp> stamps;
  for (const QString& file : FilesUnder(folder)) {
    SystemCalls::EntryStatus status;
    SystemCalls::StatusOf(QFile::encodeName(QDir(folder).filePath(file)), status);
    stamps.insert(file, Stamp{status.size, status.seconds, status.nanoseconds, status.fileNumber});
  }
  return stamps;
}

QHash<QString, QByteArray> BytesUnder(const QString& folder) {
  QHash<QString, QByteArray> bytes;
  for (const QString& file : FilesUnder(folder)) {
    QFile in(QDir(folder).filePath(file));
    if (in.open(QIODevice::ReadOnly)) bytes.insert(file, in.readAll());
  }
  return bytes;
}

// The files without the lists the builds keep beside them.
QStringList PagesUnder(const QString& folder) {
  QStringList files = FilesUnder(folder);
  files.removeIf([](const QString& file) { return file.endsWith(OutputManifest::kFileName); });
  return files;
}

// The bytes of the files but the lists.
QHash<QString, QByteArray> PageBytesUnder(const QString& folder) {
  QHash<QString, QByteArray> bytes = BytesUnder(folder);
  bytes.removeIf([](const auto& file) { return file.key().endsWith(OutputManifest::kFileName); });
  return bytes;
}

// What each list names, by the list's path: the times and digests it keeps
// are of its own folder's files, so only its names compare with another's.
QHash<QString, QStringList> ListsUnder(const QString& folder) {
  QHash<QString, QStringList> lists;
  for (const QString& file : FilesUnder(folder)) {
    if (!file.endsWith(OutputManifest::kFileName)) continue;
    const std::optional<OutputManifest> list = OutputManifest::Read(FileLocation(QDir(folder).filePath(file)).parent());
    if (!list) continue;
    QStringList names = list->files + list->folders;
    names.sort();
    lists.insert(file, QStringList{list->owner} + names);
  }
  return lists;
}

bool SetModified(const QString& path, const QDateTime& time) {
  QFile file(path);
  return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

// The lists under the folder, by path.
QStringList ListsIn(const QString& folder) {
  QStringList lists;
  for (const QString& file : FilesUnder(folder))
    if (file.endsWith(OutputManifest::kFileName)) lists.append(QDir(folder).filePath(file));
  return lists;
}

// Gives every list under the folder a time well after its files', as when
// the next build comes a while after the last: its statuses are trusted.
bool AgeLists(const QString& folder) {
  for (const QString& list : ListsIn(folder))
    if (!SetModified(list, QDateTime::currentDateTime().addSecs(5))) return false;
  return true;
}

// Files the lists under the folder name without a status.
qint64 FilesWithoutStatus(const QString& folder) {
  qint64 count = 0;
  for (const QString& list : ListsIn(folder)) {
    const std::optional<OutputManifest> read = OutputManifest::Read(FileLocation(list).parent());
    for (const QString& file : read->files) count += read->statuses.contains(file) ? 0 : 1;
  }
  return count;
}

// Changes the list's lines with the function, keeping the others.
bool EditList(const QString& list, const std::function<QByteArray(const QByteArray&)>& edit) {
  QFile file(list);
  if (!file.open(QIODevice::ReadOnly)) return false;
  QList<QByteArray> lines = file.readAll().split('\n');
  file.close();
  QByteArray text;
  for (const QByteArray& line : lines) {
    const QByteArray edited = edit(line);
    if (!edited.isNull()) text += edited + '\n';
  }
  text.chop(1);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

bool CopyFolder(const QString& from, const QString& to) {
  if (!QDir().mkpath(to)) return false;
  for (const QString& file : FilesUnder(from)) {
    const QString target = QDir(to).filePath(file);
    if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(QDir(from).filePath(file), target)) return false;
  }
  return true;
}

// The fixture's sets on the built-in template, "Manual" (two source
// folders) and "Extra" (a top-level folder), both replacing their earlier
// output unless told otherwise.
struct Sets {
  explicit Sets(const DocBuildFixture::Options& manualOptions = {{Opt::kReplaceEarlierOutput, "1"}})
      : fixture(QStringLiteral("Default Template"), QStringLiteral("Default"), false) {
    fixture.SetOptions(fixture.manualID, manualOptions);
    fixture.SetOptions(fixture.extraID, {{Opt::kUseTopLevelFolder, "1"},
                                         {Opt::kTopLevelFolderName, "Extra"},
                                         {Opt::kCreateTopBreadcrumb, "1"},
                                         {Opt::kReplaceEarlierOutput, "1"}});
  }
  // A change of the kind a rescan stores: one member's documentation is
  // new, and one member leaves the set.
  void Change() {
    QVERIFY(fixture.db()->ExecuteAll(
        {"UPDATE subelements SET comments = '] Whether the two shapes overlap at all.' WHERE name = 'Overlaps'",
         "DELETE FROM docSetSubElements WHERE docSetID = " + QString::number(fixture.manualID) +
             " AND subElementID IN (SELECT id FROM subelements WHERE name = 'Fill')"}));
  }
  qint64 SetOf(const QString& name) const { return name == "Extra" ? fixture.extraID : fixture.manualID; }

  DocBuildFixture fixture;
};

// "Manual" built into a folder, then changed and built again in place, and
// the changed set built into an empty folder too: what the rebuild must
// equal, file for file and byte for byte.
struct Rebuild {
  QTemporaryDir out;
  QTemporaryDir fresh;
  QHash<QString, Stamp> before;    // of the first build's files
  QHash<QString, QByteArray> old;  // the first build's bytes
  QHash<QString, QByteArray> now;  // the rebuild's
  std::unique_ptr<Run> rebuilt;
};

void BuildChangeAndRebuild(Sets& sets, const std::function<void()>& change, Rebuild& rebuild) {
  Run first(sets.fixture.db(), sets.fixture.manualID, rebuild.out.path());
  QVERIFY(first.finished && first.thread.FinishedSuccessfully());
  rebuild.before = StampsUnder(rebuild.out.path());
  rebuild.old = BytesUnder(rebuild.out.path());
  change();
  if (QTest::currentTestFailed()) return;
  rebuild.rebuilt = std::make_unique<Run>(sets.fixture.db(), sets.fixture.manualID, rebuild.out.path());
  QVERIFY(rebuild.rebuilt->finished && rebuild.rebuilt->thread.FinishedSuccessfully());
  Run reference(sets.fixture.db(), sets.fixture.manualID, rebuild.fresh.path());
  QVERIFY(reference.finished && reference.thread.FinishedSuccessfully());
  QCOMPARE(FilesUnder(rebuild.out.path()), FilesUnder(rebuild.fresh.path()));
  rebuild.now = BytesUnder(rebuild.out.path());
  QCOMPARE(PageBytesUnder(rebuild.out.path()), PageBytesUnder(rebuild.fresh.path()));
  QCOMPARE(ListsUnder(rebuild.out.path()), ListsUnder(rebuild.fresh.path()));
}

}  // namespace

void ReplacedOutputTest::rebuildWithoutChangeWritesNothing_data() {
  QTest::addColumn<QString>("set");
  QTest::newRow("source folders in the chosen folder") << "Manual";
  QTest::newRow("top-level folder with its multi-source index") << "Extra";
}

void ReplacedOutputTest::rebuildWithoutChangeWritesNothing() {
  QFETCH(QString, set);
  Sets sets;
  QTemporaryDir out;
  Run first(sets.fixture.db(), sets.SetOf(set), out.path());
  QVERIFY(first.finished && first.thread.FinishedSuccessfully());
  const QHash<QString, Stamp> before = StampsUnder(out.path());
  QVERIFY(PagesUnder(out.path()).size() > 5);
  const QStringList entries = EntriesOf(out.path());

  Run second(sets.fixture.db(), sets.SetOf(set), out.path());
  QVERIFY(second.finished && second.thread.FinishedSuccessfully());
  // Not one file written, the lists included: same names, sizes, times and
  // numbers on the disk, and nothing renamed aside.
  QCOMPARE(EntriesOf(out.path()), entries);
  QCOMPARE(StampsUnder(out.path()), before);
  const ReplacedOutputFolder::Counts counts = second.thread.InPlaceCounts();
  QCOMPARE(counts.written, 0);
  QCOMPARE(counts.removed, 0);
  QCOMPARE(counts.unchanged, PagesUnder(out.path()).size());
  // The pages to show are those of the folders written in place.
  QVERIFY(second.thread.CountPrimaryIndexFiles() >= 1);
  QVERIFY(QFileInfo(second.thread.PrimaryIndexFile(1).path()).isFile());
}

void ReplacedOutputTest::rebuildRewritesOnlyWhatChanged() {
  Sets sets;
  Rebuild rebuild;
  BuildChangeAndRebuild(sets, [&sets] { sets.Change(); }, rebuild);
  if (QTest::currentTestFailed()) return;
  const QTemporaryDir& out = rebuild.out;
  const QHash<QString, QByteArray>& old = rebuild.old;
  const QHash<QString, QByteArray>& now = rebuild.now;
  const QHash<QString, Stamp>& before = rebuild.before;
  QVERIFY(old.contains("Shapes/Shape.Fill.html"));
  QVERIFY(!now.contains("Shapes/Shape.Fill.html"));  // the member that left the set

  // Exactly the files whose bytes changed were written; the others keep
  // their times and their numbers on the disk.
  QStringList changed;
  QStringList written;
  const QHash<QString, Stamp> after = StampsUnder(out.path());
  for (const QString& file : PagesUnder(out.path())) {
    if (!old.contains(file) || old.value(file) != now.value(file)) changed.append(file);
    if (!before.contains(file) || before.value(file) != after.value(file)) written.append(file);
  }
  QCOMPARE(written, changed);
  QVERIFY(changed.contains("Shapes/Circle.Overlaps.html"));
  QVERIFY(!changed.contains("Drawing/Easel.html"));
  QVERIFY(changed.size() < PagesUnder(out.path()).size() / 2);
  const ReplacedOutputFolder::Counts counts = rebuild.rebuilt->thread.InPlaceCounts();
  QCOMPARE(counts.written, changed.size());
  QCOMPARE(counts.removed, 1);
  QCOMPARE(counts.written + counts.unchanged, PagesUnder(out.path()).size());
  // The list names what the folder holds now.
  const std::optional<OutputManifest> list = OutputManifest::Read(FileLocation(out.filePath("Shapes")));
  QVERIFY(list);
  QCOMPARE(list->owner, QString("source Shapes"));
  QVERIFY(!list->files.contains("Shape.Fill.html"));
  QStringList listed = list->files;
  listed.sort();
  QCOMPARE(listed, EntriesOf(out.filePath("Shapes")).filter(QRegularExpression("^[^.]")));
}

// Changes of the kinds a rescan or the set's panel makes, each reaching
// pages other than the changed item's own: an inherited member is listed on
// its subclass's page, a type's name on the pages that name it, a note on
// the index and in the search index.
void ReplacedOutputTest::rebuildEqualsAFreshBuild_data() {
  QTest::addColumn<QStringList>("statements");
  QTest::addColumn<bool>("showScope");
  // "SET" stands for the set's id.
  const QString manual = QStringLiteral("SET");
  QTest::newRow("a member's documentation")
      << QStringList{"UPDATE subelements SET comments = '] Whether the two shapes overlap at all.' WHERE name = "
                     "'Overlaps'"}
      << false;
  QTest::newRow("an inherited member's documentation")
      << QStringList{"UPDATE subelements SET comments = REPLACE(comments, 'canvas', 'board') WHERE name = 'Draw'"}
      << false;
  QTest::newRow("a parameter's type")
      << QStringList{"UPDATE subelements SET parameters = REPLACE(parameters, 'Easel', 'Palette') WHERE name = "
                     "'Draw'"}
      << false;
  QTest::newRow("an element's note")
      << QStringList{"UPDATE elements SET note = 'Round shapes.' WHERE name = 'Circle'"} << false;
  QTest::newRow("a superclass dropped") << QStringList{"UPDATE elements SET superclass = '' WHERE name = 'Circle'"}
                                        << false;
  QTest::newRow("a class renamed") << QStringList{"UPDATE elements SET name = 'Ring' WHERE name = 'Circle'"} << false;
  QTest::newRow("a member leaving the set")
      << QStringList{"DELETE FROM docSetSubElements WHERE docSetID = " + manual +
                     " AND subElementID IN (SELECT id FROM subelements WHERE name = 'Fill')"}
      << false;
  QTest::newRow("an element leaving the set")
      << QStringList{"DELETE FROM docSetSubElements WHERE docSetID = " + manual +
                         " AND subElementID IN (SELECT s.id FROM subelements s JOIN elements e ON s.elementID = e.id "
                         "WHERE e.name = 'Easel')",
                     "DELETE FROM docSetElements WHERE docSetID = " + manual +
                         " AND elementID IN (SELECT id FROM elements WHERE name = 'Easel')"}
      << false;
  QTest::newRow("an option") << QStringList{} << true;
}

void ReplacedOutputTest::rebuildEqualsAFreshBuild() {
  QFETCH(QStringList, statements);
  QFETCH(bool, showScope);
  Sets sets;
  for (QString& statement : statements) statement.replace("= SET", "= " + QString::number(sets.fixture.manualID));
  Rebuild rebuild;
  BuildChangeAndRebuild(sets, [&] {
    if (!statements.isEmpty()) QVERIFY(sets.fixture.db()->ExecuteAll(statements));
    if (showScope)
      sets.fixture.SetOptions(sets.fixture.manualID, {{Opt::kReplaceEarlierOutput, "1"}, {Opt::kShowScope, "1"}});
  }, rebuild);
  if (QTest::currentTestFailed()) return;
  QVERIFY(rebuild.now != rebuild.old);  // the change reached the pages
  // Only the files whose bytes changed were written.
  const QHash<QString, Stamp> after = StampsUnder(rebuild.out.path());
  for (const QString& file : PagesUnder(rebuild.out.path())) {
    const bool changed = !rebuild.old.contains(file) || rebuild.old.value(file) != rebuild.now.value(file);
    const bool written = !rebuild.before.contains(file) || rebuild.before.value(file) != after.value(file);
    QVERIFY2(changed == written, qPrintable(file));
  }
}

// A rebuild opens and compares only the files whose status in the list
// does not vouch for them: a file changed or touched behind the build's
// back, even to the same size, a status that does not match its file, one
// as late as the list itself, and every file of a list without statuses.
void ReplacedOutputTest::rebuildReadsOnlyWhatItsListCannotVouchFor_data() {
  QTest::addColumn<QString>("tampering");
  QTest::addColumn<bool>("allCompared");  // else the file tampered with, and those without status
  QTest::addColumn<qint64>("written");
  QTest::newRow("nothing") << "" << false << qint64(0);
  QTest::newRow("other bytes of the same size") << "bytes" << false << qint64(1);
  QTest::newRow("touched, the same bytes") << "touched" << false << qint64(0);
  QTest::newRow("a status of another digest") << "digest" << false << qint64(0);
  QTest::newRow("a status of another size") << "size" << false << qint64(0);
  QTest::newRow("a status of another time") << "time" << false << qint64(0);
  QTest::newRow("a list no later than its files") << "list time" << true << qint64(0);
  QTest::newRow("a list without statuses") << "no statuses" << true << qint64(0);
}

void ReplacedOutputTest::rebuildReadsOnlyWhatItsListCannotVouchFor() {
  QFETCH(QString, tampering);
  QFETCH(bool, allCompared);
  QFETCH(qint64, written);
  Sets sets;
  QTemporaryDir out;
  Run first(sets.fixture.db(), sets.fixture.manualID, out.path());
  QVERIFY(first.finished && first.thread.FinishedSuccessfully());
  QVERIFY(AgeLists(out.path()));
  const QHash<QString, QByteArray> built = PageBytesUnder(out.path());
  const qint64 withoutStatus = FilesWithoutStatus(out.path());
  QVERIFY(withoutStatus < built.size() / 4);  // the pages have statuses

  const QString page = out.filePath("Shapes/Circle.Overlaps.html");
  const QString list = out.filePath("Shapes/") + OutputManifest::kFileName;
  const QDateTime later = QFileInfo(page).lastModified().addSecs(2);
  const auto editStatus = [&](const std::function<QByteArray(QList<QByteArray>&)>& edit) {
    QVERIFY(EditList(list, [&](const QByteArray& line) {
      if (!line.startsWith("status: ") || !line.endsWith(" Circle.Overlaps.html")) return line;
      QList<QByteArray> fields = line.split(' ');
      return edit(fields);
    }));
    QVERIFY(AgeLists(out.path()));
  };
  if (tampering == "bytes") {
    QByteArray bytes = built.value("Shapes/Circle.Overlaps.html");
    const qsizetype at = bytes.indexOf("<title>") + 7;
    bytes[at] = bytes[at] == 'x' ? 'y' : 'x';
    QFile file(page);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    QVERIFY(SetModified(page, later));
  } else if (tampering == "touched") {
    QVERIFY(SetModified(page, later));
  } else if (tampering == "digest") {
    editStatus([](QList<QByteArray>& fields) {
      fields[3] = fields[3] == "0000000000000001" ? "0000000000000002" : "0000000000000001";
      return fields.join(' ');
    });
  } else if (tampering == "size") {
    editStatus([](QList<QByteArray>& fields) {
      fields[1] = QByteArray::number(fields[1].toLongLong() + 1);
      return fields.join(' ');
    });
  } else if (tampering == "time") {
    editStatus([](QList<QByteArray>& fields) {
      fields[2] = QByteArray::number(fields[2].toLongLong() - 1);
      return fields.join(' ');
    });
  } else if (tampering == "list time") {
    for (const QString& each : ListsIn(out.path())) QVERIFY(SetModified(each, later.addSecs(-3600)));
  } else if (tampering == "no statuses") {
    for (const QString& each : ListsIn(out.path()))
      QVERIFY(EditList(each, [](const QByteArray& line) { return line.startsWith("status: ") ? QByteArray() : line; }));
  }

  Run second(sets.fixture.db(), sets.fixture.manualID, out.path());
  QVERIFY(second.finished && second.thread.FinishedSuccessfully());
  const ReplacedOutputFolder::Counts counts = second.thread.InPlaceCounts();
  QCOMPARE(counts.compared, allCompared ? built.size() : withoutStatus + (tampering.isEmpty() ? 0 : 1));
  QCOMPARE(counts.written, written);
  QCOMPARE(counts.written + counts.unchanged, built.size());
  QCOMPARE(PageBytesUnder(out.path()), built);
  // What the rebuild found is what the list tells now: the next build,
  // come a while later, opens only the files without status again.
  QVERIFY(AgeLists(out.path()));
  Run third(sets.fixture.db(), sets.fixture.manualID, out.path());
  QVERIFY(third.finished && third.thread.FinishedSuccessfully());
  QCOMPARE(third.thread.InPlaceCounts().compared, FilesWithoutStatus(out.path()));
  QVERIFY(FilesWithoutStatus(out.path()) <= withoutStatus);
}

void ReplacedOutputTest::killedRebuildLeavesEachFileOldOrNew() {
  Sets sets;
  QTemporaryDir work;
  const QString earlier = work.filePath("earlier");
  const QString later = work.filePath("later");
  QVERIFY(QDir().mkpath(earlier));
  Run first(sets.fixture.db(), sets.fixture.manualID, earlier);
  QVERIFY(first.finished && first.thread.FinishedSuccessfully());
  const QHash<QString, QByteArray> old = BytesUnder(earlier);
  sets.Change();
  QVERIFY(QDir().mkpath(later));
  Run reference(sets.fixture.db(), sets.fixture.manualID, later);
  QVERIFY(reference.finished && reference.thread.FinishedSuccessfully());
  const QHash<QString, QByteArray> renewed = BytesUnder(later);

  // The yield points of a whole rebuild in place, counted by a kill that
  // never comes.
  const QString counting = work.filePath("counting");
  QVERIFY(CopyFolder(earlier, counting));
  constexpr qint64 kFar = 1000000000;
  KillAtYieldPointForTesting(kFar);
  Run counted(sets.fixture.db(), sets.fixture.manualID, counting);
  const qint64 total = kFar - YieldPointsBeforeKillForTesting();
  KillAtYieldPointForTesting(0);
  QVERIFY(total > 20);

  // Every point while the files are written (a yield point per file, at
  // the end of the run, and a few more), and a sweep over the rest.
  const qint64 writing = qMin<qint64>(total - 1, renewed.size() + 10);
  QList<qint64> points;
  for (qint64 n = total; n > total - writing; --n) points.append(n);
  for (qint64 n = 1; n <= total - writing; n += qMax<qint64>(1, (total - writing) / 15)) points.append(n);
  int mixed = 0;  // runs stopped with some changed files new and some old
  for (const qint64 n : points) {
    const QString folder = work.filePath("killed" + QString::number(n));
    QVERIFY(CopyFolder(earlier, folder));
    KillAtYieldPointForTesting(n);
    Run killed(sets.fixture.db(), sets.fixture.manualID, folder);
    KillAtYieldPointForTesting(0);
    QVERIFY(killed.finished);
    QVERIFY2(killed.thread.WasKilled(), qPrintable(QString::number(n)));
    const QString at = QStringLiteral(" (killed at %1 of %2)").arg(n).arg(total);
    // Nothing renamed aside, nothing written beside and left.
    QCOMPARE(EntriesOf(folder), QStringList({"Drawing", "Shapes"}));
    bool someNew = false;
    bool someOld = false;
    for (const QString& file : FilesUnder(folder)) {
      QVERIFY2(!QFileInfo(file).fileName().startsWith(OutputFiles::kReplacementPrefix), qPrintable(file + at));
      if (file.endsWith(OutputManifest::kFileName)) continue;
      QFile in(QDir(folder).filePath(file));
      QVERIFY(in.open(QIODevice::ReadOnly));
      const QByteArray bytes = in.readAll();
      QVERIFY2((old.contains(file) && bytes == old.value(file)) || (renewed.contains(file) && bytes == renewed.value(file)),
               qPrintable(file + at));
      if (old.contains(file) && renewed.contains(file) && old.value(file) != renewed.value(file))
        (bytes == renewed.value(file) ? someNew : someOld) = true;
    }
    if (someNew && someOld) ++mixed;
    // The next build still knows the folder as its own and finishes it.
    Run after(sets.fixture.db(), sets.fixture.manualID, folder);
    QVERIFY(after.finished && after.thread.FinishedSuccessfully());
    QCOMPARE(EntriesOf(folder), QStringList({"Drawing", "Shapes"}));
    QVERIFY2(PageBytesUnder(folder) == PageBytesUnder(later), qPrintable(at));
    QVERIFY2(ListsUnder(folder) == ListsUnder(later), qPrintable(at));
    QDir(folder).removeRecursively();
  }
  QVERIFY(mixed > 0);
}

void ReplacedOutputTest::failedWriteKeepsTheOldFile() {
  Sets sets;
  QTemporaryDir out;
  Run first(sets.fixture.db(), sets.fixture.manualID, out.path());
  QVERIFY(first.finished && first.thread.FinishedSuccessfully());
  const QHash<QString, QByteArray> old = BytesUnder(out.path());
  sets.Change();
  OutputFiles::FailWritesNamedForTesting("Circle.Overlaps.html");
  Run failed(sets.fixture.db(), sets.fixture.manualID, out.path());
  OutputFiles::FailWritesNamedForTesting(QString());
  QVERIFY(failed.finished && !failed.thread.FinishedSuccessfully());
  QVERIFY(failed.thread.FailureCause().contains("Circle.Overlaps.html"));
  // The page that could not be written is the old one, whole; the page of
  // the member that left stays until a build of the source goes through.
  QCOMPARE(BytesUnder(out.path()).value("Shapes/Circle.Overlaps.html"), old.value("Shapes/Circle.Overlaps.html"));
  QVERIFY(QFileInfo::exists(out.filePath("Shapes/Shape.Fill.html")));
  QVERIFY(EntriesOf(out.filePath("Shapes")).filter(OutputFiles::kReplacementPrefix).isEmpty());

  Run again(sets.fixture.db(), sets.fixture.manualID, out.path());
  QVERIFY(again.finished && again.thread.FinishedSuccessfully());
  QCOMPARE(EntriesOf(out.path()), QStringList({"Drawing", "Shapes"}));
  QVERIFY(!QFileInfo::exists(out.filePath("Shapes/Shape.Fill.html")));
}

void ReplacedOutputTest::folderWithOtherFilesIsRenamedAside_data() {
  QTest::addColumn<QString>("what");
  QTest::newRow("a file the list does not name") << "file";
  QTest::newRow("a folder inside") << "folder";
  QTest::newRow("no list") << "no list";
  QTest::newRow("the list of another source") << "other owner";
  QTest::newRow("a file where the folder would be") << "file instead";
}

void ReplacedOutputTest::folderWithOtherFilesIsRenamedAside() {
  QFETCH(QString, what);
  Sets sets;
  QTemporaryDir out;
  Run first(sets.fixture.db(), sets.fixture.manualID, out.path());
  QVERIFY(first.finished && first.thread.FinishedSuccessfully());
  const QString shapes = out.filePath("Shapes");
  const QStringList earlierPages = PagesUnder(shapes);
  if (what == "file") {
    QFile notes(shapes + "/notes.txt");
    QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("mine\n") == 5);
  } else if (what == "folder") {
    QVERIFY(QDir(shapes).mkdir("images"));
  } else if (what == "no list") {
    QVERIFY(QFile::remove(shapes + u'/' + OutputManifest::kFileName));
  } else if (what == "other owner") {
    OutputManifest list = *OutputManifest::Read(FileLocation(shapes));
    list.owner = "source Drawing";
    list.Write(FileLocation(shapes));
  } else {
    QVERIFY(QDir(shapes).removeRecursively());
    QFile file(shapes);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
  }
  const QHash<QString, QByteArray> aside = BytesUnder(shapes);
  const Stamp easel = StampsUnder(out.path()).value("Drawing/Easel.html");

  Run second(sets.fixture.db(), sets.fixture.manualID, out.path());
  QVERIFY(second.finished && second.thread.FinishedSuccessfully());
  const QStringList entries = EntriesOf(out.path());
  QCOMPARE(entries.size(), 3);
  QCOMPARE(entries.filter(QRegularExpression("^Shapes-\\d{14}\\d+$")).size(), 1);
  const QString renamed = out.filePath(entries.filter(QRegularExpression("^Shapes-")).first());
  // Kept whole, nothing cleaned; a new folder of the old name.
  if (what == "file instead") {
    QVERIFY(QFileInfo(renamed).isFile());
  } else {
    QCOMPARE(BytesUnder(renamed), aside);
    if (what == "folder") QVERIFY(QFileInfo(renamed + "/images").isDir());
  }
  QCOMPARE(PagesUnder(shapes), earlierPages);
  QCOMPARE(OutputManifest::Read(FileLocation(shapes))->owner, QString("source Shapes"));
  // The other source's folder, its own, was written in place.
  QCOMPARE(StampsUnder(out.path()).value("Drawing/Easel.html"), easel);
}

void ReplacedOutputTest::setWithoutTheOptionRenamesAside() {
  // A set stored before the option, and one that has it off: as before,
  // also where a build with the option left its lists.
  Sets sets(DocBuildFixture::Options{});
  QTemporaryDir out;
  Run first(sets.fixture.db(), sets.fixture.manualID, out.path());
  QVERIFY(first.finished && first.thread.FinishedSuccessfully());
  QVERIFY(!QFileInfo::exists(out.filePath("Shapes/") + OutputManifest::kFileName));
  sets.fixture.SetOptions(sets.fixture.manualID, {{Opt::kReplaceEarlierOutput, "1"}});
  Run replacing(sets.fixture.db(), sets.fixture.manualID, out.path());
  QVERIFY(replacing.finished && replacing.thread.FinishedSuccessfully());
  QCOMPARE(EntriesOf(out.path()).size(), 4);  // no list: the first build's folders went aside
  for (const QString& value : {QString("0"), QString()}) {
    sets.fixture.SetOptions(sets.fixture.manualID, {{Opt::kReplaceEarlierOutput, value}});
    const qsizetype entries = EntriesOf(out.path()).size();
    Run off(sets.fixture.db(), sets.fixture.manualID, out.path());
    QVERIFY(off.finished && off.thread.FinishedSuccessfully());
    QCOMPARE(EntriesOf(out.path()).size(), entries + 2);
    QVERIFY(!QFileInfo::exists(out.filePath("Shapes/") + OutputManifest::kFileName));
    QCOMPARE(off.thread.InPlaceCounts().unchanged, 0);
  }
}

void ReplacedOutputTest::sourceNoLongerBuiltLeavesTheTopLevelFolder() {
  Sets sets;
  sets.fixture.SetOptions(sets.fixture.manualID, {{Opt::kUseTopLevelFolder, "1"},
                                                  {Opt::kTopLevelFolderName, "Manual"},
                                                  {Opt::kReplaceEarlierOutput, "1"}});
  QTemporaryDir out;
  Run first(sets.fixture.db(), sets.fixture.manualID, out.path());
  QVERIFY(first.finished && first.thread.FinishedSuccessfully());
  QCOMPARE(EntriesOf(out.filePath("Manual")), QStringList({".zobrin-output", "Drawing", "Shapes"}));
  const Stamp style = StampsUnder(out.path()).value("Manual/Shapes/Zobrin_style.css");
  QVERIFY(sets.fixture.db()->ExecuteAll({"DELETE FROM docSetSources WHERE docSetID = " +
                                         QString::number(sets.fixture.manualID) +
                                         " AND sourceID = " + QString::number(sets.fixture.drawingID)}));
  Run second(sets.fixture.db(), sets.fixture.manualID, out.path());
  QVERIFY(second.finished && second.thread.FinishedSuccessfully());
  // The folder of the source taken out of the set goes with its files; the
  // top-level folder is not renamed aside.
  QCOMPARE(EntriesOf(out.path()), QStringList({"Manual"}));
  QCOMPARE(EntriesOf(out.filePath("Manual")), QStringList({".zobrin-output", "Shapes"}));
  QCOMPARE(OutputManifest::Read(FileLocation(out.filePath("Manual")))->folders, QStringList({"Shapes"}));
  QVERIFY(second.thread.InPlaceCounts().removed >= 2);
  QCOMPARE(StampsUnder(out.path()).value("Manual/Shapes/Zobrin_style.css"), style);
}

// A source folder that holds a file of the user's goes aside within the
// top-level folder, which stays its set's: the builds after it still
// write in place, and keep the folder that went aside.
void ReplacedOutputTest::otherFilesInASourceFolderLeaveTheTopLevelFolderInPlace() {
  Sets sets;
  sets.fixture.SetOptions(sets.fixture.manualID, {{Opt::kUseTopLevelFolder, "1"},
                                                  {Opt::kTopLevelFolderName, "Manual"},
                                                  {Opt::kReplaceEarlierOutput, "1"}});
  QTemporaryDir out;
  Run first(sets.fixture.db(), sets.fixture.manualID, out.path());
  QVERIFY(first.finished && first.thread.FinishedSuccessfully());
  QFile notes(out.filePath("Manual/Shapes/notes.txt"));
  QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("mine\n") == 5);
  notes.close();
  for (int build = 0; build < 2; ++build) {
    Run again(sets.fixture.db(), sets.fixture.manualID, out.path());
    QVERIFY(again.finished && again.thread.FinishedSuccessfully());
    QCOMPARE(EntriesOf(out.path()), QStringList({"Manual"}));
    const QStringList entries = EntriesOf(out.filePath("Manual"));
    QCOMPARE(entries.size(), 4);
    const QStringList aside = entries.filter(QRegularExpression("^Shapes-\\d{14}\\d+$"));
    QCOMPARE(aside.size(), 1);
    QVERIFY(QFileInfo::exists(out.filePath("Manual/") + aside.first() + "/notes.txt"));
    QVERIFY(!QFileInfo::exists(out.filePath("Manual/Shapes/notes.txt")));
  }
}

ZOB_REGISTER_TEST(ReplacedOutputTest)

#include "tst_ReplacedOutput.moc"
