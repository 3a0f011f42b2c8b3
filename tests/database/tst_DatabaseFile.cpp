#include "support/TestRegistry.h"
#include "database/zobDatabase.h"
#include "platform/AppIdentity.h"
#include "support/sqlite/DatabaseInspection.h"
#include "support/sqlite/StatementFailure.h"
#include "support/TestDatabase.h"
#include "support/UnopenableFile.h"

#include <sqlite3.h>

#include <QTemporaryDir>
#include <QtTest>
#include <optional>

using DatabaseInspection::SchemaEntry;

namespace {

// The seventeen tables of the file format, as every file must hold them.
const QStringList kTableTexts = {
      "CREATE TABLE zobVersion(id integer PRIMARY KEY AUTOINCREMENT, dbFileVersion integer, major integer, minor integer, bug integer, stagecode integer, nonrelease integer, minAppVersion TEXT)",
      "CREATE TABLE sources(id integer PRIMARY KEY AUTOINCREMENT, name text, saveinfo binary, path text, modification timestamp, size integer, lastUpdated timestamp, marker text, sortOrder INTEGER NOT NULL DEFAULT 0, elementsSortType INTEGER NOT NULL DEFAULT 0, subElementsSortType INTEGER NOT NULL DEFAULT 0)",
      "CREATE TABLE sourceSubFiles(id integer PRIMARY KEY AUTOINCREMENT, sourceID integer, name text, saveinfo binary, path text, modification timestamp, size integer, lastUpdated timestamp)",
      "CREATE TABLE sourceInfoModuleDocs(id integer PRIMARY KEY AUTOINCREMENT, sourceID integer, type integer, name text, contents text)",
      "CREATE TABLE elements(id integer PRIMARY KEY AUTOINCREMENT, sourceID integer, type integer, name text, namespace text, encoding integer, scope text, superclass text, interfaces text, objID integer, objContainerID integer, note TEXT, sortOrder INTEGER NOT NULL DEFAULT 0)",
      "CREATE TABLE subelements (id integer PRIMARY KEY AUTOINCREMENT, sourceID integer,elementID integer, otherSubElementID integer,type integer,name text,overloaded BOOLEAN,encoding integer,scope text,valueType text,value text,dynamic boolean,parameters text, alias text, lib text, soft boolean, comments text, note TEXT, sharedNote TEXT, sortOrder INTEGER NOT NULL DEFAULT 0)",
      "CREATE TABLE constantInstances (id integer PRIMARY KEY AUTOINCREMENT, sourceID integer,elementID integer,subElementID integer,platform text,language text,definition text, sortOrder INTEGER NOT NULL DEFAULT 0)",
      "CREATE TABLE filters(id integer PRIMARY KEY AUTOINCREMENT, name text)",
      "CREATE TABLE filterSettings(id integer PRIMARY KEY AUTOINCREMENT, filterID integer, name text, value INTEGER NOT NULL DEFAULT 0)",
      "CREATE TABLE docSets(id integer PRIMARY KEY AUTOINCREMENT, name text, sourceSortType INTEGER NOT NULL DEFAULT 0, needsExport BOOLEAN NOT NULL DEFAULT 0, lastExportSaveInfo BINARY, lastExportPath TEXT)",
      "CREATE TABLE docSetSources (id integer PRIMARY KEY AUTOINCREMENT, docSetID integer, sourceID integer, marker text, folderName text, displayName text, sortOrder INTEGER NOT NULL DEFAULT 0, elementsSortType INTEGER NOT NULL DEFAULT 0, subElementsSortType INTEGER NOT NULL DEFAULT 0, hasUnacknowledgedChanges BOOLEAN NOT NULL DEFAULT 0)",
      "CREATE TABLE docSetOptions (id integer PRIMARY KEY AUTOINCREMENT, docSetID integer, name text, value text)",
      "CREATE TABLE docSetSourceOptions (id integer PRIMARY KEY AUTOINCREMENT, docSetID integer, sourceID integer, name text, value text)",
      "CREATE TABLE docSetElements (id integer PRIMARY KEY AUTOINCREMENT, docSetID integer,sourceID integer,elementID integer,type integer, sortOrder INTEGER NOT NULL DEFAULT 0)",
      "CREATE TABLE docSetSubElements (id integer PRIMARY KEY AUTOINCREMENT, docSetID integer,sourceID integer,elementID integer,subElementID integer,type integer, sortOrder INTEGER NOT NULL DEFAULT 0)",
      "CREATE TABLE docSetFields (id INTEGER PRIMARY KEY AUTOINCREMENT, docSetID INTEGER, sourceID INTEGER, name TEXT, contents TEXT)",
      "CREATE TABLE docSetOtherReferencedDocSets (id integer PRIMARY KEY AUTOINCREMENT, primaryDocSetID integer, otherDocSetID integer, path text, exportedAfter BOOLEAN NOT NULL DEFAULT 0, sortOrder INTEGER NOT NULL DEFAULT 0)",
};

const QString kVersionTable = kTableTexts.first();

// The problem code a construction raised, or nothing when it succeeded.
std::optional<qint64> problemOf(zobDatabase::eCreationType type, const FileLocation& file) {
  try {
    zobDatabase db(type, file);
    if (!db.IsConnected()) throw std::logic_error("constructed but not connected");
    return std::nullopt;
  } catch (const zobDatabaseException& e) {
    return e.SpecificProblem();
  }
}

// An SQLite file made by the given statements, outside zobDatabase.
bool makeFile(const QString& path, const QStringList& statements) {
  SQLiteDatabase db;
  db.SetDatabaseFile(FileLocation(path));
  return db.CreateDatabaseFile() && db.ExecuteAll(statements);
}

QByteArray contentsOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<SchemaEntry> schemaOfFile(const FileLocation& file) {
  auto db = DatabaseInspection::openPlain(file);
  return db->IsConnected() ? DatabaseInspection::schema(*db) : QList<SchemaEntry>();
}

// The schema a new database must have: the seventeen tables in the order of
// their creation, and SQLite's own sequence table, made with the first one.
QList<SchemaEntry> expectedSchema() {
  QList<SchemaEntry> entries;
  for (const QString& text : kTableTexts) {
    const QString name = text.section(' ', 2, 2).section('(', 0, 0);
    entries.append({"table", name, text});
    if (entries.size() == 1) entries.append({"table", "sqlite_sequence", "CREATE TABLE sqlite_sequence(name,seq)"});
  }
  return entries;
}

enum Setup {
  NoFile,
  Folder,
  MissingFile,
  MissingParentFolder,
  Unopenable,
  TextFile,
  EmptyFile,
  NoVersionTable,
  EmptyVersionTable,
  TwoVersionRows,
  NoMinAppVersionColumn,
  NoFileVersionColumn,
};

class CurrentFolder {
 public:
  explicit CurrentFolder(const QString& path) : pBefore(QDir::currentPath()) { QDir::setCurrent(path); }
  ~CurrentFolder() { QDir::setCurrent(pBefore); }

 private:
  QString pBefore;
};

class VersionGuard {
 public:
  explicit VersionGuard(const AppVersion& version) { AppIdentity::setVersionForTesting(version); }
  ~VersionGuard() { AppIdentity::resetVersion(); }
};

}  // namespace

Q_DECLARE_METATYPE(zobDatabase::eCreationType)

class DatabaseFileTest : public QObject {
  Q_OBJECT

 private slots:
  void newFileHoldsExactlyTheSchema();
  void versionRowHoldsTheCreatingApplicationsNumbers_data();
  void versionRowHoldsTheCreatingApplicationsNumbers();
  void memoryOnlyHasTheSameSchemaAndLeavesNoFile();
  void refusesBadFiles_data();
  void refusesBadFiles();
  void versionGate_data();
  void versionGate();
  void creatingOverAnExistingDatabaseChangesNothing();
  void failedCreationStatement_data();
  void failedCreationStatement();
};

void DatabaseFileTest::newFileHoldsExactlyTheSchema() {
  TestDatabase db;
  QVERIFY(db->IsConnected());
  QCOMPARE(DatabaseInspection::schema(db.db()), expectedSchema());
  // Every table but the version table starts empty.
  for (const SchemaEntry& entry : expectedSchema()) {
    const qint64 expectedRows = entry.name == "zobVersion" || entry.name == "sqlite_sequence" ? 1 : 0;
    QCOMPARE(db->SQLSelect("SELECT * FROM " + entry.name)->RowCount(), expectedRows);
  }
}

void DatabaseFileTest::versionRowHoldsTheCreatingApplicationsNumbers_data() {
  QTest::addColumn<AppVersion>("version");
  QTest::newRow("2.1.3 final") << AppVersion{2, 1, 3, 3, 0};
  QTest::newRow("all zero") << AppVersion{0, 0, 0, 0, 0};
  QTest::newRow("large numbers") << AppVersion{12, 345, 6789, 1, 9007199254740993LL};
}

void DatabaseFileTest::versionRowHoldsTheCreatingApplicationsNumbers() {
  QFETCH(AppVersion, version);
  VersionGuard guard(version);
  TestDatabase db;
  const QString expectedRow = QString("id=1|dbFileVersion=1|major=%1|minor=%2|bug=%3|stagecode=%4|nonrelease=%5|"
                                      "minAppVersion='2.0a1'")
                                  .arg(version.major)
                                  .arg(version.minor)
                                  .arg(version.bug)
                                  .arg(version.stageCode)
                                  .arg(version.nonRelease);
  QStringList versionTable = DatabaseInspection::dump(db.db());
  versionTable = versionTable.mid(versionTable.indexOf("table zobVersion") + 1, 1);
  QCOMPARE(versionTable, QStringList{expectedRow});
  QCOMPARE(db->SQLSelect("SELECT * FROM zobVersion")->RowCount(), 1);

  // Opening it with another version reads the row and writes nothing.
  db->Close();
  const QByteArray before = contentsOf(db.file().path());
  AppIdentity::setVersionForTesting({9, 9, 9, 0, 1});
  db.reopen();
  QVERIFY(db->IsConnected());
  db->Close();
  QCOMPARE(contentsOf(db.file().path()), before);
}

void DatabaseFileTest::memoryOnlyHasTheSameSchemaAndLeavesNoFile() {
  QTemporaryDir folder;
  const FileLocation ignored(folder.filePath("ignored.zobrin"));
  {
    // A database named after the memory, by mistake, would land in the
    // current folder.
    CurrentFolder current(folder.path());
    zobDatabase withFile(zobDatabase::MemoryOnly, ignored);
    zobDatabase withoutFile(zobDatabase::MemoryOnly);
    QVERIFY(withFile.IsConnected());
    QCOMPARE(DatabaseInspection::schema(withFile), expectedSchema());
    QCOMPARE(DatabaseInspection::schema(withoutFile), expectedSchema());
    QCOMPARE(withoutFile.SQLSelect("SELECT * FROM zobVersion")->TextColumn("minAppVersion"), QString("2.0a1"));
    QVERIFY(withFile.SQLExecute("INSERT INTO sources(name) VALUES('s')"));
    QCOMPARE(withoutFile.SQLSelect("SELECT * FROM sources")->RowCount(), 0);  // two databases, not one
  }
  QVERIFY(QDir(folder.path()).isEmpty());
}

void DatabaseFileTest::refusesBadFiles_data() {
  QTest::addColumn<zobDatabase::eCreationType>("type");
  QTest::addColumn<int>("setup");
  QTest::addColumn<qint64>("problem");

  const auto open = zobDatabase::OpenExisting;
  const auto create = zobDatabase::CreateNewFile;
  QTest::newRow("open, no file") << open << int(NoFile) << qint64(zobDatabaseException::BadFile);
  QTest::newRow("create, no file") << create << int(NoFile) << qint64(zobDatabaseException::BadFile);
  QTest::newRow("open, folder") << open << int(Folder) << qint64(zobDatabaseException::BadFile);
  QTest::newRow("create, folder") << create << int(Folder) << qint64(zobDatabaseException::BadFile);
  QTest::newRow("open, missing file") << open << int(MissingFile) << qint64(zobDatabaseException::BadFile);
  QTest::newRow("create, folder missing") << create << int(MissingParentFolder)
                                          << qint64(zobDatabaseException::CreationFailed);
  QTest::newRow("create, cannot be opened") << create << int(Unopenable)
                                            << qint64(zobDatabaseException::CreationFailed);
  QTest::newRow("open, cannot be opened") << open << int(Unopenable)
                                          << qint64(zobDatabaseException::CreationFailed);
  QTest::newRow("open, not a database") << open << int(TextFile) << qint64(zobDatabaseException::BadFormat);
  QTest::newRow("create, over a non-database file") << create << int(TextFile)
                                                    << qint64(zobDatabaseException::CreationFailed);
  QTest::newRow("open, empty file") << open << int(EmptyFile) << qint64(zobDatabaseException::BadFormat);
  QTest::newRow("open, no version table") << open << int(NoVersionTable)
                                          << qint64(zobDatabaseException::BadFormat);
  QTest::newRow("open, no version row") << open << int(EmptyVersionTable)
                                        << qint64(zobDatabaseException::BadFormat);
  QTest::newRow("open, two version rows") << open << int(TwoVersionRows)
                                          << qint64(zobDatabaseException::BadFormat);
  QTest::newRow("open, no minAppVersion") << open << int(NoMinAppVersionColumn)
                                          << qint64(zobDatabaseException::BadFormat);
  QTest::newRow("open, no dbFileVersion") << open << int(NoFileVersionColumn)
                                          << qint64(zobDatabaseException::BadFormat);
}

void DatabaseFileTest::refusesBadFiles() {
  QFETCH(zobDatabase::eCreationType, type);
  QFETCH(int, setup);
  QFETCH(qint64, problem);

  QTemporaryDir folder;
  const QString path = folder.filePath("db.zobrin");
  FileLocation file(path);
  std::unique_ptr<UnopenableFile> socket;
  const QString insertRow = "INSERT INTO zobVersion (dbFileVersion, minAppVersion) VALUES(1, '2.0a1')";
  switch (setup) {
    case NoFile:
      file = FileLocation();
      break;
    case Folder:
      QVERIFY(QDir(folder.path()).mkdir("db.zobrin"));
      break;
    case MissingFile:
      break;
    case MissingParentFolder:
      file = FileLocation(folder.filePath("no such folder/db.zobrin"));
      break;
    case Unopenable:
      socket = std::make_unique<UnopenableFile>(path);
      break;
    case TextFile: {
      QFile text(path);
      QVERIFY(text.open(QIODevice::WriteOnly));
      text.write(QByteArray("Not a database, but long enough to look like one might. ").repeated(20));
      break;
    }
    case EmptyFile:
      QVERIFY(QFile(path).open(QIODevice::WriteOnly));
      break;
    case NoVersionTable:
      QVERIFY(makeFile(path, {kTableTexts[1]}));
      break;
    case EmptyVersionTable:
      QVERIFY(makeFile(path, {kVersionTable}));
      break;
    case TwoVersionRows:
      QVERIFY(makeFile(path, {kVersionTable, insertRow, insertRow}));
      break;
    case NoMinAppVersionColumn:
      QVERIFY(makeFile(path, {"CREATE TABLE zobVersion(id integer PRIMARY KEY AUTOINCREMENT, dbFileVersion integer)",
                              "INSERT INTO zobVersion (dbFileVersion) VALUES(1)"}));
      break;
    case NoFileVersionColumn:
      QVERIFY(makeFile(path, {"CREATE TABLE zobVersion(id integer PRIMARY KEY AUTOINCREMENT, minAppVersion TEXT)",
                              "INSERT INTO zobVersion (minAppVersion) VALUES('2.0a1')"}));
      break;
  }
  const QFileInfo info(path);
  const bool regularBefore = info.isFile() && !socket;
  const QByteArray before = regularBefore ? contentsOf(path) : QByteArray();

  QCOMPARE(problemOf(type, file), std::optional<qint64>(problem));

  // Nothing was written, and nothing was made.
  if (regularBefore)
    QCOMPARE(contentsOf(path), before);
  else if (setup == Folder)
    QVERIFY(QDir(path).isEmpty());
  else if (!socket)
    QVERIFY(!QFileInfo::exists(file.isNone() ? path : file.path()));
}

void DatabaseFileTest::versionGate_data() {
  QTest::addColumn<qint64>("fileVersion");
  QTest::addColumn<QString>("minAppVersion");
  QTest::addColumn<bool>("tooNew");

  QTest::newRow("1 opens") << qint64(1) << "2.0a1" << false;
  QTest::newRow("2 is too new") << qint64(2) << "3.1b2" << true;
  QTest::newRow("too new, odd text") << qint64(40) << "4.0 'final' ☃" << true;
  QTest::newRow("too new, empty text") << qint64(2) << "" << true;
}

void DatabaseFileTest::versionGate() {
  QFETCH(qint64, fileVersion);
  QFETCH(QString, minAppVersion);
  QFETCH(bool, tooNew);

  QTemporaryDir folder;
  const FileLocation file(folder.filePath("db.zobrin"));
  {
    SQLiteDatabase maker;
    maker.SetDatabaseFile(file);
    QVERIFY(maker.CreateDatabaseFile());
    QVERIFY(maker.SQLExecute(kVersionTable));
    PreparedStatementRef insert =
        maker.Prepare("INSERT INTO zobVersion (dbFileVersion, major, minAppVersion) VALUES(?, 7, ?)");
    QVERIFY(insert);
    insert->BindInt64(0, fileVersion);
    insert->BindText(1, minAppVersion);
    QVERIFY(insert->SQLExecute());
  }
  const QByteArray before = contentsOf(file.path());

  try {
    zobDatabase db(zobDatabase::OpenExisting, file);
    QVERIFY(!tooNew);
    QVERIFY(db.IsConnected());
    QCOMPARE(db.SQLSelect("SELECT major FROM zobVersion")->Int64Column("major"), 7);
  } catch (const zobDatabaseVersionTooNewException& e) {
    QVERIFY(tooNew);
    QCOMPARE(e.MinAppVersion(), minAppVersion);
  }
  QCOMPARE(contentsOf(file.path()), before);
}

void DatabaseFileTest::creatingOverAnExistingDatabaseChangesNothing() {
  TestDatabase db;
  QVERIFY(db->SQLExecute("INSERT INTO sources(name) VALUES('kept')"));
  QVERIFY(db->SQLExecute("INSERT INTO docSets(name, needsExport) VALUES('set', 1)"));
  const QStringList before = DatabaseInspection::dump(db.db());
  const QList<SchemaEntry> schemaBefore = DatabaseInspection::schema(db.db());
  db->Close();

  QCOMPARE(problemOf(zobDatabase::CreateNewFile, db.file()),
           std::optional<qint64>(zobDatabaseException::CreationFailed));

  auto plain = DatabaseInspection::openPlain(db.file());
  QVERIFY(plain->IsConnected());
  QCOMPARE(DatabaseInspection::dump(*plain), before);
  QCOMPARE(DatabaseInspection::schema(*plain), schemaBefore);
}

void DatabaseFileTest::failedCreationStatement_data() {
  QTest::addColumn<zobDatabase::eCreationType>("type");
  QTest::addColumn<int>("action");
  QTest::addColumn<QString>("target");

  const struct {
    const char* name;
    int action;
    const char* target;
  } statements[] = {
      {"begin", SQLITE_TRANSACTION, "BEGIN"},
      {"version table", SQLITE_CREATE_TABLE, "zobVersion"},
      {"version row", SQLITE_INSERT, "zobVersion"},
      {"a table in the middle", SQLITE_CREATE_TABLE, "docSets"},
      {"the last table", SQLITE_CREATE_TABLE, "docSetOtherReferencedDocSets"},
      {"commit", SQLITE_TRANSACTION, "COMMIT"},
  };
  for (const auto& statement : statements) {
    QTest::addRow("new file, %s", statement.name)
        << zobDatabase::CreateNewFile << statement.action << QString(statement.target);
    QTest::addRow("memory only, %s", statement.name)
        << zobDatabase::MemoryOnly << statement.action << QString(statement.target);
  }
}

void DatabaseFileTest::failedCreationStatement() {
  QFETCH(zobDatabase::eCreationType, type);
  QFETCH(int, action);
  QFETCH(QString, target);

  QTemporaryDir folder;
  const FileLocation file(folder.filePath("new.zobrin"));
  {
    StatementFailure failure(action, target);
    QCOMPARE(problemOf(type, file), std::optional<qint64>(zobDatabaseException::CreationFailed));
    QCOMPARE(failure.refusals(), 1);
  }
  if (type == zobDatabase::CreateNewFile) {
    // The file made before the failure stays, and the rollback left it without tables.
    QVERIFY(file.exists());
    QCOMPARE(schemaOfFile(file), QList<SchemaEntry>());
  } else {
    QVERIFY(!file.exists());
  }
}

ZOB_REGISTER_TEST(DatabaseFileTest)

#include "tst_DatabaseFile.moc"
