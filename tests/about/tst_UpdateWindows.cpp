// The update-frequency question and the available-update window.
#include "AboutTestSupport.h"
#include "about/CheckForUpdatesContainer.h"
#include "updateinfo/kova_AppVersionInfo.h"
#include "about/win_AskCheckForAppUpates.h"
#include "about/win_AvailableAppUpdateDetails.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "toolkit/CreateWindow.h"
#include "toolkit/PopupMenu.h"
#include "toolkit/kova_OK_Cancel_Container.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// Goes through SetupAfterOpen because that call puts the name into the text and applies the
// pre-release flag. The window comes back set up but not yet run, so a test can check its first
// state before handing it to ModalRunner.
std::unique_ptr<win_AskCheckForAppUpates> Question(bool prerelease, const QString& name = "Zobrin") {
  auto window = CreateWindow<win_AskCheckForAppUpates>();
  window->SetupAfterOpen(name, prerelease);
  return window;
}

// The defaults, stage 3 and build 0, make a plain release: V(2, 0, 1) is displayed as "2.0.1",
// while V(2, 1, 0, 2, 3) is displayed as "2.1.0b3".
std::shared_ptr<kova_AppVersionInfo> V(qint64 major, qint64 minor, qint64 bug, qint64 stage = 3, qint64 build = 0) {
  return std::make_shared<kova_AppVersionInfo>(major, minor, bug, stage, build);
}

// Asks the application to open the window, then looks for it in the current registry, since the
// call hands nothing back here. The result is the first visible window of that type, or nullptr
// when there is none. The caller gets a plain pointer and must not delete it.
win_AvailableAppUpdateDetails* Offer(UpdateApp& app, std::shared_ptr<kova_AppVersionInfo> version, bool critical,
                                     const QString& url = "https://zobrin.example/download") {
  app.ShowAppUpdatesAvailableWindow(std::move(version), critical, url);
  QList<QWidget*> windows = WindowRegistry::Current()->Windows();
  for (QWidget* window : windows)
    if (auto* offer = qobject_cast<win_AvailableAppUpdateDetails*>(window); offer && offer->isVisible()) return offer;
  return nullptr;
}

// Asks whether the widget would appear once its window does. Plain isVisible() would be false for
// everything in a question window that has not been run yet.
bool Shows(const QWidget* widget) { return widget->isVisibleTo(widget->window()); }

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. Each test builds its own AboutEnvironment before any window, so recorded boxes and
// answers start fresh.
class TestUpdateWindows : public QObject {
  Q_OBJECT

 private slots:
  void releaseQuestion() {
    AboutEnvironment env;
    UpdateApp app;
    auto window = Question(false);
    QCOMPARE(window->windowTitle(), "Check for Application Updates");
    QCOMPARE(window->size(), QSize(600, 248));
    QVERIFY(!window->HasCloseBox());
    QCOMPARE(window->GetCheckForAppUpdatesFrequencyTag(), "Daily");
    QVERIFY(window->cc_CheckForUpdates->pop_When->isEnabled());
    QVERIFY(!Shows(window->l_PrereleaseWarning));
    QCOMPARE(window->cc_OK_Cancel->b_Cancel->text(), "Never");
    QVERIFY(window->l_Info->text().startsWith("Zobrin would like to automatically check"));
    // The script must be queued before Run, because the dialog is answered from inside that call.
    // Index 2 is "Weekly", and Return accepts the dialog with that choice.
    ModalRunner::AddScript([&](QDialog& shown) {
      window->cc_CheckForUpdates->pop_When->setCurrentIndex(2);
      SaveScreenshot(shown, "win_AskCheckForAppUpates");
      QTest::keyClick(&shown, Qt::Key_Return);
    });
    ModalRunner::Run(*window);
    QVERIFY(window->WasOK());
    QCOMPARE(window->GetCheckForAppUpdatesFrequencyTag(), "Weekly");
    QVERIFY(env.boxes.shown.isEmpty());
  }

  void prereleaseQuestion() {
    AboutEnvironment env;
    AboutEnvironment::SetRunningVersion(2, 1, 0, 2, 1);
    UpdateApp app;
    auto window = Question(true);
    QCOMPARE(window->GetCheckForAppUpdatesFrequencyTag(), "Daily");
    // With the menu disabled the user cannot leave "Daily", so the remaining choice is between
    // accepting it and quitting.
    QVERIFY(!window->cc_CheckForUpdates->pop_When->isEnabled());
    QVERIFY(Shows(window->l_PrereleaseWarning));
    QCOMPARE(window->l_PrereleaseWarning->palette().color(QPalette::WindowText), QColor(0x540012));
    QCOMPARE(window->cc_OK_Cancel->b_Cancel->text(), "Quit");
    ModalRunner::AddScript([&](QDialog& shown) {
      SaveScreenshot(shown, "win_AskCheckForAppUpates_prerelease");
      QTest::keyClick(&shown, Qt::Key_Escape);
    });
    ModalRunner::Run(*window);
    QVERIFY(!window->WasOK());

    // A close request presses Cancel.
    auto closed = Question(true);
    ModalRunner::AddScript([](QDialog& shown) { shown.close(); });
    ModalRunner::Run(*closed);
    QVERIFY(!closed->WasOK());
    QVERIFY(closed->isHidden());
  }

  void everyPlaceholderTakesTheName() {
    AboutEnvironment env;
    auto window = CreateWindow<win_AskCheckForAppUpates>();
    // The marker appears twice, and the name below contains the marker too. Both places must be
    // filled in a single pass: a second replacement would also expand the "%1" that came in with
    // the name.
    window->l_Info->setText("%1 and %1");
    window->SetupAfterOpen("Odd %1 Name", false);
    QCOMPARE(window->l_Info->text(), "Odd %1 Name and Odd %1 Name");
  }

  // Tags match without regard to case, and an unknown or empty tag falls back to "Never" instead
  // of leaving the menu without a selection.
  void panelSelectsByTag_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("selected");
    QTest::newRow("weekly, lower case") << "weekly" << "Weekly";
    QTest::newRow("monthly") << "MONTHLY" << "Monthly";
    QTest::newRow("no such tag") << "Hourly" << "Never";
    QTest::newRow("empty") << "" << "Never";
  }
  void panelSelectsByTag() {
    QFETCH(QString, tag);
    QFETCH(QString, selected);
    AboutEnvironment env;
    AboutEnvironment::SetRunningVersion(2, 1, 0, 0, 1);  // the panel's own selections never warn
    UpdateApp app;
    CheckForUpdatesContainer panel;
    panel.Event_Open();
    QCOMPARE(panel.pop_When->count(), 4);
    QCOMPARE(panel.GetCheckForAppUpdatesFrequencyTag(), "Never");
    // A pre-release is running, yet "Weekly" is accepted here without a message. The daily rule
    // applies to a pick made in the menu, as prereleaseHeldToDaily shows, not to a selection made
    // by tag.
    panel.SetCheckForAppUpdatesFrequencyTag(tag);
    QCOMPARE(panel.GetCheckForAppUpdatesFrequencyTag(), selected);
    QVERIFY(env.boxes.shown.isEmpty());
  }

  void prereleaseHeldToDaily() {
    AboutEnvironment env;
    AboutEnvironment::SetRunningVersion(2, 1, 0, 1, 4);
    UpdateApp app;
    CheckForUpdatesContainer panel;
    panel.Event_Open();
    panel.SetCheckForAppUpdatesFrequencyTag("Daily");
    panel.pop_When->setCurrentIndex(2);  // the user picks "Weekly"
    QCOMPARE(env.boxes.shown,
             QStringList{"Pre-Release (development, alpha, beta) versions must check for application updates daily."});
    // The pick was undone, and going back to "Daily" raised no second message.
    QCOMPARE(panel.GetCheckForAppUpdatesFrequencyTag(), "Daily");

    // The running version changes while the same panel stays open, and the next pick already
    // follows the release rule. The count of 1 below is still the earlier message.
    AboutEnvironment::SetRunningVersion(2, 1, 0, 3, 0);
    panel.pop_When->setCurrentIndex(2);
    QCOMPARE(env.boxes.shown.size(), 1);
    QCOMPARE(panel.GetCheckForAppUpdatesFrequencyTag(), "Weekly");
  }

  void releaseOffer() {
    AboutEnvironment env;
    UpdateApp app;
    app.Prepare(false);
    win_AvailableAppUpdateDetails* offer = Offer(app, V(2, 0, 1), false);
    QVERIFY(offer);
    QCOMPARE(offer->windowTitle(), "App Update Available");
    QCOMPARE(offer->size(), QSize(688, 250));
    QCOMPARE(offer->l_MainHeading->text(), "New update is available for Zobrin");
    QCOMPARE(offer->l_RunningVersion->text(), "2.0.0");
    QCOMPARE(offer->l_AvailableVersion->text(), "2.0.1");
    QVERIFY(!Shows(offer->c_CriticalIcon));
    QVERIFY(!Shows(offer->l_CriticalWarning));
    QVERIFY(Shows(offer->b_GoToDownloadsPage));
    QVERIFY(!Shows(offer->l_PrereleaseInstructions));
    // The 121 x 128 icon is scaled into the whole 64 x 64 canvas.
    QCOMPARE(offer->c_Icon->pixmap().size(), QSize(64, 64));
    SaveScreenshot(*offer, "win_AvailableAppUpdateDetails");

    // Closing before the download button asks; No keeps it, and asks again.
    env.boxes.answers = QStringList{"No", "No"};
    // close() returns false when the window refuses to close. Each attempt uses up one queued
    // answer, so two refusals leave two recorded questions.
    QVERIFY(!offer->close());
    QVERIFY(!offer->close());
    QCOMPARE(env.boxes.boxes.size(), 2);
    // This refers into the recorded list, so it is read before the next close, which may add an
    // entry and move the others.
    const MessageBoxRequest& question = env.boxes.boxes[0];
    QCOMPARE(question.message, win_AvailableAppUpdateDetails::kSkipQuestion);
    QCOMPARE(question.icon, 1);
    QCOMPARE(question.title, QString());
    QCOMPARE(question.ShownActionCaption(), "Yes");
    QCOMPARE(question.cancelCaption, "No");
    env.boxes.answers = QStringList{"Yes"};
    QVERIFY(offer->close());
  }

  void criticalPrereleaseOffer() {
    AboutEnvironment env;
    AboutEnvironment::SetRunningVersion(2, 1, 0, 2, 2);
    UpdateApp app;
    app.Prepare(false);
    win_AvailableAppUpdateDetails* offer = Offer(app, V(2, 1, 0, 2, 3), true);
    QVERIFY(Shows(offer->c_CriticalIcon));
    QVERIFY(Shows(offer->l_CriticalWarning));
    QCOMPARE(offer->l_CriticalWarning->palette().color(QPalette::WindowText), QColor(0x56000B));
    QVERIFY(!offer->c_CriticalIcon->pixmap().isNull());
    QVERIFY(Shows(offer->l_PrereleaseInstructions));
    QVERIFY(!Shows(offer->b_GoToDownloadsPage));
    QCOMPARE(offer->l_RunningVersion->text(), "2.1.0b2");
    QCOMPARE(offer->l_AvailableVersion->text(), "2.1.0b3");
    SaveScreenshot(*offer, "win_AvailableAppUpdateDetails_critical");
    // No answer is queued: without a download button to skip, the window closes without asking.
    QVERIFY(offer->close());
    QVERIFY(env.boxes.boxes.isEmpty());
  }

  void downloadButton_data() {
    // An empty "opened" or "message" means that no page, or no message box, is expected.
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("message");
    QTest::newRow("blanks around") << "  https://zobrin.example/get  " << "https://zobrin.example/get" << "";
    QTest::newRow("capital scheme") << "HTTP://zobrin.example/get" << "HTTP://zobrin.example/get" << "";
    QTest::newRow("blank") << "   " << "" << "Missing download URL.";
    QTest::newRow("other scheme") << "ftp://zobrin.example/get" << "" << "Bad download URL.";
  }
  void downloadButton() {
    QFETCH(QString, address);
    QFETCH(QString, opened);
    QFETCH(QString, message);
    AboutEnvironment env;
    UpdateApp app;
    app.Prepare(false);
    win_AvailableAppUpdateDetails* offer = Offer(app, V(2, 0, 1), false, address);
    QTest::mouseClick(offer->b_GoToDownloadsPage, Qt::LeftButton);
    // Both sides are compared as QUrl, which lower-cases the scheme when parsing, so the capital
    // scheme row does not depend on letter case.
    QCOMPARE(env.desktop.openedUrls, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
    QCOMPARE(env.boxes.shown, message.isEmpty() ? QStringList() : QStringList{message});
    QVERIFY(offer->isVisible());
    // Acted on: it closes without the question.
    QVERIFY(offer->close());
    // This holds for the rejected addresses too: pressing the button is enough, whether or not a
    // page was opened.
    QVERIFY(env.boxes.boxes.isEmpty());
  }

  void quittingClosesWithoutQuestion() {
    AboutEnvironment env;
    UpdateApp app;
    app.Prepare(false);
    win_AvailableAppUpdateDetails* offer = Offer(app, V(2, 0, 1), false);
    // The same unanswered offer asks its question in releaseOffer; the quitting flag alone makes
    // the difference.
    app.SetQuitting(true);
    QVERIFY(offer->close());
    QVERIFY(env.boxes.boxes.isEmpty());
  }

  void aLaterOfferReplacesTheFirst() {
    AboutEnvironment env;
    UpdateApp app;
    app.Prepare(false);
    // A QPointer turns null if the second offer deletes this window, so the check below accepts
    // either a deleted or a hidden window.
    QPointer<win_AvailableAppUpdateDetails> first = Offer(app, V(2, 0, 1), false);
    app.ShowAppUpdatesAvailableWindow(V(2, 0, 2), true, "https://zobrin.example/download");
    QVERIFY(!first || !first->isVisible());
    const QList<win_AvailableAppUpdateDetails*> open = env.Open<win_AvailableAppUpdateDetails>();
    QCOMPARE(open.size(), 1);
    QCOMPARE(open[0]->l_AvailableVersion->text(), "2.0.2");
    // The first offer gave way without the skip question, although its button was never pressed.
    QVERIFY(env.boxes.boxes.isEmpty());
  }

  void missingIconAndVersion() {
    AboutEnvironment env;
    UpdateApp app;
    app.Prepare(false);
    // Cleared before the offer opens, so the window has to cope with no icon and, through the
    // nullptr below, no version: an empty picture and "-".
    app.icon = nullptr;
    win_AvailableAppUpdateDetails* offer = Offer(app, nullptr, false);
    QVERIFY(offer->c_Icon->pixmap().isNull());
    QCOMPARE(offer->l_RunningVersion->text(), "2.0.0");
    QCOMPARE(offer->l_AvailableVersion->text(), "-");
    QVERIFY(Shows(offer->b_GoToDownloadsPage));  // counts as a release
  }
};

// The moc include must stay below the class, because Q_OBJECT in a .cpp file needs its generated
// code compiled here.
ZOB_REGISTER_TEST(TestUpdateWindows)
#include "tst_UpdateWindows.moc"
