// store_dump <work folder>: stores the fixture projects and a generated one
// through the rescan road (first stores, rescans with members and elements
// changed, removed and added again) into a new database in that folder, then
// prints every row of every table in id order, each value as SQLite quotes
// it. Two builds that print the same text stored the same rows: run both
// with the same folder and compare their output. The columns that record
// when a scan ran or the files' own times and places on disk are left out.

#include "support/SyntheticProject.h"
#include "database/RescanStore.h"
#include "database/zobDatabase.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "platform/sqlite/QuotedName.h"
#include "projectreader/kova_FileProcessing.h"
#include "projectreader/xojoProject.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <memory>

using kova_XojoProjectProcessing::xojoProject;

namespace {

QTextStream out(stdout);

[[noreturn]] void fail(const QString& what) {
  QTextStream(stderr) << "store_dump: " << what << '\n';
  std::exit(1);
}

const QStringList kLeftOutColumns = {QStringLiteral("lastUpdated"), QStringLiteral("modification"),
                                     QStringLiteral("saveinfo")};

qint64 addSource(zobDatabase& db, const QString& name) {
  PreparedStatementRef insert = db.Prepare(QStringLiteral("INSERT INTO sources (name) VALUES (?)"));
  if (!insert) fail("no source row");
  insert->BindText(0, name);
  if (!insert->SQLExecute()) fail("no source row");
  const qint64 source = db.LastRowID();
  // A documentation set that takes the source, so the store writes its flags.
  if (!db.SQLExecute("INSERT INTO docSets (name) VALUES ('Set')") ||
      !db.SQLExecute("INSERT INTO docSetSources (docSetID, sourceID) VALUES (" + QString::number(db.LastRowID()) +
                     ", " + QString::number(source) + ")"))
    fail("no documentation set");
  return source;
}

void store(zobDatabase& db, qint64 source, const QString& manifestPath) {
  const FileLocation manifest(manifestPath);
  const QString text = kova_FileProcessing::LoadTextFileContents(manifest).toQString();
  const xojoProject project(text, manifest.parent());
  const auto changes = db.BuildChangeList(source, &project);
  if (!changes) fail("no change list for " + manifestPath);
  const QFileInfo file(manifestPath);
  const RescanStore::Outcome stored = RescanStore::Save(
      db, source, &project, *changes, RescanStore::ScanDetails{file.lastModified(), quint64(file.size())});
  if (!stored.saved) fail("not stored: " + manifestPath + " (" + stored.failedStep + ")");
}

void dumpTable(zobDatabase& db, const QString& table) {
  RowSetRef info = db.SQLSelect("PRAGMA table_info(" + QuotedName(table) + ")");
  if (!info) fail("no columns of " + table);
  QStringList columns;
  bool hasID = false;
  for (; !info->AtEnd(); info->MoveNext()) {
    const QString column = info->TextColumn(QStringLiteral("name"));
    hasID = hasID || column == QLatin1String("id");
    if (!kLeftOutColumns.contains(column, Qt::CaseInsensitive)) columns.append("quote(" + QuotedName(column) + ")");
  }
  RowSetRef rows = db.SQLSelect("SELECT " + columns.join(u',') + " FROM " + QuotedName(table) +
                                (hasID ? QStringLiteral(" ORDER BY id") : QStringLiteral(" ORDER BY 1")));
  if (!rows) fail("cannot read " + table);
  out << "== " << table << ' ' << rows->RowCount() << " rows\n";
  const QStringList names = rows->ColumnNames();
  for (; !rows->AtEnd(); rows->MoveNext()) {
    QStringList cells;
    for (const QString& name : names) cells.append(rows->TextColumn(name));
    out << cells.join(u'|') << '\n';
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) fail("usage: store_dump <work folder>");
  const QDir work(QString::fromLocal8Bit(argv[1]));
  if (!work.mkpath(QStringLiteral("."))) fail("no work folder");
  const QString databaseFile = work.filePath(QStringLiteral("dump.zobrin"));
  QFile::remove(databaseFile);

  try {
    zobDatabase db(zobDatabase::CreateNewFile, FileLocation(databaseFile));
    const QDir fixtures(QStringLiteral(ZOBRIN_FIXTURES_DIR));
    const QStringList manifests = {
        "SampleProject/SampleProject.xojo_project",         "DeclarationForms/DeclarationForms.xojo_project",
        "AwkwardNames/AwkwardNames.xojo_project",           "CurrentIDEProject/CurrentIDEProject.xojo_project",
        "ShapeLibrary/ShapeLibrary.xojo_project",           "TwinMembers/TwinMembers.xojo_project",
        "HostileTexts/HostileTexts.xojo_project",           "DescribedProject/DescribedProject.xojo_project",
        "DocumentedProject/DocumentedProject.xojo_project", "NestedModules/NestedModules.xojo_project",
        "AttributedHeaders/AttributedHeaders.xojo_project", "NotesProject/NotesProject.xojo_project",
        "TemplateProject/TemplateProject.xojo_project",     "road/Road.xojo_project",
    };
    for (const QString& manifest : manifests) {
      const qint64 source = addSource(db, manifest);
      store(db, source, fixtures.filePath(manifest));
      store(db, source, fixtures.filePath(manifest));  // unchanged
    }
    // One version over the other and back, then another project over it all.
    const qint64 rescanned = addSource(db, QStringLiteral("Rescan"));
    for (const char* version : {"Rescan/v1", "Rescan/v2", "Rescan/v1", "Rescan/v2"})
      store(db, rescanned, fixtures.filePath(QString::fromLatin1(version) + "/Rescan.xojo_project"));
    store(db, rescanned, fixtures.filePath(manifests.first()));

    // Generated: stored, members changed, elements and members removed, and
    // all of it back again.
    const QString folder = work.filePath(QStringLiteral("synthetic"));
    const QString manifest = QDir(folder).filePath(SyntheticProject::ManifestName());
    const qint64 synthetic = addSource(db, QStringLiteral("Synthetic"));
    const SyntheticProject whole(120, 25);
    whole.Write(folder, 0);
    store(db, synthetic, manifest);
    // The set takes some elements and members one by one, so the store keeps
    // its selections up to date as items go and come.
    const QString id = QString::number(synthetic);
    if (!db.SQLExecute("INSERT INTO docSetElements (docSetID, sourceID, elementID, type) SELECT docSetID, sourceID, "
                       "elements.id, type FROM elements JOIN docSetSources USING (sourceID) WHERE sourceID=" + id +
                       " AND elements.id % 3 = 0") ||
        !db.SQLExecute("INSERT INTO docSetSubElements (docSetID, sourceID, elementID, subElementID, type) SELECT "
                       "docSetID, sourceID, elementID, subelements.id, type FROM subelements JOIN docSetSources "
                       "USING (sourceID) WHERE sourceID=" + id + " AND subelements.id % 5 = 0"))
      fail("no selections");
    whole.Write(folder, 7);
    store(db, synthetic, manifest);
    SyntheticProject(100, 21).Write(folder, 3);
    store(db, synthetic, manifest);
    whole.Write(folder, 0);
    store(db, synthetic, manifest);

    RowSetRef tables = db.SQLSelect(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"));
    if (!tables) fail("no schema");
    QStringList names;
    out << "== schema\n";
    for (; !tables->AtEnd(); tables->MoveNext()) {
      out << tables->TextColumn("type") << ' ' << tables->TextColumn("name") << ": " << tables->TextColumn("sql")
          << '\n';
      if (tables->TextColumn("type") == QLatin1String("table")) names.append(tables->TextColumn("name"));
    }
    for (const QString& table : names) dumpTable(db, table);
  } catch (const RuntimeException& e) {
    fail(QStringLiteral("error: ") + e.Message());
  }
  return 0;
}
