// The application-info panel, the splash window, the About box and Credits.
#include "AboutTestSupport.h"
#include "about/ClickableLabel.h"
#include "about/cc_AppInfo.h"
#include "about/win_About.h"
#include "about/win_Credits.h"
#include "about/win_Splash.h"
#include "app/AppResources.h"
#include "dialogs/win_TextViewer.h"
#include "platform/BundleResources.h"
#include "support/KeysInModals.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// The licence as the bundle holds it.
QString LicenceFile() {
  // Returns an empty string when the file cannot be opened, so a test comparing against it must
  // first check that it is not empty.
  QFile file(QStringLiteral(ZOBRIN_RESOURCES_DIR "/multimarkdownlicense.txt"));
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Presses the button as a click does, also on a window not shown.
void Press(QPushButton* button) { button->click(); }

}  // namespace

// Tests the windows through their public widgets. Modal windows are driven by scripts queued with
// ModalRunner before the blocking call that shows them, and results are carried out of the scripts
// in captured locals.
class TestAboutWindows : public QObject {
  Q_OBJECT

 private slots:
  void panelShowsTheApplication() {
    AboutEnvironment env;
    // The numbers are major, minor, bug, stage and nonrelease version. Stage 2 prints as the
    // letter b, so 2, 1, 0, 2, 3 reads as 2.1.0b3 on the panel.
    AboutEnvironment::SetRunningVersion(2, 1, 0, 2, 3);
    UpdateApp app;
    app.Prepare(false);
    app.SetYears(2016, 2026);
    cc_AppInfo panel;
    QCOMPARE(panel.size(), QSize(426, 401));
    // Before Event_Open the extra text is empty. The panel takes its name, years, version and
    // address from the application during that event, so the checks on them come after it.
    QCOMPARE(panel.l_other->text(), QString());
    panel.Event_Open();
    QCOMPARE(panel.l_AppName->text(), "Zobrin");
    QCOMPARE(panel.l_Copyright->text(), "Copyright \u00A9 2016-2026\n" + AppIdentity::companyName());
    QCOMPARE(panel.l_Version->text(), "2.1.0b3");
    QCOMPARE(panel.l_URL->text(), "https://zobrin.example/");
    QCOMPARE(panel.c_Icon->pixmap().size(), QSize(121, 128));
    panel.SetOtherText("Line one\nLine two");
    QCOMPARE(panel.l_other->text(), "Line one\nLine two");

    app.SetYears(2020, 2020);
    cc_AppInfo single;
    single.Event_Open();
    QCOMPARE(single.l_Copyright->text().section('\n', 0, 0), "Copyright \u00A9 2020");
  }

  void companyNameIsInsertedAsPlainText() {
    AboutEnvironment env;
    UpdateApp app;
    app.Prepare(false);
    app.SetYears(2020, 2020);
    cc_AppInfo panel;
    // Replaces the label's template before the open event fills it in. With two copies of each
    // placeholder, the first %1 becomes 2020 and the first %2 the company name, while the second
    // pair has to survive as literal text.
    panel.l_Copyright->setText("%1 %2 %1 %2");
    panel.Event_Open();
    // Only the first of each is replaced; nothing else is read as a placeholder.
    QCOMPARE(panel.l_Copyright->text(), "2020 " + AppIdentity::companyName() + " %1 %2");
  }

  void clickingTheAddress_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("opened");  // empty: nothing opened
    QTest::newRow("https") << "https://zobrin.example/" << "https://zobrin.example/";
    QTest::newRow("capital HTTPS") << "HTTPS://zobrin.example/" << "HTTPS://zobrin.example/";
    QTest::newRow("capital HTTP") << "HTTP://zobrin.example/" << "HTTP://zobrin.example/";
    QTest::newRow("no scheme") << "zobrin.example/about" << "http://zobrin.example/about";
    QTest::newRow("placeholder") << "URL" << "";
    QTest::newRow("placeholder, other case") << "url" << "";
  }
  void clickingTheAddress() {
    QFETCH(QString, address);
    QFETCH(QString, opened);
    AboutEnvironment env;
    UpdateApp app;
    app.Prepare(false);
    app.SetCompanyURL(address);
    cc_AppInfo panel;
    panel.Event_Open();
    panel.show();
    QTest::mouseClick(panel.l_URL, Qt::LeftButton);
    // Compares the whole list, so a second opening of the same address would fail as well as a
    // missing one.
    QCOMPARE(env.desktop.openedUrls, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
  }

  void splashIsAPlainWhiteBox() {
    AboutEnvironment env;
    UpdateApp app;
    app.Prepare(false);
    QWidget* shown = AboutWindows::ShowSplash();
    auto* splash = qobject_cast<win_Splash*>(shown);
    QVERIFY(splash && splash->isVisible());
    QVERIFY(AboutWindows::IsSplash(splash));
    QVERIFY(splash->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(splash->size(), QSize(426, 403));
    QCOMPARE(splash->windowTitle(), "Untitled");
    QCOMPARE(splash->palette().color(QPalette::Window), QColor(Qt::white));
    // The panel is 401 high and starts at row 1 of a window 403 high, which leaves one row free
    // above it and one below.
    QCOMPARE(splash->cc_AppInfo1->geometry(), QRect(0, 1, 426, 401));
    QCOMPARE(splash->cc_AppInfo1->l_AppName->text(), "Zobrin");
    // Instance has to return the splash that is already open rather than make another.
    QCOMPARE(&win_Splash::Instance(), splash);
    SaveScreenshot(*splash, "win_Splash");

    // Closing ends the instance; the next use makes a new one.
    QPointer<win_Splash> closed(splash);
    QVERIFY(splash->close());
    QCOMPARE(win_Splash::Existing(), nullptr);
    // Deferred deletions normally wait for the event loop, which is not running at this point.
    // They are carried out by hand so that the guarded pointer can show that the window is really
    // gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!closed);
    win_Splash& fresh = win_Splash::Instance();
    // Making the instance does not show it; that is left to ShowSplash.
    QVERIFY(!fresh.isVisible());
    fresh.close();
  }

  void aboutBoxShowsThePanelAndDone() {
    AboutEnvironment env;
    UpdateApp app;
    app.Prepare(false);
    win_About& about = win_About::Instance();
    QCOMPARE(about.windowTitle(), "About");
    QCOMPARE(about.size(), QSize(447, 456));
    QVERIFY(!about.HasCloseBox());
    QCOMPARE(about.cc_AppInfo1->geometry(), QRect(10, 3, 426, 401));
    QVERIFY(about.b_done->isDefault());
    QPointer<win_About> first(&about);
    // Both flags start as the opposite of what is expected, so a script that never ran fails the
    // checks below.
    bool creditsShown = false, otherShown = true;
    // The script has to be queued before ShowAbout, which returns only once the box has ended.
    ModalRunner::AddScript([&](QDialog& shown) {
      SaveScreenshot(shown, "win_About");
      creditsShown = about.b_Credits->isVisible();
      otherShown = about.b_Other->isVisible();
      // A close request is ignored; Return presses Done.
      shown.close();
      QVERIFY(shown.isVisible());
      QTest::keyClick(&shown, Qt::Key_Return);
    });
    AboutWindows::ShowAbout();
    QVERIFY(creditsShown);
    QVERIFY(!otherShown);
    // Zero pending scripts proves that the box did run modally and used up the one queued above.
    QCOMPARE(ModalRunner::PendingScripts(), 0);
    QCOMPARE(win_About::Existing(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
  }

  // Escape ends the box as Done does, wherever the focus is; a close request
  // is still ignored.
  void aboutBoxEndsOnEscape_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("first focus") << QString();
    QTest::newRow("Credits focused") << QString("Credits");
    QTest::newRow("Done focused") << QString("Done");
  }
  // The box is tried with its first focus, with Credits focused and with Done focused, because a
  // focused button could otherwise take the key for itself.
  void aboutBoxEndsOnEscape() {
    QFETCH(QString, focus);
    AboutEnvironment env;
    UpdateApp app;
    app.Prepare(false);
    win_About::Instance();
    KeyOutcome outcome;
    ModalRunner::AddScript([&](QDialog& shown) {
      shown.close();
      QVERIFY(shown.isVisible());
      outcome = PressKeyInModal(shown, focus, Qt::Key_Escape);
      // Ends the modal run even if Escape had no effect, so that a failure shows up in the checks
      // below instead of as a test that hangs.
      if (shown.isVisible()) shown.hide();
    });
    AboutWindows::ShowAbout();
    // Escape is expected to work by pressing Done, even while Credits has the focus.
    QCOMPARE(outcome.pressed, QString("Done"));
    QVERIFY(outcome.closed);
    QCOMPARE(win_About::Existing(), nullptr);
  }

  void aboutBoxWithoutCredits() {
    AboutEnvironment env;
    {
      // The inner block destroys the application object at its end, so the second half of the test
      // runs without one.
      UpdateApp app;
      app.Prepare(false);
      app.wantsCredits = false;
      win_About& about = win_About::Instance();
      // The box itself is not shown here, so isVisible would be false for any child. isVisibleTo
      // asks whether the button would appear together with its box.
      QVERIFY(!about.b_Credits->isVisibleTo(&about));
      Press(about.b_done);
    }
    // Without an application object the Credits button stays hidden too.
    win_About& about = win_About::Instance();
    QVERIFY(!about.b_Credits->isVisibleTo(&about));
    // Neither an application nor a queued script is there, so this press has to return without
    // opening a modal window.
    Press(about.b_Credits);
    Press(about.b_done);
  }

  void otherButton() {
    AboutEnvironment env;
    UpdateApp app;
    app.Prepare(false);
    win_About& about = win_About::Instance();
    // An empty action still sets the caption but leaves the button hidden and disabled.
    about.SetupOtherButton("Register", {});
    QCOMPARE(about.b_Other->text(), "Register");
    QVERIFY(!about.b_Other->isVisibleTo(&about));
    QVERIFY(!about.b_Other->isEnabled());

    int runs = 0;
    about.SetupOtherButton("Register", [&] { ++runs; });
    QVERIFY(about.b_Other->isVisibleTo(&about));
    QVERIFY(about.b_Other->isEnabled());
    ModalRunner::AddScript([&](QDialog& shown) {
      // Two presses show that the action can be repeated and that it does not end the box; only
      // Done does.
      Press(about.b_Other);
      Press(about.b_Other);
      QVERIFY(shown.isVisible());
      Press(about.b_done);
    });
    about.ShowModal();
    QCOMPARE(runs, 2);

    win_About& again = win_About::Instance();
    again.SetupOtherButton("Register", [&] { ++runs; });
    again.SetupOtherButton("Gone", {});
    QVERIFY(!again.b_Other->isVisibleTo(&again));
    // A disabled button ignores click, so it is enabled by hand to prove that the earlier action
    // was really dropped and not just made unreachable.
    again.b_Other->setEnabled(true);
    Press(again.b_Other);  // no action stored any more
    QCOMPARE(runs, 2);
    Press(again.b_done);
  }

  // Runs About, then Credits inside it, then the licence viewer inside that. The inner windows
  // open during a button press or label click of the outer script, which continues once they have
  // ended.
  void creditsThreeRunsDeep() {
    AboutEnvironment env;
    UpdateApp app;
    app.Prepare(false);
    QStringList viewerTexts;
    QList<QDialog*> viewers;
    QString creditsTitle;
    bool returnPressedOK = false;
    auto viewerScript = [&](QDialog& shown) {
      auto& viewer = dynamic_cast<win_TextViewer&>(shown);
      viewers << &viewer;
      viewerTexts << viewer.windowTitle() + ": " + viewer.ta_Contents->toPlainText();
      QTest::mouseClick(viewer.b_Done, Qt::LeftButton);
    };
    // Four scripts are queued and used up in the order added: About, Credits and two viewers.
    // Pressing Credits blocks until the Credits window ends, and only then is Done pressed.
    ModalRunner::AddScript([&](QDialog&) { Press(win_About::Existing()->b_Credits); Press(win_About::Existing()->b_done); });
    ModalRunner::AddScript([&](QDialog& shown) {
      auto& credits = dynamic_cast<win_Credits&>(shown);
      creditsTitle = credits.windowTitle();
      SaveScreenshot(credits, "win_Credits");
      QTest::mouseClick(credits.Label2, Qt::LeftButton);
      QTest::mouseClick(credits.Label5, Qt::LeftButton);
      // Two clicks in a row show that the viewer can be opened again after it was closed.
      QTest::mouseClick(credits.Label4, Qt::LeftButton);
      QTest::mouseClick(credits.Label4, Qt::LeftButton);
      QTest::keyClick(&credits, Qt::Key_Return);
      returnPressedOK = !credits.isVisible();
    });
    ModalRunner::AddScript(viewerScript);
    ModalRunner::AddScript(viewerScript);
    AboutWindows::ShowAbout();

    QCOMPARE(app.creditsShown, 1);
    QCOMPARE(creditsTitle, "Credits");
    QVERIFY(returnPressedOK);
    // The order follows the clicks: Label2 opens the company address, then Label5 the converter
    // address.
    QCOMPARE(env.desktop.openedUrls, (QList<QUrl>{QUrl("https://zobrin.example/"), QUrl(win_Credits::kConverterAddress)}));
    const QString licence = LicenceFile();
    QVERIFY(!licence.isEmpty());
    // Expects two equal entries, one per viewer, holding the title and the complete licence text.
    QCOMPARE(viewerTexts, QStringList(2, "MultiMarkdown License: " + licence));
    QCOMPARE(viewers.size(), 2);  // each click ran a viewer of its own
    QCOMPARE(ModalRunner::PendingScripts(), 0);
  }

  void creditsLayout() {
    AboutEnvironment env;
    win_Credits& credits = win_Credits::Instance();
    QCOMPARE(credits.size(), QSize(524, 270));
    QVERIFY(credits.HasCloseBox());
    QVERIFY(credits.b_OK->isDefault());
    QCOMPARE(credits.Label2->text(), AppIdentity::companyURL());
    QCOMPARE(credits.Label4->text(), "View License");
    QVERIFY(credits.Label4->font().underline());
    QCOMPARE(credits.Label4->palette().color(QPalette::WindowText), QColor(0x0000D6));
    // The close box closes it and ends the instance.
    QVERIFY(credits.close());
    QCOMPARE(win_Credits::Existing(), nullptr);
  }

  void missingLicenceOpensAnEmptyViewer() {
    AboutEnvironment env;
    QTemporaryDir emptyResources;
    // The folder and the loaded resources are shared by the whole process. Loaded ones are
    // forgotten after the switch, so that a licence read by an earlier test cannot hide the
    // missing file.
    BundleResources::setResourcesFolderForTesting(emptyResources.path());
    AppResources::ForgetAllForTesting();
    // Starts with a text no viewer would show, to tell an empty viewer from one that never opened.
    QString shownText = "unset";
    ModalRunner::AddScript([&](QDialog&) { QTest::mouseClick(win_Credits::Existing()->Label4, Qt::LeftButton); Press(win_Credits::Existing()->b_OK); });
    ModalRunner::AddScript([&](QDialog& shown) {
      shownText = dynamic_cast<win_TextViewer&>(shown).ta_Contents->toPlainText();
      shown.hide();
    });
    AboutWindows::ShowCredits();
    // Puts the real folder back before the checks, because a failed check returns from the
    // function at once and later tests need the resources.
    BundleResources::setResourcesFolderForTesting(QStringLiteral(ZOBRIN_RESOURCES_DIR));
    AppResources::ForgetAllForTesting();
    QCOMPARE(shownText, QString());
    QVERIFY(env.boxes.shown.isEmpty());
  }

  void panelScreenshot() {
    AboutEnvironment env;
    UpdateApp app;
    app.Prepare(false);
    cc_AppInfo panel;
    panel.Event_Open();
    QVERIFY(SaveScreenshot(panel, "cc_AppInfo"));
  }
};

ZOB_REGISTER_TEST(TestAboutWindows)
#include "tst_AboutWindows.moc"
