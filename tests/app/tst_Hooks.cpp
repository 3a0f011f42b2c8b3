// Zobrin's answers and open hook: the identity it gives, the temporary-item
// rule, the custom templates folder from the preferences, the type table;
// and the stand-in windows as a user sees them.

#include "AppTestSupport.h"
#include "app/App.h"
#include "app/AppResources.h"
#include "database/zobDatabase.h"
#include "platform/AppIdentity.h"
#include "platform/CustomTemplatesFolderStatus.h"
#include "platform/SavedLocation.h"
#include "projectreader/kova_StringUtilities.h"
#include "settings/Zobrin_Prefs.h"
#include "support/Screenshots.h"
#include "support/StandInWindows.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <memory>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// Zobrin with the given "TemplatesFolder" preference (none: absent).
class PrefsApp : public TestApp {
 public:
  // An empty stored leaves the preference absent; a blank string is still written, so the two
  // cases stay distinct.
  PrefsApp(const AppEnvironment& environment, std::optional<QString> stored)
      : TestApp(environment), stored(std::move(stored)) {}

 protected:
  // Sets the value on top of what App::InitializePrefs() made, so the rest of the preferences stay
  // as the application builds them.
  std::unique_ptr<kova_Preferences> InitializePrefs() override {
    auto prefs = App::InitializePrefs();
    if (stored) prefs->SetStringPref("TemplatesFolder", *stored);
    return prefs;
  }

 private:
  std::optional<QString> stored;
};

// The text a preference holds for a folder: the saved location's data written as hex digits.
// customTemplatesFolder() calls it while the folder still exists.
QString StoredForm(const QString& folder) {
  return kova_StringUtilities::StringToHex(SavedLocation::ForPath(folder).ToData());
}

}  // namespace

// Qt Test calls the private slots in the order declared; one with a _data partner runs once for
// each row of its table.
class HooksTest : public QObject {
  Q_OBJECT

 private slots:
  void zobrinsIdentity();
  void temporaryItemRule_data();
  void temporaryItemRule();
  void startsLeaveNoTemporaryItem();
  void customTemplatesFolder_data();
  void customTemplatesFolder();
  void typeTableIsBuilt();
  void standInWindows();
};

void HooksTest::zobrinsIdentity() {
  AppEnvironment env;
  TestApp app(env);
  // No end code means that opening did not end the program.
  QCOMPARE(EndCodeOf([&] { app.Event_Open(); }), std::nullopt);
  QCOMPARE(app.GetDisplayName(), QString("Zobrin"));
  QCOMPARE(app.GetAppIdentifier(), AppIdentity::identifier());
  QCOMPARE(app.GetSaveExtension(), QString(".zobrin"));
  QCOMPARE(app.GetOpenFileType(), QString("Zobrin Database"));
  QCOMPARE(app.GetSaveFileType(), QString("Zobrin Database"));
  QCOMPARE(app.GetCompanyURL(), QString("https://zobrin.example/"));
  QVERIFY(!app.GetCompanyName().trimmed().isEmpty());
  // One year or a range, as "2001" or "2001-2024"; either way the first four characters are
  // digits, which the next check turns into a number.
  QVERIFY(QRegularExpression("^(\\d{4})(-\\d{4})?$").match(app.GetCopyRightYearsText()).hasMatch());
  QVERIFY(app.GetCopyRightYearsText().left(4).toInt() >= 1990);
  QCOMPARE(App::LastOpenedDBFileName(), AppIdentity::identifier() + ".LastOpenedDB.txt");
  QVERIFY(env.registry.AutoQuit());
  // Checked first because the next line dereferences it.
  QVERIFY(app.Get128x128IconImage());
  QCOMPARE(app.Get128x128IconImage()->size(), QSize(121, 128));

  // The development menus are gone; the Window and Help menus follow the
  // designed ones.
  QStringList titles;
  for (QMenu* menu : env.menuBar.Menus()) titles << menu->title();
  QCOMPARE(titles, (QStringList{"&File", "&Edit", "&Database", "Window", "Help"}));
  QVERIFY(!env.menuBar.FindItem("DiagnosticsMenu"));
}

void HooksTest::temporaryItemRule_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("path");
  QTest::addColumn<bool>("deleted");
  // Spelled out and handed to the rule as an argument, so the rows do not depend on AppIdentity.
  const QString id = "com.zobrin.Zobrin";
  QTest::newRow("identifier prefix") << id + "-temp-20240101" << "/var/x/" + id + "-temp-20240101" << true;
  // The path has neither /tmp/ nor .tmp in it, so the name alone must decide, whatever its case.
  QTest::newRow("prefix in other case") << "COM.ZOBRIN.ZOBRIN-TEMPx" << "/var/x/y" << true;
  QTest::newRow("under /tmp/") << "anything" << "/tmp/anything" << true;
  QTest::newRow("/TMP/ in capitals") << "anything" << "/TMP/anything" << true;
  QTest::newRow(".tmp suffix") << "a.tmp" << "/var/a.tmp" << true;
  QTest::newRow(".TMP suffix") << "a.TMP" << "/var/a.TMP" << true;
  // One letter short of "-temp", so a match on the identifier alone would fail here.
  QTest::newRow("identifier without -temp") << id + "-tem" << "/var/" + id + "-tem" << false;
  QTest::newRow("/tmpfiles/ is not /tmp/") << "x" << "/tmpfiles/x" << false;
  QTest::newRow("tmp without dot") << "atmp" << "/var/atmp" << false;
}

void HooksTest::temporaryItemRule() {
  QFETCH(QString, name);
  QFETCH(QString, path);
  QFETCH(bool, deleted);
  QCOMPARE(App::IsDisposableTemporaryItem(name, path, "com.zobrin.Zobrin"), deleted);
}

void HooksTest::startsLeaveNoTemporaryItem() {
  // A temporary folder outside /tmp/, as TMPDIR may name one: the rule keeps
  // what lies there, so only the clean-up's own care leaves it empty. In the
  // build folder, or in /var/tmp where the build lies under /tmp/.
  std::unique_ptr<QTemporaryDir> outside;
  for (const QString& parent : {QCoreApplication::applicationDirPath(), QStringLiteral("/var/tmp")}) {
    // The closing slash lets a parent that is /tmp itself match "/tmp/", while /tmpfiles becomes
    // "/tmpfiles/" and does not.
    const QString path = QFileInfo(parent).absoluteFilePath() + QStringLiteral("/");
    if (path.startsWith("/tmp/", Qt::CaseInsensitive)) continue;
    auto candidate = std::make_unique<QTemporaryDir>(parent + "/tmpdir-XXXXXX");
    if (candidate->isValid()) {
      // The folder must outlive the loop: QTemporaryDir removes it when its owner is destroyed.
      outside = std::move(candidate);
      break;
    }
  }
  if (!outside) QSKIP("no writable folder outside /tmp/ to hold a temporary folder");
  QTemporaryDir& temporary = *outside;
  QVERIFY(!temporary.path().startsWith("/tmp/", Qt::CaseInsensitive));
  // The flag is kept beside the value because an unset variable and one set to nothing both read
  // as empty bytes.
  const QByteArray saved = qgetenv("TMPDIR");
  const bool wasSet = qEnvironmentVariableIsSet("TMPDIR");
  qputenv("TMPDIR", QFile::encodeName(temporary.path()));
  QCOMPARE(QDir::tempPath(), temporary.path());
  // The second start meets whatever the first left behind. app and env are destroyed at the end of
  // each round, app first, so the listing below shows what remains after both are gone.
  for (int start = 1; start <= 2; ++start) {
    AppEnvironment env;
    TestApp app(env);
    app.Event_Open();
  }
  // Hidden entries count as left-overs too; "." and ".." are left out, or the list would never be
  // empty.
  const QStringList left = QDir(temporary.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  // Put back before the comparison, since a failing QCOMPARE returns from the function at once.
  if (wasSet)
    qputenv("TMPDIR", saved);
  else
    qunsetenv("TMPDIR");
  QCOMPARE(left, QStringList());
}

void HooksTest::customTemplatesFolder_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<bool>("found");
  QTest::newRow("absent") << "absent" << false;
  QTest::newRow("blank") << "blank" << false;
  QTest::newRow("unresolvable") << "unresolvable" << false;
  QTest::newRow("deleted folder") << "deleted" << false;
  QTest::newRow("valid") << "valid" << true;
}

void HooksTest::customTemplatesFolder() {
  QFETCH(QString, kind);
  QFETCH(bool, found);
  AppEnvironment env;
  const QString folder = env.Path("MyTemplates");
  QDir().mkpath(folder);
  // Stays empty for "absent", so PrefsApp writes no preference at all.
  std::optional<QString> stored;
  if (kind == "blank") stored = "   ";
  // Well-formed hex text, but not made from a saved location.
  if (kind == "unresolvable") stored = "5A 4F 42";
  // The location is stored before the next line removes the folder, so "deleted" holds a genuine
  // location whose folder has gone.
  if (kind == "deleted" || kind == "valid") stored = StoredForm(folder);
  if (kind == "deleted") QDir(folder).removeRecursively();

  PrefsApp app(env, stored);
  CustomTemplatesFolderStatus::setCurrent(&app);
  app.Event_Open();
  QCOMPARE(app.CustomTemplatesFolder().isNone(), !found);
  // Compared in canonical form, as the test's folder may be reached through a symbolic link.
  if (found) QCOMPARE(app.CustomTemplatesFolder().path(), QFileInfo(folder).canonicalFilePath());
  QCOMPARE(CustomTemplatesFolderStatus::current().CustomTemplatesFolderExists(), found);
  CustomTemplatesFolderStatus::setCurrent(nullptr);
}

void HooksTest::typeTableIsBuilt() {
  AppEnvironment env;
  TestApp app(env);
  app.Event_Open();
  // Without this check, two empty answers would satisfy the comparison of spellings below.
  QVERIFY(!app.LookupBuiltInXojoTypeURL("integer").isEmpty());
  QCOMPARE(app.LookupBuiltInXojoTypeURL("integer"), app.LookupBuiltInXojoTypeURL("Integer"));
  QVERIFY(app.LookupBuiltInXojoTypeURL("NoSuchTypeAnywhere").isEmpty());
}

void HooksTest::standInWindows() {
  AppEnvironment env;
  StandInWindows windows;
  // Takes the place of the windows that env set up, before the application starts; the last line
  // of the test hands the role back to env.windows.
  AppWindows::setCurrent(&windows);
  TestApp app(env);
  app.Event_Open();  // the stand-in splash shows
  // A QPointer turns null if the splash is deleted, so the later check holds whether the splash
  // was destroyed or only hidden.
  QPointer<QWidget> splash;
  // Searched among all top-level widgets, because the registry does not list the splash.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (windows.IsSplash(window)) splash = window;
  QVERIFY(splash);
  // Like the real one, a splash screen and no counted window.
  QVERIFY(!env.registry.Windows().contains(splash));
  QVERIFY(splash->windowFlags() & Qt::FramelessWindowHint);
  QVERIFY(SaveScreenshot(*splash, "app_splash"));

  // The create-or-locate and confirm questions are message boxes with their own texts.
  env.boxes.answers = QStringList{StandInWindows::kLocateCaption, "No"};
  // Starts at a value that is neither create (0) nor locate (1), so the 1 below must come from the
  // answer.
  int choice = -1;
  QVERIFY(windows.AskCreateOrLocate(choice));
  QCOMPARE(choice, 1);
  QCOMPARE(env.boxes.boxes.last().message, QString("Create or Locate Database"));
  QVERIFY(windows.ConfirmChangeDatabase("/x/y.zobrin") == AppWindows::ChangeAnswer::No);
  QCOMPARE(env.boxes.boxes.last().message,
           QString("Do you want to set this database as your default (and open it)?"));
  QCOMPARE(env.boxes.boxes.last().explanation, QString("/x/y.zobrin"));
  // The credits carry the Markdown converter's licence.
  windows.ShowCredits();
  QVERIFY(!AppResources::multimarkdownlicense().isEmpty());
  QVERIFY(env.boxes.shown.last().contains(AppResources::multimarkdownlicense()));

  const QString path = env.Path("Shown.zobrin");
  // Made and closed at once, so that a real database file is there to be remembered and then
  // opened by FinalSetup().
  zobDatabase(zobDatabase::CreateNewFile, FileLocation(path)).Close();
  app.SaveDatabaseLocation(FileLocation(path));
  QCOMPARE(EndCodeOf([&] { app.FinalSetup(); }), std::nullopt);
  QVERIFY(!splash || !splash->isVisible());  // closed before the main window showed
  const QList<QWidget*> shown = env.VisibleWindows();
  QCOMPARE(shown.size(), 1);
  QCOMPARE(shown[0]->windowTitle(), QString("Shown"));
  // It shows the application's menus; "Close" is on while it is in front.
  auto* main = qobject_cast<QMainWindow*>(shown[0]);
  QVERIFY(main);
  QCOMPARE(main->menuBar()->actions().size(), env.menuBar.Menus().size());
  QAction* close = env.menuBar.FindItem("FileClose");
  QVERIFY(close);
  // Switched off first, so that only the window's own enabling can turn it on again.
  close->setEnabled(false);
  // QMainWindow knows nothing of MenuHandlerHost; the cast crosses to the window's other base
  // class and needs the object's real type.
  dynamic_cast<MenuHandlerHost*>(main)->Event_EnableMenuItems();
  QVERIFY(close->isEnabled());
  QVERIFY(SaveScreenshot(*shown[0], "app_standin_main_window"));
  AppWindows::setCurrent(&env.windows);
}

ZOB_REGISTER_TEST(HooksTest)
#include "tst_Hooks.moc"
