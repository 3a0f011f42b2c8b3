/*
 * Drives the preferences window through its controls and checks what its getters report once it
 * has been saved, cancelled or closed. init() installs recording versions of the desktop, the file
 * dialogs and the message boxes, and cleanup() removes them, so a test queues answers first and
 * reads the recordings last. Tests that need the modal loop hand a lambda to
 * ModalRunner::AddScript before ModalRunner::Run; the lambda acts on the open window and has to
 * end by closing it, and the checks on the outcome follow Run. The temporary folder lives as long
 * as the test object and is shared by all its tests.
 */
#include "dialogs/win_Preferences.h"
#include "support/RecordingDesktopActions.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScriptedFileDialogs.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "toolkit/CreateWindow.h"
#include "toolkit/ModalRunner.h"
#include "toolkit/kova_PathBar.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

class PreferencesWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before each test function and again before each data row. Making a folder
  // that exists already is no error, so this also puts back "first" after
  // revealOpensTheFolderUntilItIsGone() has deleted it. A failed check here makes Qt Test skip the
  // test function.
  void init() {
    QVERIFY(temp.isValid());
    QDir(temp.path()).mkpath("first");
    QDir(temp.path()).mkpath("second");
    QFile file(temp.filePath("file.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The recorders are members and outlive a single test, so they are reset here; otherwise the
    // beeps counted in one test would add to the exact counts expected in the next.
    desktop = RecordingDesktopActions();
    dialogs = ScriptedFileDialogs();
    boxes = RecordingMessageBoxes();
    DesktopActions::setCurrent(&desktop);
    FileDialogs::setCurrent(&dialogs);
    MessageBoxes::setCurrent(&boxes);
  }
  // Runs after a failed check too. The three current pointers refer to members of this object, so
  // none may stay set beyond the test.
  void cleanup() {
    ModalRunner::EndScripting();
    DesktopActions::setCurrent(nullptr);
    FileDialogs::setCurrent(nullptr);
    MessageBoxes::setCurrent(nullptr);
  }

  void layoutAndStart() {
    auto window = CreateWindow<win_Preferences>();
    QCOMPARE(window->windowTitle(), QString("Zobrin Preferences"));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!(window->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                                        Qt::WindowMaximizeButtonHint)));
    QCOMPARE(window->Label1->text(), QString("Custom Templates Folder:"));
    QCOMPARE(window->b_SelectNewTemplatesFolder->text(), QString("Select New Location"));
    QCOMPARE(window->Label2->text(), QString("Language Reference Address:"));
    // The designed order, top to bottom and left to right, each control
    // as large as its text needs and wholly inside the window, whose height
    // ends a margin under the buttons.
    const auto box = [](QWidget* widget) { return widget->geometry(); };
    // QRect::bottom() is the last row inside a rectangle, so a strict "less than" between one
    // bottom and the next top means that the two controls share no row of pixels.
    QCOMPARE(box(window->Label1).top(), box(window->b_SelectNewTemplatesFolder).top());
    QVERIFY(box(window->Label1).right() < box(window->b_SelectNewTemplatesFolder).left());
    QVERIFY(box(window->b_SelectNewTemplatesFolder).bottom() < box(window->pb_TemplatesFolder).top());
    QVERIFY(box(window->pb_TemplatesFolder).bottom() < box(window->b_Reveal).top());
    QVERIFY(box(window->b_Reveal).bottom() < box(window->Label2).top());
    QVERIFY(box(window->Label2).bottom() < box(window->tf_LanguageReferenceURL).top());
    QVERIFY(box(window->tf_LanguageReferenceURL).bottom() < box(window->l_LanguageReferenceNote).top());
    QVERIFY(box(window->l_LanguageReferenceNote).bottom() < box(window->b_Save).top());
    QCOMPARE(box(window->b_Cancel).top(), box(window->b_Save).top());
    QVERIFY(box(window->b_Cancel).right() < box(window->b_Save).left());
    // The 1 turns the button's last row into the first row below it, and 20 is the margin. A
    // button at top 250 with height 20 has bottom 269, which asks for a window height of 290.
    QCOMPARE(window->height(), box(window->b_Save).bottom() + 1 + 20);
    QCOMPARE(window->width(), 600);
    // Direct children only: the geometry of a deeper widget is relative to its own parent and
    // could not be compared with the window's rectangle.
    for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      QVERIFY2(window->rect().contains(control->geometry()), qPrintable(control->metaObject()->className()));
      const auto* button = qobject_cast<QPushButton*>(control);
      const auto* label = qobject_cast<QLabel*>(control);
      // At most one of the two casts is non-null, and the failure text is taken from that one. The
      // note is exempt here; noteFollowsTheAddress() checks how its long text fits the width.
      if ((button || label) && control != window->l_LanguageReferenceNote)
        QVERIFY2(control->width() >= control->sizeHint().width(), qPrintable(button ? button->text() : label->text()));
    }
    // Far smaller than the fixed 600 x 306 design with its new rows.
    QVERIFY2(window->height() < 436, qPrintable(QString::number(window->height())));
    QCOMPARE(window->GetLanguageReferenceURL(), QString());
    QVERIFY(window->b_Save->isDefault());
    QVERIFY(kova_VazorOvaruWindow::IsCancelButton(*window->b_Cancel));
    QVERIFY(window->GetTemplatesFolder().isNone());
    QVERIFY(!window->WasSave());
  }

  // A path too long for the bar's rows makes the window taller, one that
  // fits again gives the room back; the rows below move with the bar.
  void windowFollowsThePathsRows() {
    auto window = CreateWindow<win_Preferences>();
    window->show();
    QCoreApplication::processEvents();
    const int shortHeight = window->height();
    QString deep = QStringLiteral("/home");
    // Levels 0 to 11 make a path of 343 characters, far more than one row of a 600 pixel wide
    // window can show.
    for (int level = 0; level < 12; ++level) deep += QStringLiteral("/a-rather-long-folder-name-%1").arg(level);
    window->pb_TemplatesFolder->SetPath(deep);
    // repaint() paints at once and processEvents() then runs what was queued, so repeated rounds
    // let a height change that follows from painting settle before it is measured.
    for (int pass = 0; pass < 10; ++pass) {
      window->pb_TemplatesFolder->repaint();
      QCoreApplication::processEvents();
    }
    QVERIFY2(window->height() > shortHeight, qPrintable(QString::number(window->height())));
    QVERIFY(window->pb_TemplatesFolder->geometry().bottom() < window->b_Reveal->geometry().top());
    QCOMPARE(window->height(), window->b_Save->geometry().bottom() + 1 + 20);
    SaveScreenshot(*window, "preferences_window_long_path");
    window->pb_TemplatesFolder->SetPath(QStringLiteral("/home/templates"));
    for (int pass = 0; pass < 10; ++pass) {
      window->pb_TemplatesFolder->repaint();
      QCoreApplication::processEvents();
    }
    // shortHeight was taken with no path set, so this also demands that a short path needs no more
    // room than an empty bar.
    QCOMPARE(window->height(), shortHeight);
    window->hide();
  }

  void openedWithoutAFolder() {
    auto window = CreateWindow<win_Preferences>();
    window->SetTemplatesFolder(FileLocation());
    // A failed QVERIFY returns from the lambda alone, so the click that should close the window
    // would be passed over. Capturing by reference works because Run() comes back before the
    // locals go.
    ModalRunner::AddScript([&](QDialog&) {
      QVERIFY(window->pb_TemplatesFolder->PathComponents().isEmpty());
      QTest::mouseClick(window->b_Reveal, Qt::LeftButton);
      QVERIFY(window->isVisible());
      QTest::mouseClick(window->b_Save, Qt::LeftButton);
    });
    ModalRunner::Run(*window);
    QCOMPARE(desktop.beeps, 1);
    QVERIFY(desktop.shownFolders.isEmpty());
    QVERIFY(window->WasSave());
    QVERIFY(window->GetTemplatesFolder().isNone());
  }

  void choosingAFolder_data() {
    QTest::addColumn<QStringList>("answers");  // under the temporary folder; "" cancels
    QTest::addColumn<QString>("kept");         // "" none
    QTest::newRow("a folder") << QStringList({"first"}) << "first";
    QTest::newRow("a file") << QStringList({"file.txt"}) << "";
    QTest::newRow("a missing path") << QStringList({"gone"}) << "";
    QTest::newRow("cancelled") << QStringList({""}) << "";
    QTest::newRow("two folders: the second stays") << QStringList({"first", "second"}) << "second";
    QTest::newRow("a file after a folder") << QStringList({"first", "file.txt"}) << "first";
    QTest::newRow("cancel after a folder") << QStringList({"first", ""}) << "first";
  }
  void choosingAFolder() {
    QFETCH(QStringList, answers);
    QFETCH(QString, kept);
    // Names become absolute paths inside the temporary folder, while an empty answer stays empty
    // and so stands for a cancelled dialog.
    for (const QString& answer : answers) dialogs.answers << (answer.isEmpty() ? "" : temp.filePath(answer));
    auto window = CreateWindow<win_Preferences>();
    ModalRunner::AddScript([&](QDialog&) {
      // One click per queued answer. With "first" and then "file.txt", the second click must leave
      // the folder from the first in place.
      for (int i = 0; i < answers.size(); ++i) window->b_SelectNewTemplatesFolder->click();
      window->b_Save->click();
    });
    ModalRunner::Run(*window);
    QCOMPARE(dialogs.asked.size(), answers.size());
    QCOMPARE(dialogs.asked.first().kind, QString("folder"));
    QCOMPARE(dialogs.asked.first().title, QString());
    if (kept.isEmpty()) {
      QVERIFY(window->GetTemplatesFolder().isNone());
      QVERIFY(window->pb_TemplatesFolder->PathComponents().isEmpty());
    } else {
      const QString path = QDir(temp.path()).filePath(kept);
      QCOMPARE(window->GetTemplatesFolder().nativePath(), path);
      // An absolute path begins with a slash, so split() yields an empty first part:
      // "/tmp/x/first" gives "", "tmp", "x", "first". The bar has to report that empty part as
      // well.
      QCOMPARE(window->pb_TemplatesFolder->PathComponents(), path.split('/'));
    }
  }

  void revealOpensTheFolderUntilItIsGone() {
    auto window = CreateWindow<win_Preferences>();
    const QString path = temp.filePath("first");
    window->SetTemplatesFolder(FileLocation(path));
    QCOMPARE(window->pb_TemplatesFolder->PathComponents(), path.split('/'));
    ModalRunner::AddScript([&](QDialog&) {
      // The same button is pressed with the folder present and then gone. The first click adds the
      // one entry in shownFolders, the second the one beep, so the folder's existence must be
      // looked up at each click.
      window->b_Reveal->click();
      QVERIFY(QDir(path).removeRecursively());
      window->b_Reveal->click();
      SaveScreenshot(*window, "preferences_window");
      window->b_Cancel->click();
    });
    ModalRunner::Run(*window);
    QCOMPARE(desktop.shownFolders, QStringList(path));
    QCOMPARE(desktop.beeps, 1);
    QVERIFY(!window->WasSave());

    // This path exists but is a file, so existence alone is not enough for a reveal. The handler
    // is called directly because the modal run is over.
    window->SetTemplatesFolder(FileLocation(temp.filePath("file.txt")));
    window->b_Reveal_Action();  // not a folder
    QCOMPARE(desktop.beeps, 2);
  }

  void keysAndCloseRequest_data() {
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("wasSave");
    QTest::newRow("Return saves") << "return" << true;
    QTest::newRow("Escape cancels") << "escape" << false;
    QTest::newRow("close request cancels") << "close" << false;
  }
  void keysAndCloseRequest() {
    QFETCH(QString, end);
    QFETCH(bool, wasSave);
    auto window = CreateWindow<win_Preferences>();
    // Starts as true so that the test fails if the script does not run. It is read inside the
    // script, right after the key or event, to tie the closing to that input.
    bool stillShown = true;
    ModalRunner::AddScript([&](QDialog& shown) {
      if (end == "return") QTest::keyClick(&shown, Qt::Key_Return);
      if (end == "escape") QTest::keyClick(&shown, Qt::Key_Escape);
      if (end == "close") {
        QCloseEvent close;
        QCoreApplication::sendEvent(&shown, &close);
      }
      stillShown = shown.isVisible();
    });
    if (!wasSave) window->b_Save_Action();  // Cancel must clear an earlier Save
    ModalRunner::Run(*window);
    QVERIFY(!stillShown);
    QCOMPARE(window->WasSave(), wasSave);
  }

  // Save with the address as typed: one that no href can hold is refused
  // with a message, and the window stays open with the text selected for
  // the next try; Save then hands back what was fixed. Return goes the
  // same way.
  void addressCheckedOnSave_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("key");  // "click" or "return"
    QTest::addColumn<QString>("handedBack");  // "(refused)"
    QTest::newRow("the reference's own") << "https://docs.xojo.com/" << "click" << "https://docs.xojo.com/";
    QTest::newRow("a mirror, blanks trimmed") << "  http://localhost:8080/ref/ " << "click"
                                              << "http://localhost:8080/ref/";
    QTest::newRow("empty: the build's own") << "" << "click" << "";
    QTest::newRow("blanks only") << "   " << "return" << "";
    QTest::newRow("no scheme") << "docs.xojo.com/" << "click" << "(refused)";
    QTest::newRow("another scheme") << "ftp://example.org/" << "return" << "(refused)";
    QTest::newRow("markup") << "https://example.org/\"><b>" << "click" << "(refused)";
    QTest::newRow("a blank inside") << "https://example.org/my ref/" << "click" << "(refused)";
  }
  // The marker "(refused)" in handedBack switches to the refusal path: expect a message, type a
  // good address and save again. Otherwise the first Save must close the window. Three blanks with
  // Return, for example, give an empty address and no message.
  void addressCheckedOnSave() {
    QFETCH(QString, typed);
    QFETCH(QString, key);
    QFETCH(QString, handedBack);
    const bool refused = handedBack == "(refused)";
    const QString fixed = "https://fixed.example/";
    auto window = CreateWindow<win_Preferences>();
    // An address is already set, so the rows with an empty field also show that Save replaces the
    // old value with nothing.
    window->SetLanguageReferenceURL("https://docs.xojo.com/");
    bool openAfterRefusal = false;
    ModalRunner::AddScript([&](QDialog& shown) {
      window->tf_LanguageReferenceURL->setText(typed);
      window->tf_LanguageReferenceURL->setFocus();
      if (key == "return")
        QTest::keyClick(window->tf_LanguageReferenceURL, Qt::Key_Return);
      else
        window->b_Save->click();
      // An accepted Save has closed the window, so nothing is left to do. A refused one needs the
      // second attempt below to end the run.
      if (!refused) return;
      openAfterRefusal = shown.isVisible() && !window->WasSave();
      QCOMPARE(window->tf_LanguageReferenceURL->selectedText(), typed);
      window->tf_LanguageReferenceURL->setText(fixed);
      window->b_Save->click();
    });
    ModalRunner::Run(*window);
    QVERIFY(window->WasSave());
    QCOMPARE(window->GetLanguageReferenceURL(), refused ? fixed : handedBack);
    QCOMPARE(openAfterRefusal, refused);
    QCOMPARE(boxes.boxes.size(), refused ? 1 : 0);
    if (refused) {
      QCOMPARE(boxes.boxes[0].message, win_Preferences::kNotWebAddress);
      // The expected fragment passes through the same TextFitForMessage() as the quoted text, so a
      // row with markup is compared in the form the message uses.
      QVERIFY2(boxes.boxes[0].explanation.contains(TextFitForMessage(typed)), qPrintable(boxes.boxes[0].explanation));
    }
  }

  // Cancel hands back nothing, whatever the field holds, and checks nothing.
  void cancelIgnoresTheAddress() {
    auto window = CreateWindow<win_Preferences>();
    window->SetLanguageReferenceURL("https://docs.xojo.com/");
    ModalRunner::AddScript([&](QDialog&) {
      // This text has no scheme, which Save refuses, so the empty list of boxes below shows that
      // Cancel skipped the check.
      window->tf_LanguageReferenceURL->setText("not an address");
      window->b_Cancel->click();
    });
    ModalRunner::Run(*window);
    QVERIFY(!window->WasSave());
    QVERIFY(boxes.boxes.isEmpty());
  }

  // The note under the field shows a page's address as it would be made
  // from what stands in the field, and says what an empty field means.
  void noteFollowsTheAddress() {
    auto window = CreateWindow<win_Preferences>();
    window->SetLanguageReferenceURL("https://docs.xojo.com/");
    QVERIFY(window->l_LanguageReferenceNote->text().endsWith("\nhttps://docs.xojo.com/Integer"));
    window->tf_LanguageReferenceURL->setText(" http://localhost/ref");
    // The page name is appended as it stands: without a final slash, "ref" and "Integer" run
    // together. The leading blank is trimmed as it is on Save.
    QVERIFY(window->l_LanguageReferenceNote->text().endsWith("\nhttp://localhost/refInteger"));
    window->tf_LanguageReferenceURL->clear();
    QCOMPARE(window->l_LanguageReferenceNote->text(),
             QString("Left empty, the language reference's own address is used."));
    // Too long for the line: cut in the middle, so the page name shows.
    window->tf_LanguageReferenceURL->setText("https://example.org/" + QString(200, 'a') + "/");
    // Takes all that follows the first line break, which is the example address without the
    // sentence above it. Uncut it would be 228 characters long.
    const QString example = window->l_LanguageReferenceNote->text().section('\n', 1);
    QVERIFY(example.startsWith("https://example.org/"));
    QVERIFY(example.endsWith("/Integer"));
    QVERIFY(QFontMetrics(window->l_LanguageReferenceNote->font()).horizontalAdvance(example) <=
            window->l_LanguageReferenceNote->width());
  }

 private:
  // The folder is created with the test object and deleted with it, so files left by one test are
  // still there for the next.
  QTemporaryDir temp;
  RecordingMessageBoxes boxes;
  RecordingDesktopActions desktop;
  ScriptedFileDialogs dialogs;
};

ZOB_REGISTER_TEST(PreferencesWindowTest)
#include "tst_Preferences.moc"
