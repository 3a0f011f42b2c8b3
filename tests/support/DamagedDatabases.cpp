#include "support/DamagedDatabases.h"

#include "database/zobDatabase.h"
#include "support/sqlite/DatabaseInspection.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <optional>

namespace DamagedDatabases {

namespace {

bool runAll(SQLiteDatabase& db, const QStringList& statements) {
  for (const QString& sql : statements)
    if (!db.SQLExecute(sql)) return false;
  return true;
}

QByteArray bytesOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

struct Layout {
  qint64 pageSize = 0;
  qint64 elementsRoot = 0;  // 1-based page number
};

std::optional<Layout> layoutOf(const QString& path) {
  auto plain = DatabaseInspection::openPlain(FileLocation(path));
  if (!plain->IsConnected()) return std::nullopt;
  Layout layout;
  layout.pageSize = plain->SQLSelect("PRAGMA page_size")->Int64Column("page_size");
  layout.elementsRoot =
      plain->SQLSelect("SELECT rootpage FROM sqlite_master WHERE name='elements'")->Int64Column("rootpage");
  return layout;
}

qint64 pageStart(const Layout& layout, qint64 page) { return (page - 1) * layout.pageSize; }

using Damage = std::function<void(QByteArray& bytes, const Layout& layout)>;

Maker damagedBy(int rows, int pageSize, const Damage& change) {
  return [=](const QString& path) {
    if (!MakeDocumentDatabase(path, rows, pageSize)) return false;
    const std::optional<Layout> layout = layoutOf(path);
    QByteArray bytes = bytesOf(path);
    if (!layout || bytes.isEmpty()) return false;
    change(bytes, *layout);
    return writeBytes(path, bytes);
  };
}

// The file as a crash in the middle of a transaction leaves it: the pages
// the transaction had written already, and beside it the journal that holds
// what they were before. The transaction itself is rolled back.
bool crashInTransaction(const QString& path, int rows, int pageSize) {
  const QString scratch = path + ".scratch";
  if (!MakeDocumentDatabase(scratch, rows, pageSize)) return false;
  auto writer = DatabaseInspection::openPlain(FileLocation(scratch));
  // A cache this small spills the transaction's pages into the file.
  if (!runAll(*writer, {"PRAGMA cache_size=10", "BEGIN", "UPDATE elements SET note = hex(randomblob(300))"}))
    return false;
  const bool copied = QFile::copy(scratch, path) && QFile::copy(scratch + "-journal", path + "-journal");
  writer->Rollback();
  writer->Close();
  QFile::remove(scratch);
  return copied && QFileInfo(path + "-journal").size() > 0;
}

// A journal whose saved copy of a b-tree page says the page is no b-tree at
// all. The checksum of a saved page samples every 200th byte from its end,
// so the page's first byte (its kind) can change and the journal still
// plays back.
bool journalWithDamagedPage(const QString& path, int rows, int pageSize) {
  if (!crashInTransaction(path, rows, pageSize)) return false;
  const QString journalPath = path + "-journal";
  QByteArray journal = bytesOf(journalPath);
  if (journal.size() < 28) return false;
  const qint64 sectorSize = qFromBigEndian<quint32>(journal.constData() + 20);
  const qint64 savedPageSize = qFromBigEndian<quint32>(journal.constData() + 24);
  for (qint64 record = sectorSize; record + 8 + savedPageSize <= journal.size(); record += savedPageSize + 8) {
    if (qFromBigEndian<quint32>(journal.constData() + record) == 1) continue;  // begins with the file header
    journal[record + 4] = char(0x7F);
    return writeBytes(journalPath, journal);
  }
  return false;
}

// Lays the file out again in pages of that size, unless they have it.
bool withPageSize(SQLiteDatabase& db, int pageSize) {
  RowSetRef current = db.SQLSelect("PRAGMA page_size");
  if (current && current->Int64Column("page_size") == pageSize) return true;
  return runAll(db, {QString("PRAGMA page_size=%1").arg(pageSize), "VACUUM"});
}

// An index of the elements table, damaged the way a write that never
// reached the index leaves it: the index is taken out of the schema (its
// pages stay), `whileHidden` changes the table, and the schema entry comes
// back unchanged. Every page is sound, so only the comparison of the index
// with its table sees it. Each schema edit is followed by a new connection,
// which reads the schema again.
bool indexOutOfStep(const QString& path, int rows, int pageSize, const QStringList& whileHidden) {
  if (!MakeDocumentDatabase(path, rows, pageSize, {"CREATE INDEX elements_name ON elements (sourceID, name)"}))
    return false;
  const auto reopened = [&] { return DatabaseInspection::openPlain(FileLocation(path)); };
  QString rootPage;
  {
    auto plain = reopened();
    RowSetRef entry = plain->SQLSelect("SELECT rootpage FROM sqlite_master WHERE name='elements_name'");
    if (!entry || entry->RowCount() != 1) return false;
    rootPage = QString::number(entry->Int64Column("rootpage"));
    if (!runAll(*plain, {"PRAGMA writable_schema=ON", "DELETE FROM sqlite_master WHERE name='elements_name'"}))
      return false;
  }
  if (!runAll(*reopened(), whileHidden)) return false;
  return runAll(*reopened(), {"PRAGMA writable_schema=ON",
                              "INSERT INTO sqlite_master(type, name, tbl_name, rootpage, sql) VALUES('index', "
                              "'elements_name', 'elements', " +
                                  rootPage + ", 'CREATE INDEX elements_name ON elements (sourceID, name)')"});
}

}  // namespace

bool MakeDocumentDatabase(const QString& path, int rows, int pageSize, const QStringList& afterwards) {
  { zobDatabase created(zobDatabase::CreateNewFile, FileLocation(path)); }
  auto plain = DatabaseInspection::openPlain(FileLocation(path));
  QStringList statements = {"BEGIN", "INSERT INTO sources(name, path) VALUES('s', 'p')"};
  for (int i = 0; i < rows; ++i)
    statements.append(
        QString("INSERT INTO elements(sourceID, type, name, note) VALUES(1, 1, 'E%1', hex(randomblob(150)))").arg(i));
  statements.append("COMMIT");
  return plain->IsConnected() && runAll(*plain, statements) && withPageSize(*plain, pageSize) &&
         runAll(*plain, afterwards);
}

QList<Case> Refused(int rows, int pageSize) {
  QList<Case> cases;
  // Only a stored integer of 1 or more is a file version.
  for (const char* version : {"NULL", "'abc'", "x'01'", "0", "-3", "1e23", "-1e23", "1.5", "9e999"}) {
    const QString set = QString("UPDATE zobVersion SET dbFileVersion=") + version;
    cases.append({QString("version row ") + version,
                  [=](const QString& path) { return MakeDocumentDatabase(path, rows, pageSize, {set}); }});
  }

  const auto damaged = [&](const char* name, const Damage& change) {
    cases.append({name, damagedBy(rows, pageSize, change)});
  };
  damaged("page of rows says it is no b-tree", [](QByteArray& bytes, const Layout& layout) {
    bytes[pageStart(layout, layout.elementsRoot)] = char(0x7F);
  });
  damaged("cell pointer past the page", [](QByteArray& bytes, const Layout& layout) {
    const qint64 header = pageStart(layout, layout.elementsRoot);
    const qint64 pointers = header + (bytes[header] == char(0x05) ? 12 : 8);
    bytes[pointers] = char(0xFF);
    bytes[pointers + 1] = char(0xFF);
  });
  damaged("last page zeroed", [](QByteArray& bytes, const Layout& layout) {
    bytes.replace(bytes.size() - layout.pageSize, layout.pageSize, QByteArray(layout.pageSize, '\0'));
  });
  damaged("every page after the first few flipped", [](QByteArray& bytes, const Layout& layout) {
    for (qint64 at = pageStart(layout, 4); at < bytes.size(); at += 7) bytes[at] = char(~bytes[at]);
  });
  damaged("cut to half", [](QByteArray& bytes, const Layout& layout) {
    bytes.truncate(bytes.size() / layout.pageSize / 2 * layout.pageSize);
  });
  damaged("cut inside a page", [](QByteArray& bytes, const Layout& layout) {
    bytes.chop(layout.pageSize + layout.pageSize / 2);
  });
  damaged("only the first page", [](QByteArray& bytes, const Layout& layout) { bytes.truncate(layout.pageSize); });

  // An index out of step with its table: rows it never took, rows it still
  // holds after they went, a row whose indexed name changed.
  const QList<std::pair<const char*, QString>> indexDamage = {
      {"index misses rows", "INSERT INTO elements(sourceID, type, name, note) VALUES(1, 1, 'Late', 'x')"},
      {"index keeps deleted rows", "DELETE FROM elements WHERE id % 5 = 0"},
      {"index keeps an old name", "UPDATE elements SET name = 'Renamed' WHERE id = 7"},
  };
  for (const auto& damage : indexDamage) {
    const QString change = damage.second;  // a lambda of clang 14 cannot capture a structured binding
    cases.append({damage.first, [=](const QString& path) { return indexOutOfStep(path, rows, pageSize, {change}); }});
  }

  // SQLite plays the journal back at the first read; what it brings back is
  // the damage.
  cases.append({"hot journal carrying a damaged page",
                [=](const QString& path) { return journalWithDamagedPage(path, rows, pageSize); }, false});
  return cases;
}

QList<Case> Sound(int rows, int pageSize) {
  return {
      {"new file",
       [=](const QString& path) {
         if (!zobDatabase(zobDatabase::CreateNewFile, FileLocation(path)).IsConnected()) return false;
         auto plain = DatabaseInspection::openPlain(FileLocation(path));
         return plain->IsConnected() && withPageSize(*plain, pageSize);
       },
       true, 0},
      {"file with rows", [=](const QString& path) { return MakeDocumentDatabase(path, rows, pageSize); }, true, rows},
      {"rows deleted, pages free",
       [=](const QString& path) {
         return MakeDocumentDatabase(path, rows, pageSize, {"DELETE FROM elements WHERE id % 3 = 0"});
       },
       true, rows - rows / 3},
      // SQLite rolls the transaction back from the journal: the rows are as
      // they were before it.
      {"crash in a transaction", [=](const QString& path) { return crashInTransaction(path, rows, pageSize); }, false,
       rows},
  };
}

}  // namespace DamagedDatabases
