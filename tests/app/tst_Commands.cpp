// Zobrin's menu commands and the operations behind them: each handler
// reaching its operation, the enabling of "Show Database Location", the
// template commands, the preferences' save path and the help page.

#include "AppTestSupport.h"
#include "app/MenuDispatch.h"
#include "database/zobDatabase.h"
#include "platform/SavedLocation.h"
#include "projectreader/kova_StringUtilities.h"
#include "settings/LanguageReferencePref.h"
#include "support/KeysInModals.h"
#include "support/RecordingDesktopActions.h"
#include "support/TestRegistry.h"
#include "templates/TemplateTestSupport.h"
#include "templates/zobTemplates.h"
#include "toolkit/ModalRunner.h"
#include "toolkit/kova_PathBar.h"
#include "toolkit/win_ShowPath.h"

#include <QAction>
#include <QPushButton>
#include <QDir>
#include <QtTest>

namespace {

// The text expected under the "TemplatesFolder" preference: the folder's saved location as
// hexadecimal digits, not its path. Tests compare against this instead of searching the preference
// for the path.
QString StoredForm(const QString& folder) {
  return kova_StringUtilities::StringToHex(SavedLocation::ForPath(folder).ToData());
}

// A file that cannot be opened gives an empty array, the same as an empty file, so a search for
// text in a preferences file that was not written fails as an ordinary check.
QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Zobrin opened in a test home, its handlers registered as at start-up, a
// recording desktop, and a resources folder of the test's own.
class CommandsFixture {
 public:
  // The order of these members matters: app is built from env, and the resources path is taken
  // from env as well. Destruction runs the other way, so the environment goes last.
  AppEnvironment env;
  RecordingDesktopActions desktop;
  TestApp app{env};
  QString resources = env.Path("Resources");

  // Everything the application reads is in place before it starts: the built-in set is written to
  // disk, then the resources folder is pointed at it, then sets held from an earlier test are
  // dropped. Only after that are the handlers registered and the start-up run.
  CommandsFixture() {
    DesktopActions::setCurrent(&desktop);
    QDir().mkpath(resources + "/" + zobTemplates::kBuiltInTemplateFolderName);
    makeFolder(resources + "/" + zobTemplates::kBuiltInTemplateFolderName, minimalSet());
    BundleResources::setResourcesFolderForTesting(resources);
    zobTemplates::ResetForTesting();
    app.AddMenuHandlers();
    MenuDispatch::SetApplicationHost(&app);
    // The whole start-up, so no final set-up is left to fire during a test:
    // with no database and the question declined it ends the program.
    env.windows.continueCreateOrLocate = false;
    RunStartUp(app);
    // The start-up leaves window events of its own; without this a test looking for an event could
    // find one it did not cause.
    env.windows.events.clear();
  }
  // Leftover scripts are dropped, and the static pointers to app and desktop are cleared while
  // both still exist: the body runs before the members are destroyed. The sets are reset because
  // they were read from this test's folder.
  ~CommandsFixture() {
    ModalRunner::EndScripting();
    MenuDispatch::SetApplicationHost(nullptr);
    DesktopActions::setCurrent(nullptr);
    zobTemplates::ResetForTesting();
  }

  // The command of the item name, as a chosen item reaches it.
  std::optional<bool> Run(const QString& name) { return app.Handlers().Call(name, 0); }

  // Gives the path only: data/<id>/<id>.prefs.plist in the test home. The file may not exist, and
  // some tests rely on that.
  QString PrefsFile() const {
    const QString id = app.GetAppIdentifier();
    return QDir(env.Path("data")).filePath(id + "/" + id + ".prefs.plist");
  }
};

}  // namespace

class CommandsTest : public QObject {
  Q_OBJECT

 private slots:
  // Clears scripts before a test as well as in the fixture's destructor, so each test begins with
  // an empty queue even if the one before it used no fixture.
  void init() { ModalRunner::EndScripting(); }

  void everyItemNameReachesItsCommand_data();
  void everyItemNameReachesItsCommand();
  void chosenItemsReachTheApplication();
  void showDatabaseLocationNeedsAMainWindow();
  void databaseLocationShowsTheRememberedFile();
  void databaseLocationLeavesOnlyByDone_data();
  void databaseLocationLeavesOnlyByDone();
  void preferencesSaveStoresWritesAndReloads_data();
  void preferencesSaveStoresWritesAndReloads();
  void preferencesCancelChangesNothing();
  void preferencesSaveFailureIsReported();
  void preferencesReferenceAddress_data();
  void preferencesReferenceAddress();
  void customTemplatesFolderCommands();
  void templateProblemsAreListed();
  void cloneSteps_data();
  void cloneSteps();
  void cloneIsOfferedAtOnce();
  void diagnosticsSwitchAndStructureCheck();
  void helpOpensTheBundlePage_data();
  void helpOpensTheBundlePage();
};

void CommandsTest::everyItemNameReachesItsCommand_data() {
  QTest::addColumn<QString>("name");
  // What the handler returns, which is not whether the command succeeded: a cancelled creation
  // returns true and still reports that no database was created. Only the two utilities at the end
  // return false.
  QTest::addColumn<bool>("result");
  QTest::addColumn<QString>("shown");  // the message, a window event, or "beep"
  QTest::newRow("create, cancelled") << "FileCreateNewDatabase" << true << "Database could not be created.";
  QTest::newRow("locate, cancelled") << "FileLocateDatabase" << true << "Database could not be located.";
  QTest::newRow("location without database")
      << "FileShowDatabaseLocation" << true << "There was a problem locating the database file.";
  QTest::newRow("templates folder unset")
      << "FileOpenCustomTemplatesFolder" << true << "Please set up a custom templates folder location in preferences.";
  QTest::newRow("clone without folder")
      << "FileCloneBuiltInTemplate" << true << "Please set up a custom templates folder location in preferences.";
  QTest::newRow("no problems") << "FileShowTemplateProblems" << true << "No template problems were found.";
  // An empty text means that no message may appear at all.
  QTest::newRow("reload") << "FileReloadTemplates" << true << "";
  QTest::newRow("preferences") << "EditPreferences" << true << "window preferences";
  QTest::newRow("about") << "AppleAbout" << true << "window about";
  // Zobrin has no update address, so the check stops at its first test.
  QTest::newRow("update check without address")
      << "AppleCheckForUpdates" << true << "Internal error checking for updates (1).";
  QTest::newRow("test walk without its set") << "TestTestWalk" << true << "beep";
  QTest::newRow("template assembler") << "UtilitiesTemplateAssembler" << false << "beep";
  QTest::newRow("type extractor") << "UtilitiesTypeExtractor" << false << "beep";
}

void CommandsTest::everyItemNameReachesItsCommand() {
  QFETCH(QString, name);
  QFETCH(bool, result);
  QFETCH(QString, shown);
  CommandsFixture f;
  QCOMPARE(f.Run(name), std::optional<bool>(result));
  // The text's form selects the check. "beep" wants exactly one beep, "window about" is cut after
  // its seven-character prefix and looked up as the event "about", and anything else must be the
  // whole list of messages, so a second box would fail the row.
  if (shown == "beep") {
    QCOMPARE(f.desktop.beeps, 1);
  } else if (shown.startsWith("window ")) {
    QVERIFY(f.env.windows.events.contains(shown.mid(7)));
  } else {
    QCOMPARE(f.env.boxes.shown, shown.isEmpty() ? QStringList() : QStringList{shown});
  }
}

void CommandsTest::chosenItemsReachTheApplication() {
  // Items of the bar, one of them made at run time, reach the application's
  // handlers through the dispatch; all eighteen names are registered.
  CommandsFixture f;
  QCOMPARE(f.app.Handlers().Names().size(), 18);
  QAction* help = f.env.menuBar.FindItem("HelpHelp");
  QVERIFY(help);
  QVERIFY(MenuDispatch::Dispatch(*help));
  // The fixture's resources folder holds only the template set and no html_Help, which is why help
  // ends in message 2 here. The message also proves that the dispatch got as far as the command.
  QCOMPARE(f.env.boxes.shown, QStringList{"There was a problem with the help files (2)."});
  QAction* problems = f.env.menuBar.FindItem("FileShowTemplateProblems");
  QVERIFY(MenuDispatch::Dispatch(*problems));
  // The list now holds the help message too, so only the newest entry is compared.
  QCOMPARE(f.env.boxes.shown.last(), QString("No template problems were found."));
}

void CommandsTest::showDatabaseLocationNeedsAMainWindow() {
  CommandsFixture f;
  QAction* item = FileShowDatabaseLocation();
  QVERIFY(item);
  // An item's state is brought up to date by PrepareMenus, so it is called again after each change
  // below, once the window has opened and once it has closed.
  MenuDispatch::PrepareMenus(f.env.menuBar);
  QVERIFY(!item->isEnabled());

  const QString path = f.env.Path("Shown.zobrin");
  // Creates the database file and closes it straight away, so that the application opens an
  // existing file that this test no longer holds.
  zobDatabase(zobDatabase::CreateNewFile, FileLocation(path)).Close();
  QVERIFY(f.app.ProcessChosenDatabase(FileLocation(path)));
  QCOMPARE(f.env.VisibleWindows().size(), 1);
  MenuDispatch::PrepareMenus(f.env.menuBar);
  QVERIFY(item->isEnabled());

  // Closing the main window turns it off again.
  f.env.VisibleWindows().first()->close();
  MenuDispatch::PrepareMenus(f.env.menuBar);
  QVERIFY(!item->isEnabled());
}

void CommandsTest::databaseLocationShowsTheRememberedFile() {
  CommandsFixture f;
  const QString path = f.env.Path("Remembered.zobrin");
  zobDatabase(zobDatabase::CreateNewFile, FileLocation(path)).Close();
  // Only the location is remembered; no main window is opened. The menu item would be disabled in
  // this state, but Run calls the handler by name and does not ask whether the item is enabled.
  f.app.SaveDatabaseLocation(FileLocation(path));
  QString title;
  QStringList components;
  // The values are copied out while the dialog is shown, and Done ends the modal run. Without that
  // click the command below would not return.
  ModalRunner::AddScript([&](QDialog& shown) {
    auto& dialog = static_cast<win_ShowPath&>(shown);
    title = dialog.windowTitle();
    components = dialog.pb_Path->PathComponents();
    dialog.b_Done->click();
  });
  QCOMPARE(f.Run("FileShowDatabaseLocation"), std::optional<bool>(true));
  QCOMPARE(title, QString("Database Path"));
  // Only the last component is compared, because the folders above it depend on where the test
  // home lies.
  QCOMPARE(components.last(), QString("Remembered.zobrin"));
  QVERIFY(f.env.boxes.shown.isEmpty());

  // Once the file is gone there is nothing to show.
  QFile::remove(path);
  // No script is queued for this call: with the file removed the command reports the problem and
  // the path window does not open.
  f.Run("FileShowDatabaseLocation");
  QCOMPARE(f.env.boxes.shown, QStringList{"There was a problem locating the database file."});
}

// The path window has neither a default nor a cancel button: Return and
// Escape press nothing, wherever the focus is; only Done closes it.
void CommandsTest::databaseLocationLeavesOnlyByDone_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("focus");
  // Three places for the focus and two keys make six rows. The empty name stands for whatever the
  // window focuses by itself; the others name the button that gets the focus first.
  for (const QString& focus : {QString(), QStringLiteral("Done"), QStringLiteral("Reveal")}) {
    const QString where = focus.isEmpty() ? QStringLiteral("first focus") : focus + " focused";
    QTest::newRow(qPrintable("Return, " + where)) << int(Qt::Key_Return) << focus;
    QTest::newRow(qPrintable("Escape, " + where)) << int(Qt::Key_Escape) << focus;
  }
}

void CommandsTest::databaseLocationLeavesOnlyByDone() {
  QFETCH(int, key);
  QFETCH(QString, focus);
  CommandsFixture f;
  const QString path = f.env.Path("Remembered.zobrin");
  zobDatabase(zobDatabase::CreateNewFile, FileLocation(path)).Close();
  f.app.SaveDatabaseLocation(FileLocation(path));
  // Filled by the script, so a value afterwards also proves that the window was shown. A plain
  // KeyOutcome could not tell "nothing was pressed" from "the script did not run".
  std::optional<KeyOutcome> outcome;
  ModalRunner::AddScript([&](QDialog& shown) {
    outcome = PressKeyInModal(shown, focus, Qt::Key(key));
    // The key is expected to leave the window open, so Done has to end the modal run.
    static_cast<win_ShowPath&>(shown).b_Done->click();
  });
  QCOMPARE(f.Run("FileShowDatabaseLocation"), std::optional<bool>(true));
  QVERIFY(outcome);
  QCOMPARE(outcome->pressed, QString());
  QVERIFY(!outcome->closed);
  // Had the key reached the Reveal button, the desktop would have recorded a shown folder.
  QVERIFY(f.desktop.shownFolders.isEmpty());
}

void CommandsTest::preferencesSaveStoresWritesAndReloads_data() {
  // The two flags give four rows: whether a folder was in use when the window opened, and whether
  // another one is picked before Save.
  QTest::addColumn<bool>("folderAtOpening");
  QTest::addColumn<bool>("chooseFolder");
  QTest::newRow("first folder chosen") << false << true;
  QTest::newRow("another folder chosen") << true << true;
  QTest::newRow("saved as shown") << true << false;
  QTest::newRow("saved without a folder") << false << false;
}

void CommandsTest::preferencesSaveStoresWritesAndReloads() {
  QFETCH(bool, folderAtOpening);
  QFETCH(bool, chooseFolder);
  CommandsFixture f;
  const QString before = f.env.Path("Before"), chosen = f.env.Path("Chosen");
  QVERIFY(makeFolder(before + "/Old Set", minimalSet()));
  QVERIFY(makeFolder(chosen + "/New Set", minimalSet()));
  // Set on the field directly, so neither the preference nor the loaded sets change. That lets the
  // checks below tell what Save itself did.
  if (folderAtOpening) f.app.pCustomTemplatesFolder = FileLocation(before);
  // A marker no save would produce: if it is still there afterwards, the preference was left
  // alone.
  f.app.Prefs()->SetStringPref("TemplatesFolder", "kept as it was");

  // A FileLocation, even an empty one, makes the recording window answer Save; the empty one means
  // that no new folder was picked. Cancel is the optional without a value.
  f.env.windows.preferencesSave = chooseFolder ? FileLocation(chosen) : FileLocation();
  QCOMPARE(f.Run("EditPreferences"), std::optional<bool>(true));
  QCOMPARE(f.env.windows.preferencesShown.path(), folderAtOpening ? before : QString());

  // A picked folder wins, otherwise the one in use at opening stays, otherwise there is none. For
  // "another folder chosen" this gives Chosen, for "saved as shown" it gives Before.
  const QString expected = chooseFolder ? chosen : folderAtOpening ? before : QString();
  QCOMPARE(f.app.CustomTemplatesFolder().path(), expected);
  // Saving without any folder must not touch the stored text, so the marker stays. In "saved as
  // shown" the marker is replaced, although the folder itself did not change.
  const QString stored = expected.isEmpty() ? QString("kept as it was") : StoredForm(expected);
  QCOMPARE(f.app.Prefs()->GetStringPref("TemplatesFolder"), stored);
  // Written to the file, and the sets of the folder are loaded.
  QVERIFY(Bytes(f.PrefsFile()).contains(stored.toUtf8()));
  // Just the sets of the folder now in use may be loaded. In "saved as shown" Old Set is expected
  // although setting the field loaded nothing, so Save has to reload even when the folder stays
  // the same.
  QCOMPARE(bool(zobTemplates::GetTemplateSet(zobTemplates::Custom, "New Set")), chooseFolder);
  QCOMPARE(bool(zobTemplates::GetTemplateSet(zobTemplates::Custom, "Old Set")), folderAtOpening && !chooseFolder);
  QVERIFY(f.env.boxes.shown.isEmpty());
}

void CommandsTest::preferencesCancelChangesNothing() {
  CommandsFixture f;
  const QString before = f.env.Path("Before");
  QVERIFY(makeFolder(before));
  f.app.pCustomTemplatesFolder = FileLocation(before);
  // No value means Cancel.
  f.env.windows.preferencesSave.reset();
  QCOMPARE(f.Run("EditPreferences"), std::optional<bool>(true));
  QCOMPARE(f.app.CustomTemplatesFolder().path(), before);
  // The fixture's start-up writes no preferences file, so one found here would have been written
  // by the cancelled command.
  QVERIFY(!QFile::exists(f.PrefsFile()));
}

void CommandsTest::preferencesSaveFailureIsReported() {
  CommandsFixture f;
  // mkpath makes the parents as well, so the last component, named like the file, is a directory.
  // Writing over it fails whatever rights the test runs with, which withdrawn permissions would
  // not ensure.
  QVERIFY(QDir().mkpath(f.PrefsFile()));  // a folder where the file goes
  QVERIFY(makeFolder(f.env.Path("Chosen")));
  f.env.windows.preferencesSave = FileLocation(f.env.Path("Chosen"));
  f.Run("EditPreferences");
  QCOMPARE(f.env.boxes.shown, QStringList{"There was a problem saving the preferences."});
  // The choice holds for the run.
  QCOMPARE(f.app.CustomTemplatesFolder().path(), f.env.Path("Chosen"));
}

// The reference address through the preferences command: the window is
// handed the address in use (the reference's own where the file names none,
// as a file of an earlier version does not), and what Save hands back is
// stored and written, the reference's own as no address at all.
void CommandsTest::preferencesReferenceAddress_data() {
  QTest::addColumn<QString>("stored");  // "(none)": no key
  QTest::addColumn<QString>("saved");   // "(cancel)", "(as shown)" or what Save hands back
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QString>("after");  // the key's text afterwards, "(none)" for no key
  QTest::addColumn<QString>("next");   // what the next build is handed; "" for the own
  const QString own = "https://docs.xojo.com/", mirror = "http://localhost:8080/ref/";
  // Saving the reference's own address does not create a key where there was none. Where a key
  // exists, as in "mirror cleared" and "mirror back to the own", it stays and its text becomes
  // empty. Both cases give the own address to the next build.
  QTest::newRow("earlier file saved as shown") << "(none)" << "(as shown)" << own << "(none)" << "";
  QTest::newRow("earlier file, a mirror saved") << "(none)" << mirror << own << mirror << mirror;
  QTest::newRow("mirror shown and kept") << mirror << "(as shown)" << mirror << mirror << mirror;
  QTest::newRow("mirror cleared") << mirror << "" << mirror << "" << "";
  QTest::newRow("mirror back to the own") << mirror << own << mirror << "" << "";
  QTest::newRow("mirror, cancelled") << mirror << "(cancel)" << mirror << mirror << mirror;
  // Stored text that cannot be used is passed over, not corrected: the window shows the own
  // address, and after Cancel the text is still in the preferences as it was.
  QTest::newRow("text no href can hold shows the own")
      << "javascript:x" << "(cancel)" << own << "javascript:x" << "";
  QTest::newRow("a refused address is never stored") << mirror << "ftp://example.org/" << mirror << mirror << mirror;
}

void CommandsTest::preferencesReferenceAddress() {
  QFETCH(QString, stored);
  QFETCH(QString, saved);
  QFETCH(QString, after);
  CommandsFixture f;
  if (stored != "(none)") f.app.Prefs()->SetStringPref(LanguageReferencePref::kKey, stored);
  // Any kind of Save needs this value, here with no folder picked. The address is set separately,
  // and only when it should differ from the one shown; for "(as shown)" it is left unset and the
  // window hands back what it was given.
  if (saved != "(cancel)") f.env.windows.preferencesSave = FileLocation();
  if (saved != "(cancel)" && saved != "(as shown)") f.env.windows.preferencesReferenceSave = saved;
  QCOMPARE(f.Run("EditPreferences"), std::optional<bool>(true));
  // QTEST reads the named column itself, which is why "shown" here and "next" below have no
  // QFETCH.
  QTEST(f.env.windows.preferencesReferenceShown, "shown");
  // A missing key and a key with empty text are different outcomes, so the key's presence is
  // checked before its text is compared.
  QCOMPARE(f.app.Prefs()->HasStringPref(LanguageReferencePref::kKey), after != "(none)");
  if (after != "(none)") QCOMPARE(f.app.Prefs()->GetStringPref(LanguageReferencePref::kKey), after);
  QTEST(f.app.LanguageReferenceURL(), "next");
  // Cancel writes no file, so the file is examined only after a Save. The key's name has to be in
  // it exactly when the key is set.
  if (saved != "(cancel)") {
    const QByteArray file = Bytes(f.PrefsFile());
    QCOMPARE(file.contains(LanguageReferencePref::kKey.toUtf8()), after != "(none)");
    if (after != "(none)") QVERIFY(file.contains(after.toUtf8()));
  }
  QVERIFY(f.env.boxes.shown.isEmpty());
}

void CommandsTest::customTemplatesFolderCommands() {
  CommandsFixture f;
  const QString folder = f.env.Path("Mine");
  QVERIFY(makeFolder(folder));
  // Used in order, one for each selection: the missing folder is refused, the existing one
  // accepted.
  f.env.dialogs.answers = QStringList{f.env.Path("missing"), folder};
  f.app.SelectNewCustomTemplatesFolder();  // a missing folder changes nothing
  QVERIFY(f.app.CustomTemplatesFolder().isNone());
  f.app.SelectNewCustomTemplatesFolder();
  QCOMPARE(f.app.CustomTemplatesFolder().path(), folder);
  // Selecting a folder this way stores it and writes the preferences file at once, without the
  // preferences window.
  QCOMPARE(f.app.Prefs()->GetStringPref("TemplatesFolder"), StoredForm(folder));
  QVERIFY(QFile::exists(f.PrefsFile()));

  QCOMPARE(f.Run("FileOpenCustomTemplatesFolder"), std::optional<bool>(true));
  QCOMPARE(f.desktop.shownFolders, QStringList{folder});
  // Deleted since: showing it beeps, opening it asks for a folder.
  QDir(folder).removeRecursively();
  // The two commands treat a vanished folder differently: this one only beeps and shows no
  // message, while the menu command explains what to do. The single beep therefore belongs to this
  // call.
  f.app.ShowCustomTemplatesFolder();
  QCOMPARE(f.desktop.beeps, 1);
  f.Run("FileOpenCustomTemplatesFolder");
  QCOMPARE(f.env.boxes.shown, QStringList{"Please set up a custom templates folder location in preferences."});
}

void CommandsTest::templateProblemsAreListed() {
  CommandsFixture f;
  const QByteArray newer = "<!--ZOB-Template-File-Format-Version-2-->";
  const QString builtIn = f.resources + "/" + zobTemplates::kBuiltInTemplateFolderName;
  // Writes the version 2 header over the fixture's built-in set, so that the built-in set has a
  // problem too and not only the two custom ones.
  QVERIFY(makeFolder(builtIn, minimalSet(newer)));
  const QString folder = f.env.Path("Mine");
  QVERIFY(makeFolder(folder + "/Alpha", minimalSet(newer)));
  QVERIFY(makeFolder(folder + "/Beta", minimalSet(newer)));
  // The sets from the fixture's start-up are dropped first; Initialize then reads the changed
  // files.
  zobTemplates::ResetForTesting();
  zobTemplates::Initialize(FileLocation(folder));
  f.Run("FileShowTemplateProblems");
  QVERIFY(f.env.boxes.shown.isEmpty());
  const QList<AppWindows::TemplateProblem>& rows = f.env.windows.problems;
  // One row for the built-in set, which comes first under its display name, then the custom sets
  // Alpha and Beta.
  QCOMPARE(rows.size(), 3);
  QVERIFY(rows[0].builtIn && !rows[1].builtIn && !rows[2].builtIn);
  QCOMPARE(rows[0].name, zobTemplates::kBuiltInTemplateDisplayName);
  QCOMPARE(QStringList({rows[1].name, rows[2].name}), QStringList({"Alpha", "Beta"}));
  for (const auto& row : rows) QCOMPARE(row.problem, QString("File Format Version Mismatch"));
}

void CommandsTest::cloneSteps_data() {
  QTest::addColumn<bool>("answered");
  QTest::addColumn<QString>("original");
  QTest::addColumn<QString>("newName");
  QTest::addColumn<QString>("message");
  const QString builtIn = zobTemplates::kBuiltInTemplateDisplayName;
  // Original and name would both do, so if nothing is reported here it is because of the cancelled
  // dialog.
  QTest::newRow("cancelled") << false << builtIn << "X" << "";
  // Blanks alone count as no choice, but the name is otherwise used as given: a trailing blank
  // after the right name, two rows below, finds no set.
  QTest::newRow("no original") << true << "  " << "X" << "No original template selected.";
  QTest::newRow("unknown original") << true << "Nothing Like It" << "X"
                                    << "There was a problem loading the selected template.";
  QTest::newRow("original not trimmed") << true << builtIn + " " << "X"
                                        << "There was a problem loading the selected template.";
  QTest::newRow("no new name") << true << builtIn << " \t" << "No new template name entered.";
  // One byte more than the 255 that common file systems allow for a name. It gets the same message
  // as a name with a slash, which cannot name a single folder either.
  QTest::newRow("name of 256 bytes") << true << builtIn << QString(256, 'n')
                                     << "There was an unknown error creating the folder for the new template.";
  QTest::newRow("name with a slash") << true << builtIn << "a/b"
                                     << "There was an unknown error creating the folder for the new template.";
  QTest::newRow("taken since") << true << builtIn << "Taken"
                               << "A file or folder with that name already exists in your custom template folder.";
  QTest::newRow("folder cannot be made") << true << builtIn << "Dangling"
                                         << "There was an unknown error creating the folder for the new template (2).";
  QTest::newRow("cloned") << true << builtIn << " Spaced " << "";
}

void CommandsTest::cloneSteps() {
  QFETCH(bool, answered);
  QFETCH(QString, original);
  QFETCH(QString, newName);
  QFETCH(QString, message);
  CommandsFixture f;
  const QString folder = f.env.Path("Mine");
  QVERIFY(makeFolder(folder + "/Existing"));
  f.app.pCustomTemplatesFolder = FileLocation(folder);
  // Left unset for the cancelled row, which the recording window answers as Cancel.
  if (answered) f.env.windows.cloneAnswer = AppWindows::CloneChoice{original, newName};
  if (newName == "Taken") {
    // Comes into the folder after the names were collected.
    QVERIFY(makeFolder(folder + "/Taken"));
  }
  // A link to nothing: no item exists by that name, yet none can be made.
  if (newName == "Dangling") QVERIFY(QFile::link(f.env.Path("nowhere"), folder + "/Dangling"));

  QCOMPARE(f.Run("FileCloneBuiltInTemplate"), std::optional<bool>(true));
  // The folder's existing names are handed to the dialog before any answer is given, so this holds
  // for the cancelled row as well.
  QVERIFY(f.env.windows.cloneExisting.contains("Existing"));
  QCOMPARE(f.env.boxes.shown, message.isEmpty() ? QStringList() : QStringList{message});
  if (newName == " Spaced ") {
    // The name as entered, blanks kept; the set's files written.
    QVERIFY(QFileInfo(folder + "/ Spaced /index.html").isFile());
    QVERIFY(QFileInfo(folder + "/ Spaced /style.css").isFile());
  }
}

void CommandsTest::cloneIsOfferedAtOnce() {
  // A clone is loaded as a custom set without a restart, and the main
  // windows hear of it.
  CommandsFixture f;
  const QString folder = f.env.Path("Mine");
  QVERIFY(makeFolder(folder));
  // Sets the field without loading any sets, so the check before the command finds no "Copy", and
  // the one after it can only succeed through the clone.
  f.app.pCustomTemplatesFolder = FileLocation(folder);
  f.env.windows.cloneAnswer = AppWindows::CloneChoice{zobTemplates::kBuiltInTemplateDisplayName, "Copy"};
  QVERIFY(!zobTemplates::GetTemplateSet(zobTemplates::Custom, "Copy"));
  f.Run("FileCloneBuiltInTemplate");
  QVERIFY(zobTemplates::GetTemplateSet(zobTemplates::Custom, "Copy"));
  QVERIFY(f.env.boxes.shown.isEmpty());
}

void CommandsTest::diagnosticsSwitchAndStructureCheck() {
  // The Diagnostics menu is gone after start, so its commands are called by
  // name; the switch's check mark lives on its item in a fresh bar.
  CommandsFixture f;
  MenuBar1 designed;
  // The item is looked up in the bar that is installed as the application's, so the fresh one has
  // to be installed before the lookup.
  kova_MenuBar::SetApplication(&designed);
  QAction* item = DiagnosticsIncludeZOBStructureCommentsInOutput();
  QVERIFY(item);
  QVERIFY(!f.app.IncludeZOBCommentsInOutput());
  QCOMPARE(f.Run("DiagnosticsIncludeZOBStructureCommentsInOutput"), std::optional<bool>(true));
  QVERIFY(f.app.IncludeZOBCommentsInOutput());
  QVERIFY(item->isChecked());
  // Switching on warns once. The count is still 1 after switching off, so that direction is
  // silent.
  QCOMPARE(f.env.boxes.shown.size(), 1);
  QVERIFY(f.env.boxes.shown[0].startsWith("WARNING: Including structure comments is for template diagnostics only"));
  f.Run("DiagnosticsIncludeZOBStructureCommentsInOutput");
  QVERIFY(!f.app.IncludeZOBCommentsInOutput());
  QVERIFY(!item->isChecked());
  QCOMPARE(f.env.boxes.shown.size(), 1);
  // The fixture's bar goes back in before the local one is destroyed at the end of the test.
  kova_MenuBar::SetApplication(&f.env.menuBar);

  // The structure check: a matching file, then a file of another structure.
  const QString good = f.env.Path("good.zobrin"), other = f.env.Path("other.zobrin");
  zobDatabase(zobDatabase::CreateNewFile, FileLocation(good)).Close();
  QFile plain(other);
  QVERIFY(plain.open(QIODevice::WriteOnly));
  plain.write("not a database");
  plain.close();
  // One answer for each of the two checks, in this order: the file just created by zobDatabase,
  // then the plain text.
  f.env.dialogs.answers = QStringList{good, other};
  f.env.boxes.shown.clear();
  f.Run("DiagnosticsVerifyDatabaseFileMatchesCurrentStructure");
  QCOMPARE(f.env.boxes.shown.last(), QString("Match"));
  f.Run("DiagnosticsVerifyDatabaseFileMatchesCurrentStructure");
  QCOMPARE(f.env.boxes.shown.last(), QString("DOESN'T MATCH!"));
}

void CommandsTest::helpOpensTheBundlePage_data() {
  QTest::addColumn<QString>("layout");
  // PAGE in a message is a placeholder, filled in by the test because the path is known only when
  // it runs. The numbers in the other messages tell the cases apart: 2 for a page that is missing
  // or is not a file, 4 for a missing Resources folder.
  QTest::addColumn<QString>("message");  // empty: the page opens
  QTest::newRow("the bundle's page") << "bundle" << "";
  QTest::newRow("no web browser") << "no browser" << "No web browser could open the page \u201CPAGE\u201D.";
  QTest::newRow("no help folder") << "none" << "There was a problem with the help files (2).";
  QTest::newRow("no page") << "empty folder" << "There was a problem with the help files (2).";
  QTest::newRow("a folder as page") << "folder page" << "There was a problem with the help files (2).";
  QTest::newRow("no Resources folder") << "no resources" << "There was a problem with the help files (4).";
}

void CommandsTest::helpOpensTheBundlePage() {
  QFETCH(QString, layout);
  QFETCH(QString, message);
  CommandsFixture f;
  const QString bundlePage = QStringLiteral(ZOBRIN_RESOURCES_DIR) + "/html_Help/index.html";
  // Has to follow the fixture, whose constructor installs its own resources folder. That folder
  // has no html_Help, so the layout "none" needs no preparation, and the two folder layouts add to
  // it.
  if (layout == "bundle" || layout == "no browser") BundleResources::setResourcesFolderForTesting(ZOBRIN_RESOURCES_DIR);
  f.desktop.answer = layout != "no browser";
  if (layout == "empty folder") QVERIFY(makeFolder(f.resources + "/html_Help"));
  if (layout == "folder page") QVERIFY(makeFolder(f.resources + "/html_Help/index.html"));
  if (layout == "no resources") BundleResources::setResourcesFolderForTesting(f.env.Path("nowhere"));
  // The handler returns true in all six layouts; whether the page opened shows only in the
  // desktop's record and the messages.
  QCOMPARE(f.Run("HelpHelp"), std::optional<bool>(true));
  if (message.isEmpty()) {
    QCOMPARE(f.desktop.openedUrls, QList<QUrl>{QUrl::fromLocalFile(bundlePage)});
    QVERIFY(f.env.boxes.shown.isEmpty());
    // The page the bundle carries is ours and names what it explains.
    const QByteArray page = Bytes(bundlePage);
    for (const char* topic : {"Sources", "Rescans", "Documentation sets", "Filters", "Templates", "Building"})
      QVERIFY2(page.contains(topic), topic);
  } else if (layout == "no browser") {
    // Asked, refused, and the page named so that it can be opened by hand.
    QCOMPARE(f.desktop.openedUrls, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(bundlePage).absoluteFilePath())});
    QCOMPARE(f.env.boxes.shown, QStringList{message.replace("PAGE", QFileInfo(bundlePage).absoluteFilePath())});
  } else {
    // Without a usable page the desktop is not asked at all, so a browser is never sent to a path
    // that does not exist or is a folder.
    QVERIFY(f.desktop.openedUrls.isEmpty());
    QCOMPARE(f.env.boxes.shown, QStringList{message});
  }
}

ZOB_REGISTER_TEST(CommandsTest)
#include "tst_Commands.moc"
