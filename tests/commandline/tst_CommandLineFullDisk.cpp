// A command whose store runs out of room, on a small file system of its
// own: whatever the room, the database file alone (copied away without the
// journal beside it, as a cache or an artifact keeps it) is sound and holds
// the old contents or the new ones.

#include "support/CommandProcess.h"
#include "support/SyntheticProject.h"
#include "support/TestRegistry.h"
#include "support/sqlite/DatabaseInspection.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The script run in a mount namespace of its own: a file system of the
// given size at the disk folder, the database copied onto it, the command
// run there; then what is on the disk listed and the database file alone
// copied out, before the file system goes with the namespace. 99, or no
// "mounted" mark in the out folder (unshare itself refused, as inside a
// chroot): no file system could be mounted.
const char* const kOnASmallDisk =
    "size=$1 disk=$2 database=$3 zobrin=$4 out=$5\n"
    "mount -t tmpfs -o size=\"$size\" tmpfs \"$disk\" || exit 99\n"
    "cp \"$database\" \"$disk/Big.zobrin\" || exit 99\n"
    ": > \"$out/mounted\"\n"
    "\"$zobrin\" --rescan \"$disk/Big.zobrin\" 2> \"$out/errors\"\n"
    "status=$?\n"
    "ls -a \"$disk\" > \"$out/listing\"\n"
    "cp \"$disk/Big.zobrin\" \"$out/Big.zobrin\"\n"
    "exit $status\n";

struct SmallDiskRun {
  int status = -1;  // the command's exit status; 99 when no small disk could be made
  QStringList errorLines;
  QStringList listing;
  DatabaseInspection::FileAlone alone;
};

QStringList Lines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

SmallDiskRun RunOnASmallDisk(const QString& root, const QString& database, qint64 bytes) {
  const QDir folder(root);
  const QString disk = folder.filePath("disk");
  const QString out = folder.filePath("out");
  QDir().mkpath(disk);
  QDir(out).removeRecursively();
  QDir().mkpath(out);
  QProcess shell;
  shell.setProcessEnvironment(CommandProcess::Environment(folder.filePath("home")));
  // As the user's own root in a namespace of users and mounts, so that no
  // privilege is needed and nothing is mounted outside it.
  shell.start("unshare", {"--map-root-user", "--mount", "sh", "-c", kOnASmallDisk, "sh", QString::number(bytes), disk,
                          database, QStringLiteral(ZOBRIN_EXECUTABLE), out});
  SmallDiskRun run;
  if (!shell.waitForStarted() || !shell.waitForFinished(120000) || shell.exitStatus() != QProcess::NormalExit) {
    run.status = 99;
    return run;
  }
  run.status = QFileInfo::exists(QDir(out).filePath("mounted")) ? shell.exitCode() : 99;
  run.errorLines = Lines(QDir(out).filePath("errors"));
  run.listing = Lines(QDir(out).filePath("listing"));
  if (run.status != 99) run.alone = DatabaseInspection::readFileAlone(FileLocation(QDir(out).filePath("Big.zobrin")));
  return run;
}

// Makes a database of a synthetic project, then gives each of its elements
// many more members and changes the first of them, so that its rescan
// rewrites pages of the file and adds many more: more than SQLite's page
// cache holds, so pages go to the file before the commit. The database's
// path.
QString StoredThenGrown(const QString& root) {
  const QDir folder(root);
  CommandProcess::MakeHome(folder.filePath("home"));
  const QString source = folder.filePath("Synthetic");
  SyntheticProject(300, 10).Write(source, 0);
  const QString database = folder.filePath("Big.zobrin");
  auto made = CommandProcess::Start(QStringLiteral(ZOBRIN_EXECUTABLE),
                                    {"--new", database, QDir(source).filePath(SyntheticProject::ManifestName())},
                                    folder.filePath("home"), root);
  if (!made->waitForFinished(120000) || made->exitCode() != 0) return QString();
  SyntheticProject(300, 80).Write(source, 80);
  return database;
}

}  // namespace

class CommandLineFullDiskTest : public QObject {
  Q_OBJECT

 private slots:
  // From no room at all to room for the whole store, in steps: every run
  // that fails says the disk is full, beside the save's message, and leaves
  // no journal and the file alone as it was; the last one stores.
  void aFullDiskLeavesTheFileSound() {
    QTemporaryDir root;
    const QString database = StoredThenGrown(root.path());
    QVERIFY(!database.isEmpty());
    const QStringList before = DatabaseInspection::readFileAlone(FileLocation(database)).dump;
    const qint64 size = QFileInfo(database).size();
    // The store needs room for its journal (up to the file's size) and for
    // what it adds, some times the file's size.
    const qint64 step = (size / 2 + 4095) / 4096 * 4096;
    int failed = 0;
    for (int k = 0; k <= 16; ++k) {
      const SmallDiskRun run = RunOnASmallDisk(root.path(), database, size + k * step);
      if (run.status == 99) QSKIP("no small file system can be mounted here");
      const QString where = QStringLiteral("with %1 bytes free: ").arg(k * step) + run.errorLines.join('\n');
      QVERIFY2(run.status == 0 || run.status == 1, qPrintable(where));
      QVERIFY2(run.listing.filter("journal").isEmpty(), qPrintable(where + "\n" + run.listing.join(' ')));
      QVERIFY2(run.alone.integrity == "ok", qPrintable(where + "\n" + run.alone.integrity));
      if (run.status == 0) {
        QVERIFY2(failed > 0, "the store did not fail even with no room");
        QVERIFY2(run.alone.dump != before, qPrintable(where));
        return;
      }
      ++failed;
      QVERIFY2(run.alone.dump == before, qPrintable(where));
      QVERIFY2(run.errorLines.contains("zobrin: database or disk is full"), qPrintable(where));
      QVERIFY2(!run.errorLines.filter(QRegularExpression("^zobrin: There was a problem trying to save the changes "
                                                         "\\(code: (pdc|cm)\\)\\. Please contact tech support\\.$"))
                    .isEmpty(),
               qPrintable(where));
    }
    QFAIL("the store never found room enough");
  }
};

ZOB_REGISTER_TEST(CommandLineFullDiskTest)
#include "tst_CommandLineFullDisk.moc"
