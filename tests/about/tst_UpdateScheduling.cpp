// Arming, scheduling and starting the update check in the application base,
// and the status file it keeps.
#include "AboutTestSupport.h"
#include "LocalHttpsServer.h"
#include "app/AppTestSupport.h"  // EndCodeOf
#include "about/CheckForUpdatesContainer.h"
#include "updateinfo/kova_AppVersionInfo.h"
#include "about/win_AskCheckForAppUpates.h"
#include "about/win_CheckingForUpdates.h"
#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/kova_HelpMenu.h"
#include "platform/RuntimeException.h"
#include "support/TestRegistry.h"
#include "toolkit/PopupMenu.h"
#include "toolkit/kova_OK_Cancel_Container.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <optional>

namespace {

// Answers the frequency question: OK with the row of the tag, or Cancel.
void AnswerQuestion(const QString& tag, bool ok, std::function<void(win_AskCheckForAppUpates&)> look = {}) {
  // Captures by value because the script runs after this function has returned, when the question
  // opens. An empty tag leaves the row the question chose itself, and look sees the window before
  // anything is changed.
  ModalRunner::AddScript([=](QDialog& shown) {
    auto& question = dynamic_cast<win_AskCheckForAppUpates&>(shown);
    if (look) look(question);
    if (!tag.isEmpty()) question.cc_CheckForUpdates->SetCheckForAppUpdatesFrequencyTag(tag);
    QTest::keyClick(&shown, ok ? Qt::Key_Return : Qt::Key_Escape);
  });
}

// The frequency the preferences file holds.
QString StoredFrequency() {
  // Opens the preferences file afresh, so the result is what was saved to disk and not what the
  // application holds in memory. An empty string means that no frequency was stored.
  auto prefs = kova_Preferences::Make(QStringLiteral("UpdateTest.prefs.plist"), QStringLiteral("com.zobrin.UpdateTest"));
  return prefs->GetStringPref(kova_Application::kCheckForAppUpdatesFrequencyKey);
}

// Zobrin's own application object, asked what the base asks it.
class ProbedApp : public App {
 public:
  using App::ProvideCheckForUpdatesURL;
};

}  // namespace

// Follows the check through its stages: SetupCheckForAppUpdates arms it with timer, status file
// and question, CheckIfNeedCheckForAppUpdates starts it silently when due, and the menu action
// starts it on request. Several tests make a second application object on the same environment to
// act out the next start of the program.
class TestUpdateScheduling : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY2(!LocalCertificate::Trusted().certificate.isNull(), "the openssl command is needed"); }

  void zobrinNamesNoAddress() {
    AboutEnvironment env;
    ProbedApp app;
    QCOMPARE(app.ProvideCheckForUpdatesURL(), QString());
    app.SetupCheckForAppUpdates();
    // Called although set-up armed nothing, to show that the due check has no effect without an
    // address.
    app.CheckIfNeedCheckForAppUpdates();
    QCOMPARE(app.CheckForAppUpdatesNeededTimer(), nullptr);
    QCOMPARE(app.LastCheckForAppUpdateInfo(), nullptr);
    // Not even the data folder may appear, since creating it would leave a trace for a feature
    // that is not in use.
    QVERIFY(!QFile::exists(env.home.filePath("data/" + AppIdentity::identifier())));
    QVERIFY(env.windows.events.isEmpty());
    QVERIFY(env.boxes.shown.isEmpty());
    MenuBar1 bar;
    kova_HelpMenu* help = ::BuildHelpMenu(&bar, "Zobrin", app.ProvideCheckForUpdatesURL());
    for (QAction* item : help->actions()) QVERIFY(item->objectName() != "AppleCheckForUpdates");
  }

  // Arming is stricter than the menu item. An https address with an upper-case letter, in its path
  // or its scheme, is not armed but can still be checked by hand; blanks around the address do no
  // harm to either.
  void addresses_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("armed");     // timer, status file, question
    QTest::addColumn<bool>("menuItem");
    QTest::addColumn<QString>("menuCheck");  // what the menu item does: "check" or a message
    const QString refused = RefusingAddress();  // https://127.0.0.1:port/versions.json
    const QString rest = refused.mid(8);
    QTest::newRow("none") << "" << false << false << "Internal error checking for updates (1).";
    QTest::newRow("blanks") << "   " << false << false << "Internal error checking for updates (1).";
    QTest::newRow("http") << "http://" + rest << false << false << "Internal error checking for updates (2).";
    QTest::newRow("upper-case letter") << "https://" + rest.toUpper() << false << true << "check";
    QTest::newRow("capital scheme") << "HTTPS://" + rest << false << true << "check";
    QTest::newRow("lower-case https, blanks around") << "  " + refused + " " << true << true << "check";
  }
  void addresses() {
    QFETCH(QString, address);
    QFETCH(bool, armed);
    QFETCH(bool, menuItem);
    QFETCH(QString, menuCheck);
    AboutEnvironment env;
    UpdateApp app;
    app.Prepare();
    app.url = address;
    AnswerQuestion("Weekly", true);
    app.SetupCheckForAppUpdates();
    // Timer, record, status file and question stand or fall together, so one expected value serves
    // all four.
    QCOMPARE(app.CheckForAppUpdatesNeededTimer() != nullptr, armed);
    QCOMPARE(app.LastCheckForAppUpdateInfo() != nullptr, armed);
    QCOMPARE(QFile::exists(env.StatusFilePath()), armed);
    QCOMPARE(env.windows.events.contains("ask"), armed);
    QVERIFY(env.boxes.shown.isEmpty());
    // The interval is 28,800,000 milliseconds, which is eight hours. The timer repeats, so an
    // application left running keeps looking whether a check is due.
    if (armed) QCOMPARE(app.CheckForAppUpdatesNeededTimer()->interval(), 28800000);
    if (armed) QVERIFY(app.CheckForAppUpdatesNeededTimer()->isActive() && !app.CheckForAppUpdatesNeededTimer()->isSingleShot());

    MenuBar1 bar;
    kova_HelpMenu* help = ::BuildHelpMenu(&bar, "Zobrin", address);
    bool hasItem = false;
    for (QAction* item : help->actions())
      hasItem = hasItem || (item->objectName() == "AppleCheckForUpdates" && item->text() == "Check For Updates...");
    QCOMPARE(hasItem, menuItem);

    // The action reports itself as handled even when the address is unusable; the trouble is told
    // in a message box instead.
    QVERIFY(app.AppleCheckForUpdates_Action());
    if (menuCheck == "check") {
      QCOMPARE(env.windows.checksStarted, 1);
      // The recorded event ends with notify for a check from the menu and with silent for a
      // scheduled one.
      QVERIFY(env.windows.events.last().endsWith(" notify"));
      QPointer<win_CheckingForUpdates> window = win_CheckingForUpdates::FindOpen();
      // Nothing listens at the address, so the check ends with a failure and its window stays open
      // to be read.
      QTRY_VERIFY(window && !window->CheckIsInProgress());
      QCOMPARE(window->l_Status->text(), win_CheckingForUpdates::kCannotConnectText);
      // Recorded only where the check is armed.
      QCOMPARE(QFile::exists(env.StatusFilePath()), armed);
    } else {
      QCOMPARE(env.windows.checksStarted, 0);
      QCOMPARE(env.boxes.shown, QStringList{menuCheck});
    }
  }

  void firstRunOfAReleaseBuild() {
    AboutEnvironment env;
    LocalHttpsServer server(LocalCertificate::Trusted());
    server.SetAnswer(200, R"([{"VersionInfoVersion":1,"ProductURL":"p","ReleaseNotesURL":"n","DownloadURL":"d",
      "LatestReleaseVersionInfo":{"Major":2,"Minor":0,"Bug":0},"LatestCriticalReleaseVersionInfo":{"Major":1,"Minor":0,"Bug":0},
      "LatestPrereleaseVersionInfo":{"Major":1,"Minor":0,"Bug":0},"LatestCriticalPrereleaseVersionInfo":{"Major":1,"Minor":0,"Bug":0}}])");
    UpdateApp app;
    app.Prepare();
    app.url = server.Address();
    // Holds the status file as it was while the question was open, to prove that the never-checked
    // record is written before the user is asked.
    QByteArray fileAtQuestion;
    bool enabled = false;
    QString cancelCaption;
    // With an empty tag the script accepts the choice already set, so the Daily found below is the
    // question's own default.
    AnswerQuestion("", true, [&](win_AskCheckForAppUpates& question) {
      fileAtQuestion = env.StatusFile();
      enabled = question.cc_CheckForUpdates->pop_When->isEnabled();
      cancelCaption = question.cc_OK_Cancel->b_Cancel->text();
    });
    app.SetupCheckForAppUpdates();
    QVERIFY(kova_LastCheckForAppUpdateInfo(QString::fromUtf8(fileAtQuestion)).HasNeverChecked());
    QVERIFY(enabled);
    // In a release build the second button means never to check, which is why its caption differs
    // from that of a pre-release build.
    QCOMPARE(cancelCaption, "Never");
    QCOMPARE(StoredFrequency(), "Daily");

    // The final set-up's due check: a never-checked record is due at once.
    app.CheckIfNeedCheckForAppUpdates();
    QCOMPARE(env.windows.checksStarted, 1);
    QVERIFY(env.windows.events.last().endsWith(" silent"));
    QPointer<win_CheckingForUpdates> window = win_CheckingForUpdates::FindOpen();
    QVERIFY(window && window->isVisible());
    // The window closes by itself after a silent check that did not fail, so no user action is
    // needed.
    QTRY_VERIFY(!window || !window->isVisible());
    QVERIFY(env.boxes.shown.isEmpty());
    QVERIFY(kova_LastCheckForAppUpdateInfo(QString::fromUtf8(env.StatusFile())).LastSuccessfulAppUpdateCheck() > 0);
    // Done today: not due again.
    app.CheckIfNeedCheckForAppUpdates();
    QCOMPARE(env.windows.checksStarted, 1);
  }

  void releaseCancelStoresNever() {
    AboutEnvironment env;
    UpdateApp app;
    app.Prepare();
    app.url = RefusingAddress();
    // The script selects Weekly and then cancels. Never has to be stored all the same, so the
    // chosen row must not count.
    AnswerQuestion("Weekly", false);
    app.SetupCheckForAppUpdates();
    QCOMPARE(StoredFrequency(), "Never");

    // With "Never" stored: no question, the timer runs, no scheduled check;
    // the menu item still checks.
    UpdateApp again;
    // Reads the preferences the first object saved, as a new start of the program would.
    again.Prepare();
    again.url = app.url;
    env.windows.events.clear();
    again.SetupCheckForAppUpdates();
    QVERIFY(!env.windows.events.contains("ask"));
    QVERIFY(again.CheckForAppUpdatesNeededTimer());
    // Never stops scheduled checks only. The count stays at 0 here and rises to 1 with the menu
    // action below.
    again.CheckIfNeedCheckForAppUpdates();
    QCOMPARE(env.windows.checksStarted, 0);
    again.AppleCheckForUpdates_Action();
    QCOMPARE(env.windows.checksStarted, 1);
  }

  void firstRunOfAPrereleaseBuild() {
    AboutEnvironment env;
    // Stage 2 makes this the beta 2.1.0b1, which counts as a pre-release.
    AboutEnvironment::SetRunningVersion(2, 1, 0, 2, 1);
    UpdateApp app;
    app.Prepare();
    app.url = RefusingAddress();
    bool enabled = true;
    QString cancelCaption;
    AnswerQuestion("", true, [&](win_AskCheckForAppUpates& question) {
      enabled = question.cc_CheckForUpdates->pop_When->isEnabled();
      cancelCaption = question.cc_OK_Cancel->b_Cancel->text();
    });
    app.SetupCheckForAppUpdates();
    // A pre-release build has to check daily, so the choice is locked, and the only way to decline
    // is to quit.
    QVERIFY(!enabled);
    QCOMPARE(cancelCaption, "Quit");
    QCOMPARE(StoredFrequency(), "Daily");

    // "daily" in other letter case counts: no question any more.
    app.Prefs()->SetStringPref(kova_Application::kCheckForAppUpdatesFrequencyKey, "daily");
    app.Prefs()->Save();
    UpdateApp again;
    again.Prepare();
    again.url = app.url;
    env.windows.events.clear();
    again.SetupCheckForAppUpdates();
    QVERIFY(!env.windows.events.contains("ask"));

    // A "Never" of an earlier release build asks again.
    again.Prefs()->SetStringPref(kova_Application::kCheckForAppUpdatesFrequencyKey, "Never");
    again.Prefs()->Save();
    UpdateApp third;
    third.Prepare();
    third.url = app.url;
    AnswerQuestion("", true);
    third.SetupCheckForAppUpdates();
    QVERIFY(env.windows.events.contains("ask"));
    QCOMPARE(StoredFrequency(), "Daily");
  }

  // Declining the question in a pre-release build ends the program during start-up, before the
  // application's own open code runs and without saving a frequency.
  void cancelledPrereleaseQuestionQuits() {
    AboutEnvironment env;
    // Stage 0 is a development version, here 2.1.0d7, and is treated as a pre-release just like a
    // beta.
    AboutEnvironment::SetRunningVersion(2, 1, 0, 0, 7);
    UpdateApp app;
    app.url = RefusingAddress();
    AnswerQuestion("", false);
    // The whole open event: it ends with code 0 before the application's own open.
    QCOMPARE(EndCodeOf([&] { app.Event_Open(); }), std::optional<int>(0));
    QVERIFY(env.windows.events.contains("ask"));
    QVERIFY(app.opened.isEmpty());
    QCOMPARE(StoredFrequency(), QString());
    // Neither a value nor the file itself may be left behind, so the next start asks again.
    QVERIFY(!QFile::exists(env.home.filePath("data/com.zobrin.UpdateTest/UpdateTest.prefs.plist")));
  }

  void withoutPreferencesNothingIsAsked() {
    AboutEnvironment env;
    UpdateApp app;
    // Passing false leaves the application without preferences. There is then no place to store a
    // frequency, so the question is skipped although the check is armed.
    app.Prepare(false);
    app.url = RefusingAddress();
    app.SetupCheckForAppUpdates();
    QVERIFY(app.CheckForAppUpdatesNeededTimer());
    QVERIFY(!env.windows.events.contains("ask"));
    // The empty frequency is due.
    app.CheckIfNeedCheckForAppUpdates();
    QCOMPARE(env.windows.checksStarted, 1);
  }

  void dueCheckClosesAFailedWindow() {
    AboutEnvironment env;
    UpdateApp app;
    app.Prepare(false);
    app.url = RefusingAddress();
    app.SetupCheckForAppUpdates();
    app.AppleCheckForUpdates_Action();
    QPointer<win_CheckingForUpdates> failed = win_CheckingForUpdates::FindOpen();
    // The failed check has to be over first. A window still checking would be a different case,
    // the one tested in menuItemDuringACheck.
    QTRY_VERIFY(failed && !failed->CheckIsInProgress());
    // The failure did not count as a check done, so one is still due. The old window is closed to
    // make room for a new one, which brings the number of checks started to 2.
    app.CheckIfNeedCheckForAppUpdates();
    QVERIFY(env.windows.events.contains("close check window"));
    QVERIFY(!failed || !failed->isVisible());
    QCOMPARE(env.windows.checksStarted, 2);
    QVERIFY(env.boxes.boxes.isEmpty());  // closed without a question
    QVERIFY(win_CheckingForUpdates::FindOpen() && win_CheckingForUpdates::FindOpen() != failed);
  }

  void menuItemDuringACheck() {
    AboutEnvironment env;
    LocalHttpsServer server(LocalCertificate::Trusted());
    server.SetHeld(true);
    UpdateApp app;
    app.Prepare(false);
    app.url = server.Address();
    app.AppleCheckForUpdates_Action();
    QTRY_COMPARE(server.Requests(), 1);
    // A second request while the first is running starts nothing new and only brings the open
    // window to the front.
    app.AppleCheckForUpdates_Action();
    QCOMPARE(env.windows.checksStarted, 1);
    QVERIFY(env.windows.events.contains("bring to front"));
    // Leaves time for a second request to reach the server, so that the unchanged count means
    // something.
    QTest::qWait(100);
    QCOMPARE(server.Requests(), 1);
    // While the application is quitting, the window closes without asking whether to cancel the
    // running check.
    app.SetQuitting(true);
    win_CheckingForUpdates::FindOpen()->close();
  }

  void folderWhereTheStatusFileBelongs() {
    AboutEnvironment env;
    // Makes a folder with the very path of the status file, so that the file can be neither read
    // nor created there.
    QVERIFY(QDir().mkpath(env.StatusFilePath()));
    UpdateApp app;
    app.Prepare(false);
    app.url = RefusingAddress();
    app.SetupCheckForAppUpdates();
    QVERIFY(app.CheckForAppUpdatesNeededTimer());
    // The timer exists but the record does not. Code that uses the record therefore has to allow
    // for null even when the check is armed.
    QCOMPARE(app.LastCheckForAppUpdateInfo(), nullptr);
    // Recording a failure without a record has to pass quietly, and the due check that follows
    // must not start anything.
    app.ProcessFailedCheckForAppUpdates(QDateTime::currentDateTimeUtc());
    app.CheckIfNeedCheckForAppUpdates();
    QCOMPARE(env.windows.checksStarted, 0);
    QVERIFY(QFileInfo(env.StatusFilePath()).isDir());
  }

  // Text that cannot be read as a record is treated as never checked in memory. The file keeps its
  // old content through set-up and is replaced only when a result is recorded.
  void unusableStatusTextIsReplacedAtTheNextWrite() {
    AboutEnvironment env;
    // Creates the parent folder only, so that the file itself can be written below.
    QDir().mkpath(QFileInfo(env.StatusFilePath()).path());
    QFile file(env.StatusFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a record");
    file.close();
    UpdateApp app;
    app.Prepare(false);
    app.url = RefusingAddress();
    app.SetupCheckForAppUpdates();
    QVERIFY(app.LastCheckForAppUpdateInfo()->HasNeverChecked());
    QCOMPARE(env.StatusFile(), QByteArray("not a record"));
    // Reports a success directly instead of running a check, since only the writing of the file
    // matters here.
    app.ProcessSuccessfulCheckForAppUpdates(QDateTime::currentDateTimeUtc());
    const kova_LastCheckForAppUpdateInfo written(QString::fromUtf8(env.StatusFile()));
    QVERIFY(written.IsGood());
    QVERIFY(written.LastSuccessfulAppUpdateCheck() > 0);
  }

  void closeEventDropsTheTimer() {
    AboutEnvironment env;
    UpdateApp app;
    app.Prepare(false);
    app.url = RefusingAddress();
    app.SetupCheckForAppUpdates();
    QVERIFY(app.CheckForAppUpdatesNeededTimer());
    // The close event has to remove the timer, so that no check can come due while the application
    // is shutting down.
    app.Event_Close();
    QCOMPARE(app.CheckForAppUpdatesNeededTimer(), nullptr);
  }

  // Stages 0, 1 and 2 print as d, a and b followed by the nonrelease number, and count as
  // pre-releases. Stage 3 is final and prints the three numbers only.
  void runningVersion_data() {
    QTest::addColumn<qint64>("stage");
    QTest::addColumn<bool>("prerelease");
    QTest::addColumn<QString>("printed");
    QTest::newRow("development") << qint64(0) << true << "3.1.4d5";
    QTest::newRow("alpha") << qint64(1) << true << "3.1.4a5";
    QTest::newRow("beta") << qint64(2) << true << "3.1.4b5";
    QTest::newRow("final") << qint64(3) << false << "3.1.4";
  }
  void runningVersion() {
    QFETCH(qint64, stage);
    QFETCH(bool, prerelease);
    QFETCH(QString, printed);
    AboutEnvironment env;
    AboutEnvironment::SetRunningVersion(3, 1, 4, stage, 5);
    UpdateApp app;
    QCOMPARE(app.AppIsPrereleaseVersion(), prerelease);
    const std::shared_ptr<kova_AppVersionInfo> running = app.RunningAppVersionInfo();
    QCOMPARE(running->VersionString(), printed);
    // The nonrelease number stays 5 for the final version too, although 3.1.4 does not show it, so
    // the printed text alone does not give back all the parts.
    QCOMPARE(running->NonreleaseVersion(), 5);
  }
};

ZOB_REGISTER_TEST(TestUpdateScheduling)
#include "tst_UpdateScheduling.moc"
