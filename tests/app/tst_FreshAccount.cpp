// Zobrin on a new account, where the user's data and settings folders may not
// exist yet: the database made at the first start is remembered and reopened
// at the next, and a remembered location that cannot be written is reported.

#include "AppTestSupport.h"
#include "platform/AppIdentity.h"
#include "platform/PathIdentity.h"
#include "support/AccountHome.h"
#include "support/BytesRead.h"
#include "support/TestRegistry.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

QStringList ShownTitles(const AppEnvironment& env) {
  QStringList titles;
  for (QWidget* window : env.VisibleWindows()) titles << window->windowTitle();
  return titles;
}

// rwxr-x--x: the folders of the home that were there keep it.
constexpr QFileDevice::Permissions kKept = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadGroup | QFile::ExeGroup | QFile::ExeOther;

QString NotWritten(const QString& path, const QString& cause) {
  return QStringLiteral("The file \u201C%1\u201D could not be written (%2), so this database will not be reopened at the "
                        "next start.")
      .arg(path, cause);
}

}  // namespace

class FreshAccountTest : public QObject {
  Q_OBJECT

 private slots:
  void databaseMadeAtFirstStartReopens_data();
  void databaseMadeAtFirstStartReopens();
  void unwritableLastOpenedFileIsReported_data();
  void unwritableLastOpenedFileIsReported();
  void startsWhateverThePreferencesFileIs_data();
  void startsWhateverThePreferencesFileIs();
};

void FreshAccountTest::databaseMadeAtFirstStartReopens_data() {
  QTest::addColumn<QStringList>("existing");  // folders of the home there before the first start
  QTest::addColumn<QStringList>("made");      // the levels the first start must make
  const QString app = ".local/share/" + AppIdentity::identifier();
  QTest::newRow("home without .local") << QStringList{".config"}
                                       << QStringList{".local", ".local/share", app};
  QTest::newRow("home without .config") << QStringList{".local/share"} << QStringList{app};
  QTest::newRow("bare home") << QStringList() << QStringList{".local", ".local/share", app};
}

// The first start as a user goes through it: the question, Create, the save
// dialog; then quit, and a second start opens that database without asking.
void FreshAccountTest::databaseMadeAtFirstStartReopens() {
  QFETCH(QStringList, existing);
  QFETCH(QStringList, made);
  AppEnvironment env;
  const QDir home(env.Path("account"));
  QVERIFY(QDir().mkpath(home.path()));
  QVERIFY(QFile::setPermissions(home.path(), kKept));
  for (const QString& folder : existing) {
    QVERIFY(home.mkpath(folder));
    QVERIFY(QFile::setPermissions(home.filePath(folder), kKept));
  }
  // No XDG variables: the standard places under the home, as on an account
  // whose session sets none.
  const AccountHome account(home.path(), {});
  QCOMPARE(UserFolders::current().userData.path(), home.filePath(".local/share"));
  for (const QString& level : made) QVERIFY2(!home.exists(level), qPrintable(level));

  const QString database = home.filePath("Notes.zobrin");
  env.dialogs.answer = database;
  env.windows.choice = 0;
  {
    TestApp first(env);
    QCOMPARE(RunStartUp(first), std::nullopt);
    QVERIFY(env.windows.events.contains("create or locate"));
    QCOMPARE(ShownTitles(env), QStringList{"Notes"});
    QCOMPARE(EndCodeOf([&] { first.QuitRequest(); }), std::optional<int>(0));
  }
  QVERIFY2(env.boxes.shown.isEmpty(), qPrintable(env.boxes.shown.join('|')));
  for (QWidget* window : env.registry.Windows()) delete window;

  env.windows.events.clear();
  env.dialogs.asked.clear();
  TestApp second(env);
  QCOMPARE(RunStartUp(second), std::nullopt);
  QVERIFY2(!env.windows.events.contains("create or locate"), qPrintable(env.windows.events.join('|')));
  QVERIFY(env.dialogs.asked.isEmpty());
  QCOMPARE(ShownTitles(env), QStringList{"Notes"});
  QVERIFY(PathIdentity::SamePath(second.GetSavedDatabaseFile().path(), database));
  QVERIFY(env.boxes.shown.isEmpty());
  QVERIFY(QFileInfo(home.filePath(made.last() + "/" + App::LastOpenedDBFileName())).isFile());
  for (const QString& level : made) QCOMPARE(PermissionsOf(home.filePath(level)), 0700);
  for (const QString& folder : existing + QStringList{"."}) QCOMPARE(PermissionsOf(home.filePath(folder)), 0751);
}

void FreshAccountTest::unwritableLastOpenedFileIsReported_data() {
  QTest::addColumn<QString>("obstacle");
  QTest::addColumn<QString>("cause");  // "APP" for the application's folder
  QTest::newRow("a file where the application's folder belongs")
      << "file as folder" << "\u201CAPP\u201D is not a folder";
  QTest::newRow("a folder where the file belongs") << "folder as file" << "a folder is in its place";
  QTest::newRow("a data folder that cannot be made") << "unmakeable" << "no such file or folder";
}

// The database is made and opens all the same; the user learns at once that
// the next start will not find it, and which file is at fault.
void FreshAccountTest::unwritableLastOpenedFileIsReported() {
  QFETCH(QString, obstacle);
  QFETCH(QString, cause);
  AppEnvironment env;
  const QString appFolder = env.Path("data/" + AppIdentity::identifier());
  QString unwritten = appFolder + "/" + App::LastOpenedDBFileName();
  if (obstacle == "file as folder") {
    QFile file(appFolder);
    QVERIFY(file.open(QIODevice::WriteOnly));
  } else if (obstacle == "folder as file") {
    QVERIFY(QDir().mkpath(unwritten));
  } else {
    // Not even root may make a folder there.
    UserFolders folders = UserFolders::current();
    folders.userData = FileLocation("/proc/zobrin-test-home/.local/share");
    UserFolders::setCurrent(folders);
    unwritten = folders.userData.path() + "/" + AppIdentity::identifier() + "/" + App::LastOpenedDBFileName();
  }

  env.dialogs.answer = env.Path("Notes.zobrin");
  env.windows.choice = 0;
  TestApp app(env);
  QCOMPARE(RunStartUp(app), std::nullopt);
  QCOMPARE(env.boxes.shown, QStringList{NotWritten(unwritten, cause.replace("APP", appFolder))});
  QCOMPARE(ShownTitles(env), QStringList{"Notes"});
  QVERIFY(app.GetSavedDatabaseFile().isNone());
}

void FreshAccountTest::startsWhateverThePreferencesFileIs_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("a FIFO no one writes to") << "fifo";
  QTest::newRow("a link to the zero device") << "zero";
}

// Something other than a file in the preferences file's place must neither
// hang the start (a FIFO waits for a writer) nor eat memory (the zero device
// never ends): the program starts as with no preferences at all. What the
// start read is counted, so a busy machine cannot decide it; the clock only
// catches a start that waited on the FIFO for good, at a minute where a
// start takes a fraction of a second.
void FreshAccountTest::startsWhateverThePreferencesFileIs() {
  QFETCH(QString, kind);
  AppEnvironment env;
  const QString appFolder = env.Path("data/" + AppIdentity::identifier());
  QVERIFY(QDir().mkpath(appFolder));
  const QString prefs = appFolder + "/" + AppIdentity::identifier() + ".prefs.plist";
  if (kind == "fifo")
    QCOMPARE(::mkfifo(QFile::encodeName(prefs).constData(), 0600), 0);
  else
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), prefs));

  env.dialogs.answer = env.Path("Notes.zobrin");
  env.windows.choice = 0;
  QElapsedTimer started;
  started.start();
  const qint64 readBefore = BytesReadByProcess();
  TestApp app(env);
  QCOMPARE(RunStartUp(app), std::nullopt);
  // The start's own reading (settings, the new database's pages) is a few
  // hundred kilobytes; the zero device read to a size limit is megabytes.
  const qint64 read = BytesReadByProcess() - readBefore;
  if (readBefore >= 0) QVERIFY2(read < 4 * 1024 * 1024, qPrintable(QString("%1 bytes read").arg(read)));
  QVERIFY2(started.elapsed() < 60000, qPrintable(QString::number(started.elapsed())));
  QVERIFY(env.windows.events.contains("create or locate"));
  QCOMPARE(ShownTitles(env), QStringList{"Notes"});
  QVERIFY2(env.boxes.shown.isEmpty(), qPrintable(env.boxes.shown.join('|')));
}

ZOB_REGISTER_TEST(FreshAccountTest)
#include "tst_FreshAccount.moc"
