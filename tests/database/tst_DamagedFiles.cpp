#include "support/TestRegistry.h"

#include "database/DB_Routines.h"
#include "database/zobDatabase.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "support/DamagedDatabases.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScriptedFileDialogs.h"
#include "support/BytesRead.h"
#include "support/ThreadCpuTime.h"
#include "support/sqlite/DatabaseInspection.h"
#include "support/sqlite/StatementWork.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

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
  void largeSoundFileOpensWithOneCheck();
};

namespace {

const QString kFormatProblem = QStringLiteral("There was a problem with the format of the database.");

ScriptedFileDialogs gChosen;
RecordingMessageBoxes gMessages;

QByteArray bytesOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Many rows, so that the tables span many pages.
constexpr int kRows = 200;
constexpr int kPageSize = 4096;

}  // namespace

Q_DECLARE_METATYPE(DamagedDatabases::Maker)

void DamagedFilesTest::init() {
  gChosen.answer.clear();
  gMessages.shown.clear();
  FileDialogs::setCurrent(&gChosen);
  MessageBoxes::setCurrent(&gMessages);
}

void DamagedFilesTest::cleanup() {
  FileDialogs::setCurrent(nullptr);
  MessageBoxes::setCurrent(nullptr);
}

void DamagedFilesTest::refusedAtOpen_data() {
  QTest::addColumn<DamagedDatabases::Maker>("make");
  QTest::addColumn<bool>("unchanged");  // the refusal writes nothing to the file
  for (const DamagedDatabases::Case& damaged : DamagedDatabases::Refused(kRows, kPageSize))
    QTest::newRow(qPrintable(damaged.name)) << damaged.make << damaged.writesNothing;
}

void DamagedFilesTest::refusedAtOpen() {
  QFETCH(DamagedDatabases::Maker, make);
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
  gChosen.answer = path;
  QVERIFY(!DB_Routines::VerifyDatabaseFileMatchesCurrentStructure());
  QCOMPARE(gMessages.shown, QStringList{kFormatProblem});
}

void DamagedFilesTest::soundFilesOpen_data() {
  QTest::addColumn<DamagedDatabases::Maker>("make");
  QTest::addColumn<qint64>("elements");  // rows that read back as they were written
  for (const DamagedDatabases::Case& sound : DamagedDatabases::Sound(kRows, kPageSize))
    QTest::newRow(qPrintable(sound.name)) << sound.make << sound.elementRows;
}

void DamagedFilesTest::soundFilesOpen() {
  QFETCH(DamagedDatabases::Maker, make);
  QFETCH(qint64, elements);
  QTemporaryDir folder;
  const QString path = folder.filePath("sound.zobrin");
  QVERIFY(make(path));
  {
    zobDatabase db(zobDatabase::OpenExisting, FileLocation(path));
    QVERIFY(db.IsConnected());
    QCOMPARE(db.SQLSelect("SELECT count(*) AS n FROM elements WHERE length(note) = 300")->Int64Column("n"), elements);
  }
  gChosen.answer = path;
  QVERIFY(DB_Routines::VerifyDatabaseFileMatchesCurrentStructure());
  QCOMPARE(gMessages.shown, QStringList());
}

// The check at open reads the whole file and compares every index with its
// table, so its cost grows with the file: a file of 50 MB (320,000 members)
// laid out as the store lays out a large project (members with the indexes
// the first write makes) still opens at about the cost of one integrity
// check. The work is counted, not timed, so a busy machine cannot decide it:
// what SQLite did at the open and the bytes it read, against what one check
// of the same file does and reads on a plain connection. The processor time
// is printed beside.
void DamagedFilesTest::largeSoundFileOpensWithOneCheck() {
  QTemporaryDir folder;
  const QString path = folder.filePath("large.zobrin");
  QVERIFY(DamagedDatabases::MakeDocumentDatabase(
      path, kRows, kPageSize,
      {"CREATE INDEX zob_subelements_element ON subelements (sourceID, elementID)",
       "CREATE INDEX zob_docSetSubElements_member ON docSetSubElements (sourceID, elementID, subElementID)", "BEGIN",
       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 320000) "
       "INSERT INTO subelements(sourceID, elementID, type, name, scope, valueType, parameters, note) "
       "SELECT 1, i / 25 + 1, 2, 'Member' || i, 'public', 'Integer', 'x As Integer', hex(randomblob(20)) FROM n",
       "INSERT INTO docSetSubElements(docSetID, sourceID, elementID, subElementID, type) "
       "SELECT 1, sourceID, elementID, id, type FROM subelements",
       "COMMIT"}));
  const qint64 size = QFileInfo(path).size();
  QVERIFY(size >= 50 * 1000 * 1000);

  qint64 oneCheck = 0;
  qint64 oneCheckRead = 0;
  {
    const auto plain = DatabaseInspection::openPlain(FileLocation(path));
    const StatementWork check(plain.get());
    const qint64 before = BytesReadByProcess();
    QVERIFY(plain->SQLSelect("PRAGMA integrity_check(1)"));
    oneCheckRead = BytesReadByProcess() - before;
    oneCheck = check.Steps();
  }

  const qint64 readBefore = BytesReadByProcess();
  const double start = ThreadSeconds();
  std::unique_ptr<zobDatabase> db;
  QString line;
  {
    const StatementWork open;
    db = std::make_unique<zobDatabase>(zobDatabase::OpenExisting, FileLocation(path));
    line = QString("opening %1 MB: %2, one check %3 steps; %4 s of processor time (not checked)")
               .arg(size / 1e6, 0, 'f', 1)
               .arg(open.Describe())
               .arg(oneCheck)
               .arg(ThreadSeconds() - start, 0, 'f', 2);
    qInfo("%s", qPrintable(line));
    QVERIFY(db->IsConnected());
    // One check's work and a little more: no second pass over the file, no
    // statement per row.
    QVERIFY2(oneCheck > 320000 && open.Steps() < oneCheck + oneCheck / 5, qPrintable(line));
    QVERIFY2(open.Statements() < 200, qPrintable(line));
  }
  // The check reads the file once and its indexes' pages again, on any
  // connection; the open reads no more besides.
  const qint64 read = BytesReadByProcess() - readBefore;
  if (readBefore >= 0)
    QVERIFY2(oneCheckRead >= size && read < oneCheckRead + size / 10,
             qPrintable(QString("%1 bytes read, %2 by one check; %3").arg(read).arg(oneCheckRead).arg(line)));
}

ZOB_REGISTER_TEST(DamagedFilesTest)
#include "tst_DamagedFiles.moc"
