/*
 * Tests the widget-based services: message boxes, file dialogs, opening links and folders, saved
 * file locations, quitting after the last window, and the guard that handles exceptions from
 * slots, timers and painting. Calls that show a modal dialog block until it closes, so a handler
 * is given to WhenModalShows first and answers the dialog from inside the call. Each test starts
 * with an empty temporary folder and a fresh recorder as the current message boxes. The guard
 * tests read their boxes from that recorder, while the message box tests call a WidgetMessageBoxes
 * of their own to get real dialogs.
 */
#include "DialogDriver.h"
#include "platform/Guard.h"
#include "platform/RuntimeException.h"
#include "platform/SavedLocation.h"
#include "support/RecordingMessageBoxes.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "toolkit/ListBox.h"
#include "toolkit/WidgetDesktopActions.h"
#include "toolkit/WidgetFileDialogs.h"
#include "toolkit/WidgetMessageBoxes.h"
#include "toolkit/WindowRegistry.h"

#include <QAbstractButton>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QDialogButtonBox>
#include <QScopeGuard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <memory>

namespace {

// Makes the parent folders first, since opening a file for writing does not create them. Content
// already in the file is replaced.
void WriteFile(const QString& path, const QByteArray& content = "x") {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(content);
}

// Clicks the first button whose caption is exactly the given text and stops there; with no such
// button the test fails.
void PressButton(QWidget* modal, const QString& caption) {
  for (QAbstractButton* button : modal->findChildren<QAbstractButton*>())
    if (button->text() == caption) return button->click();
  QFAIL(qPrintable("no button " + caption));
}

// Answers the file dialog with the path, as a user typing it would.
void AnswerFileDialog(QWidget* modal, const QString& path) {
  auto* dialog = qobject_cast<QFileDialog*>(modal);
  QVERIFY(dialog);
  dialog->setDirectory(QFileInfo(path).path());
  dialog->selectFile(path);
  // The typed name wins over any name the dialog still fills in itself.
  if (auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit")) edit->setText(QFileInfo(path).fileName());
  // accept is protected in QFileDialog, so it is called by name through the meta-object, which
  // still runs the dialog's own override.
  QMetaObject::invokeMethod(dialog, "accept");
}

}  // namespace

class ServicesTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void messageBoxAnswersPressedCaption_data();
  void messageBoxAnswersPressedCaption();
  void workerBoxShowsOnMainThread();
  void fileDialogsAnswerChosenPaths();
  void folderQuestionWithANote();
  void folderQuestionTakesANewFolder();
  void desktopActionsGoThroughOpener();

  void savedLocationRoundTrips();
  void savedLocationFollowsMoves();
  void savedLocationGivesNone_data();
  void savedLocationGivesNone();

  void automaticQuit_data();
  void automaticQuit();

  void guardSurvivesSlotAndTimer();
  void guardShowsPaintFailureAfterPaint();
  void endExceptionEndsLoopWithCode();

 private:
  RecordingMessageBoxes pBoxes;
  // Owns the test's folder. Giving it a new one in init() deletes the previous folder with its
  // content.
  std::unique_ptr<QTemporaryDir> pDir;
};

void ServicesTest::init() {
  pBoxes = RecordingMessageBoxes();
  MessageBoxes::setCurrent(&pBoxes);
  pDir = std::make_unique<QTemporaryDir>();
  QVERIFY(pDir->isValid());
}

// Qt Test runs this after each test, failed or not, so the recorder does not stay current once
// this object is gone.
void ServicesTest::cleanup() { MessageBoxes::setCurrent(nullptr); }

// The press column is both the button to click and the answer expected from ShowBox; buttons is
// the number of buttons the box must have.
void ServicesTest::messageBoxAnswersPressedCaption_data() {
  QTest::addColumn<QString>("action");
  QTest::addColumn<QString>("cancel");
  QTest::addColumn<QString>("alternate");
  QTest::addColumn<QString>("press");
  QTest::addColumn<int>("buttons");
  // An empty action caption becomes "OK", and empty cancel and alternate captions add no button,
  // which leaves one.
  QTest::newRow("default action caption") << "" << "" << "" << "OK" << 1;
  QTest::newRow("cancel of two") << "Open Anyway" << "Cancel" << "" << "Cancel" << 2;
  QTest::newRow("alternate of three") << "Save" << "Cancel" << "Don't Save" << "Don't Save" << 3;
  // A single blank is not an empty caption, so it makes a second button and is returned unchanged
  // as the answer.
  QTest::newRow("blank caption is shown") << "Go" << " " << "" << " " << 2;
}

void ServicesTest::messageBoxAnswersPressedCaption() {
  QFETCH(QString, action);
  QFETCH(QString, cancel);
  QFETCH(QString, alternate);
  QFETCH(QString, press);
  QFETCH(int, buttons);
  MessageBoxRequest request;
  request.icon = 2;
  request.message = "Open the file?";
  request.explanation = "It is in the trash.";
  request.title = "Question";
  request.actionCaption = action;
  request.cancelCaption = cancel;
  request.alternateCaption = alternate;
  int shownButtons = 0;
  QString shownText;
  // The handler only notes what it sees; the comparisons follow once ShowBox has returned. A modal
  // that is no QMessageBox gives a count of -1.
  WhenModalShows([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    shownButtons = box ? static_cast<int>(box->buttons().size()) : -1;
    shownText = box ? box->text() + "|" + box->informativeText() : QString();
    SaveScreenshot(*modal, QStringLiteral("message_box_%1").arg(buttons));
    PressButton(modal, press);
  });
  WidgetMessageBoxes boxes;
  QCOMPARE(boxes.ShowBox(request), press);
  QCOMPARE(shownButtons, buttons);
  QCOMPARE(shownText, QString("Open the file?|It is in the trash."));
}

// Widgets may be used only on the main thread, so a box asked for by a worker has to be shown
// there while the worker waits for its answer.
void ServicesTest::workerBoxShowsOnMainThread() {
  WidgetMessageBoxes boxes;
  QThread* boxThread = nullptr;
  WhenModalShows([&](QWidget* modal) {
    boxThread = modal->thread();
    PressButton(modal, "OK");
  });
  QString answer;
  std::unique_ptr<QThread> worker(QThread::create([&] {
    MessageBoxRequest request;
    request.message = "From the worker";
    answer = boxes.ShowBox(request);
  }));
  QEventLoop loop;
  // The loop belongs to the main thread and the signal comes from the worker, so quit is queued.
  // It is not lost even if the worker ends before exec() starts.
  connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
  worker->start();
  loop.exec();
  // Makes sure the thread has really ended before its answer is read and the QThread is destroyed.
  worker->wait();
  QCOMPARE(answer, QString("OK"));
  QCOMPARE(boxThread, QThread::currentThread());
}

void ServicesTest::fileDialogsAnswerChosenPaths() {
  const QString existing = pDir->filePath("docs.zobrin");
  WriteFile(existing);
  WidgetFileDialogs dialogs;

  WhenModalShows([&](QWidget* modal) { AnswerFileDialog(modal, existing); });
  QCOMPARE(dialogs.ChooseFileToOpen("Select", "Zobrin Database (*.zobrin)"), existing);

  // The save form takes an existing name without asking about replacing it.
  bool asked = false;
  WhenModalShows([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    QVERIFY(dialog);
    QCOMPARE(dialog->defaultSuffix(), QString("zobrin"));
    QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
    AnswerFileDialog(modal, existing);
    // Once the dialog is accepted, no modal or the same dialog means nothing was asked; any other
    // modal widget would be a question about replacing the file.
    asked = QApplication::activeModalWidget() != nullptr && QApplication::activeModalWidget() != modal;
  });
  QCOMPARE(dialogs.ChooseFileToSave("Save", "New.zobrin", "zobrin", "Zobrin Database (*.zobrin)"), existing);
  QVERIFY(!asked);

  WhenModalShows([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    QVERIFY(dialog);
    dialog->setDirectory(pDir->path());
    // Accepting with nothing typed or selected answers with the folder the dialog stands in.
    QMetaObject::invokeMethod(dialog, "accept");
  });
  QCOMPARE(QDir(dialogs.ChooseFolder("Folder")).absolutePath(), QDir(pDir->path()).absolutePath());

  // A cancelled dialog gives an empty path.
  WhenModalShows([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
  QCOMPARE(dialogs.ChooseFolder("Folder"), QString());
}

// The folder question of a build starts in the folder it is given and shows
// its note under the dialog's own rows, wrapped to the dialog's width.
void ServicesTest::folderQuestionWithANote() {
  QDir(pDir->path()).mkpath("Earlier/Output");
  const QString start = pDir->filePath("Earlier/Output");
  const QString note = QStringLiteral("One folder per source is written into the chosen folder (2 folders). Folders "
                                      "of the same names already there are renamed aside with a time stamp.");
  WidgetFileDialogs dialogs;
  WhenModalShows([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Build \u201CManual\u201D Into"));
    QCOMPARE(QDir(dialog->directory()).absolutePath(), QDir(start).absolutePath());
    auto* label = dialog->findChild<QLabel*>("folderNote");
    QVERIFY(label);
    QCOMPARE(label->text(), note);
    QVERIFY(label->isVisible());
    QVERIFY(label->width() <= dialog->width());
    SaveScreenshot(*dialog, QStringLiteral("folder_question_with_note"));
    // Accepted untouched, the dialog must answer with the folder it started in.
    QMetaObject::invokeMethod(dialog, "accept");
  });
  QCOMPARE(QDir(dialogs.ChooseFolderWithNote({QStringLiteral("Build \u201CManual\u201D Into"), note, start}))
               .absolutePath(),
           QDir(start).absolutePath());
}

// A folder question that allows a new folder answers with the name typed
// into it though nothing is there yet, as the build's question does: its
// Choose button is on and takes the name. The caller makes the folder.
void ServicesTest::folderQuestionTakesANewFolder() {
  // Only "Sites" is made. "Manual pages" stays absent, which the last check of this test confirms
  // after the dialog has answered.
  QDir(pDir->path()).mkpath("Sites");
  const QString fresh = pDir->filePath("Sites/Manual pages");
  WidgetFileDialogs dialogs;
  // The final true allows a folder that does not exist yet; the question in
  // folderQuestionWithANote() leaves this member out.
  FileDialogs::FolderQuestion question{QStringLiteral("Build \u201CManual\u201D Into"), QStringLiteral("A note."),
                                       pDir->filePath("Sites"), true};
  WhenModalShows([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    QVERIFY(dialog);
    // A check that fails leaves no dialog open to wait on.
    const auto closed = qScopeGuard([dialog] {
      if (dialog->isVisible()) dialog->reject();
    });
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    QVERIFY(edit);
    // Typed key by key, so the dialog reacts to the changing text as it would for a user before
    // the button's state is checked.
    QTest::keyClicks(edit, QFileInfo(fresh).fileName());
    auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
    QVERIFY(buttons);
    // The button is found by its standard role, so the test does not depend on its caption.
    QPushButton* choose = buttons->button(QDialogButtonBox::Open);
    QVERIFY(choose);
    QVERIFY(choose->isEnabled());
    SaveScreenshot(*dialog, QStringLiteral("build_folder_question_new_folder"));
    choose->click();
  });
  QCOMPARE(QDir::cleanPath(dialogs.ChooseFolderWithNote(question)), QDir::cleanPath(fresh));
  QVERIFY(!QFileInfo::exists(fresh));
}

void ServicesTest::desktopActionsGoThroughOpener() {
  QList<QUrl> opened;
  // This opener records the address and reports success, so nothing is opened on the desktop while
  // the test runs.
  WidgetDesktopActions actions([&](const QUrl& url) {
    opened.append(url);
    return true;
  });
  QVERIFY(actions.OpenUrl(QUrl("https://example.org/help")));
  QVERIFY(actions.OpenUrl(QUrl("http://example.org/")));
  // The page was never written to the folder: a file address is passed on without the file having
  // to exist, unlike the folder given to ShowFolder below.
  QVERIFY(actions.OpenUrl(QUrl::fromLocalFile(pDir->filePath("index.html"))));
  QVERIFY(!actions.OpenUrl(QUrl("mailto:someone@example.org")));
  QVERIFY(actions.ShowFolder(pDir->path()));
  QVERIFY(!actions.ShowFolder(pDir->filePath("missing")));
  // Of six calls, the mail address and the missing folder are refused before they reach the
  // opener, which leaves four.
  QCOMPARE(opened.size(), 4);
  QCOMPARE(opened.last(), QUrl::fromLocalFile(pDir->path()));
}

void ServicesTest::savedLocationRoundTrips() {
  const QString home = pDir->filePath("home");
  const QString file = home + "/docs/a.zobrin";
  WriteFile(file);
  // The second argument is the base of the relative path: home/docs/a.zobrin below home gives
  // "docs/a.zobrin".
  const SavedLocation location = SavedLocation::ForPath(file, home);
  QVERIFY(location.IsValid());
  QCOMPARE(location.RelativePath(), QString("docs/a.zobrin"));

  const SavedLocation fromData = SavedLocation::FromData(location.ToData());
  QVERIFY(fromData == location);
  QCOMPARE(fromData.Resolve(), file);
  const QString text = location.ToBase64();
  // The text form is broken into lines of at most 76 characters, and the check after the loop
  // makes sure that at least one break is there.
  for (const QString& line : text.split('\n')) QVERIFY(line.size() <= 76);
  QVERIFY(text.contains('\n'));
  QCOMPARE(SavedLocation::FromBase64(text).Resolve(home), file);
  // Made with another base, the record is still of the same file.
  QVERIFY(SavedLocation::ForPath(file) == location);
  WriteFile(home + "/other");
  QVERIFY(!(SavedLocation::ForPath(home + "/other") == location));

  // The home moves: the relative path finds the file below the new home.
  const QString movedHome = pDir->filePath("home2");
  // Renaming the whole folder makes the recorded full path wrong while "docs/a.zobrin" stays
  // right, so the new home passed to Resolve must lead to the file.
  QVERIFY(QDir().rename(home, movedHome));
  QCOMPARE(SavedLocation::FromBase64(text).Resolve(movedHome), movedHome + "/docs/a.zobrin");
}

void ServicesTest::savedLocationFollowsMoves() {
  const QString root = pDir->path();
  const QString file = root + "/old/a.txt";
  WriteFile(file);
  const SavedLocation location = SavedLocation::ForPath(file);

  // Nothing is left under the remembered name, so the renamed file has to be recognised by
  // something other than its path.
  QVERIFY(QFile::rename(file, root + "/old/b.txt"));
  QCOMPARE(location.Resolve(), root + "/old/b.txt");

  // Moved elsewhere below the nearest folder that still exists.
  QDir().mkpath(root + "/new/deeper");
  QVERIFY(QFile::rename(root + "/old/b.txt", root + "/new/deeper/b.txt"));
  // With "old" gone, the temporary folder itself is the nearest one left, and the file now lies
  // two levels below it.
  QVERIFY(QDir(root + "/old").removeRecursively());
  QCOMPARE(location.Resolve(), root + "/new/deeper/b.txt");

  // A file replaced under the remembered name is taken by its name.
  const QString other = root + "/c.txt";
  WriteFile(other);
  const SavedLocation replaced = SavedLocation::ForPath(other);
  QVERIFY(QFile::remove(other));
  WriteFile(other, "new");
  QCOMPARE(replaced.Resolve(), other);

  const QString folder = root + "/folder";
  QDir().mkpath(folder);
  const SavedLocation folderLocation = SavedLocation::ForPath(folder);
  QCOMPARE(folderLocation.GetKind(), SavedLocation::Kind::Folder);
  QVERIFY(QDir().rename(folder, root + "/renamed"));
  QCOMPARE(folderLocation.Resolve(), root + "/renamed");
}

void ServicesTest::savedLocationGivesNone_data() {
  QTest::addColumn<QString>("damage");
  QTest::newRow("deleted file") << "delete file";
  QTest::newRow("deleted folder") << "delete folder";
  QTest::newRow("empty record") << "empty";
  QTest::newRow("truncated record") << "truncate";
  QTest::newRow("foreign bytes") << "foreign";
  QTest::newRow("newer version") << "version";
}

void ServicesTest::savedLocationGivesNone() {
  QFETCH(QString, damage);
  const QString folder = pDir->filePath("f");
  const QString file = folder + "/a.txt";
  WriteFile(file);
  const bool ofFolder = damage == "delete folder";
  // The record is made while the file or folder still exists; the steps below then remove the
  // target or damage the bytes.
  QByteArray data = SavedLocation::ForPath(ofFolder ? folder : file).ToData();
  if (damage == "delete file") QVERIFY(QFile::remove(file));
  if (ofFolder) QVERIFY(QDir(folder).removeRecursively());
  if (damage == "empty") data.clear();
  if (damage == "truncate") data.chop(5);
  if (damage == "foreign") data = "bookmark data of some other program";
  if (damage == "version") data[5] = char(9);  // the version follows the 4-byte mark
  const SavedLocation location = SavedLocation::FromData(data);
  // Deleting the target leaves a well-formed record that finds nothing, while damaged bytes give
  // an invalid one. Resolve returns an empty path either way.
  QCOMPARE(location.IsValid(), damage.startsWith("delete"));
  QCOMPARE(location.Resolve(), QString());
}

// The open column is the number of windows the registry still lists at the end, and quits is how
// often it asked to quit.
void ServicesTest::automaticQuit_data() {
  QTest::addColumn<QString>("scenario");
  QTest::addColumn<int>("quits");
  QTest::addColumn<int>("open");
  QTest::newRow("quit not on yet") << "off" << 0 << 0;
  QTest::newRow("last window closes") << "last" << 1 << 0;
  QTest::newRow("one of two closes") << "one of two" << 0 << 1;
  QTest::newRow("next opens in the same event") << "replace" << 0 << 1;
  QTest::newRow("a hidden window stays open") << "hidden" << 0 << 1;
}

void ServicesTest::automaticQuit() {
  QFETCH(QString, scenario);
  QFETCH(int, quits);
  QFETCH(int, open);
  int quitCount = 0;
  WindowRegistry registry;
  // Counts the requests to quit instead of ending the test program.
  registry.SetQuitActionForTesting([&] { ++quitCount; });
  registry.SetAutoQuit(scenario != "off");
  auto first = std::make_unique<QWidget>();
  // Exists in every scenario but is shown in just two; a window that was never shown does not
  // enter the registry's list.
  auto second = std::make_unique<QWidget>();
  std::unique_ptr<QWidget> next;
  first->show();
  if (scenario == "one of two" || scenario == "hidden") second->show();
  // Hiding is not closing: the window stays listed, so closing the first one must not quit.
  if (scenario == "hidden") second->hide();
  if (scenario == "replace") {
    // The old window closes and the new one is added within one event. The registry therefore must
    // not quit at the moment its list becomes empty, but look again later.
    QTimer::singleShot(0, [&] {
      first->close();
      next = std::make_unique<QWidget>();
      registry.Add(next.get());
    });
  } else {
    first->close();
  }
  // Gives the timer and any delayed decision to quit time to run, also in the cases where no quit
  // is expected.
  QTest::qWait(50);
  QCOMPARE(quitCount, quits);
  QCOMPARE(registry.Windows().size(), open);
}

void ServicesTest::guardSurvivesSlotAndTimer() {
  QObject sender;
  // The guard stands inside the slot because an exception must not travel out through Qt's signal
  // and event code.
  connect(&sender, &QObject::objectNameChanged, this,
          [] { Guard::Run([] { throw RuntimeException("slot failed"); }); });
  // The name changes from empty to "again", so the slot runs at once and its box is recorded
  // first; the timer waits for the event loop and comes second.
  sender.setObjectName("again");
  QTimer::singleShot(0, [] { Guard::Run([] { throw std::runtime_error("timer failed"); }); });
  QTRY_COMPARE(pBoxes.boxes.size(), 2);
  QCOMPARE(pBoxes.boxes[0].message, QString("An unexpected error occurred."));
  QCOMPARE(pBoxes.boxes[0].explanation, QString("slot failed"));
  QCOMPARE(pBoxes.boxes[1].explanation, QString("timer failed"));
}

void ServicesTest::guardShowsPaintFailureAfterPaint() {
  ListBox list;
  list.resize(120, 60);
  list.AddRow({"row"});
  // The handler throws without a guard of its own, so the list has to catch the error during its
  // painting.
  connect(&list, &ListBox::cellBackgroundPaint, this,
          [](QPainter*, int, int, bool*) { throw RuntimeException("paint failed"); });
  // grab() paints before it returns, so the handler has already thrown when the next line looks
  // for boxes. The box appears once events are processed.
  list.grab();
  QVERIFY(pBoxes.boxes.isEmpty());  // never inside the paint
  QTRY_COMPARE(pBoxes.boxes.size(), 1);
  QCOMPARE(pBoxes.boxes[0].explanation, QString("paint failed"));
}

void ServicesTest::endExceptionEndsLoopWithCode() {
  // Set before exec(), which blocks. Inside the guard, EndException(7) makes the running loop
  // return 7 and shows no box, unlike the errors in the tests above.
  QTimer::singleShot(0, [] { Guard::Run([] { throw EndException(7); }); });
  QEventLoop loop;
  QCOMPARE(loop.exec(), 7);
  QVERIFY(pBoxes.boxes.isEmpty());
}

ZOB_REGISTER_TEST(ServicesTest)
#include "tst_Services.moc"
