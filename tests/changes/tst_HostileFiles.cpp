#include "support/BytesRead.h"
#include "support/TestRegistry.h"

#include "changes/BuildChangeListThread.h"
#include "database/zobDatabase.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "projectreader/xojoProject_Core.h"
#include "support/sqlite/DatabaseInspection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A rescan pointed at things that are not project files: each ends within
// a second with its error, and the database stays as it was.
class HostileFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void eachEndsQuicklyWithItsError_data();
  void eachEndsQuicklyWithItsError();
};

namespace {

const QByteArray kManifest =
    "Type=Desktop\n"
    "Class=Foo;Foo.xojo_code;&h0000000000000001;&h0000000000000000;false\n"
    "Module=Util;Util.xojo_code;&h0000000000000002;&h0000000000000000;false\n";
const QByteArray kFooFile =
    "#tag Class\nProtected Class Foo\n"
    "\t#tag Method, Flags = &h0\n\t\tSub Bar()\n\t\tEnd Sub\n\t#tag EndMethod\n"
    "End Class\n#tag EndClass\n";
const QByteArray kUtilFile =
    "#tag Module\nProtected Module Util\n"
    "\t#tag Method, Flags = &h0\n\t\tSub Baz()\n\t\tEnd Sub\n\t#tag EndMethod\n"
    "End Module\n#tag EndModule\n";

enum class Hostile { Fifo, LinkToDevZero, Sparse, Folder };

// The project of two items, stored once, so that a rescan has rows it could
// wrongly change.
class StoredProject {
 public:
  StoredProject() {
    db = std::make_shared<zobDatabase>(zobDatabase::CreateNewFile, FileLocation(path("test.zobrin")));
    if (!db->SQLExecute("INSERT INTO sources (name, path) VALUES ('Tiny.xojo_project', '')"))
      throw RuntimeException(db->ErrorMessage());
    sourceID = db->LastRowID();
    write("Tiny.xojo_project", kManifest);
    write("Foo.xojo_code", kFooFile);
    write("Util.xojo_code", kUtilFile);
    BuildChangeListThread scan(manifest(), sourceID, db);
    scan.start();
    if (!scan.wait(60000) || !scan.GetChangeList() || !db->BeginTransaction() ||
        !db->ProcessChanges(sourceID, scan.Project().get(), scan.GetChangeList().get()) || !db->Commit())
      throw RuntimeException("cannot store the project");
  }

  QString path(const QString& name) const { return pFolder.filePath(name); }
  FileLocation manifest() const { return FileLocation(path("Tiny.xojo_project")); }

  void write(const QString& name, const QByteArray& bytes) const {
    QFile out(path(name));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
      throw RuntimeException("cannot write " + name);
  }

  // Puts the hostile thing in the place of the named file.
  void replace(const QString& name, Hostile hostile) const {
    const QString target = path(name);
    QFile::remove(target);
    const QByteArray native = QFile::encodeName(target);
    bool made = false;
    switch (hostile) {
      case Hostile::Fifo: made = ::mkfifo(native.constData(), 0600) == 0; break;
      case Hostile::LinkToDevZero: made = QFile::link("/dev/zero", target); break;
      case Hostile::Sparse: {
        // 2.5 GB that take no room on the disk.
        QFile sparse(target);
        made = sparse.open(QIODevice::WriteOnly) && sparse.resize(qint64(2560) * 1024 * 1024);
        break;
      }
      case Hostile::Folder: made = QDir().mkdir(target); break;
    }
    if (!made) throw RuntimeException("cannot make the hostile " + name);
  }

  // A reader that a regression left waiting in the open of a FIFO is let go:
  // a writer that opens and closes gives it the end of the file.
  void releaseWaitingReader(const QString& name) const {
    const int fd = ::open(QFile::encodeName(path(name)).constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  }

  std::shared_ptr<zobDatabase> db;
  qint64 sourceID = 0;

 private:
  QTemporaryDir pFolder;
};

}  // namespace

Q_DECLARE_METATYPE(Hostile)

void HostileFilesTest::eachEndsQuicklyWithItsError_data() {
  QTest::addColumn<QString>("file");  // the file replaced
  QTest::addColumn<Hostile>("hostile");
  QTest::addColumn<QStringList>("errors");
  // The problems of the project read, "%1" standing for the file's path;
  // none when the read never began.
  QTest::addColumn<QStringList>("problems");

  const QStringList unreadable = {"BCLT: File Processing Operation Exception"};
  const QStringList itemUnreadable = {"Problem loading file contents for: Foo.xojo_code",
                                      "Problem extracting element from file: %1"};
  QTest::newRow("FIFO as manifest") << "Tiny.xojo_project" << Hostile::Fifo << unreadable << QStringList();
  QTest::newRow("link to /dev/zero as manifest") << "Tiny.xojo_project" << Hostile::LinkToDevZero << unreadable
                                                 << QStringList();
  QTest::newRow("sparse 2.5 GB manifest") << "Tiny.xojo_project" << Hostile::Sparse << unreadable << QStringList();
  QTest::newRow("FIFO as item") << "Foo.xojo_code" << Hostile::Fifo << QStringList() << itemUnreadable;
  QTest::newRow("link to /dev/zero as item") << "Foo.xojo_code" << Hostile::LinkToDevZero << QStringList()
                                             << itemUnreadable;
  QTest::newRow("sparse 2.5 GB item") << "Foo.xojo_code" << Hostile::Sparse << QStringList() << itemUnreadable;
  QTest::newRow("folder named like an item file") << "Foo.xojo_code" << Hostile::Folder << QStringList()
                                                  << QStringList{"Problem loading file: Foo.xojo_code"};
}

void HostileFilesTest::eachEndsQuicklyWithItsError() {
  QFETCH(QString, file);
  QFETCH(Hostile, hostile);
  QFETCH(QStringList, errors);
  QFETCH(QStringList, problems);

  StoredProject project;
  project.replace(file, hostile);
  const QStringList before = DatabaseInspection::dump(*project.db);

  BuildChangeListThread rescan(project.manifest(), project.sourceID, project.db);
  const qint64 readBefore = BytesReadByProcess();
  rescan.start();
  if (!rescan.wait(5000)) {
    project.releaseWaitingReader(file);
    rescan.wait();
    QFAIL("the rescan did not end");
  }
  // Ended quickly: the hostile file was judged, not read. What the rescan
  // read (the other files, the database's pages) is a few pages; a read of
  // the device or of the sparse file up to the size limit is 256 MB.
  const qint64 read = BytesReadByProcess() - readBefore;
  if (readBefore >= 0) QVERIFY2(read < 4 * 1024 * 1024, qPrintable(QString("%1 bytes read").arg(read)));

  QCOMPARE(rescan.Errors(), errors);
  if (problems.isEmpty()) {
    QVERIFY(!rescan.Project());
  } else {
    // The other item still reads; the hostile one is a problem of the read.
    QVERIFY(rescan.Project());
    const QString shown = problems.join("\n").replace("%1", FileLocation(project.path(file)).nativePath());
    QCOMPARE(rescan.Project()->ProcessingErrors("\n"), shown);
    QCOMPARE(rescan.Project()->CountElements(), qint64(1));
    QVERIFY(rescan.GetChangeList());
  }
  QCOMPARE(DatabaseInspection::dump(*project.db), before);
}

ZOB_REGISTER_TEST(HostileFilesTest)
#include "tst_HostileFiles.moc"
