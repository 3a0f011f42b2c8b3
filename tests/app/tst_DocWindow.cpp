#include "support/Screenshots.h"
#include "TestApplication.h"
#include "app/DocumentFileSteps.h"
#include "app/MenuBar1.h"
#include "platform/RuntimeException.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TestRegistry.h"
#include "toolkit/WindowRegistry.h"

#include <QDir>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// File steps that fail where told and keep a fixed clock.
class FailingSteps : public DocumentFileSteps {
 public:
  // Either of these two makes a write fail. They are separate because a stream can report an error
  // without a code; the message then reads "Error writing to file: 0".
  int writeErrorCode = 0;
  bool writeError = false;
  int failDeletes = 0;  // deletes that report an error before one works
  bool trashFails = false;
  // File names without their folder, in the order the writes were tried, failed ones included.
  QStringList written;
  int deletes = 0;
  int trashMoves = 0;

  // A simulated failure returns before the real write, so it leaves no file behind. The name is
  // recorded first, which lets a test see where the window meant to write.
  WriteResult CreateAndWrite(const QString& path, const QByteArray& bytes) override {
    written.append(QFileInfo(path).fileName());
    if (writeErrorCode != 0 || writeError) return {writeErrorCode, writeError};
    return DocumentFileSteps::CreateAndWrite(path, bytes);
  }
  // Counts the failures down. With failDeletes at 2, the first two calls return an error and touch
  // nothing, and the third really deletes the file. The deletes counter rises on each call,
  // whatever its result.
  int Delete(const QString& path) override {
    ++deletes;
    if (failDeletes > 0) {
      --failDeletes;
      return 1;
    }
    return DocumentFileSteps::Delete(path);
  }
  int MoveToTrash(const QString& path) override {
    ++trashMoves;
    return trashFails ? 1 : DocumentFileSteps::MoveToTrash(path);
  }
  // The fixed time gives the stamp 20260304050607 in temporary names, and the fixed ticks give the
  // suffix -4242 used when that name is taken.
  QDateTime Now() override { return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)); }
  qint64 Ticks() override { return 4242; }
};

// A window that turns Close off when in front.
class CloseOffWindow : public TextDocWindow {
 protected:
  // Does nothing when there is no application bar. When there is one, it must hold a FileClose
  // item, since the result of FindItem is used directly.
  void EnableMenuItems() override {
    if (kova_MenuBar* bar = kova_MenuBar::Application()) bar->FindItem("FileClose")->setEnabled(false);
  }
};

// QDir sorts by name unless told otherwise, so the result can be compared with a fixed list.
// Folders are included, which lets the save tests notice anything left beside the document.
QStringList Entries(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }

}  // namespace

class DocWindowTests : public QObject, private ApplicationFixture {
  Q_OBJECT

 private:
  // Event_Open is called here because the window is made directly and not by the application. The
  // test owns the result, so the window is destroyed when the test returns, before cleanup takes
  // the fixture down.
  std::unique_ptr<TextDocWindow> NewWindow() {
    auto window = std::make_unique<TextDocWindow>();
    window->Event_Open();
    return window;
  }

 private slots:
  // Qt Test calls init and cleanup around every test and every data row, so scripted answers and
  // files do not carry over.
  void init() { SetUp(); }
  void cleanup() { TearDown(); }

  // The save extension is dropped at the end of the name alone and in any case. A name that
  // consists of nothing else leaves an empty title, while a.zobrin.bak keeps its full name.
  void titleDropsTheSaveExtensionAndMarksChanges_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::newRow("extension") << "Report.zobrin" << "Report";
    QTest::newRow("extension in other case") << "Report.ZOBRIN" << "Report";
    QTest::newRow("another extension") << "Report.txt" << "Report.txt";
    QTest::newRow("extension alone") << ".zobrin" << "";
    QTest::newRow("extension inside") << "a.zobrin.bak" << "a.zobrin.bak";
  }
  // The title is followed through its states: empty without a file, then Report for Report.zobrin,
  // then "Report *" while there are changes, and back again. The file path keeps the full name
  // throughout, since a later save needs it.
  void titleDropsTheSaveExtensionAndMarksChanges() {
    QFETCH(QString, name);
    QFETCH(QString, title);
    auto window = NewWindow();
    QCOMPARE(window->windowTitle(), QString());
    window->SetMyFolderitem(FileLocation(Path(name)));
    QCOMPARE(window->windowTitle(), title);
    QCOMPARE(window->TrueTitle(), title);
    QCOMPARE(window->GetFilePath(), Path(name));
    window->SetDirty(true);
    QCOMPARE(window->windowTitle(), title + " *");
    window->SetDirty(false);
    QCOMPARE(window->windowTitle(), title);
  }

  void aWindowRegistersItsHandlersAndShowsTheSharedBar() {
    auto window = NewWindow();
    QCOMPARE(window->Handlers().Names(), QStringList({"FileClose", "FileSave", "FileSaveAs"}));
    QStringList shown;
    for (QAction* menu : window->menuBar()->actions()) shown.append(menu->objectName());
    // Compares the first two menus and leaves room for others after them.
    QCOMPARE(shown.mid(0, 2), QStringList({"FileMenu", "EditMenu"}));
    QVERIFY_THROWS_EXCEPTION(NilObjectException, window->SetMyFolderitem(FileLocation()));
  }

  // An empty second answer cancels the save dialog. Any other text there stands for the path the
  // test works out itself, because the rows are built without knowing the temporary folder.
  void closeQuestionBranches_data() {
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<QStringList>("answers");  // the question's, then the save dialog's
    QTest::addColumn<bool>("hasFile");
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<bool>("written");
    QTest::newRow("clean: no question") << false << QStringList() << true << false << false;
    QTest::newRow("don't save") << true << QStringList({"Don't Save"}) << true << false << false;
    QTest::newRow("cancel") << true << QStringList({"Cancel"}) << true << true << false;
    QTest::newRow("save to its file") << true << QStringList({"Save"}) << true << false << true;
    QTest::newRow("save, dialog cancelled") << true << QStringList({"Save", ""}) << false << true << false;
    QTest::newRow("save, file chosen") << true << QStringList({"Save", "chosen"}) << false << false << true;
  }
  void closeQuestionBranches() {
    QFETCH(bool, dirty);
    QFETCH(QStringList, answers);
    QFETCH(bool, hasFile);
    QFETCH(bool, staysOpen);
    QFETCH(bool, written);
    auto window = NewWindow();
    // Nothing is written at this path beforehand, even when the window is told that it is its
    // file. If the file exists after closing, the close must have saved it.
    const QString file = Path(hasFile ? "Notes.zobrin" : "Chosen.zobrin");
    if (hasFile) window->SetMyFolderitem(FileLocation(file));
    else window->SetTitle("Untitled 1");
    if (dirty) window->Edit("new text");
    if (!answers.isEmpty()) boxes.answers.append(answers.first());
    if (answers.size() > 1) dialogs.answers.append(answers[1].isEmpty() ? QString() : file);
    window->show();

    // QWidget's close returns false when the window refuses to go. This happens in two rows: the
    // question was cancelled, or Save was chosen and the dialog after it was cancelled. Giving up
    // the dialog must not lose the changes.
    QCOMPARE(window->close(), !staysOpen);
    QCOMPARE(window->isVisible(), staysOpen);
    QCOMPARE(boxes.boxes.size(), dirty ? 1 : 0);
    if (dirty) {
      const MessageBoxRequest& question = boxes.boxes.first();
      QCOMPARE(question.icon, 1);
      QCOMPARE(question.message,
               QString("Do you want to save changes to your document \"%1\"?").arg(hasFile ? "Notes" : "Untitled 1"));
      QCOMPARE(question.explanation, QStringLiteral("If you don't save, your changes will be lost. "));
      QCOMPARE(question.actionCaption, QStringLiteral("Save"));
      QCOMPARE(question.alternateCaption, QStringLiteral("Don't Save"));
      QCOMPARE(question.cancelCaption, QStringLiteral("Cancel"));
    }
    QCOMPARE(QFile::exists(file), written);
    if (written) QCOMPARE(ReadFile(file), QByteArray("new text"));
    // Questions are recorded in boxes and plain messages in shown, so this checks that no branch
    // reported a problem.
    QVERIFY(boxes.shown.isEmpty());
    if (answers.size() > 1) {
      QCOMPARE(dialogs.asked.size(), 1);
      QCOMPARE(dialogs.asked.first().title, QStringLiteral("Save File As"));
      QCOMPARE(dialogs.asked.first().suggestedName, QStringLiteral("Untitled 1.zobrin"));
      QCOMPARE(dialogs.asked.first().defaultSuffix, QStringLiteral("zobrin"));
      QCOMPARE(dialogs.asked.first().nameFilter, QStringLiteral("Zobrin Database (*.zobrin *.zdb)"));
    }
  }

  // With no old file to protect, one write goes straight to the final name and no temporary file
  // is used. The save also gives the window its title and clears the mark for changes. An empty
  // location is refused with false.
  void safeSaveOfANewFileWritesItDirectly() {
    auto window = NewWindow();
    FailingSteps steps;
    window->SetFileSteps(&steps);
    window->Edit("first");
    QVERIFY(window->DoSave(FileLocation(Path("New.zobrin"))));
    QCOMPARE(steps.written, QStringList({"New.zobrin"}));
    QCOMPARE(Entries(folder->path()), QStringList({"New.zobrin"}));
    QCOMPARE(ReadFile(Path("New.zobrin")), QByteArray("first"));
    QCOMPARE(window->windowTitle(), QStringLiteral("New"));
    QVERIFY(!window->IsDirty());
    QVERIFY(!window->DoSave(FileLocation()));
  }

  // The temporary name is the prefix plus the fixed date and time. If a file already has that
  // name, the ticks are added, giving Zobrin-temp-20260304050607-4242.
  void safeSaveOverAFileGoesThroughADatedSibling_data() {
    QTest::addColumn<bool>("datedNameTaken");
    QTest::addColumn<QString>("temporary");
    QTest::newRow("dated name free") << false << "Zobrin-temp-20260304050607";
    QTest::newRow("dated name taken") << true << "Zobrin-temp-20260304050607-4242";
  }
  void safeSaveOverAFileGoesThroughADatedSibling() {
    QFETCH(bool, datedNameTaken);
    QFETCH(QString, temporary);
    WriteFile(Path("Doc.zobrin"), "old");
    if (datedNameTaken) WriteFile(Path("Zobrin-temp-20260304050607"), "someone else's");
    auto window = NewWindow();
    FailingSteps steps;
    window->SetFileSteps(&steps);
    window->SetMyFolderitem(FileLocation(Path("Doc.zobrin")));
    window->Edit("new");
    QVERIFY(window->FileSave_Action());
    // One write is recorded, and it went to the temporary name: the document gets its new contents
    // when that file takes its place, not by being written over. Another file that held the dated
    // name must be left alone.
    QCOMPARE(steps.written, QStringList({temporary}));
    QStringList left = {"Doc.zobrin"};
    if (datedNameTaken) left.append("Zobrin-temp-20260304050607");
    QCOMPARE(Entries(folder->path()), left);
    QCOMPARE(ReadFile(Path("Doc.zobrin")), QByteArray("new"));
    QVERIFY(!window->IsDirty());
    QCOMPARE(window->GetFilePath(), Path("Doc.zobrin"));
    QVERIFY(boxes.shown.isEmpty());
  }

  // A failed write shows two messages, the one with the code and then the general one. Three
  // failed deletes lead to one try at the trash, and when that fails too, the general message
  // stands alone. With two failed deletes the third succeeds, so the trash is not tried even
  // though it is set to fail.
  void safeSaveFailures_data() {
    QTest::addColumn<int>("writeErrorCode");
    QTest::addColumn<bool>("writeError");
    QTest::addColumn<int>("failDeletes");
    QTest::addColumn<bool>("trashFails");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("trashMoves");
    QTest::newRow("stream error code") << 5 << false << 0 << false
                                       << QStringList({"Error writing to file: 5", "Problem saving file."}) << 0;
    QTest::newRow("write error flag") << 0 << true << 0 << false
                                      << QStringList({"Error writing to file: 0", "Problem saving file."}) << 0;
    QTest::newRow("old file cannot go") << 0 << false << 3 << true << QStringList({"Problem saving file."}) << 1;
    QTest::newRow("third delete works") << 0 << false << 2 << true << QStringList() << 0;
  }
  void safeSaveFailures() {
    QFETCH(int, writeErrorCode);
    QFETCH(bool, writeError);
    QFETCH(int, failDeletes);
    QFETCH(bool, trashFails);
    QFETCH(QStringList, messages);
    QFETCH(int, trashMoves);
    // The trash exists, so a file that resists three deletes is tried there.
    QVERIFY(QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash"));
    WriteFile(Path("Doc.zobrin"), "old");
    auto window = NewWindow();
    FailingSteps steps;
    steps.writeErrorCode = writeErrorCode;
    steps.writeError = writeError;
    steps.failDeletes = failDeletes;
    steps.trashFails = trashFails;
    window->SetFileSteps(&steps);
    window->SetMyFolderitem(FileLocation(Path("Doc.zobrin")));
    window->Edit("new");
    // The command returns true even when the save failed. The outcome shows in the messages and in
    // the window, which must stay marked as changed whenever a message appeared.
    QVERIFY(window->FileSave_Action());
    QCOMPARE(boxes.shown, messages);
    QCOMPARE(steps.trashMoves, trashMoves);
    QCOMPARE(window->IsDirty(), !messages.isEmpty());
    if (failDeletes == 3) {
      // The old file stays as the attempts left it; the new contents wait
      // under the temporary name.
      QCOMPARE(steps.deletes, 3);
      QCOMPARE(Entries(folder->path()), QStringList({"Doc.zobrin", "Zobrin-temp-20260304050607"}));
      QCOMPARE(ReadFile(Path("Zobrin-temp-20260304050607")), QByteArray("new"));
      QCOMPARE(ReadFile(Path("Doc.zobrin")), QByteArray("old"));
    }
  }

  // Cancelling and failing are told apart. A cancelled dialog gives its own result from DoSaveAs
  // and the command stays silent about it, while a failed write with code 7 shows both messages.
  void saveAsCancelledOrFailedFromTheCommand() {
    auto window = NewWindow();
    window->Edit("text");
    dialogs.answer = QString();
    QCOMPARE(window->DoSaveAs(), kova_DocWindow::kSaveCancelled);
    QVERIFY(window->FileSaveAs_Action());
    QVERIFY(boxes.shown.isEmpty());
    FailingSteps steps;
    steps.writeErrorCode = 7;
    window->SetFileSteps(&steps);
    dialogs.answer = Path("Other.zobrin");
    QVERIFY(window->FileSaveAs_Action());
    QCOMPARE(boxes.shown, QStringList({"Error writing to file: 7", "Problem saving file."}));
  }

  // A failed load ends in two ways. A missing file or a folder leaves the window open, while
  // refused contents or an unconfirmed finalize close it. The last row uses the same good file as
  // the first, so finalize is the one difference.
  void loadingFailures_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("finalize");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("loads") << "Good.zobrin" << true << true << true;
    QTest::newRow("missing file") << "Missing.zobrin" << true << false << true;
    QTest::newRow("a folder") << "Folder.zobrin" << true << false << true;
    QTest::newRow("contents refused") << "Refused.zobrin" << true << false << false;
    QTest::newRow("finalize not answered True") << "Good.zobrin" << false << false << false;
  }
  void loadingFailures() {
    QFETCH(QString, name);
    QFETCH(bool, finalize);
    QFETCH(bool, loads);
    QFETCH(bool, staysOpen);
    WriteFile(Path("Good.zobrin"), "hello");
    WriteFile(Path("Refused.zobrin"), "REFUSE this");
    QDir(folder->path()).mkdir("Folder.zobrin");
    auto window = NewWindow();
    window->finalize = finalize;
    window->show();
    QCOMPARE(window->LoadFromFile(FileLocation(Path(name))), loads);
    QCOMPARE(window->isVisible(), staysOpen);
    // All the failures share one message, shown once. After a good load the window must count as
    // unchanged, although its contents were just set.
    QCOMPARE(boxes.shown, loads ? QStringList() : QStringList({"Problem loading from file."}));
    if (loads) {
      QCOMPARE(window->Contents(), QStringLiteral("hello"));
      QCOMPARE(window->windowTitle(), QStringLiteral("Good"));
      QVERIFY(!window->IsDirty());
    }
  }

  void enablingTurnsOnCloseUnlessTheWindowSaysOtherwise() {
    auto window = NewWindow();
    // The window is entered in the registry by hand, as PrepareMenus finds the windows to ask
    // there.
    registry->Add(window.get());
    MenuDispatch::PrepareMenus(*bar);
    QVERIFY(app->FileCloseItem()->isEnabled());
    QVERIFY(!app->FileSaveItem());  // this bar has no Save item
    app->EnableFileCloseMenu(false);
    QVERIFY(!app->FileCloseItem()->isEnabled());
    SaveScreenshot(*window, "doc_window");
  }

  // Builds a second bar whose item names differ in case from the ones the code looks up. The
  // lookup has to match them and still return the item under its own spelling, fileCLOSE.
  void theFileMenusItemsAreFoundInAnyCase() {
    kova_MenuBar other;
    QMenu* file = kova_MenuBar::NewMenu("FileMenu", "File");
    other.Append(file);
    for (const char* name : {"fileCLOSE", "FileSave", "FILESAVEAS"}) {
      auto* item = new kova_MenuItem(QString::fromLatin1(name), file);
      item->SetName(QString::fromLatin1(name));
      file->addAction(item);
    }
    TestApplication otherApp;
    otherApp.Prepare(other);
    QCOMPARE(otherApp.FileCloseItem()->objectName(), QStringLiteral("fileCLOSE"));
    auto window = NewWindow();
    registry->Add(window.get());
    MenuDispatch::PrepareMenus(other);
    QVERIFY(!otherApp.FileSaveItem()->isEnabled());  // a clean document has nothing to save
    QVERIFY(other.FindItem("FileSaveAs")->isEnabled());
    window->Edit("changed");
    // The items are worked out afresh by each PrepareMenus call, so it is run again after the edit
    // before Save is expected to be on. Save As does not depend on changes and was already on for
    // the clean document.
    MenuDispatch::PrepareMenus(other);
    QVERIFY(otherApp.FileSaveItem()->isEnabled());
  }

  void aWindowThatTurnsCloseOffIgnoresCtrlW() {
    CloseOffWindow window;
    window.Event_Open();
    window.SetTitle("Main");
    window.show();
    window.activateWindow();
    // Key events for a shortcut need an active window; without this wait the window could stay
    // open merely because the key did not reach the menu.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    registry->BringToFront(&window);
    // Turned on by hand to start from a stale state. Ctrl+W must bring the menus up to date before
    // acting on the item, so the window's own EnableMenuItems turns Close off again and the key
    // does nothing.
    bar->FindItem("FileClose")->setEnabled(true);
    QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
    QVERIFY(window.isVisible());
    QVERIFY(!bar->FindItem("FileClose")->isEnabled());
    // Closing it by its own close control still works.
    QVERIFY(window.close());
  }
};

ZOB_REGISTER_TEST(DocWindowTests)
#include "tst_DocWindow.moc"
