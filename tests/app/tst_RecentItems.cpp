/*
 * Drives the Open Recent submenu against a recent-items file on disk. Tests that need an
 * application call Start, which may write that file first, then builds a menu bar and prepares the
 * application with it. They then add, choose, clear or remove entries and compare two views of the
 * result: the entries in the submenu, through Listed, and the bytes of the file, through ReadFile.
 * A choice that raises a modal dialog needs its script queued before the menu item is triggered.
 * The user folders are shared by the whole process, so init redirects them and cleanup puts them
 * back.
 */
#include "support/Screenshots.h"
#include "TestApplication.h"
#include "app/MenuBar1.h"
#include "app/kova_RecentItems.h"
#include "app/win_RecentItemNotFound.h"
#include "platform/SavedLocation.h"
#include "platform/UserFolders.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TestRegistry.h"
#include "toolkit/ModalRunner.h"
#include "toolkit/WindowRegistry.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// Builds one line of the file: three hex fields with tabs between them and a newline at the end.
// Hex keeps a tab or newline inside a value from splitting the line. The values "a", "i" and "/x"
// give 61, 69 and 2f78.
QByteArray EntryLine(const QString& name, const QByteArray& saveInfo, const QString& path) {
  return name.toUtf8().toHex() + '\t' + saveInfo.toHex() + '\t' + path.toUtf8().toHex() + '\n';
}

// Separators are written as "-", so that a comparison checks their position as well as the texts.
QStringList Captions(const QMenu& menu) {
  QStringList captions;
  for (QAction* action : menu.actions()) captions.append(action->isSeparator() ? "-" : action->text());
  return captions;
}

}  // namespace

// QObject has to stay the first base, since moc requires it there. Qt Test runs init and cleanup
// around every test and every data row.
class RecentItemTests : public QObject, private ApplicationFixture {
  Q_OBJECT

 private:
  // The place where the file is written. An older place, directly in the preferences folder, is
  // only read.
  QString RecentFile() const { return Path("data/com.zobrin.Test/com.zobrin.Test-RecentItems.txt"); }
  QString Document(const QString& name) { return Written(name); }
  // The line expected for a document in the test folder. The saved location is taken from the disk
  // at the moment of the call, so it describes the document as it is then.
  QByteArray LineFor(const QString& name) {
    return EntryLine(QFileInfo(name).fileName(), SavedLocation::ForPath(Path(name)).ToData(), Path(name));
  }
  // The application with the test File menu (an item named FileOpen) and the
  // recent-items file holding `content`, when given.
  void Start(const QByteArray& content = QByteArray(), bool withFileOpen = true) {
    // Null and empty differ here: a null array leaves the file out, while QByteArray("") writes a
    // file of zero bytes, which the "empty file" row depends on.
    if (!content.isNull()) {
      QDir().mkpath(QFileInfo(RecentFile()).path());
      WriteFile(RecentFile(), content);
    }
    // The old application goes first, because the next line destroys the bar it was prepared with.
    // This matters when a test calls Start twice.
    app.reset();
    bar = std::make_unique<MenuBar1>();
    // The item has to be in the bar before Prepare runs, since the submenu is added only to a bar
    // that has it.
    if (withFileOpen) AddFileMenuItem(*bar, "FileOpen", "Open...");
    app = std::make_unique<TestApplication>();
    app->Prepare(*bar);
  }
  // Names of the entries from top to bottom. The cast leaves out the separator and Clear Menu. The
  // submenu must exist, so this can't be called after Start with withFileOpen false.
  QStringList Listed() const {
    QStringList names;
    for (QAction* action : app->OpenRecentMenu()->actions())
      if (auto* entry = qobject_cast<kova_RecentFileMenuItem*>(action)) names.append(entry->GetName());
    return names;
  }

 private slots:
  void init() {
    SetUp(false);
    // Both folders are made here because a test may write straight into "prefs" without creating
    // it.
    QDir(folder->path()).mkdir("data");
    QDir(folder->path()).mkdir("prefs");
    UserFolders folders;
    folders.userData = FileLocation(Path("data"));
    folders.userPreferences = FileLocation(Path("prefs"));
    UserFolders::setCurrent(folders);
  }
  // Qt Test calls this after a failed test too, so the redirected folders don't reach the next
  // one.
  void cleanup() {
    ModalRunner::EndScripting();
    TearDown();
    UserFolders::setCurrent(UserFolders());
  }

  void zobrinsBarHasNoSubmenuAndNoFile() {
    Start(QByteArray(), false);
    QVERIFY(!app->OpenRecentMenu());
    QVERIFY(!Captions(*bar->Child("FileMenu")).contains("Open Recent"));
    // The open has to succeed, or the missing file checked next would prove nothing.
    QVERIFY(app->DoOpenDocument(FileLocation(Document("a.zobrin"))));
    QVERIFY(!QFile::exists(RecentFile()));
    QVERIFY(!QDir(Path("data/com.zobrin.Test")).exists());
  }

  void theSubmenuFollowsFileOpen() {
    Start();
    QStringList file = Captions(*bar->Child("FileMenu"));
    // The third caption shows that the submenu was inserted behind Open... and not appended at the
    // end of the menu.
    QCOMPARE(file.mid(0, 3), QStringList({"Open...", "Open Recent", "Create New Database..."}));
    QCOMPARE(Captions(*app->OpenRecentMenu()), QStringList({"-", "Clear Menu"}));
    // The menus are prepared again before each look at the enabled state: Clear Menu is off with
    // an empty list and on after one document.
    MenuDispatch::PrepareMenus(*bar);
    QVERIFY(!app->ClearMenuItem()->isEnabled());
    QVERIFY(app->DoOpenDocument(FileLocation(Document("a.zobrin"))));
    MenuDispatch::PrepareMenus(*bar);
    QVERIFY(app->ClearMenuItem()->isEnabled());
  }

  void loadingTakesValidLinesUpToTen_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("listed");
    QByteArray twelve = "RecentFiles\n";
    QStringList ten;
    // Entries count from the top of the file, so doc1 to doc10 are taken and doc11 and doc12 are
    // left out.
    for (int i = 1; i <= 12; ++i) {
      twelve += EntryLine(QString("doc%1.zobrin").arg(i), "info", QString("/x/doc%1.zobrin").arg(i));
      if (i <= 10) ten.append(QString("doc%1.zobrin").arg(i));
    }
    QTest::newRow("twelve lines give ten") << twelve << ten;
    // The header is matched without regard to case, and a CR before the LF doesn't spoil the line.
    QTest::newRow("header in other case, CR LF")
        << QByteArray("recentFILES\r\n" + EntryLine("a.zobrin", "i", "/x/a.zobrin").replace('\n', "\r\n"))
        << QStringList({"a.zobrin"});
    // Three lines fail in different ways: the first has a fourth field, the second an empty saved
    // location, and "zz" in the third is not hex. Only c remains.
    QTest::newRow("bad lines are skipped and not counted")
        << QByteArray("RecentFiles\n" + EntryLine("a.zobrin", "i", "/x/a").chopped(1) + "\t00\n" +
                      EntryLine("b.zobrin", "", "/x/b") + "zz\t11\t22\n" + EntryLine("c.zobrin", "i", "/x/c"))
        << QStringList({"c.zobrin"});
    // The entry line is valid here, yet nothing is listed, because the header decides for the
    // whole file.
    QTest::newRow("another header") << QByteArray("Recent\n" + EntryLine("a.zobrin", "i", "/x/a")) << QStringList();
    QTest::newRow("empty file") << QByteArray("") << QStringList();
  }
  void loadingTakesValidLinesUpToTen() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, listed);
    Start(content);
    QCOMPARE(Listed(), listed);
    // A file that is not a recent-items file is never written over.
    const bool isRecentFile = content.toLower().startsWith("recentfiles");
    app->AddRecentItem(FileLocation(Document("new.zobrin")));
    // The empty file takes the first branch, as it doesn't start with the header either, and so it
    // must stay empty.
    if (!isRecentFile) QCOMPARE(ReadFile(RecentFile()), content);
    else QVERIFY(ReadFile(RecentFile()).contains(LineFor("new.zobrin")));
  }

  // With no file in the new place, the older one is loaded. The first save then goes to the new
  // place and carries the old entries along below the added one.
  void theOlderPlaceIsReadAndTheNewOneWritten() {
    WriteFile(Path("prefs/com.zobrin.Test-RecentItems.txt"), "RecentFiles\n" + EntryLine("old.zobrin", "i", "/x/old"));
    Start();
    QCOMPARE(Listed(), QStringList({"old.zobrin"}));
    app->AddRecentItem(FileLocation(Document("a.zobrin")));
    QCOMPARE(ReadFile(RecentFile()), "RecentFiles\n" + LineFor("a.zobrin") + EntryLine("old.zobrin", "i", "/x/old"));
  }

  void addingFindsTheSameDocumentInThreePasses() {
    const QString a = Document("a.zobrin"), b = Document("b.zobrin");
    Document("moved-before.zobrin");
    // Taken before the rename, so the data belongs to the old name while the file itself lives on
    // under the new one.
    const QByteArray movedInfo = SavedLocation::ForPath(Path("moved-before.zobrin")).ToData();
    QVERIFY(QFile::rename(Path("moved-before.zobrin"), Path("moved.zobrin")));
    // Entry 1: b with a stale saved location (pass 2 finds it by its path);
    // entry 2: the moved file at its old path (pass 3 resolves it).
    Start("RecentFiles\n" + EntryLine("b.zobrin", "stale", b) + EntryLine("moved-before.zobrin", movedInfo,
                                                                           Path("moved-before.zobrin")));
    // Document a matches no entry, so it goes on top and the others move down.
    app->AddRecentItem(FileLocation(a));
    QCOMPARE(Listed(), QStringList({"a.zobrin", "b.zobrin", "moved-before.zobrin"}));
    app->AddRecentItem(FileLocation(b));
    QCOMPARE(Listed(), QStringList({"b.zobrin", "a.zobrin", "moved-before.zobrin"}));
    // The stored path differs from the new one, so only resolving the saved location can match.
    // The entry is replaced and renamed, and the count stays at three.
    app->AddRecentItem(FileLocation(Path("moved.zobrin")));
    QCOMPARE(Listed(), QStringList({"moved.zobrin", "b.zobrin", "a.zobrin"}));
    app->AddRecentItem(FileLocation(a));  // pass 1: the same saved location
    QCOMPARE(Listed(), QStringList({"a.zobrin", "moved.zobrin", "b.zobrin"}));
    // The "stale" bytes of b are gone as well: adding it again stored its current saved location.
    QCOMPARE(ReadFile(RecentFile()), "RecentFiles\n" + LineFor("a.zobrin") + LineFor("moved.zobrin") + LineFor("b.zobrin"));
    // A name in other case is another file.
    app->AddRecentItem(FileLocation(Document("A.zobrin")));
    // Needs a case-sensitive file system, where A.zobrin and a.zobrin can exist side by side.
    QCOMPARE(Listed().size(), 4);
    // A document that isn't on disk is not added, so the count stays at four.
    app->AddRecentItem(FileLocation(Path("missing.zobrin")));
    QCOMPARE(Listed().size(), 4);
  }

  // New entries go on top, so after eleven the list runs from d11 down to d2, and d1 has dropped
  // off the end.
  void anEleventhDocumentDropsTheLast() {
    Start();
    for (int i = 1; i <= 11; ++i) app->AddRecentItem(FileLocation(Document(QString("d%1.zobrin").arg(i))));
    QCOMPARE(Listed().size(), 10);
    QCOMPARE(Listed().first(), QStringLiteral("d11.zobrin"));
    QCOMPARE(Listed().last(), QStringLiteral("d2.zobrin"));
  }

  void clearMenuLeavesTheHeader() {
    Start();
    app->AddRecentItem(FileLocation(Document("a.zobrin")));
    app->AddRecentItem(FileLocation(Document("b.zobrin")));
    app->ClearMenuItem()->trigger();
    QCOMPARE(Captions(*app->OpenRecentMenu()), QStringList({"-", "Clear Menu"}));
    // The header has to remain: a file without it is not taken for a recent-items file, and later
    // additions would not be saved.
    QCOMPARE(ReadFile(RecentFile()), QByteArray("RecentFiles\n"));
    // Removing by value needs all three values.
    app->AddRecentItem(FileLocation(Document("a.zobrin")));
    const QByteArray info = SavedLocation::ForPath(Path("a.zobrin")).ToData();
    // Name and path match but the saved location is empty, so the entry stays.
    app->RemoveRecentItem("a.zobrin", QByteArray(), Path("a.zobrin"));
    QCOMPARE(Listed().size(), 1);
    // The name is compared without regard to case, so this removes the entry.
    app->RemoveRecentItem("A.ZOBRIN", info, Path("a.zobrin"));
    QCOMPARE(Listed().size(), 0);
  }

  void choosingAnEntryOpensItsDocumentAtTheTop() {
    Start();
    const QString a = Document("a.zobrin");
    app->AddRecentItem(FileLocation(a));
    app->AddRecentItem(FileLocation(Document("b.zobrin")));
    // The list is b, a at this point, so index 1 is a. Opening it moves it to the top.
    app->OpenRecentMenu()->actions().at(1)->trigger();
    QCOMPARE(app->made.size(), 1);
    QCOMPARE(app->made.first()->GetFilePath(), a);
    QCOMPARE(Listed(), QStringList({"a.zobrin", "b.zobrin"}));
  }

  // An empty "picked" leaves the open dialog without an answer, which counts as Cancel.
  // "fileKeepsIt" means that the recent-items file must stay the same byte for byte.
  void aMissingDocumentAsks_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<bool>("fileKeepsIt");
    QTest::newRow("locate") << "Locate" << "found.zobrin" << QStringList({"found.zobrin", "b.zobrin"}) << false;
    QTest::newRow("locate, cancelled") << "Locate" << "" << QStringList({"gone.zobrin", "b.zobrin"}) << true;
    QTest::newRow("remove") << "Remove" << "" << QStringList({"b.zobrin"}) << false;
    QTest::newRow("ignore") << "Ignore" << "" << QStringList({"gone.zobrin", "b.zobrin"}) << true;
    QTest::newRow("return") << "Return" << "" << QStringList({"gone.zobrin", "b.zobrin"}) << true;
    QTest::newRow("escape") << "Escape" << "" << QStringList({"gone.zobrin", "b.zobrin"}) << true;
  }
  void aMissingDocumentAsks() {
    QFETCH(QString, button);
    QFETCH(QString, picked);
    QFETCH(QStringList, listed);
    QFETCH(bool, fileKeepsIt);
    Start();
    app->AddRecentItem(FileLocation(Document("b.zobrin")));
    // Added last, so the entry sits at index 0, where it is triggered below.
    app->AddRecentItem(FileLocation(Document("gone.zobrin")));
    // Made before the delete, so it cannot take over the gone file's inode.
    if (!picked.isEmpty()) dialogs.answers.append(Document(picked));
    QFile::remove(Path("gone.zobrin"));
    const QByteArray before = ReadFile(RecentFile());
    QString shownName, shownPath, title;
    // Has to be queued before the trigger, which returns only once the modal dialog has ended. The
    // labels are read before a button or key closes the dialog.
    ModalRunner::AddScript([&](QDialog& shown) {
      auto& dialog = static_cast<win_RecentItemNotFound&>(shown);
      shownName = dialog.l_Name->text();
      shownPath = dialog.l_LastSeenPath->text();
      title = dialog.windowTitle();
      if (button == "Return") QTest::keyClick(&dialog, Qt::Key_Return);
      else if (button == "Escape") QTest::keyClick(&dialog, Qt::Key_Escape);
      else
        for (QPushButton* b : dialog.findChildren<QPushButton*>())
          if (b->text() == button) b->click();
    });
    app->OpenRecentMenu()->actions().at(0)->trigger();
    QCOMPARE(title, QStringLiteral("Recent Item Not Found"));
    QCOMPARE(shownName, QStringLiteral("gone.zobrin"));
    QCOMPARE(shownPath, Path("gone.zobrin"));
    QCOMPARE(Listed(), listed);
    // Return locates: the open dialog was asked, and answered Cancel.
    QCOMPARE(dialogs.asked.size(), button == "Locate" || button == "Return" ? 1 : 0);
    QCOMPARE(ReadFile(RecentFile()).contains(LineFor("b.zobrin")), true);
    QCOMPARE(ReadFile(RecentFile()) == before, fileKeepsIt);
    // The dialog is the only thing shown: no outcome, not even a cancelled search, adds a message
    // box.
    QVERIFY(boxes.shown.isEmpty());
  }

  void missingItemDialogLooksRight() {
    auto dialog = std::make_unique<win_RecentItemNotFound>();
    // The tags in the path would vanish from a label that reads rich text. The screenshot is where
    // this can be seen, as no check covers it.
    dialog->Setup("Zobrin Documentation.zobrin", "/home/user/Documents/Projects/<b>Zobrin</b>/Zobrin Documentation.zobrin");
    QCOMPARE(dialog->size(), QSize(600, 292));
    QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
    dialog->show();
    // Grows the dialog by 100 by 58 from 600 by 292. The name should take up the width and the
    // path both.
    dialog->resize(700, 350);
    QCoreApplication::processEvents();
    QCOMPARE(dialog->l_Name->width(), 529 + 100);
    QCOMPARE(dialog->l_LastSeenPath->size(), QSize(529 + 100, 97 + 58));
    // QRect::right() is left plus width minus one. A button at 500 that is 80 wide ends at 579,
    // and 600 - 579 is 21, hence the + 1.
    QCOMPARE(dialog->width() - dialog->b_Locate->geometry().right(), 600 - (500 + 80) + 1);
    // Back to the first size, so that the picture shows the dialog as it opens.
    dialog->resize(600, 292);
    QCoreApplication::processEvents();
    SaveScreenshot(*dialog, "recent_item_not_found");
  }

  // An open menu is a window of its own: each is grabbed from its QMenu.
  void eachMenuOpen() {
    Start(QByteArray(), false);  // Zobrin's own bar
    TextDocWindow window;
    window.Event_Open();
    window.SetTitle("Zobrin Documentation");
    window.show();
    registry->Add(&window);
    // Closed before the loop so that Menus() no longer returns them; the list of names at the end
    // checks this.
    for (const char* name : {"DiagnosticsMenu", "UtilitiesMenu", "TestMenu"}) bar->Close(bar->Child(name));
    QStringList names;
    for (QMenu* menu : bar->Menus()) {
      names.append(menu->title());
      // Unlike exec, popup returns at once, so the test has to wait until the menu is exposed
      // before it can be grabbed.
      menu->popup(window.mapToGlobal(QPoint(0, 0)));
      QVERIFY(QTest::qWaitForWindowExposed(menu));
      // The ampersand is removed from a copy of the title, so "&File" is saved as "menu_file" and
      // the menu keeps its shortcut.
      SaveScreenshot(*menu, "menu_" + menu->title().remove('&').toLower());
      menu->hide();
    }
    QCOMPARE(names, QStringList({"&File", "&Edit", "&Database", "Window", "Help"}));

    // The Open Recent submenu of a File menu that has an Open item.
    Start();
    // Start has replaced the bar and the application, while the window stays and still serves to
    // place the popup.
    app->AddRecentItem(FileLocation(Document("Zobrin Documentation.zobrin")));
    app->AddRecentItem(FileLocation(Document("Examples.zobrin")));
    QMenu* recent = app->OpenRecentMenu();
    recent->popup(window.mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(recent));
    SaveScreenshot(*recent, "menu_open_recent");
    recent->hide();
  }
};

ZOB_REGISTER_TEST(RecentItemTests)
#include "tst_RecentItems.moc"
