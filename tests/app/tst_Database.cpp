// The choice of the document database: reopening the last one, creating or
// locating one at start, switching to one handed to the program, and the
// last-opened-database file.

#include "AppTestSupport.h"
#include "app/App.h"
#include "database/zobDatabase.h"
#include "platform/AppIdentity.h"
#include "platform/PathIdentity.h"
#include "platform/SavedLocation.h"
#include "support/TestRegistry.h"
#include "support/sqlite/FullDisk.h"
#include "support/sqlite/StatementFailure.h"

#include <QFile>
#include <QStandardPaths>
#include <QFileInfo>
#include <QScopeGuard>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// Closes the new file at once, so that the application under test can open it itself. The
// exception is turned into false because the callers pass the result to QVERIFY, which then ends
// the test at the point where the preparation failed.
bool MakeDatabase(const QString& path) {
  try {
    zobDatabase(zobDatabase::CreateNewFile, FileLocation(path)).Close();
    return true;
  } catch (const zobDatabaseException&) {
    return false;
  }
}

// An existing file is emptied first, as WriteOnly does. A failed open records the failure but
// returns from this helper alone, so the calling test runs on. The bytes are on disk when the call
// returns, since the QFile closes as it goes out of scope.
void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// A database whose version row says a newer file format made it.
bool MakeTooNewDatabase(const QString& path) {
  // Starting from a sound database leaves the version row as the one difference, so a refusal can
  // come from nothing else. The 7.5 written below is the text that must turn up at the end of the
  // message for a database that is too new.
  if (!MakeDatabase(path)) return false;
  zobDatabase db(zobDatabase::OpenExisting, FileLocation(path));
  return db.SQLExecute("UPDATE zobVersion SET dbFileVersion=99, minAppVersion='7.5'");
}

// Deletes the row but keeps the table, so the file is still readable SQLite with the full schema.
// The opening has to notice the absent row itself; it cannot lean on an SQLite error as it can
// with a garbage file.
bool MakeDatabaseWithoutVersionRow(const QString& path) {
  if (!MakeDatabase(path)) return false;
  zobDatabase db(zobDatabase::OpenExisting, FileLocation(path));
  return db.SQLExecute("DELETE FROM zobVersion");
}

// Computes the path of the first place the application looks for the remembered database, below
// the test's own data folder. Nothing is created here, so tests can also use it to check that no
// such file was written.
QString LastOpenedFile(const AppEnvironment& env) {
  return QDir(env.Path("data")).filePath(AppIdentity::identifier() + "/" + App::LastOpenedDBFileName());
}

// Starts the application with the database remembered; its window is open
// afterwards unless the start ended the program.
std::optional<int> StartWithRemembered(TestApp& app, const QString& path) {
  // The order matters: the location is saved after Event_Open and before FinalSetup, which is the
  // step that reads it and opens the database. A value means that the start ended the program with
  // that exit code; nullopt means it is still running.
  if (auto code = EndCodeOf([&] { app.Event_Open(); })) return code;
  app.SaveDatabaseLocation(FileLocation(path));
  return EndCodeOf([&] { app.FinalSetup(); });
}

// Titles carry the database's name without its extension, so First.zobrin shows as "First".
// Comparing the result with a list of one title checks two things together: which database is
// shown, and that no second window is visible beside it.
QStringList ShownTitles(const AppEnvironment& env) {
  QStringList titles;
  for (QWidget* window : env.VisibleWindows()) titles << window->windowTitle();
  return titles;
}

}  // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the one it is named after. Every test builds its own AppEnvironment and then its TestApp, so
// no files, answers or recorded messages pass from one test to the next, and the application is
// destroyed before the environment it refers to.
class DatabaseTest : public QObject {
  Q_OBJECT

 private slots:
  void firstRunAsksAfterTheSplashClosed();
  void failedChoiceAtStartTellsAndQuits_data();
  void failedChoiceAtStartTellsAndQuits();
  void createdDatabaseOpensAndIsRemembered();
  void createRefusesAnExistingName();
  void createProblemsByCode();
  void openProblemsByCodeChangeNothing_data();
  void openProblemsByCodeChangeNothing();
  void rememberedDatabaseReopensFromEitherPlace();
  void movedDatabaseStillReopens();
  void rememberedDatabaseThatFailsLeavesNoWindowAndQuits();
  void handedDatabaseAsksBeforeSwitching();
  void handedDatabaseWithOtherCaseIsAnotherFile();
  void refusedDatabaseChangesNothing();
  void databaseInTheTrashAsksOnce();
  void handedFolderIsToldAsOne();
  void handedDocumentWithoutPath();
  void refusedNewDatabaseLeavesNoFile_data();
  void refusedNewDatabaseLeavesNoFile();
  void newDatabaseNotMadeSaysWhy_data();
  void newDatabaseNotMadeSaysWhy();
};

// Nothing is remembered in a fresh environment, so the start has to ask. Declining the question
// must end the program with code 0 and no message, and the splash must already be closed when the
// question appears, or it could cover it.
void DatabaseTest::firstRunAsksAfterTheSplashClosed() {
  AppEnvironment env;
  env.windows.continueCreateOrLocate = false;
  TestApp app(env);
  QCOMPARE(RunStartUp(app), std::optional<int>(0));  // cancelled: quits without a message
  QCOMPARE(env.windows.events, (QStringList{"splash", "create or locate"}));
  QVERIFY(!env.windows.splashOpenAtQuestion);
  QVERIFY(env.boxes.shown.isEmpty());
}

// The number is the scripted reply to the create-or-locate question: 0 takes the create path and 1
// the locate path. Each path has its own first message, which shows that the right one was
// followed.
void DatabaseTest::failedChoiceAtStartTellsAndQuits_data() {
  QTest::addColumn<int>("choice");
  QTest::addColumn<QString>("first");
  QTest::newRow("create, dialog cancelled") << 0 << "Database could not be created.";
  QTest::newRow("locate, dialog cancelled") << 1 << "Database could not be located.";
}

// No file dialog answer is set, which counts as cancelling the dialog. The start then shows the
// message of the failed path, followed by its own general one, and ends with code 0. Nothing may
// be remembered after such a start.
void DatabaseTest::failedChoiceAtStartTellsAndQuits() {
  QFETCH(int, choice);
  QFETCH(QString, first);
  AppEnvironment env;
  env.windows.choice = choice;
  TestApp app(env);
  QCOMPARE(RunStartUp(app), std::optional<int>(0));
  QCOMPARE(env.boxes.shown, (QStringList{first, "There was a problem with the database."}));
  QVERIFY(!QFile::exists(LastOpenedFile(env)));
}

void DatabaseTest::createdDatabaseOpensAndIsRemembered() {
  AppEnvironment env;
  const QString chosen = env.Path("First.zobrin");
  env.dialogs.answer = chosen;
  TestApp app(env);
  // No value means the program is still running after the start. The scripted save dialog was
  // asked once and returned the chosen path, which then became both the open database and the
  // remembered one.
  QCOMPARE(RunStartUp(app), std::nullopt);
  QCOMPARE(env.dialogs.asked.size(), 1);
  QCOMPARE(env.dialogs.asked[0].kind, QString("save"));
  QCOMPARE(env.dialogs.asked[0].suggestedName, QString("DoduvaDezoDizo.zobrin"));
  QCOMPARE(env.dialogs.asked[0].defaultSuffix, QString("zobrin"));
  QVERIFY(env.boxes.shown.isEmpty());
  QCOMPARE(ShownTitles(env), QStringList{"First"});
  QVERIFY(!app.DatabaseIsNew());  // the window took the mark when it showed
  QVERIFY(PathIdentity::SamePath(app.GetSavedDatabaseFile().path(), chosen));
  // Written whole, with no line end.
  QFile stored(LastOpenedFile(env));
  // The raw bytes go to FromData without any trimming, so a line end added by the writer would be
  // part of the data that has to parse.
  QVERIFY(stored.open(QIODevice::ReadOnly));
  QVERIFY(SavedLocation::FromData(stored.readAll()).IsValid());
}

// Event_Open alone prepares the application here, without the rest of the start and its question.
// The file is read back at the end because the message by itself would not show that the old
// contents survived: the refusal has to come before anything is opened for writing.
void DatabaseTest::createRefusesAnExistingName() {
  AppEnvironment env;
  const QString chosen = env.Path("Taken.zobrin");
  Write(chosen, "not mine");
  env.dialogs.answer = chosen;
  TestApp app(env);
  app.Event_Open();
  QVERIFY(!app.CreateNewDatabase());
  QCOMPARE(env.boxes.shown, QStringList{"Cannot write over an existing file."});
  QFile file(chosen);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(file.readAll(), QByteArray("not mine"));
}

// Two failures are made one after the other in the same application, so the state left by the
// first is what the second begins with. The second must replace the reason kept for
// DatabaseNotCreatedMessage and not repeat the first one's.
void DatabaseTest::createProblemsByCode() {
  AppEnvironment env;
  env.windows.continueCreateOrLocate = false;
  TestApp app(env);
  RunStartUp(app);  // ready for documents; the declined question ends the start
  {
    // A statement of the new schema refused: the file it began is gone.
    StatementFailure refuse = StatementFailure::createTable("sources");
    env.dialogs.answer = env.Path("Refused.zobrin");
    QVERIFY(!app.CreateNewDatabase());
    QVERIFY(!QFile::exists(env.dialogs.answer));
  }
  QCOMPARE(app.DatabaseNotCreatedMessage(), QString("Database could not be created."));
  // A place no file can be made in: the system's cause takes the place of
  // the code.
  env.dialogs.answer = env.Path("missing/folder/New.zobrin");
  QVERIFY(!app.CreateNewDatabase());
  // The recorded list covers both attempts, and it holds one message. The box with code 3 belongs
  // to the refused statement; the missing folder adds no box here and is reported through
  // DatabaseNotCreatedMessage, which now names the cause.
  QCOMPARE(env.boxes.shown, QStringList{"There was an unknown problem trying to create the database (3)."});
  QCOMPARE(app.DatabaseNotCreatedMessage(), QString("Database could not be created: no such file or folder."));
  QVERIFY(!app.DatabaseIsNew());
  QVERIFY(app.GetSavedDatabaseFile().isNone());
}

// A file that is no database and a database without its version row share one message. The too new
// row expects the version number that MakeTooNewDatabase wrote, so the text shows that the number
// was read from the file.
void DatabaseTest::openProblemsByCodeChangeNothing_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("message");
  QTest::newRow("not a database") << "garbage" << "There was a problem with the format of the database.";
  QTest::newRow("no version row") << "no version" << "There was a problem with the format of the database.";
  QTest::newRow("too new") << "too new"
                           << "The database you selected was created with a newer version of Zobrin, and is "
                              "not compatible. The minimum version that can open it is: 7.5";
}

// A good database is open before the bad one is tried, because the point is what survives: the
// window, its title and the remembered location must all still belong to Current after the
// refusal.
void DatabaseTest::openProblemsByCodeChangeNothing() {
  QFETCH(QString, kind);
  QFETCH(QString, message);
  AppEnvironment env;
  const QString current = env.Path("Current.zobrin");
  QVERIFY(MakeDatabase(current));
  TestApp app(env);
  QCOMPARE(StartWithRemembered(app, current), std::nullopt);

  const QString bad = env.Path("Bad.zobrin");
  // One of these three lines acts in each row. The garbage is 4096 bytes of the letter x, which
  // lacks the header that every SQLite file begins with, so it fails as a format and not as an
  // empty file, which SQLite would accept.
  if (kind == "garbage") Write(bad, QByteArray(4096, 'x'));
  if (kind == "no version") QVERIFY(MakeDatabaseWithoutVersionRow(bad));
  if (kind == "too new") QVERIFY(MakeTooNewDatabase(bad));
  QVERIFY(!app.ProcessChosenDatabase(FileLocation(bad)));
  QCOMPARE(env.boxes.shown, QStringList{message});
  QCOMPARE(ShownTitles(env), QStringList{"Current"});
  QVERIFY(PathIdentity::SamePath(app.GetSavedDatabaseFile().path(), current));

  // From the menu, locating it adds nothing of the start's messages.
  env.boxes.shown.clear();
  env.dialogs.answer = bad;
  QVERIFY(!app.LocateDatabase());
  QCOMPARE(env.boxes.shown, QStringList{message});
  QCOMPARE(env.dialogs.asked.last().title, QString("Select an existing Zobrin database"));
}

// Covers the order in which the two places are read. With the first place empty the second one is
// used, and once a switch has filled the first place, that one wins although the second still
// names the old database.
void DatabaseTest::rememberedDatabaseReopensFromEitherPlace() {
  AppEnvironment env;
  const QString old = env.Path("Old.zobrin");
  const QString other = env.Path("Other.zobrin");
  QVERIFY(MakeDatabase(old));
  QVERIFY(MakeDatabase(other));
  // An older copy directly in the preferences folder, relative to it.
  const QString secondPlace = QDir(env.Path("config")).filePath(App::LastOpenedDBFileName());
  // The location is stored relative to the configuration folder, so it has to be resolved against
  // that same folder, both by the application and in the last check of this test.
  Write(secondPlace, SavedLocation::ForPath(old, env.Path("config")).ToData());

  TestApp app(env);
  QCOMPARE(RunStartUp(app), std::nullopt);
  QCOMPARE(ShownTitles(env), QStringList{"Old"});
  QVERIFY(!env.windows.events.contains("create or locate"));
  // Reading from the second place does not copy the location to the first; that file appears after
  // the switch below.
  QVERIFY(!QFile::exists(LastOpenedFile(env)));

  // A switch writes the first place, which is read from then on; the
  // second place stays as it was.
  QVERIFY(app.ProcessChosenDatabase(FileLocation(other)));
  // Lets the event loop run for a moment before the titles and the automatic quits are checked, so
  // that work the switch left to the loop has had its turn.
  QTest::qWait(10);
  QCOMPARE(ShownTitles(env), QStringList{"Other"});
  QCOMPARE(env.autoQuits, 0);  // the switch never left the application without a window
  QVERIFY(QFile::exists(LastOpenedFile(env)));
  QVERIFY(PathIdentity::SamePath(app.GetSavedDatabaseFile().path(), other));
  QFile kept(secondPlace);
  QVERIFY(kept.open(QIODevice::ReadOnly));
  // The expected path is the canonical one, with symbolic links resolved, so a linked temporary
  // folder does not make two spellings of the same file look different.
  QCOMPARE(SavedLocation::FromData(kept.readAll()).Resolve(env.Path("config")), QFileInfo(old).canonicalFilePath());
}

// Two applications run one after the other on the same environment, the second reading what the
// first one saved. The rename between them leaves nothing at the saved path, so the path text
// alone cannot lead to After.zobrin.
void DatabaseTest::movedDatabaseStillReopens() {
  AppEnvironment env;
  const QString before = env.Path("Before.zobrin");
  QVERIFY(MakeDatabase(before));
  {
    TestApp app(env);
    QCOMPARE(StartWithRemembered(app, before), std::nullopt);
  }
  // The windows outlive the first application and are deleted by hand, so that none of them still
  // holds the database when it is renamed or is counted among the second application's windows.
  for (QWidget* window : env.registry.Windows()) delete window;
  QVERIFY(QFile::rename(before, env.Path("After.zobrin")));
  TestApp app(env);
  QCOMPARE(RunStartUp(app), std::nullopt);
  QCOMPARE(ShownTitles(env), QStringList{"After"});
}

// A remembered database that cannot be opened ends the start with code 0 after one message. The
// start does not fall back to the create-or-locate question, and no window may be left visible.
void DatabaseTest::rememberedDatabaseThatFailsLeavesNoWindowAndQuits() {
  AppEnvironment env;
  const QString broken = env.Path("Broken.zobrin");
  Write(broken, QByteArray(4096, 'x'));
  TestApp app(env);
  QCOMPARE(StartWithRemembered(app, broken), std::optional<int>(0));
  QCOMPARE(env.boxes.shown, QStringList{"There was a problem with the format of the database."});
  QVERIFY(!env.windows.events.contains("create or locate"));
  QVERIFY(env.VisibleWindows().isEmpty());
}

void DatabaseTest::handedDatabaseAsksBeforeSwitching() {
  AppEnvironment env;
  const QString current = env.Path("Current.zobrin");
  const QString handed = env.Path("Handed.zobrin");
  QVERIFY(MakeDatabase(current));
  QVERIFY(MakeDatabase(handed));
  TestApp app(env);
  QCOMPARE(StartWithRemembered(app, current), std::nullopt);
  // Drops what the start recorded, so that the checks below see the events of the handed documents
  // alone.
  env.windows.events.clear();

  // The current database itself: nothing at all.
  app.DoOpenDocument(FileLocation(current));
  QVERIFY(env.windows.events.isEmpty());

  // Another one, answered No: everything stays.
  env.windows.confirm = AppWindows::ChangeAnswer::No;
  // Event texts hold the path in its native form, so the comparison also proves that the question
  // named the handed file and not the current one. False here means that the document was not
  // opened; answering No is not an error and shows no message.
  QVERIFY(!app.DoOpenDocument(FileLocation(handed)));
  QCOMPARE(env.windows.events, QStringList{"confirm " + FileLocation(handed).nativePath()});
  QCOMPARE(ShownTitles(env), QStringList{"Current"});
  QVERIFY(env.boxes.shown.isEmpty());

  // A path the question could not take: told so, and everything stays.
  env.windows.confirm = AppWindows::ChangeAnswer::PathNotTaken;
  QVERIFY(!app.DoOpenDocument(FileLocation(handed)));
  QCOMPARE(env.boxes.shown, QStringList{"There was a problem interpreting the path to the selected file."});
  QCOMPARE(ShownTitles(env), QStringList{"Current"});
  QVERIFY(PathIdentity::SamePath(app.GetSavedDatabaseFile().path(), current));
  env.boxes.shown.clear();

  // Yes: the one main window now shows it, and it is remembered.
  env.windows.confirm = AppWindows::ChangeAnswer::Yes;
  QVERIFY(app.DoOpenDocument(FileLocation(handed)));
  QTest::qWait(10);
  QCOMPARE(ShownTitles(env), QStringList{"Handed"});
  QCOMPARE(env.autoQuits, 0);
  QVERIFY(PathIdentity::SamePath(app.GetSavedDatabaseFile().path(), handed));
  QVERIFY(env.boxes.shown.isEmpty());
}

void DatabaseTest::handedDatabaseWithOtherCaseIsAnotherFile() {
  AppEnvironment env;
  const QString lower = env.Path("a.zobrin");
  const QString upper = env.Path("A.zobrin");
  QVERIFY(MakeDatabase(lower));
  QVERIFY(MakeDatabase(upper));
  TestApp app(env);
  QCOMPARE(StartWithRemembered(app, lower), std::nullopt);
  env.windows.events.clear();
  QVERIFY(app.DoOpenDocument(FileLocation(upper)));
  QCOMPARE(env.windows.events.first(), "confirm " + FileLocation(upper).nativePath());
  QTest::qWait(10);
  QCOMPARE(ShownTitles(env), QStringList{"A"});
}

// The file itself is sound, made by the same helper as the current one; its .db extension is what
// gets it refused. The test goes through both entrances, and the handed route adds a second
// message to the one given by the opening.
void DatabaseTest::refusedDatabaseChangesNothing() {
  AppEnvironment env;
  const QString current = env.Path("Current.zobrin");
  const QString unnamed = env.Path("Unnamed.db");  // a sound database the opening does not take
  QVERIFY(MakeDatabase(current));
  QVERIFY(MakeDatabase(unnamed));
  TestApp app(env);
  QCOMPARE(StartWithRemembered(app, current), std::nullopt);

  QVERIFY(!app.ProcessChosenDatabase(FileLocation(unnamed)));
  QCOMPARE(env.boxes.shown, QStringList{"Cannot recognize file format."});
  QCOMPARE(ShownTitles(env), QStringList{"Current"});
  QVERIFY(PathIdentity::SamePath(app.GetSavedDatabaseFile().path(), current));

  // Handed over and confirmed: refused the same way, then the switch's own message.
  env.boxes.shown.clear();
  QVERIFY(!app.DoOpenDocument(FileLocation(unnamed)));
  QCOMPARE(env.boxes.shown,
           (QStringList{"Cannot recognize file format.", "There was a problem opening the selected file."}));
  QCOMPARE(ShownTitles(env), QStringList{"Current"});
}

void DatabaseTest::databaseInTheTrashAsksOnce() {
  AppEnvironment env;
  const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash";
  QVERIFY(QDir().mkpath(trash + "/files"));
  // Makes a folder with a unique name inside the trash and removes it with its contents when the
  // test ends. The database must really lie below the trash folder, because its place is what
  // triggers the question.
  QTemporaryDir inTrash(trash + "/files/XXXXXX");
  const QString trashed = inTrash.filePath("Trashed.zobrin");
  const QString current = env.Path("Current.zobrin");
  QVERIFY(MakeDatabase(current));
  QVERIFY(MakeDatabase(trashed));
  TestApp app(env);
  QCOMPARE(StartWithRemembered(app, current), std::nullopt);

  // Located, and Cancel: nothing changes.
  env.boxes.answers = QStringList{"Cancel"};
  env.dialogs.answer = trashed;
  QVERIFY(!app.LocateDatabase());
  QCOMPARE(env.boxes.boxes.size(), 1);
  QCOMPARE(env.boxes.boxes[0].icon, 2);
  QCOMPARE(env.boxes.boxes[0].message,
           QString("It appears that this item is in the trash / recycle bin. Are you sure you want to open it?"));
  QCOMPARE(env.boxes.boxes[0].cancelCaption, QString("Cancel"));
  QCOMPARE(ShownTitles(env), QStringList{"Current"});
  QVERIFY(PathIdentity::SamePath(app.GetSavedDatabaseFile().path(), current));

  // Handed over, confirmed and opened anyway: asked once, then switched.
  env.boxes.answers = QStringList{"Open Anyway"};
  QVERIFY(app.DoOpenDocument(FileLocation(trashed)));
  // The count runs over the whole test: one question from the cancelled LocateDatabase and one
  // from this hand-over make 2. A hand-over that asked both before and after the change was
  // confirmed would give 3.
  QCOMPARE(env.boxes.boxes.size(), 2);
  QTest::qWait(10);
  QCOMPARE(ShownTitles(env), QStringList{"Trashed"});
  QVERIFY(PathIdentity::SamePath(app.GetSavedDatabaseFile().path(), trashed));
  for (QWidget* window : env.registry.Windows()) delete window;  // before its file goes
}

// A folder handed over where a database is expected is named as a folder,
// before any question about changing the database.
void DatabaseTest::handedFolderIsToldAsOne() {
  // The folder's name ends in .zobrin, so the extension gives no reason to refuse it. The
  // application has to look at what is really on disk.
  AppEnvironment env;
  const QString folder = env.Path("Docs.zobrin");
  QVERIFY(QDir().mkpath(folder));
  TestApp app(env);
  app.Event_Open();
  QVERIFY(!app.DoOpenDocument(FileLocation(folder)));
  QCOMPARE(env.boxes.shown, QStringList{QStringLiteral("There was a problem opening the selected file. \u201C%1\u201D "
                                                       "is a folder, not a database file.")
                                            .arg(QDir::toNativeSeparators(folder))});
  QVERIFY(env.windows.events.size() == 1);  // the splash only: no question
}

// An empty FileLocation has no name to put in a message, so the general text stands alone. It must
// be refused before the question about changing the database, which would have no path to show.
void DatabaseTest::handedDocumentWithoutPath() {
  AppEnvironment env;
  TestApp app(env);
  app.Event_Open();
  QVERIFY(!app.DoOpenDocument(FileLocation()));
  QCOMPARE(env.boxes.shown, QStringList{"There was a problem opening the selected file."});
  QVERIFY(env.windows.events.size() == 1);  // the splash only: no question
}

// The expected messages are put together from parts. A wrong extension at start gives three: the
// format message, "Database could not be created." and the start's general one. From the menu the
// last is left out. The trash rows list no extra text, because a question is recorded apart from
// the plain messages.
void DatabaseTest::refusedNewDatabaseLeavesNoFile_data() {
  QTest::addColumn<bool>("atStart");  // else from the File menu, over an open database
  QTest::addColumn<QString>("refusal");
  QTest::addColumn<QStringList>("shown");
  const QStringList notCreated{"Database could not be created."};
  const QStringList atStart = notCreated + QStringList{"There was a problem with the database."};
  QTest::newRow("start, another extension")
      << true << "extension" << QStringList{"Cannot recognize file format."} + atStart;
  QTest::newRow("start, trash question cancelled") << true << "trash" << atStart;
  QTest::newRow("menu, another extension")
      << false << "extension" << QStringList{"Cannot recognize file format."} + notCreated;
  QTest::newRow("menu, trash question cancelled") << false << "trash" << notCreated;
}

void DatabaseTest::refusedNewDatabaseLeavesNoFile() {
  QFETCH(bool, atStart);
  QFETCH(QString, refusal);
  AppEnvironment env;
  const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash";
  QVERIFY(QDir().mkpath(trash + "/files"));
  QTemporaryDir inTrash(trash + "/files/XXXXXX");
  // The trash choice has a proper extension and the Notes.txt choice lies in a normal folder, so
  // each row has one reason to be refused.
  const QString chosen = refusal == "trash" ? inTrash.filePath("New.zobrin") : env.Path("Notes.txt");
  const QString current = env.Path("Current.zobrin");
  QVERIFY(MakeDatabase(current));
  TestApp app(env);
  if (atStart) {
    env.windows.choice = 0;
    env.dialogs.answer = chosen;
    // Queued for the extension rows as well, where the trash question does not come up and the
    // answer stays unused.
    env.boxes.answers = QStringList{"Cancel"};
    QCOMPARE(RunStartUp(app), std::optional<int>(0));
  } else {
    QCOMPARE(StartWithRemembered(app, current), std::nullopt);
    env.dialogs.answer = chosen;
    env.boxes.answers = QStringList{"Cancel"};
    // The menu action returns true although no database was made. Whether it worked is seen from
    // the messages, the window and the disk.
    QVERIFY(app.FileCreateNewDatabase_Action());
    // The open database stays open and remembered.
    QCOMPARE(ShownTitles(env), QStringList{"Current"});
    QVERIFY(PathIdentity::SamePath(app.GetSavedDatabaseFile().path(), current));
  }
  QTEST(env.boxes.shown, "shown");
  if (refusal == "trash") QCOMPARE(env.boxes.boxes.first().cancelCaption, QString("Cancel"));
  QVERIFY2(!QFile::exists(chosen), qPrintable(chosen + " was left behind"));
  QVERIFY(!app.DatabaseIsNew());
}

// A new database the system does not let be made: the message says why, at
// start (where the program then quits) and from the File menu (where the
// open database stays), in place of the problem's code, and no file is
// left.
void DatabaseTest::newDatabaseNotMadeSaysWhy_data() {
  // Each cause is the tail of the full message, so the last row expects "Database could not be
  // created: disk full." The first four rows fail through what the test puts on disk at or above
  // the chosen path; the last uses an ordinary path and depends on the simulated full disk.
  QTest::addColumn<QString>("chosen");  // below the test's folder
  QTest::addColumn<QString>("cause");
  QTest::newRow("a folder in its place") << "Folder" << "a folder is in its place";
  QTest::newRow("its folder missing") << "Missing/New.zobrin" << "no such file or folder";
  QTest::newRow("a file above it") << "notes.txt/New.zobrin" << "not a folder";
  QTest::newRow("in a read-only folder") << "Locked/New.zobrin" << "permission denied";
  QTest::newRow("a full disk") << "New.zobrin" << "disk full";
}

void DatabaseTest::newDatabaseNotMadeSaysWhy() {
  QFETCH(QString, chosen);
  QFETCH(QString, cause);
  if (cause == "permission denied" && ::geteuid() == 0) QSKIP("permissions do not bind the superuser");
  const QString message = "Database could not be created: " + cause + ".";
  // Both routes are tried for each cause, each pass with a fresh environment, so a file or message
  // from the first pass cannot affect the second.
  for (const bool atStart : {true, false}) {
    AppEnvironment env;
    QVERIFY(QDir().mkpath(env.Path("Folder")));
    Write(env.Path("notes.txt"), "notes");
    QVERIFY(QDir().mkpath(env.Path("Locked")));
    QVERIFY(QFile::setPermissions(env.Path("Locked"), QFile::ReadOwner | QFile::ExeOwner));
    // Gives the write permission back at the end of each pass, also when a failed check returns
    // early. It is declared after env, so it runs while the environment it refers to still exists.
    const auto unlock = qScopeGuard([&env] {
      QFile::setPermissions(env.Path("Locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    const QString current = env.Path("Current.zobrin");
    QVERIFY(MakeDatabase(current));
    TestApp app(env);
    if (!atStart) QCOMPARE(StartWithRemembered(app, current), std::nullopt);
    // Filled this late on purpose: the current database has been made and, on the menu route,
    // opened by now, and both need room to write. Being local to the pass, the object goes away
    // before the next one begins.
    std::optional<FullDisk> disk;
    if (cause == "disk full") {
      disk.emplace();
      FullDisk::Fill();
    }
    env.dialogs.answer = env.Path(chosen);
    if (atStart) {
      env.windows.choice = 0;
      QCOMPARE(RunStartUp(app), std::optional<int>(0));
      QCOMPARE(env.boxes.shown, (QStringList{message, "There was a problem with the database."}));
    } else {
      QVERIFY(app.FileCreateNewDatabase_Action());
      QCOMPARE(env.boxes.shown, QStringList{message});
      QCOMPARE(ShownTitles(env), QStringList{"Current"});
      QVERIFY(PathIdentity::SamePath(app.GetSavedDatabaseFile().path(), current));
    }
    // In the first row the folder that stood in the way must still be a folder. In the others
    // nothing may exist at the chosen path, not even an empty file from the failed attempt.
    QCOMPARE(QFileInfo(env.dialogs.answer).isDir(), chosen == "Folder");
    QVERIFY(chosen == "Folder" || !QFileInfo::exists(env.dialogs.answer));
  }
}

ZOB_REGISTER_TEST(DatabaseTest)
#include "tst_Database.moc"
