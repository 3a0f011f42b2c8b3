// changelist_bench [elements] [members] [runs]: how long the road from a project on
// disk to its stored rows takes, and how that compares with the least the
// same work can cost (reading the files and inserting as many rows with one
// prepared statement in one transaction).

#include "support/SyntheticProject.h"
#include "database/RescanStore.h"
#include "database/SourceSubFiles.h"
#include "database/zobDatabase.h"
#include "model/rbElementCore.h"
#include "model/records/zob_DB_ElementChange.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "platform/sqlite/Transaction.h"
#include "projectreader/kova_FileProcessing.h"
#include "projectreader/xojoProject.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <memory>
#include <vector>

using kova_XojoProjectProcessing::xojoProject;

namespace {

QTextStream out(stdout);

[[noreturn]] void fail(const QString& what) {
  QTextStream(stderr) << "changelist_bench: " << what << '\n';
  std::exit(1);
}

std::unique_ptr<xojoProject> readProject(const QString& folder) {
  const FileLocation manifest(QDir(folder).filePath(SyntheticProject::ManifestName()));
  const QString text = kova_FileProcessing::LoadTextFileContents(manifest).toQString();
  return std::make_unique<xojoProject>(text, manifest.parent());
}

qint64 countMembers(const xojoProject& project) {
  qint64 members = 0;
  for (qint64 i = 1; i <= project.CountElements(); ++i) members += project.GetElement(i)->CountSubElements();
  return members;
}

qint64 countMemberChanges(const zob_DB_SourceChanges& changes) {
  qint64 members = 0;
  for (qint64 i = 1; i <= changes.CountChanges(); ++i) members += changes.GetChange(i)->CountSubElementChanges();
  return members;
}

qint64 countRows(SQLiteDatabase& db, const QString& table) {
  RowSetRef rows = db.SQLSelect("SELECT COUNT(*) AS n FROM " + table);
  if (!rows) fail("cannot count " + table);
  return rows->Int64Column("n");
}

// The change list of the project and, when asked, its store as an accepted
// rescan stores it (the changes, the scan details and what else goes with
// them, in one transaction); the list.
// `storeMilliseconds`, when given, receives the time of the store alone.
std::shared_ptr<zob_DB_SourceChanges> rescan(zobDatabase& db, qint64 sourceID, const xojoProject& project, bool apply,
                                             const QString& manifest, qint64* storeMilliseconds = nullptr) {
  auto changes = db.BuildChangeList(sourceID, &project);
  if (!changes) fail("no change list");
  if (!apply) return changes;
  QElapsedTimer storeTimer;
  storeTimer.start();
  const QFileInfo file(manifest);
  const RescanStore::Outcome stored = RescanStore::Save(
      db, sourceID, &project, *changes, RescanStore::ScanDetails{file.lastModified(), quint64(file.size())});
  if (!stored.saved) fail("the changes were not stored (" + stored.failedStep + ")");
  if (storeMilliseconds) *storeMilliseconds = storeTimer.elapsed();
  return changes;
}

// The least the work can cost: the item files read into memory, and one row
// per item inserted with one prepared statement in one transaction.
void baseline(const QStringList& files, const QString& databaseFile, qint64 rows) {
  std::vector<QByteArray> contents;
  contents.reserve(static_cast<size_t>(files.size()));
  for (const QString& path : files) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) fail("cannot read " + path);
    contents.push_back(file.readAll());
  }
  SQLite::Database connection(databaseFile.toStdString(), SQLite::OPEN_READWRITE);
  SQLite::Statement insert(connection,
                           "INSERT INTO subelements (sourceID, elementID, type, name, comments) VALUES (1, ?, 4, ?, ?)");
  SQLite::Transaction transaction(connection);
  for (qint64 row = 0; row < rows; ++row) {
    insert.bind(1, static_cast<int64_t>(row / 26 + 1));
    insert.bind(2, "Member" + std::to_string(row));
    insert.bind(3, "'] A documentation line of a member.");
    insert.exec();
    insert.reset();
  }
  transaction.commit();
}

void report(const char* what, qint64 milliseconds, qint64 items, qint64 baselineMilliseconds) {
  const double seconds = milliseconds / 1000.0;
  out << QString("%1 %2 s  %3 items/s  %4 x baseline\n")
             .arg(QString::fromLatin1(what), -22)
             .arg(seconds, 8, 'f', 3)
             .arg(seconds > 0 ? items / seconds : 0.0, 10, 'f', 0)
             .arg(baselineMilliseconds > 0 ? double(milliseconds) / baselineMilliseconds : 0.0, 6, 'f', 2);
}

struct Figures {
  qint64 reading = 0;
  qint64 firstStore = 0;
  qint64 noChange = 0;
  qint64 onePercent = 0;
  qint64 baseline = 0;
  qint64 itemFileRows = 0;  // microseconds
  // The store alone, within the first store and the rescan with changes.
  qint64 firstStoreWrite = 0;
  qint64 onePercentWrite = 0;
};

// One pass over every figure, in a folder of its own. Each phase drops its
// project and change list before the next begins, as a rescan does.
Figures measure(const SyntheticProject& synthetic) {
  QTemporaryDir folder;
  if (!folder.isValid()) fail("no temporary folder");
  const QString projectFolder = folder.filePath("project");
  const QString manifest = QDir(projectFolder).filePath(SyntheticProject::ManifestName());
  const QStringList files = synthetic.Write(projectFolder, 0);
  const qint64 elements = synthetic.Elements();
  const qint64 members = elements * synthetic.MembersPerElement();
  Figures figures;
  QElapsedTimer timer;

  zobDatabase db(zobDatabase::CreateNewFile, FileLocation(folder.filePath("bench.zobrin")));
  if (!db.SQLExecute("INSERT INTO sources (name) VALUES ('Synthetic')")) fail("no source row");
  const qint64 source = db.LastRowID();

  {
    timer.start();
    const auto project = readProject(projectFolder);
    figures.reading = timer.elapsed();
    if (project->CountElements() != elements || countMembers(*project) != members) fail("the project did not read whole");

    timer.start();
    rescan(db, source, *project, true, manifest, &figures.firstStoreWrite);
    figures.firstStore = timer.elapsed();
    if (countRows(db, "elements") != elements || countRows(db, "subelements") != members ||
        countRows(db, "sourceSubFiles") != elements)
      fail("the first store is incomplete");

    // The part of every store that records the item files, alone.
    Transaction rows(db);
    QElapsedTimer rowsTimer;
    rowsTimer.start();
    if (!rows.Run([&] { return SourceSubFiles::Replace(&db, source, project->ReadItemFiles()); }))
      fail("the item files were not recorded");
    figures.itemFileRows = rowsTimer.nsecsElapsed() / 1000;
  }
  {
    const auto project = readProject(projectFolder);
    timer.start();
    const auto changes = rescan(db, source, *project, false, manifest);
    figures.noChange = timer.elapsed();
    if (changes->HasChanges()) fail("an unchanged project has changes");
  }
  synthetic.Write(projectFolder, 100);
  {
    const auto project = readProject(projectFolder);
    timer.start();
    const auto changes = rescan(db, source, *project, true, manifest, &figures.onePercentWrite);
    figures.onePercent = timer.elapsed();
    if (countMemberChanges(*changes) != synthetic.ChangedMembers(100)) fail("unexpected number of member changes");
  }
  {
    const auto project = readProject(projectFolder);
    if (rescan(db, source, *project, false, manifest)->HasChanges()) fail("changes left after the rescan");
  }

  const QString baselineFile = folder.filePath("baseline.zobrin");
  { zobDatabase created(zobDatabase::CreateNewFile, FileLocation(baselineFile)); }
  QStringList allFiles = files;
  allFiles.prepend(QDir(projectFolder).filePath(SyntheticProject::ManifestName()));
  timer.start();
  baseline(allFiles, baselineFile, synthetic.Items());
  figures.baseline = timer.elapsed();
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int elements = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
  const int members = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 25;
  const int runs = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 3;
  if (elements < 1 || members < 1 || runs < 1) fail("usage: changelist_bench [elements] [members] [runs]");

  const SyntheticProject synthetic(elements, members);
  // The best of the runs: on a busy machine the least time is the truest.
  Figures best;
  try {
    for (int run = 0; run < runs; ++run) {
      const Figures figures = measure(synthetic);
      auto keep = [&](qint64& kept, qint64 value) { kept = run == 0 ? value : std::min(kept, value); };
      keep(best.reading, figures.reading);
      keep(best.firstStore, figures.firstStore);
      keep(best.noChange, figures.noChange);
      keep(best.onePercent, figures.onePercent);
      keep(best.baseline, figures.baseline);
      keep(best.itemFileRows, figures.itemFileRows);
      keep(best.firstStoreWrite, figures.firstStoreWrite);
      keep(best.onePercentWrite, figures.onePercentWrite);
    }
  } catch (const RuntimeException& e) {
    fail(QStringLiteral("error: ") + e.Message());
  }

  const qint64 items = synthetic.Items();
  out << "project: " << elements << " elements, " << members << " members each, " << items << " items; "
      << synthetic.ChangedMembers(100) << " members changed; best of " << runs << " runs\n";
  report("reading", best.reading, items, best.baseline);
  report("first store", best.firstStore, items, best.baseline);
  report("rescan, no change", best.noChange, items, best.baseline);
  report("rescan, 1% changed", best.onePercent, items, best.baseline);
  report("baseline", best.baseline, items, best.baseline);
  out << QString("%1 %2 ms  (%3 rows, within the first store)\n")
             .arg(QStringLiteral("item-file rows"), -22)
             .arg(best.itemFileRows / 1000.0, 8, 'f', 3)
             .arg(elements);
  // Where each stored rescan's time goes: its change list, then the store.
  const auto split = [](const char* what, qint64 whole, qint64 store) {
    out << QString("%1 %2 ms  change list, %3 ms  store\n")
               .arg(QString::fromLatin1(what), -22)
               .arg(whole - store, 8)
               .arg(store);
  };
  split("first store, split", best.firstStore, best.firstStoreWrite);
  split("rescan 1%, split", best.onePercent, best.onePercentWrite);
  return 0;
}
