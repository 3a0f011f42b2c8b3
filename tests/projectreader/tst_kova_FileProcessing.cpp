#include "support/TestRegistry.h"

#include "projectreader/kova_FileProcessing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kova_FileProcessing;
using kova_FileProcessing::Exceptions::BadParametersException;
using kova_FileProcessing::Exceptions::IOErrorException;
using kova_FileProcessing::Exceptions::OperationException;

class FileProcessingTest : public QObject {
  Q_OBJECT

 private slots:
  void loadKeepsBytesAsStored_data();
  void loadKeepsBytesAsStored();
  void badParametersRaiseBeforeOpening_data();
  void badParametersRaiseBeforeOpening();
  void fileErrorsRaiseIOError_data();
  void fileErrorsRaiseIOError();

 private:
  QTemporaryDir pDir;
};

void FileProcessingTest::loadKeepsBytesAsStored_data() {
  QTest::addColumn<QByteArray>("stored");
  QTest::newRow("CR LF") << QByteArray("#tag Class\r\nName = A\r\n");
  QTest::newRow("CR, LF and CR LF mixed") << QByteArray("a\rb\nc\r\nd\n\re");
  QTest::newRow("empty file") << QByteArray();
  QTest::newRow("mark and blanks kept") << QByteArray("\xEF\xBB\xBF  text \t\r\n");
  QTest::newRow("NUL and high bytes") << QByteArray("a\0b\xFF\xFE", 5);
}

void FileProcessingTest::loadKeepsBytesAsStored() {
  QFETCH(QByteArray, stored);
  QVERIFY(pDir.isValid());
  const QString path = pDir.filePath(QStringLiteral("item.xojo_code"));
  QFile out(path);
  QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(out.write(stored), stored.size());
  out.close();

  const RawText plain = LoadTextFileContents(FileLocation(path), QString());
  QCOMPARE(plain.bytes(), stored);
  QVERIFY(!plain.hasEncoding());

  // The mark is only a label: the bytes stay those of the file.
  const RawText marked = LoadTextFileContents(FileLocation(path), QStringLiteral("ISO-8859-1"));
  QCOMPARE(marked.bytes(), stored);
  QCOMPARE(marked.encoding(), QStringLiteral("ISO-8859-1"));
}

void FileProcessingTest::badParametersRaiseBeforeOpening_data() {
  QTest::addColumn<QString>("path");  // empty: no file at all
  QTest::newRow("no file") << QString();
  QTest::newRow("folder") << QDir::tempPath();
  QTest::newRow("missing file") << QDir::temp().filePath(QStringLiteral("zobrin-no-such-file.txt"));
}

void FileProcessingTest::badParametersRaiseBeforeOpening() {
  QFETCH(QString, path);
  const FileLocation file = path.isEmpty() ? FileLocation() : FileLocation(path);
  try {
    LoadTextFileContents(file, QString());
    QFAIL("no exception raised");
  } catch (const OperationException& e) {
    QVERIFY(dynamic_cast<const BadParametersException*>(&e) != nullptr);
    QCOMPARE(e.ErrorNumber(), 0);
    QCOMPARE(e.Message(), QString());
  }
}

void FileProcessingTest::fileErrorsRaiseIOError_data() {
  // System files that fail for every user, root included, in the named step.
  QTest::addColumn<QString>("path");
  QTest::addColumn<int>("fileError");
  QTest::newRow("open fails") << QStringLiteral("/proc/sys/vm/drop_caches")
                              << int(QFileDevice::OpenError);
  QTest::newRow("read fails") << QStringLiteral("/proc/self/mem") << int(QFileDevice::ReadError);
}

void FileProcessingTest::fileErrorsRaiseIOError() {
  QFETCH(QString, path);
  QFETCH(int, fileError);
  QFile probe(path);
  if (probe.exists() && probe.open(QIODevice::ReadOnly)) probe.readAll();
  if (!probe.exists() || probe.error() == QFileDevice::NoError)
    QSKIP("this system gives no error for that file");
  probe.close();

  try {
    LoadTextFileContents(FileLocation(path), QString());
    QFAIL("no exception raised");
  } catch (const OperationException& e) {
    QVERIFY(dynamic_cast<const IOErrorException*>(&e) != nullptr);
    QCOMPARE(e.ErrorNumber(), fileError);
    QVERIFY(!e.Message().isEmpty());
  }
}

ZOB_REGISTER_TEST(FileProcessingTest)
#include "tst_kova_FileProcessing.moc"
