#include "support/TestRegistry.h"

#include "database/DB_Routines.h"
#include "database/zobDatabase.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "support/DamagedDatabases.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScriptedFileDialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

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

ZOB_REGISTER_TEST(DamagedFilesTest)
#include "tst_DamagedFiles.moc"
