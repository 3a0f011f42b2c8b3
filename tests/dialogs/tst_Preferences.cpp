#include "dialogs/win_Preferences.h"
#include "support/RecordingDesktopActions.h"
#include "support/ScriptedFileDialogs.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "toolkit/CreateWindow.h"
#include "toolkit/ModalRunner.h"
#include "toolkit/kova_PathBar.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

class PreferencesWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(temp.isValid());
    QDir(temp.path()).mkpath("first");
    QDir(temp.path()).mkpath("second");
    QFile file(temp.filePath("file.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    desktop = RecordingDesktopActions();
    dialogs = ScriptedFileDialogs();
    DesktopActions::setCurrent(&desktop);
    FileDialogs::setCurrent(&dialogs);
  }
  void cleanup() {
    ModalRunner::EndScripting();
    DesktopActions::setCurrent(nullptr);
    FileDialogs::setCurrent(nullptr);
  }

  void layoutAndStart() {
    auto window = CreateWindow<win_Preferences>();
    QCOMPARE(window->windowTitle(), QString("Zobrin Preferences"));
    QCOMPARE(window->size(), QSize(600, 306));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!(window->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                                        Qt::WindowMaximizeButtonHint)));
    QCOMPARE(window->b_Cancel->geometry(), QRect(380, 266, 80, 20));
    QCOMPARE(window->b_Save->geometry(), QRect(500, 266, 80, 20));
    QCOMPARE(window->pb_TemplatesFolder->geometry(), QRect(20, 46, 560, 199));
    QCOMPARE(window->Label1->text(), QString("Custom Templates Folder:"));
    QCOMPARE(window->b_SelectNewTemplatesFolder->text(), QString("Select New Location"));
    QCOMPARE(window->b_SelectNewTemplatesFolder->geometry(), QRect(413, 14, 167, 20));
    QCOMPARE(window->b_Reveal->geometry(), QRect(20, 266, 80, 20));
    QVERIFY(window->b_Save->isDefault());
    QVERIFY(kova_VazorOvaruWindow::IsCancelButton(*window->b_Cancel));
    QVERIFY(window->GetTemplatesFolder().isNone());
    QVERIFY(!window->WasSave());
  }

  void openedWithoutAFolder() {
    auto window = CreateWindow<win_Preferences>();
    window->SetTemplatesFolder(FileLocation());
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
    for (const QString& answer : answers) dialogs.answers << (answer.isEmpty() ? "" : temp.filePath(answer));
    auto window = CreateWindow<win_Preferences>();
    ModalRunner::AddScript([&](QDialog&) {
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
      QCOMPARE(window->pb_TemplatesFolder->PathComponents(), path.split('/'));
    }
  }

  void revealOpensTheFolderUntilItIsGone() {
    auto window = CreateWindow<win_Preferences>();
    const QString path = temp.filePath("first");
    window->SetTemplatesFolder(FileLocation(path));
    QCOMPARE(window->pb_TemplatesFolder->PathComponents(), path.split('/'));
    ModalRunner::AddScript([&](QDialog&) {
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

 private:
  QTemporaryDir temp;
  RecordingDesktopActions desktop;
  ScriptedFileDialogs dialogs;
};

ZOB_REGISTER_TEST(PreferencesWindowTest)
#include "tst_Preferences.moc"
