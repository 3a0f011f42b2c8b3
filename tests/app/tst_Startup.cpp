// The application base's open event and final set-up, through a subclass
// that records every question and hook in the order the base raises them.

#include "AppTestSupport.h"
#include "app/kova_Application.h"
#include "support/TestRegistry.h"

#include <QElapsedTimer>

namespace {

// The defaults pass every check of the open event, so a test changes only the field it is about. A
// policy of 0 or 4 would be refused.
struct Answers {
  bool documentBased = true;
  QString identifier = QStringLiteral("org.example.Tester");
  QString displayName = QStringLiteral("Tester");
  int policy = 3;
  QString openType = QStringLiteral("Tester Document");
  QString saveType = QStringLiteral("Tester Document");
  QString extension = QStringLiteral(".tst");
  QString company = QStringLiteral("Example Works");
  QString companyURL = QStringLiteral("https://example.invalid/");
  qint64 yearStart = 2001;
  qint64 yearEnd = 2024;
  bool splash = true;
  bool windowMenuWithoutDocuments = false;
  bool newDocumentOnLaunch = true;
  bool claimSpecialFiles = false;
};

// Overrides each hook to write its name into "asked" and to return the prepared answer, so one
// list shows the order of all calls. The menu hooks only record, which means that no menus are
// built here.
class RecordingBase : public kova_Application {
 public:
  RecordingBase(const Answers& answers, const QString& runtime) : answers(answers), runtime(runtime) {}

  Answers answers;
  QStringList asked;
  QStringList opened;
  QString runtime;

  // Objects given the same folder find each other as running instances. Tests that need one
  // application pass the folder of their own environment.
  QString InstanceFolder() const override { return runtime; }

  // Goes into "opened" and not into "asked", so opened files don't appear between the hooks. The
  // false returned means that no document was opened.
  bool DoOpenDocument(const FileLocation& file) override {
    opened << file.name();
    return false;
  }
  void Event_NewDocument() override { asked << QStringLiteral("new document"); }
  void BuildWindowMenu() override { asked << QStringLiteral("BuildWindowMenu"); }
  void SetupOpenRecentMenu() override { asked << QStringLiteral("SetupOpenRecentMenu"); }
  void SetupFileMenus() override { asked << QStringLiteral("SetupFileMenus"); }
  void BuildHelpMenu() override { asked << QStringLiteral("BuildHelpMenu"); }

  using kova_Application::pFilesToOpenDuringFinalSetup;

 protected:
  // Records the question before handing back the answer, so a hook whose answer stops the program
  // is still the last entry in "asked".
  template <typename T>
  T Note(const char* name, T value) {
    asked << QString::fromLatin1(name);
    return value;
  }
  bool ProvideIsDocumentBased() override { return Note("ProvideIsDocumentBased", answers.documentBased); }
  QString ProvideAppIdentifier() override { return Note("ProvideAppIdentifier", answers.identifier); }
  QString ProvideAppDisplayName() override { return Note("ProvideAppDisplayName", answers.displayName); }
  int ProvideMultipleInstanceAction() override { return Note("ProvideMultipleInstanceAction", answers.policy); }
  QString ProvideOpenFileType() override { return Note("ProvideOpenFileType", answers.openType); }
  QString ProvideSaveFileType() override { return Note("ProvideSaveFileType", answers.saveType); }
  QString ProvideSaveExtensionWithDot() override { return Note("ProvideSaveExtensionWithDot", answers.extension); }
  QString ProvideCompanyName() override { return Note("ProvideCompanyName", answers.company); }
  QString ProvideCompanyURL() override { return Note("ProvideCompanyURL", answers.companyURL); }
  qint64 ProvideCopyrightYearStart() override { return Note("ProvideCopyrightYearStart", answers.yearStart); }
  qint64 ProvideCopyrightYearEnd() override { return Note("ProvideCopyrightYearEnd", answers.yearEnd); }
  bool WantsSplash() override { return Note("WantsSplash", answers.splash); }
  bool WantsWindowMenuForNonDocumentBasedMacApp() override {
    return Note("WantsWindowMenuForNonDocumentBasedMacApp", answers.windowMenuWithoutDocuments);
  }
  bool WantsOpenRecentMenu() override { return Note("WantsOpenRecentMenu", true); }
  // The nullptr turns into an empty unique_ptr, so the application runs without preferences.
  std::unique_ptr<kova_Preferences> InitializePrefs() override { return Note("InitializePrefs", nullptr); }
  QString ProvideCheckForUpdatesURL() override { return Note("ProvideCheckForUpdatesURL", QString()); }
  void Open() override { asked << QStringLiteral("Open"); }
  // The number of waiting files becomes part of the entry, which lets a test check the queue at
  // that moment.
  void PreFinalSetup(QList<FileLocation>& files) override {
    asked << QStringLiteral("PreFinalSetup %1").arg(files.size());
  }
  bool HandleSpecialFile(const FileLocation&) override { return Note("HandleSpecialFile", answers.claimSpecialFiles); }
  bool WantsNewDocumentOnLaunch() override { return Note("WantsNewDocumentOnLaunch", answers.newDocumentOnLaunch); }
  void PostFinalSetup() override {
    asked << QStringLiteral("PostFinalSetup");
    // Keeps a window open, as the database choice does.
    window = std::make_unique<QWidget>();
    // Without a visible window the final set-up would end the program, as
    // finalSetupWithNoWindowQuits shows.
    window->show();
  }

 private:
  // Owned by the application object, so the window goes with it and can't count as an open one in
  // a later test.
  std::unique_ptr<QWidget> window;
};

// The order for a document-based application with the default answers.
// WantsWindowMenuForNonDocumentBasedMacApp is absent because such an application gets its Window
// menu without being asked.
const QStringList kFullOpenOrder{
    "ProvideIsDocumentBased", "ProvideAppIdentifier", "ProvideAppDisplayName", "ProvideMultipleInstanceAction",
    "ProvideOpenFileType", "ProvideSaveFileType", "ProvideSaveExtensionWithDot", "ProvideCompanyName",
    "ProvideCompanyURL", "ProvideCopyrightYearStart", "ProvideCopyrightYearEnd", "WantsSplash",
    "BuildWindowMenu", "WantsOpenRecentMenu", "SetupOpenRecentMenu", "SetupFileMenus", "BuildHelpMenu",
    "InitializePrefs", "ProvideCheckForUpdatesURL", "Open"};

}  // namespace

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void openAsksInItsFixedOrder();
  void missingAnswersStopWithInternalError_data();
  void missingAnswersStopWithInternalError();
  void copyrightYears_data();
  void copyrightYears();
  void withoutDocumentsNoFileTypesAndWindowMenuOnlyWhenAsked();
  void identifierIsCleaned();
  void finalSetupRunsLaterAndOpensArrivalsInOrder();
  void newDocumentOnlyWhenNothingWasPassedOn();
  void laterInstanceQuitsWithoutSplash();
  void finalSetupWithNoWindowQuits();
  void appSupportFileLookUp();
};

void StartupTest::openAsksInItsFixedOrder() {
  // Declared before the application in each test, so it is destroyed after it and the runtime
  // folder outlasts its user.
  AppEnvironment env;
  RecordingBase app(Answers(), env.RuntimeFolder());
  // EndCodeOf gives nullopt when the call returns normally and the exit code when it ends the
  // program.
  QCOMPARE(EndCodeOf([&] { app.Event_Open(); }), std::nullopt);
  QCOMPARE(app.asked, kFullOpenOrder);
  QCOMPARE(env.windows.events, QStringList{"splash"});
  QVERIFY(app.SplashWindowIsShowing());
  QCOMPARE(app.GetDisplayName(), QString("Tester"));
  QCOMPARE(app.GetSaveExtension(), QString(".tst"));
  QCOMPARE(app.GetCompanyURL(), QString("https://example.invalid/"));
  QVERIFY(env.boxes.shown.isEmpty());
}

// Each row spoils one answer and names the question at which the open event must stop. Text made
// of blanks or tabs counts as missing, just like empty text.
void StartupTest::missingAnswersStopWithInternalError_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("lastAsked");
  QTest::newRow("empty identifier") << "identifier" << "" << "ProvideAppIdentifier";
  QTest::newRow("blank identifier") << "identifier" << " \t " << "ProvideAppIdentifier";
  QTest::newRow("blank display name") << "displayName" << "  " << "ProvideAppDisplayName";
  QTest::newRow("policy 0") << "policy" << "0" << "ProvideMultipleInstanceAction";
  QTest::newRow("policy 4") << "policy" << "4" << "ProvideMultipleInstanceAction";
  QTest::newRow("blank open type") << "openType" << " " << "ProvideOpenFileType";
  QTest::newRow("blank save type") << "saveType" << "" << "ProvideSaveFileType";
  QTest::newRow("blank extension") << "extension" << "  " << "ProvideSaveExtensionWithDot";
  QTest::newRow("blank company") << "company" << " " << "ProvideCompanyName";
  QTest::newRow("blank address") << "companyURL" << "" << "ProvideCompanyURL";
}

void StartupTest::missingAnswersStopWithInternalError() {
  QFETCH(QString, field);
  QFETCH(QString, value);
  QFETCH(QString, lastAsked);
  AppEnvironment env;
  Answers answers;
  if (field == "identifier") answers.identifier = value;
  if (field == "displayName") answers.displayName = value;
  // The data column holds text for all fields, so the policy is turned into a number here.
  if (field == "policy") answers.policy = value.toInt();
  if (field == "openType") answers.openType = value;
  if (field == "saveType") answers.saveType = value;
  if (field == "extension") answers.extension = value;
  if (field == "company") answers.company = value;
  if (field == "companyURL") answers.companyURL = value;
  RecordingBase app(answers, env.RuntimeFolder());
  // The exit code is 0 even for this error, so the message box is what tells it from an ordinary
  // quit.
  QCOMPARE(EndCodeOf([&] { app.Event_Open(); }), std::optional<int>(0));
  QCOMPARE(env.boxes.shown, QStringList{"Internal Application error."});
  QCOMPARE(app.asked.last(), lastAsked);  // no later step ran
  // The stop comes before the splash, so no window event is recorded.
  QVERIFY(env.windows.events.isEmpty());
}

// The limit lies between 1989 and 1990, and either year below it stops the program. Equal years
// give a single number, and different ones are joined by a hyphen.
void StartupTest::copyrightYears_data() {
  QTest::addColumn<qint64>("start");
  QTest::addColumn<qint64>("end");
  QTest::addColumn<QString>("text");  // empty: the program stops
  QTest::newRow("start 1989") << qint64(1989) << qint64(2018) << "";
  QTest::newRow("end 1989") << qint64(2018) << qint64(1989) << "";
  QTest::newRow("unanswered") << qint64(0) << qint64(0) << "";
  QTest::newRow("1990 and 1990") << qint64(1990) << qint64(1990) << "1990";
  QTest::newRow("a range") << qint64(2016) << qint64(2026) << "2016-2026";
}

void StartupTest::copyrightYears() {
  QFETCH(qint64, start);
  QFETCH(qint64, end);
  QFETCH(QString, text);
  AppEnvironment env;
  Answers answers;
  answers.yearStart = start;
  answers.yearEnd = end;
  RecordingBase app(answers, env.RuntimeFolder());
  const std::optional<int> code = EndCodeOf([&] { app.Event_Open(); });
  QVERIFY(env.boxes.shown.isEmpty());  // silent either way
  if (text.isEmpty()) {
    QCOMPARE(code, std::optional<int>(0));
    // Shows that the stop happens at the years, before the next question is put.
    QVERIFY(!app.asked.contains("WantsSplash"));
  } else {
    QCOMPARE(code, std::nullopt);
    QCOMPARE(app.GetCopyRightYearsText(), text);
  }
}

// Runs the open event twice without documents. The file type questions and the Open Recent steps
// must be left out in both runs, while the Window menu follows the answer given.
void StartupTest::withoutDocumentsNoFileTypesAndWindowMenuOnlyWhenAsked() {
  for (bool wantsWindowMenu : {false, true}) {
    AppEnvironment env;
    Answers answers;
    answers.documentBased = false;
    answers.windowMenuWithoutDocuments = wantsWindowMenu;
    RecordingBase app(answers, env.RuntimeFolder());
    QCOMPARE(EndCodeOf([&] { app.Event_Open(); }), std::nullopt);
    for (const char* never : {"ProvideOpenFileType", "ProvideSaveFileType", "ProvideSaveExtensionWithDot",
                              "WantsOpenRecentMenu", "SetupOpenRecentMenu"})
      QVERIFY2(!app.asked.contains(never), never);
    QCOMPARE(app.asked.contains("BuildWindowMenu"), wantsWindowMenu);
  }
}

void StartupTest::identifierIsCleaned() {
  // A space becomes an underscore; a colon, a slash and a backslash each become a hyphen.
  QCOMPARE(kova_Application::CleanAppIdentifier("my app:v2/x\\y z"), QString("my_app-v2-x-y_z"));
  AppEnvironment env;
  Answers answers;
  // Outer blanks are replaced and not trimmed, so " a:b " ends as "_a-b_". The blank check still
  // lets it pass, since it holds other characters.
  answers.identifier = " a:b ";
  answers.displayName = "  Spaced  ";
  RecordingBase app(answers, env.RuntimeFolder());
  QCOMPARE(EndCodeOf([&] { app.Event_Open(); }), std::nullopt);
  QCOMPARE(app.GetAppIdentifier(), QString("_a-b_"));
  QCOMPARE(app.GetDisplayName(), QString("  Spaced  "));  // kept as answered
}

void StartupTest::finalSetupRunsLaterAndOpensArrivalsInOrder() {
  AppEnvironment env;
  RecordingBase app(Answers(), env.RuntimeFolder());
  QElapsedTimer clock;
  // Started before the open event, so the measured time can't come out shorter than the delay
  // itself.
  clock.start();
  app.Event_Open();
  // The documents of the launch arrive before the final set-up.
  app.Event_OpenDocument(FileLocation(env.Path("A.tst")));
  app.Event_OpenDocument(FileLocation(env.Path("B.tst")));
  // Both files are still waiting: opening them is left to the final set-up.
  QVERIFY(app.opened.isEmpty());
  // Runs the event loop while it waits, which is what lets the delayed final set-up take place.
  QTRY_VERIFY(app.asked.contains("PostFinalSetup"));
  QVERIFY(clock.elapsed() >= 50);
  QCOMPARE(app.opened, (QStringList{"A.tst", "B.tst"}));
  QVERIFY(!app.SplashWindowIsShowing());
  QVERIFY(app.ReadyForNewAndOpenDocument());
  // The splash may still exist as a window, but it must not be visible.
  for (QWidget* window : QApplication::topLevelWidgets())
    QVERIFY(!env.windows.IsSplash(window) || !window->isVisible());
  // Cuts off the part already covered by kFullOpenOrder and keeps what the final set-up added.
  const QStringList tail = app.asked.mid(app.asked.indexOf("Open") + 1);
  // Each file is first offered to HandleSpecialFile, which answers false here, and is then opened.
  // As files were passed on, the question about a new document isn't asked.
  QCOMPARE(tail, (QStringList{"PreFinalSetup 2", "HandleSpecialFile", "HandleSpecialFile", "PostFinalSetup"}));
}

// Three cases: no file asks for a new document; one ordinary file doesn't; two files claimed by
// HandleSpecialFile do, because none of them reached DoOpenDocument.
void StartupTest::newDocumentOnlyWhenNothingWasPassedOn() {
  struct Case {
    int files;
    bool claimed;
    bool asksNewDocument;
  };
  for (const Case& c : {Case{0, false, true}, Case{1, false, false}, Case{2, true, true}}) {
    AppEnvironment env;
    Answers answers;
    answers.claimSpecialFiles = c.claimed;
    RecordingBase app(answers, env.RuntimeFolder());
    app.Event_Open();
    // Fills the queue directly. All the files have the same name, so the order made by prepend
    // doesn't matter.
    for (int i = 0; i < c.files; ++i) app.pFilesToOpenDuringFinalSetup.prepend(FileLocation(env.Path("f.tst")));
    // Called directly, so the case doesn't have to wait for the delay.
    QCOMPARE(EndCodeOf([&] { app.FinalSetup(); }), std::nullopt);
    QCOMPARE(app.asked.contains("WantsNewDocumentOnLaunch"), c.asksNewDocument);
    // The answer is true by default, so the new document has to follow whenever the question is
    // asked.
    QCOMPARE(app.asked.contains("new document"), c.asksNewDocument);
  }
}

void StartupTest::laterInstanceQuitsWithoutSplash() {
  AppEnvironment env;
  Answers answers;
  answers.policy = 2;
  // Has to stay alive while the second one starts, or there would be no other instance to find.
  RecordingBase first(answers, env.RuntimeFolder());
  first.Event_Open();
  // Drops the splash of the first application, so the last check sees only what the later one did.
  env.windows.events.clear();

  RecordingBase later(answers, env.RuntimeFolder());
  // The open event returns normally even though another instance was found. It skips the splash,
  // and the program ends only in FinalSetup.
  QCOMPARE(EndCodeOf([&] { later.Event_Open(); }), std::nullopt);
  QVERIFY(later.OtherInstanceIsRunning());
  QVERIFY(!later.asked.contains("WantsSplash"));
  QCOMPARE(EndCodeOf([&] { later.FinalSetup(); }), std::optional<int>(0));
  // The quit comes before the last hook, so no window of the later instance appears.
  QVERIFY(!later.asked.contains("PostFinalSetup"));
  QVERIFY(env.windows.events.isEmpty());
}

void StartupTest::finalSetupWithNoWindowQuits() {
  // Without a global menu bar, an application with no window cannot be
  // reached: the final set-up ends it.
  AppEnvironment env;
  // Inherits all the recording and replaces only PostFinalSetup, the hook that would otherwise
  // show a window.
  struct Windowless : RecordingBase {
    using RecordingBase::RecordingBase;
    void PostFinalSetup() override { asked << QStringLiteral("PostFinalSetup"); }
  } app(Answers(), env.RuntimeFolder());
  QCOMPARE(RunStartUp(app), std::optional<int>(0));
  // The hook must have run before the end, since it is the last chance to open a window.
  QVERIFY(app.asked.contains("PostFinalSetup"));
}

void StartupTest::appSupportFileLookUp() {
  AppEnvironment env;
  RecordingBase app(Answers(), env.RuntimeFolder());
  // Needed first: the subfolder bears the application identifier, which is asked for during the
  // open event.
  app.Event_Open();
  using Op = kova_Preferences::eOperationType;
  const QString folder = QDir(env.Path("data")).filePath("org.example.Tester");
  QVERIFY(!QDir(folder).exists());
  QVERIFY(app.GetFileInUserAppSupportSubfolderFolderItem("a.txt", Op::LookUp).isNone());
  QVERIFY(!QDir(folder).exists());  // a look-up creates nothing
  // Creates the folder but not the file: the result has a path, and the file at that path still
  // doesn't exist.
  const FileLocation missing = app.GetFileInUserAppSupportSubfolderFolderItem("a.txt", Op::CreateIfMissing);
  QCOMPARE(missing.path(), QDir(folder).filePath("a.txt"));
  QVERIFY(QDir(folder).exists() && !missing.exists());
  // A folder now stands where a file is asked for. Neither mode accepts it, so both give none.
  QVERIFY(QDir(folder).mkdir("sub"));
  QVERIFY(app.GetFileInUserAppSupportSubfolderFolderItem("sub", Op::LookUp).isNone());
  QVERIFY(app.GetFileInUserAppSupportSubfolderFolderItem("sub", Op::CreateIfMissing).isNone());
  // A name made of blanks gives none even when creation is allowed.
  QVERIFY(app.GetFileInUserAppSupportSubfolderFolderItem("  ", Op::CreateIfMissing).isNone());
}

ZOB_REGISTER_TEST(StartupTest)
#include "tst_Startup.moc"
