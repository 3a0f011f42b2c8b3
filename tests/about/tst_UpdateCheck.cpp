// One update check end to end against an HTTPS server on 127.0.0.1.
#include "AboutTestSupport.h"
#include "LocalHttpsServer.h"
#include "about/ProgressWheel.h"
#include "updateinfo/kova_AppVersionInfo.h"
#include "updateinfo/kova_LastCheckForAppUpdateInfo.h"
#include "about/win_AvailableAppUpdateDetails.h"
#include "about/win_CheckingForUpdates.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QRegularExpression>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

namespace {

// A version object of the document: "2.1.0b3" and the like.
QByteArray VersionObject(const QString& printed) {
  // Five groups: three numbers, then an optional stage letter and its number. 2.1.0b3 gives Major
  // 2, Minor 1, Bug 0, StageCodeLetter b and Nonrelease 3, while 2.0.1 gives the three numbers
  // alone. Text that does not match leaves the values empty and the result is not valid JSON, so
  // callers have to pass a well-formed version.
  static const QRegularExpression pattern(QStringLiteral("^(\\d+)\\.(\\d+)\\.(\\d+)(?:([dab])(\\d+))?$"));
  const QRegularExpressionMatch match = pattern.match(printed);
  QByteArray object = "{\"Major\":" + match.captured(1).toUtf8() + ",\"Minor\":" + match.captured(2).toUtf8() +
                      ",\"Bug\":" + match.captured(3).toUtf8();
  if (match.hasCaptured(4))
    object += ",\"StageCodeLetter\":\"" + match.captured(4).toUtf8() + "\",\"Nonrelease\":" + match.captured(5).toUtf8();
  return object + "}";
}

// Builds a list with one entry of format version 1. The order of the arguments matters, since all
// four are plain version strings: release, critical release, pre-release, critical pre-release.
QByteArray Document(const QString& release, const QString& criticalRelease, const QString& prerelease,
                    const QString& criticalPrerelease) {
  return "[{\"VersionInfoVersion\":1,\"ProductURL\":\"https://zobrin.example/\","
         "\"ReleaseNotesURL\":\"https://zobrin.example/notes\",\"DownloadURL\":\"https://zobrin.example/download\","
         "\"LatestReleaseVersionInfo\":" + VersionObject(release) +
         ",\"LatestCriticalReleaseVersionInfo\":" + VersionObject(criticalRelease) +
         ",\"LatestPrereleaseVersionInfo\":" + VersionObject(prerelease) +
         ",\"LatestCriticalPrereleaseVersionInfo\":" + VersionObject(criticalPrerelease) + "}]";
}

// Passes the printed version through the same JSON form the server document uses, so that one
// notation serves both the running and the offered versions.
void SetRunning(const QString& printed) {
  const QJsonObject object = QJsonDocument::fromJson(VersionObject(printed)).object();
  const kova_AppVersionInfo version{QJsonValue(object)};
  AboutEnvironment::SetRunningVersion(version.MajorVersion(), version.MinorVersion(), version.BugVersion(),
                                      version.StageCode(), version.NonreleaseVersion());
}

// Parses the status file anew on each call, so the tests check what was really written and not a
// record held in memory.
kova_LastCheckForAppUpdateInfo StoredRecord(const AboutEnvironment& env) {
  return kova_LastCheckForAppUpdateInfo(QString::fromUtf8(env.StatusFile()));
}

// Message boxes whose cancel question lets the answer of the request arrive
// before it replies.
class AnswerDuringQuestion : public RecordingMessageBoxes {
 public:
  // The server, client and reply must be set before a question is asked, because ShowBox uses the
  // two pointers without checking them.
  LocalHttpsServer* server = nullptr;
  QNetworkAccessManager* client = nullptr;
  QString reply;
  bool arrived = false;

  QString ShowBox(const MessageBoxRequest& request) override {
    boxes.append(request);
    // Connected before the held request is released, so that the end of the request cannot be
    // missed.
    QObject::connect(client, &QNetworkAccessManager::finished, [this] { arrived = true; });
    server->Release();
    // Waiting runs the event loop inside the question, so the answer arrives while the window's
    // close call is still in progress. If nothing comes within ten seconds the reply is No and
    // arrived stays false, which the test then reports.
    if (!QTest::qWaitFor([this] { return arrived; }, 10000)) return QStringLiteral("No");
    return reply;
  }
};

}  // namespace

// Covers a check from the request to the window, the message boxes and the status file. StartCheck
// begins it, Ended waits for it and StoredRecord reads what it left behind; Arm has to come first
// so that there is a record to update.
class TestUpdateCheck : public QObject {
  Q_OBJECT

  LocalCertificate trusted;
  LocalCertificate untrusted;

  // A started check of the app; nullptr when no window came.
  win_CheckingForUpdates* StartCheck(UpdateApp& app, const QString& address, bool notify) {
    // The address is read from the application when the check starts, so it is set first. With
    // notify true, an up-to-date result is reported in a message box; with false it stays silent.
    app.url = address;
    app.CheckForAppUpdates(notify);
    return win_CheckingForUpdates::FindOpen();
  }

  // Waits until the check has ended: window closed or showing its failure.
  static bool Ended(QPointer<win_CheckingForUpdates> window) {
    // The guarded pointer turns null if the window is deleted while waiting. A window that is
    // still visible but no longer checking also counts as ended, since a failed check stays open.
    // Returns false after 15 seconds.
    return QTest::qWaitFor([&] { return !window || !window->isVisible() || !window->CheckIsInProgress(); }, 15000);
  }

  // The app with a never-checked status file, as an armed check has it.
  static void Arm(UpdateApp& app) {
    app.Prepare(false);
    app.CreateOrLoadAppUpdatesStatusFile();
  }

 private slots:
  void initTestCase() {
    trusted = LocalCertificate::Trusted();
    untrusted = LocalCertificate::Untrusted();
    // Without both certificates the server tests mean nothing, so the whole class stops here
    // instead of failing test by test.
    QVERIFY2(!trusted.certificate.isNull() && !untrusted.certificate.isNull(), "the openssl command is needed");
  }

  // A release is offered only a newer release, whereas a pre-release is offered the newer of both
  // kinds. An offer is critical when the critical version of the offered kind is itself newer than
  // the running one.
  void decides_data() {
    QTest::addColumn<QString>("running");
    QTest::addColumn<QStringList>("document");  // release, critical release, pre-release, critical pre-release
    QTest::addColumn<QString>("offered");       // empty: up to date
    QTest::addColumn<bool>("critical");
    QTest::newRow("newer release") << "2.0.0" << QStringList{"2.0.1", "1.5.0", "2.1.0b1", "2.1.0a1"} << "2.0.1" << false;
    QTest::newRow("newer critical release") << "2.0.0" << QStringList{"2.0.1", "2.0.1", "2.1.0b1", "2.1.0a1"} << "2.0.1" << true;
    QTest::newRow("release ignores pre-releases") << "2.0.0" << QStringList{"2.0.0", "1.5.0", "2.1.0b1", "2.1.0b1"} << "" << false;
    // Running 2.1.0b2: release 2.0.5 is older, so 2.1.0b3 is offered. The critical pre-release
    // 2.1.0b1 is older than the running version, so there is no warning.
    QTest::newRow("newer pre-release") << "2.1.0b2" << QStringList{"2.0.5", "1.5.0", "2.1.0b3", "2.1.0b1"} << "2.1.0b3" << false;
    QTest::newRow("critical pre-release") << "2.1.0b2" << QStringList{"2.0.5", "1.5.0", "2.1.0b3", "2.1.0b3"} << "2.1.0b3" << true;
    // A final version ranks above its own pre-releases, so 2.1.0 wins over 2.1.0b3. The critical
    // pre-release 2.1.0b3 does not make this offer critical, because the critical release is only
    // 2.0.0.
    QTest::newRow("final over pre-release") << "2.1.0b2" << QStringList{"2.1.0", "2.0.0", "2.1.0b3", "2.1.0b3"} << "2.1.0" << false;
    QTest::newRow("critical final over pre-release") << "2.1.0b2" << QStringList{"2.1.0", "2.1.0", "2.1.0b1", "2.1.0b1"} << "2.1.0" << true;
    QTest::newRow("pre-release up to date") << "2.1.0b3" << QStringList{"2.0.5", "2.0.5", "2.1.0b3", "2.1.0b3"} << "" << false;
  }
  void decides() {
    QFETCH(QString, running);
    QFETCH(QStringList, document);
    QFETCH(QString, offered);
    QFETCH(bool, critical);
    AboutEnvironment env;
    SetRunning(running);
    UpdateApp app;
    Arm(app);
    LocalHttpsServer server(trusted);
    server.SetAnswer(200, Document(document[0], document[1], document[2], document[3]));
    QPointer<win_CheckingForUpdates> window = StartCheck(app, server.Address(), true);
    QVERIFY(window);
    QVERIFY(Ended(window));
    // The check may be over a moment before its window has gone, so the closing is waited for
    // separately.
    QTRY_VERIFY(!window || !window->isVisible());  // a finished check closes its window

    const QList<win_AvailableAppUpdateDetails*> offers = env.Open<win_AvailableAppUpdateDetails>();
    if (offered.isEmpty()) {
      QVERIFY(offers.isEmpty());
      QCOMPARE(env.boxes.shown, QStringList{win_CheckingForUpdates::kUpToDateText});
    } else {
      QCOMPARE(offers.size(), 1);
      QCOMPARE(offers[0]->l_AvailableVersion->text(), offered);
      // The offer's window need not be on screen for this, since the question is only whether the
      // warning would show within it.
      QCOMPARE(offers[0]->l_CriticalWarning->isVisibleTo(offers[0]), critical);
      QVERIFY(env.boxes.shown.isEmpty());
    }
    const kova_LastCheckForAppUpdateInfo record = StoredRecord(env);
    QVERIFY(record.IsGood());
    QVERIFY(record.LastSuccessfulAppUpdateCheck() > 0);
    // Being up to date and finding an update both count as a successful check, so the same record
    // is expected for every row.
    QCOMPARE(record.ConsecutiveAppUpdateCheckFailures(), quint64(0));
  }

  void upToDateWithoutNotifyIsSilent() {
    AboutEnvironment env;
    UpdateApp app;
    Arm(app);
    LocalHttpsServer server(trusted);
    server.SetAnswer(200, Document("2.0.0", "2.0.0", "2.1.0b1", "2.1.0b1"));
    QPointer<win_CheckingForUpdates> window = StartCheck(app, server.Address(), false);
    QVERIFY(Ended(window));
    QTRY_VERIFY(!window || !window->isVisible());
    QVERIFY(env.boxes.shown.isEmpty());
    // Plain messages are recorded in shown and questions in boxes, so both have to be empty for
    // the check to have been silent.
    QVERIFY(env.boxes.boxes.isEmpty());
    QVERIFY(StoredRecord(env).LastSuccessfulAppUpdateCheck() > 0);
  }

  // The kind chooses how the check fails. Status and body matter only for kind 0, because in the
  // other two rows the client never gets as far as an HTTP answer.
  void failures_data() {
    QTest::addColumn<int>("kind");  // 0 answer below, 1 refused connection, 2 untrusted certificate
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    QTest::newRow("404") << 0 << 404 << QByteArray("Not here") << win_CheckingForUpdates::kNotFoundText;
    // The document would offer 9.0.0 if it were read, so this row proves that a bad status decides
    // before the body is looked at.
    QTest::newRow("500 with a good document") << 0 << 500 << Document("9.0.0", "9.0.0", "9.0.0", "9.0.0")
                                               << win_CheckingForUpdates::kNotFoundText;
    QTest::newRow("garbage") << 0 << 200 << QByteArray("\x89PNG garbage") << win_CheckingForUpdates::kUnexpectedText;
    // The only entry has format version 2 and none has version 1, which is reported as the
    // application being too old and not as unexpected content.
    QTest::newRow("only v2") << 0 << 200 << QByteArray(R"([{"VersionInfoVersion":2}])")
                             << win_CheckingForUpdates::kTooOldText;
    QTest::newRow("refused connection") << 1 << 0 << QByteArray() << win_CheckingForUpdates::kCannotConnectText;
    QTest::newRow("untrusted certificate") << 2 << 0 << QByteArray() << win_CheckingForUpdates::kCannotConnectText;
  }
  void failures() {
    QFETCH(int, kind);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    AboutEnvironment env;
    UpdateApp app;
    Arm(app);
    LocalHttpsServer server(kind == 2 ? untrusted : trusted);
    server.SetAnswer(status, body);
    // The port for the refused connection is picked after the server above has begun to listen, so
    // the two cannot be the same.
    const QString address = kind == 1 ? RefusingAddress() : server.Address();

    QPointer<win_CheckingForUpdates> window = StartCheck(app, address, true);
    QVERIFY(window);
    QCOMPARE(window->l_Status->text(), win_CheckingForUpdates::kCheckingText);
    QCOMPARE(window->l_AppInfo->text(), "Zobrin:");
    // No event loop has run since the start, so the window can be checked in its first state
    // before any answer is handled.
    QVERIFY(window->CheckIsInProgress());
    QVERIFY(Ended(window));
    QVERIFY(window && window->isVisible());  // a failed check stays open with its message
    QCOMPARE(window->l_Status->text(), message);
    QVERIFY(window->ProgressWheel1->isHidden());
    QVERIFY(env.boxes.shown.isEmpty());
    if (kind == 0) SaveScreenshot(*window, "win_CheckingForUpdates_failed");

    kova_LastCheckForAppUpdateInfo record = StoredRecord(env);
    QVERIFY(record.IsGood());
    // Arm left a never-checked record, so one failure gives a count of 1 and the time of the last
    // success stays 0.
    QCOMPARE(record.ConsecutiveAppUpdateCheckFailures(), quint64(1));
    QCOMPARE(record.LastSuccessfulAppUpdateCheck(), 0.0);

    // Closing after a failure asks nothing.
    QVERIFY(window->close());
    QVERIFY(env.boxes.boxes.isEmpty());

    // The next, successful check rewrites the file: no failures any more.
    LocalHttpsServer good(trusted);
    good.SetAnswer(200, Document("2.0.0", "2.0.0", "2.0.0", "2.0.0"));
    QPointer<win_CheckingForUpdates> second = StartCheck(app, good.Address(), false);
    // Uses the same application and status file as the failed check, so the count has to drop from
    // 1 to 0 through this success.
    QVERIFY(Ended(second));
    record = StoredRecord(env);
    QCOMPARE(record.ConsecutiveAppUpdateCheckFailures(), quint64(0));
    QVERIFY(record.LastSuccessfulAppUpdateCheck() > 0);
  }

  // An address with a scheme but no host fails before anything is sent. The checks therefore
  // follow the start directly, without waiting, and the attempt still counts as one failure.
  void addressThatCannotBeRequested() {
    AboutEnvironment env;
    UpdateApp app;
    Arm(app);
    QPointer<win_CheckingForUpdates> window = StartCheck(app, "https://", true);
    QVERIFY(window);
    QCOMPARE(window->l_Status->text(), win_CheckingForUpdates::kCannotPrepareText);
    QVERIFY(!window->CheckIsInProgress());
    QCOMPARE(StoredRecord(env).ConsecutiveAppUpdateCheckFailures(), quint64(1));
  }

  void checkingWindow() {
    AboutEnvironment env;
    UpdateApp app;
    Arm(app);
    app.icon = nullptr;
    LocalHttpsServer server(trusted);
    // Holding the answer keeps the check in progress for as long as the test needs to look at the
    // window.
    server.SetHeld(true);
    QPointer<win_CheckingForUpdates> window = StartCheck(app, server.Address(), true);
    QCOMPARE(window->windowTitle(), "Application Updates Check");
    QCOMPARE(window->size(), QSize(628, 88));
    QVERIFY(window->isVisible());
    QVERIFY(window->c_Icon->pixmap().isNull());
    // Asking for the window again, even modally, must neither block the test nor turn it into a
    // modal window.
    window->Show();
    window->ShowModal();
    QVERIFY(!window->isModal());
    // The count rises once a complete request header has arrived, so from here on the request is
    // known to be waiting at the server.
    QTRY_COMPARE(server.Requests(), 1);
    SaveScreenshot(*window, "win_CheckingForUpdates");
    app.SetQuitting(true);
    // Quitting drops the request without a question.
    QVERIFY(window->close());
    QVERIFY(env.boxes.boxes.isEmpty());
    server.Release();
    // Gives a late answer time to do harm. The record must still read never checked, as a dropped
    // request is neither a success nor a failure.
    QTest::qWait(200);
    QVERIFY(StoredRecord(env).HasNeverChecked());
  }

  void closingDuringACheck_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("No") << false;
    QTest::newRow("Yes") << true;
  }
  // Closing a running check asks whether to cancel it. Yes closes the window and drops the
  // request, while No refuses the close and lets the check finish as usual.
  void closingDuringACheck() {
    QFETCH(bool, yes);
    AboutEnvironment env;
    UpdateApp app;
    Arm(app);
    LocalHttpsServer server(trusted);
    server.SetAnswer(200, Document("2.0.0", "2.0.0", "2.0.0", "2.0.0"));
    server.SetHeld(true);
    QPointer<win_CheckingForUpdates> window = StartCheck(app, server.Address(), false);
    // The request has to be under way before closing, otherwise releasing the server later would
    // find nothing to answer.
    QTRY_COMPARE(server.Requests(), 1);
    env.boxes.answers = QStringList{yes ? "Yes" : "No"};
    // close returns whether the window accepted it, which has to match the user's reply.
    QCOMPARE(window->close(), yes);
    QCOMPARE(env.boxes.boxes.size(), 1);
    const MessageBoxRequest& question = env.boxes.boxes[0];
    QCOMPARE(question.message, win_CheckingForUpdates::kCancelQuestion);
    QCOMPARE(question.icon, 1);
    QCOMPARE(question.ShownActionCaption(), "Yes");
    QCOMPARE(question.cancelCaption, "No");
    QCOMPARE(question.defaultButton, 1);
    QCOMPARE(question.title, QString());
    // The answer is released in both cases: after Yes it must be ignored, after No it must still
    // be handled and recorded.
    server.Release();
    if (yes) {
      QTest::qWait(300);
      QVERIFY(StoredRecord(env).HasNeverChecked());
    } else {
      QVERIFY(Ended(window));
      QTRY_VERIFY(!window || !window->isVisible());
      QVERIFY(StoredRecord(env).LastSuccessfulAppUpdateCheck() > 0);
    }
  }

  void answerArrivingDuringTheQuestion_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("No: handled after the refused close") << false;
    QTest::newRow("Yes: dropped") << true;
  }
  void answerArrivingDuringTheQuestion() {
    QFETCH(bool, yes);
    AboutEnvironment env;
    AnswerDuringQuestion boxes;
    // Takes the place of the recorder in the environment, so the checks below read this object's
    // lists and not those of env.
    MessageBoxes::setCurrent(&boxes);
    UpdateApp app;
    Arm(app);
    LocalHttpsServer server(trusted);
    server.SetAnswer(200, Document("2.0.0", "2.0.0", "2.0.0", "2.0.0"));
    server.SetHeld(true);
    QPointer<win_CheckingForUpdates> window = StartCheck(app, server.Address(), true);
    QTRY_COMPARE(server.Requests(), 1);
    // Filled in only now because the client belongs to the window, which did not exist before the
    // check started.
    boxes.server = &server;
    boxes.client = window->CheckForUpdatesHttpSocket;
    boxes.reply = yes ? "Yes" : "No";
    QCOMPARE(window->close(), yes);
    QVERIFY(boxes.arrived);
    // The answer waited for the user: the window was not closed inside the question.
    if (yes) {
      // Lets the event loop run, so that an answer put off during the question would show itself
      // if it had not been dropped.
      QTest::qWait(100);
      QVERIFY(StoredRecord(env).HasNeverChecked());
      QVERIFY(boxes.shown.isEmpty());
    } else {
      // Right after the refused close the window is still open. It closes only when the event loop
      // runs again and the postponed answer is handled.
      QVERIFY(window && window->isVisible());
      QTRY_VERIFY(!window || !window->isVisible());
      QCOMPARE(boxes.shown, QStringList{win_CheckingForUpdates::kUpToDateText});
      QVERIFY(StoredRecord(env).LastSuccessfulAppUpdateCheck() > 0);
    }
    // The replacement is a local object and is destroyed before env, so the current recorder is
    // set back while both still exist.
    MessageBoxes::setCurrent(&env.boxes);
  }
};

ZOB_REGISTER_TEST(TestUpdateCheck)
#include "tst_UpdateCheck.moc"
