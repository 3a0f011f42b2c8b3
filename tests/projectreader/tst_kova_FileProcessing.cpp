/*
 * Files are put on disk, or system files are named, and loaded as raw text; the tests then compare
 * the bytes, or the type, number and message of the exception raised. They separate three
 * outcomes: bytes returned exactly as stored, a bad parameter reported without details, and an I/O
 * error that explains itself. Files of an unsuitable kind or size belong to the last group, and
 * for them the bytes read by the process are measured as well.
 */
#include "support/TestRegistry.h"

#include "projectreader/kova_FileProcessing.h"
#include "support/BytesRead.h"
#include "support/UnopenableFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include <sys/stat.h>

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
  void refusesWhatIsNoRegularFileOrTooLarge_data();
  void refusesWhatIsNoRegularFileOrTooLarge();

 private:
  // The rows of loadKeepsBytesAsStored share this folder and write to the same file name in turn.
  QTemporaryDir pDir;
};

void FileProcessingTest::loadKeepsBytesAsStored_data() {
  QTest::addColumn<QByteArray>("stored");
  QTest::newRow("CR LF") << QByteArray("#tag Class\r\nName = A\r\n");
  // The text ends in LF CR, the reverse of the usual pair, so even a partial tidying of line ends
  // would alter the bytes.
  QTest::newRow("CR, LF and CR LF mixed") << QByteArray("a\rb\nc\r\nd\n\re");
  // An empty file is valid input and gives empty bytes, not an exception.
  QTest::newRow("empty file") << QByteArray();
  QTest::newRow("mark and blanks kept") << QByteArray("\xEF\xBB\xBF  text \t\r\n");
  // The length is given because a plain C string would end at the NUL: a, NUL, b, FF and FE make 5
  // bytes.
  QTest::newRow("NUL and high bytes") << QByteArray("a\0b\xFF\xFE", 5);
}

void FileProcessingTest::loadKeepsBytesAsStored() {
  QFETCH(QByteArray, stored);
  QVERIFY(pDir.isValid());
  const QString path = pDir.filePath(QStringLiteral("item.xojo_code"));
  QFile out(path);
  // Truncating matters because the file may still hold a longer text from the previous row.
  QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(out.write(stored), stored.size());
  // Closing flushes what QFile has buffered; without it the load could find a shorter file.
  out.close();

  const RawText plain = LoadTextFileContents(FileLocation(path), QString());
  QCOMPARE(plain.bytes(), stored);
  // A null encoding name leaves the text unlabelled.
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
  // An empty path stands for a default-made location, which names no file at all.
  const FileLocation file = path.isEmpty() ? FileLocation() : FileLocation(path);
  try {
    LoadTextFileContents(file, QString());
    QFAIL("no exception raised");
  } catch (const OperationException& e) {
    // The handler catches the base class, so the cast is what pins down the exact kind of
    // exception.
    QVERIFY(dynamic_cast<const BadParametersException*>(&e) != nullptr);
    // Number 0 and an empty message set this case apart from I/O errors, which carry both.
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
  // This file opens normally, but reading starts at address 0, which is not normally mapped, so
  // the read is the step that fails.
  QTest::newRow("read fails") << QStringLiteral("/proc/self/mem") << int(QFileDevice::ReadError);
}

void FileProcessingTest::fileErrorsRaiseIOError() {
  QFETCH(QString, path);
  QFETCH(int, fileError);
  // The probe goes through the same steps with a plain QFile first. A system without the file, or
  // one that lets it be read, skips the row instead of failing it.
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
    // The exception's number is the QFileDevice error code itself.
    QCOMPARE(e.ErrorNumber(), fileError);
    QVERIFY(!e.Message().isEmpty());
  }
}

enum class Kind { Fifo, Socket, LinkToDevZero, LinkToFifo, Device, OverTheLimit };
Q_DECLARE_METATYPE(Kind)

void FileProcessingTest::refusesWhatIsNoRegularFileOrTooLarge_data() {
  QTest::addColumn<Kind>("kind");
  QTest::addColumn<QString>("why");
  QTest::newRow("FIFO") << Kind::Fifo << "not a regular file";
  QTest::newRow("socket") << Kind::Socket << "not a regular file";
  QTest::newRow("link to /dev/zero") << Kind::LinkToDevZero << "not a regular file";
  QTest::newRow("link to a FIFO") << Kind::LinkToFifo << "not a regular file";
  QTest::newRow("device") << Kind::Device << "not a regular file";
  QTest::newRow("one byte over the limit") << Kind::OverTheLimit << "larger than 256 MB";
}

// Each is refused before it is opened, with the I/O error naming it: a FIFO
// would wait for a writer, a device would never end.
void FileProcessingTest::refusesWhatIsNoRegularFileOrTooLarge() {
  QFETCH(Kind, kind);
  QFETCH(QString, why);
  QTemporaryDir dir;
  // Not const, because the device row replaces it with a path outside the temporary folder.
  QString path = dir.filePath(QStringLiteral("item.xojo_code"));
  const QString fifo = dir.filePath(QStringLiteral("fifo"));
  // Declared outside the switch so that the socket's owner is still alive when the load runs.
  std::unique_ptr<UnopenableFile> socket;
  switch (kind) {
    case Kind::Fifo: QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); break;
    case Kind::Socket: socket = std::make_unique<UnopenableFile>(path); break;
    case Kind::LinkToDevZero: QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path)); break;
    // Here the link itself is an ordinary directory entry, so the refusal depends on looking at
    // its target.
    case Kind::LinkToFifo:
      QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
      QVERIFY(QFile::link(fifo, path));
      break;
    case Kind::Device: path = QStringLiteral("/dev/null"); break;
    case Kind::OverTheLimit: {
      QFile sparse(path);
      // Resizing leaves a hole instead of writing data, so a file one byte past the limit, the
      // smallest that must be refused, costs almost no disk space or time.
      QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(kMaxTextFileSize + 1));
      break;
    }
  }

  // The count is taken after the setup, so that only the load and the counting itself fall between
  // the two readings.
  const qint64 readBefore = BytesReadByProcess();
  try {
    LoadTextFileContents(FileLocation(path), QString());
    QFAIL("no exception raised");
  } catch (const OperationException& e) {
    QVERIFY(dynamic_cast<const IOErrorException*>(&e) != nullptr);
    // The message must give the path that was asked for, so for a link it is the link's own path
    // and not its target's.
    QVERIFY2(e.Message().contains(FileLocation(path).nativePath()) && e.Message().contains(why),
             qPrintable(e.Message()));
  }
  // Refused unread: not a byte of the device or of the large file (the
  // count's own read of /proc aside).
  const qint64 read = BytesReadByProcess() - readBefore;
  // A negative first count means the system offers none, and the check is left out. Otherwise 64 *
  // 1024 = 65536 bytes are allowed for, far below the size of the large file.
  if (readBefore >= 0) QVERIFY2(read < 64 * 1024, qPrintable(QString("%1 bytes read").arg(read)));
}

ZOB_REGISTER_TEST(FileProcessingTest)
#include "tst_kova_FileProcessing.moc"
