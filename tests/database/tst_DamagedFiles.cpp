#include "support/TestRegistry.h"

#include "database/DB_Routines.h"
#include "database/zobDatabase.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "support/sqlite/DatabaseInspection.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <functional>
#include <optional>

// Damaged document databases are refused when they are opened, with the
// format problem, instead of failing later in the middle of a rescan; sound
// ones, a file a crash left with its rollback journal included, still open.
class DamagedFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void refusedAtOpen_data();
  void refusedAtOpen();
  void soundFilesOpen_data();
  void soundFilesOpen();
};

namespace {

const QString kFormatProblem = QStringLiteral("There was a problem with the format of the database.");

class ChosenFile : public FileDialogs {
 public:
  QString path;
  QString ChooseFileToOpen(const QString&, const QString&) override { return path; }
};

class RecordedMessages : public MessageBoxes {
 public:
  QStringList shown;
  void ShowMessage(const QString& text) override { shown.append(text); }
};

ChosenFile gChosen;
RecordedMessages gMessages;

bool runAll(SQLiteDatabase& db, const QStringList& statements) {
  for (const QString& sql : statements)
    if (!db.SQLExecute(sql)) {
      qWarning() << sql << db.ErrorMessage();
      return false;
    }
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

// A document database with enough rows that its tables span many pages.
bool makeDatabase(const QString& path, const QStringList& afterwards = {}) {
  { zobDatabase created(zobDatabase::CreateNewFile, FileLocation(path)); }
  auto plain = DatabaseInspection::openPlain(FileLocation(path));
  QStringList rows = {"INSERT INTO sources(name, path) VALUES('s', 'p')"};
  for (int i = 0; i < 200; ++i)
    rows.append(QString("INSERT INTO elements(sourceID, type, name, note) VALUES(1, 1, 'E%1', hex(randomblob(150)))").arg(i));
  return plain->IsConnected() && runAll(*plain, rows + afterwards);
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
  layout.elementsRoot = plain->SQLSelect("SELECT rootpage FROM sqlite_master WHERE name='elements'")->Int64Column("rootpage");
  return layout;
}

// Changes the file's bytes; false when the file could not be read or written.
bool damage(const QString& path, const std::function<void(QByteArray&, const Layout&)>& change) {
  const std::optional<Layout> layout = layoutOf(path);
  QByteArray bytes = bytesOf(path);
  if (!layout || bytes.isEmpty()) return false;
  change(bytes, *layout);
  return writeBytes(path, bytes);
}

qint64 pageStart(const Layout& layout, qint64 page) { return (page - 1) * layout.pageSize; }

// The file as a crash in the middle of a transaction leaves it: the pages
// the transaction had written already, and beside it the journal that holds
// what they were before. The transaction itself is rolled back.
bool crashInTransaction(const QString& path) {
  const QString scratch = path + ".scratch";
  if (!makeDatabase(scratch)) return false;
  auto writer = DatabaseInspection::openPlain(FileLocation(scratch));
  // A cache this small spills the transaction's pages into the file.
  if (!runAll(*writer, {"PRAGMA cache_size=10", "BEGIN", "UPDATE elements SET note = hex(randomblob(300))"}))
    return false;
  const bool copied = QFile::copy(scratch, path) && QFile::copy(scratch + "-journal", path + "-journal");
  writer->Rollback();
  return copied && QFileInfo(path + "-journal").size() > 0;
}

// A journal whose saved copy of a b-tree page says the page is no b-tree at
// all. The checksum of a saved page samples every 200th byte from its end,
// so the page's first byte (its kind) can change and the journal still
// plays back.
bool journalWithDamagedPage(const QString& path) {
  if (!crashInTransaction(path)) return false;
  const QString journalPath = path + "-journal";
  QByteArray journal = bytesOf(journalPath);
  if (journal.size() < 28) return false;
  const qint64 sectorSize = qFromBigEndian<quint32>(journal.constData() + 20);
  const qint64 pageSize = qFromBigEndian<quint32>(journal.constData() + 24);
  for (qint64 record = sectorSize; record + 8 + pageSize <= journal.size(); record += pageSize + 8) {
    const quint32 page = qFromBigEndian<quint32>(journal.constData() + record);
    if (page == 1) continue;  // its first bytes are the file header
    journal[record + 4] = char(0x7F);
    return writeBytes(journalPath, journal);
  }
  return false;
}

using Maker = std::function<bool(const QString& path)>;

Maker withVersionRow(const QString& dbFileVersion) {
  return [dbFileVersion](const QString& path) {
    return makeDatabase(path, {"UPDATE zobVersion SET dbFileVersion=" + dbFileVersion});
  };
}

Maker damagedBy(const std::function<void(QByteArray&, const Layout&)>& change) {
  return [change](const QString& path) { return makeDatabase(path) && damage(path, change); };
}

}  // namespace

Q_DECLARE_METATYPE(Maker)

void DamagedFilesTest::init() {
  gChosen.path.clear();
  gMessages.shown.clear();
  FileDialogs::setCurrent(&gChosen);
  MessageBoxes::setCurrent(&gMessages);
}

void DamagedFilesTest::cleanup() {
  FileDialogs::setCurrent(nullptr);
  MessageBoxes::setCurrent(nullptr);
}

void DamagedFilesTest::refusedAtOpen_data() {
  QTest::addColumn<Maker>("make");
  QTest::addColumn<bool>("unchanged");  // the refusal writes nothing to the file

  // Only a stored integer of 1 or more is a file version.
  for (const char* version : {"NULL", "'abc'", "x'01'", "0", "-3", "1e23", "-1e23", "1.5", "9e999"})
    QTest::addRow("version row %s", version) << withVersionRow(version) << true;

  QTest::newRow("page of rows says it is no b-tree") << damagedBy([](QByteArray& bytes, const Layout& layout) {
    bytes[pageStart(layout, layout.elementsRoot)] = char(0x7F);
  }) << true;
  QTest::newRow("cell pointer past the page") << damagedBy([](QByteArray& bytes, const Layout& layout) {
    const qint64 header = pageStart(layout, layout.elementsRoot);
    const qint64 pointers = header + (bytes[header] == char(0x05) ? 12 : 8);
    bytes[pointers] = char(0xFF);
    bytes[pointers + 1] = char(0xFF);
  }) << true;
  QTest::newRow("last page zeroed") << damagedBy([](QByteArray& bytes, const Layout& layout) {
    bytes.replace(bytes.size() - layout.pageSize, layout.pageSize, QByteArray(layout.pageSize, '\0'));
  }) << true;
  QTest::newRow("every page after the first few flipped") << damagedBy([](QByteArray& bytes, const Layout& layout) {
    for (qint64 at = pageStart(layout, 4); at < bytes.size(); at += 7) bytes[at] = char(~bytes[at]);
  }) << true;
  QTest::newRow("cut to half") << damagedBy([](QByteArray& bytes, const Layout& layout) {
    bytes.truncate(bytes.size() / layout.pageSize / 2 * layout.pageSize);
  }) << true;
  QTest::newRow("cut inside a page") << damagedBy([](QByteArray& bytes, const Layout& layout) {
    bytes.chop(layout.pageSize + layout.pageSize / 2);
  }) << true;
  QTest::newRow("only the first page") << damagedBy([](QByteArray& bytes, const Layout& layout) {
    bytes.truncate(layout.pageSize);
  }) << true;
  // SQLite plays the journal back at the first read; what it brings back is
  // the damage.
  QTest::newRow("hot journal carrying a damaged page") << Maker(journalWithDamagedPage) << false;
}

void DamagedFilesTest::refusedAtOpen() {
  QFETCH(Maker, make);
  QFETCH(bool, unchanged);
  QTemporaryDir folder;
  const QString path = folder.filePath("damaged.zobrin");
  QVERIFY(make(path));
  const QByteArray before = bytesOf(path);

  try {
    zobDatabase db(zobDatabase::OpenExisting, FileLocation(path));
    QFAIL("the damaged file opened");
  } catch (const zobDatabaseException& e) {
    QCOMPARE(e.SpecificProblem(), zobDatabaseException::BadFormat);
  }
  if (unchanged) QCOMPARE(bytesOf(path), before);

  // The structure check opens it the same way and says why it stops.
  gChosen.path = path;
  QVERIFY(!DB_Routines::VerifyDatabaseFileMatchesCurrentStructure());
  QCOMPARE(gMessages.shown, QStringList{kFormatProblem});
}

void DamagedFilesTest::soundFilesOpen_data() {
  QTest::addColumn<Maker>("make");
  QTest::addColumn<qint64>("elements");
  QTest::newRow("new file") << Maker([](const QString& path) {
    zobDatabase created(zobDatabase::CreateNewFile, FileLocation(path));
    return created.IsConnected();
  }) << qint64(0);
  QTest::newRow("file with rows") << Maker([](const QString& path) { return makeDatabase(path); }) << qint64(200);
  QTest::newRow("rows deleted, pages free") << Maker([](const QString& path) {
    return makeDatabase(path, {"DELETE FROM elements WHERE id % 3 = 0"});
  }) << qint64(134);
  // SQLite rolls the transaction back from the journal: the rows are as
  // they were before it.
  QTest::newRow("crash in a transaction") << Maker(crashInTransaction) << qint64(200);
}

void DamagedFilesTest::soundFilesOpen() {
  QFETCH(Maker, make);
  QFETCH(qint64, elements);
  QTemporaryDir folder;
  const QString path = folder.filePath("sound.zobrin");
  QVERIFY(make(path));
  {
    zobDatabase db(zobDatabase::OpenExisting, FileLocation(path));
    QVERIFY(db.IsConnected());
    QCOMPARE(db.SQLSelect("SELECT count(*) AS n FROM elements WHERE length(note) = 300")->Int64Column("n"), elements);
  }
  gChosen.path = path;
  QVERIFY(DB_Routines::VerifyDatabaseFileMatchesCurrentStructure());
  QCOMPARE(gMessages.shown, QStringList());
}

ZOB_REGISTER_TEST(DamagedFilesTest)
#include "tst_DamagedFiles.moc"
