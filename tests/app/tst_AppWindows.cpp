// The windows the executable installs, reached from Zobrin's commands: the
// preferences window's Save and Cancel through the preferences command, the
// database questions, the template dialogs, and the help button of the
// create-or-locate dialog.

#include "AppTestSupport.h"
#include "appwindows/ZobrinWindows.h"
#include "dialogs/win_CloneBuiltinTemplate.h"
#include "dialogs/win_ConfirmChangeDatabase.h"
#include "dialogs/win_CreateOrLocate.h"
#include "dialogs/win_Preferences.h"
#include "dialogs/win_TemplateProblems.h"
#include "dialogs/win_TextViewer.h"
#include "settings/LanguageReferencePref.h"
#include "support/RecordingDesktopActions.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "templates/zobTemplates.h"
#include "toolkit/kova_OK_Cancel_Container.h"
#include "toolkit/ListBox.h"
#include "toolkit/ModalRunner.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Zobrin started whole with the recording windows, so no final set-up is
// left to fire inside a modal run, then showing its real windows.
struct StartedWithRealWindows {
  // Declared first because app is built from it: members are initialised in the order of
  // declaration and destroyed in reverse, so the environment outlives both the application and the
  // real windows.
  AppEnvironment env;
  TestApp app{env};
  std::unique_ptr<ZobrinWindows> windows;

  // The real windows are installed only after RunStartUp has returned. Start-up therefore puts its
  // create-or-locate question to the recording windows, which decline it, and no real dialog waits
  // for a script at that point.
  StartedWithRealWindows() {
    env.windows.continueCreateOrLocate = false;
    RunStartUp(app);
    windows = std::make_unique<ZobrinWindows>();
    AppWindows::setCurrent(windows.get());
  }
  // Runs before the members are destroyed, so the current windows go back to the recording ones
  // while both objects still exist and the static pointer is not left on a freed ZobrinWindows.
  ~StartedWithRealWindows() { AppWindows::setCurrent(&env.windows); }
};

}  // namespace

class AppWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  // Called after each test function, also after one that failed, so that a script it left unused
  // cannot run in a dialog of the next test.
  void cleanup() { ModalRunner::EndScripting(); }

  void preferencesWindowSavesThroughTheCommand() {
    StartedWithRealWindows started;
    AppEnvironment& env = started.env;
    TestApp& app = started.app;
    const QString folder = env.Path("Templates");
    QVERIFY(QDir().mkpath(folder));

    // Cancel after a choice leaves the folder as it was.
    env.dialogs.answers = QStringList{folder, folder};
    // Scripts are queued before the command because the preferences window runs modally: the
    // command returns only once the window is closed, and the script is what closes it. The folder
    // stands twice in the answers, one for each opening that presses the select button; the third
    // opening does not press it.
    ModalRunner::AddScript([](QDialog& shown) {
      auto& window = static_cast<win_Preferences&>(shown);
      window.b_SelectNewTemplatesFolder->click();
      window.b_Cancel->click();
    });
    app.EditPreferences_Action(0);
    QVERIFY(app.CustomTemplatesFolder().isNone());

    QString title;
    ModalRunner::AddScript([&](QDialog& shown) {
      auto& window = static_cast<win_Preferences&>(shown);
      title = window.windowTitle();
      window.b_SelectNewTemplatesFolder->click();
      window.b_Save->click();
    });
    app.EditPreferences_Action(0);
    QCOMPARE(title, QString("Zobrin Preferences"));
    QCOMPARE(app.CustomTemplatesFolder().path(), folder);
    QVERIFY(!app.Prefs()->GetStringPref("TemplatesFolder").isEmpty());

    // Opened again, it shows the folder and hands it back on Save.
    FileLocation shownFolder;
    ModalRunner::AddScript([&](QDialog& shown) {
      auto& window = static_cast<win_Preferences&>(shown);
      // Read before Save is pressed, so it is the folder the window was given on opening and not a
      // result of saving.
      shownFolder = window.GetTemplatesFolder();
      window.b_Save->click();
    });
    app.EditPreferences_Action(0);
    QCOMPARE(shownFolder.path(), folder);
    QCOMPARE(app.CustomTemplatesFolder().path(), folder);
  }

  // The reference address in the window the command opens: the
  // reference's own for a preferences file without one, a refused address
  // kept out of the preferences, a typed one stored on Save and shown at
  // the next opening.
  void preferencesWindowEditsTheReferenceAddress() {
    StartedWithRealWindows started;
    AppEnvironment& env = started.env;
    TestApp& app = started.app;
    const QString mirror = "http://localhost:8080/xojo/";

    QString shownAtFirst;
    bool stayedOpen = false;
    // One script covers both attempts in a single opening. The first Save, with an address that
    // has no scheme, is refused and leaves the window open for the second, which stores the
    // mirror. Whether it stayed open has to be noted between the two, since the second Save closes
    // it.
    ModalRunner::AddScript([&](QDialog& shown) {
      auto& window = static_cast<win_Preferences&>(shown);
      shownAtFirst = window.tf_LanguageReferenceURL->text();
      QVERIFY(SaveScreenshot(window, "preferences_window_reference_address"));
      window.tf_LanguageReferenceURL->setText("docs.example.org");
      window.b_Save->click();
      stayedOpen = window.isVisible();
      window.tf_LanguageReferenceURL->setText(mirror);
      QVERIFY(SaveScreenshot(window, "preferences_window_reference_address_mirror"));
      window.b_Save->click();
    });
    app.EditPreferences_Action(0);
    QCOMPARE(shownAtFirst, QString("https://docs.xojo.com/"));
    QVERIFY(stayedOpen);
    // The one box comes from the refused Save; the accepted one adds none.
    QCOMPARE(env.boxes.boxes.size(), 1);
    QCOMPARE(app.Prefs()->GetStringPref(LanguageReferencePref::kKey), mirror);
    QCOMPARE(app.LanguageReferenceURL(), mirror);

    QString shownAgain;
    ModalRunner::AddScript([&](QDialog& shown) {
      auto& window = static_cast<win_Preferences&>(shown);
      shownAgain = window.tf_LanguageReferenceURL->text();
      window.b_Cancel->click();
    });
    app.EditPreferences_Action(0);
    QCOMPARE(shownAgain, mirror);
  }

  void databaseQuestions() {
    AppEnvironment env;
    ZobrinWindows windows;
    // Two scripts are queued together and used in order, one for each dialog: the first call finds
    // "locate" chosen and continued, the second finds the dialog cancelled.
    ModalRunner::AddScript([](QDialog& shown) {
      auto& window = static_cast<win_CreateOrLocate&>(shown);
      window.rb_Option->button(win_CreateOrLocate::LocateExisting)->click();
      window.b_Continue->click();
    });
    ModalRunner::AddScript([](QDialog& shown) { static_cast<win_CreateOrLocate&>(shown).b_Cancel->click(); });
    // A value that is no option, so that the 1 expected below can only have been written by the
    // call. AskCreateOrLocate reports Continue or Cancel through its result and the chosen option
    // through this argument.
    int choice = -1;
    QVERIFY(windows.AskCreateOrLocate(choice));
    QCOMPARE(choice, 1);
    QVERIFY(!windows.AskCreateOrLocate(choice));

    ModalRunner::AddScript([](QDialog& shown) { static_cast<win_ConfirmChangeDatabase&>(shown).b_Yes->click(); });
    ModalRunner::AddScript([](QDialog& shown) { static_cast<win_ConfirmChangeDatabase&>(shown).b_No->click(); });
    // Nothing here creates a.zobrin: the question needs only a path to name, not a database to
    // open.
    QVERIFY(windows.ConfirmChangeDatabase(env.Path("a.zobrin")) == AppWindows::ChangeAnswer::Yes);
    QVERIFY(windows.ConfirmChangeDatabase(env.Path("a.zobrin")) == AppWindows::ChangeAnswer::No);
  }

  // "Show the Documentation Before Choosing" opens the help page; on a
  // desktop without a web browser the page is named instead.
  void helpButtonReachesTheHelpPage() {
    AppEnvironment env;
    RecordingDesktopActions desktop;
    DesktopActions::setCurrent(&desktop);
    TestApp app(env);
    const QString page = QFileInfo(QStringLiteral(ZOBRIN_RESOURCES_DIR) + "/html_Help/index.html").absoluteFilePath();
    // The same clicks run twice, with the desktop first accepting the page and then refusing it.
    // Both records are cleared at the start of each pass so that the comparisons below see that
    // pass alone.
    for (bool browser : {true, false}) {
      desktop.answer = browser;
      desktop.openedUrls.clear();
      env.boxes.shown.clear();
      {
        ZobrinWindows windows;
        // The help button leaves the dialog open, so Cancel has to follow in the same script to
        // end the modal run.
        ModalRunner::AddScript([](QDialog& shown) {
          auto& window = static_cast<win_CreateOrLocate&>(shown);
          window.b_ShowDocumentation->click();
          window.b_Cancel->click();
        });
        int choice = -1;
        windows.AskCreateOrLocate(choice);
      }
      // The page is requested in both passes; a refusal shows only in the message that follows.
      QCOMPARE(desktop.openedUrls, QList<QUrl>{QUrl::fromLocalFile(page)});
      QCOMPARE(env.boxes.shown,
               browser ? QStringList()
                       : QStringList{QStringLiteral("No web browser could open the page \u201C%1\u201D.").arg(page)});
    }
    // Taken out while the local desktop still exists, so that later tests do not reach a destroyed
    // object through the static pointer.
    DesktopActions::setCurrent(nullptr);
  }

  void templateDialogs() {
    AppEnvironment env;
    ZobrinWindows windows;
    QStringList rows;
    // The cells are copied inside the script because the list belongs to the dialog. Each row
    // becomes its two columns joined by a bar, and the check below looks only for the set's name
    // and the order.
    ModalRunner::AddScript([&](QDialog& shown) {
      auto& window = static_cast<win_TemplateProblems&>(shown);
      for (int row = 0; row < window.lb_Problems->RowCount(); ++row)
        rows << window.lb_Problems->Cell(row, 0) + "|" + window.lb_Problems->Cell(row, 1);
      window.b_OK->click();
    });
    windows.ShowTemplateProblems({{true, "A", "File Format Version Mismatch"}, {false, "B", "File Format Version Mismatch"}});
    QCOMPARE(rows.size(), 2);
    QVERIFY(rows[0].contains("A") && rows[1].contains("B"));

    QString title, text;
    ModalRunner::AddScript([&](QDialog& shown) {
      auto& window = static_cast<win_TextViewer&>(shown);
      title = window.windowTitle();
      text = window.ta_Contents->toPlainText();
      window.b_Done->click();
    });
    windows.ShowText("TestWalk", "walked");
    QCOMPARE(title, QString("TestWalk"));
    QCOMPARE(text, QString("walked"));

    // The clone dialog hands back the built-in set and the name entered.
    zobTemplates::Initialize(FileLocation());
    AppWindows::CloneChoice choice;
    ModalRunner::AddScript([](QDialog& shown) {
      auto& window = static_cast<win_CloneBuiltinTemplate&>(shown);
      window.tf_ClonedTemplateName->setText("My Copy");
      window.cc_OK_Cancel->b_OK->click();
    });
    // The list holds the names already taken; "My Copy" is not among them, so OK is accepted and
    // the choice filled in.
    const bool ok = windows.AskCloneBuiltInTemplate({"Existing"}, choice);
    // The sets are dropped before the checks, not after them: a failed check returns from the test
    // at once and would leave them loaded for the next one.
    zobTemplates::ResetForTesting();
    QVERIFY(ok);
    QCOMPARE(choice.originalName, zobTemplates::kBuiltInTemplateDisplayName);
    QCOMPARE(choice.newName, QString("My Copy"));
  }
};

ZOB_REGISTER_TEST(AppWindowsTest)
#include "tst_AppWindows.moc"
