/*
 * Checks the status numbers and pictures in the main window's side bar, and how its rows are
 * selected by id. Each test fills a fixture's database first and opens the window afterwards, so
 * that the items are built from the prepared rows. The tests then drive the window directly or
 * through MainWindowPeer and read the result back from the side bar's items, the drawn row
 * pictures and the database. The small helpers turn a missing item into a value that fails a
 * comparison instead of a crash.
 */
#include "mainwindow/MainWindowFixture.h"
#include "MainWindowPeer.h"
#include "support/TestRegistry.h"

#include "mainwindow/zobDocSetItem.h"
#include "mainwindow/zobSourceItem.h"
#include "platform/Base64Lines.h"

#include <QFileInfo>

namespace {

// The text has no milliseconds, so two times within the same second give the same stored value.
QString SqlDate(const QDateTime& moment) { return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// ReadWrite leaves the contents alone, while WriteOnly by itself would truncate the file and
// change its size as well as its time.
void SetModified(const QString& path, const QDateTime& moment) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadWrite));
  QVERIFY(file.setFileTime(moment, QFileDevice::FileModificationTime));
}

// A `sources` row for the file as it is now; no scan date when not scanned.
void InsertSource(MainWindowFixture& f, const QString& path, bool scanned, bool withSaveInfo = true) {
  // Name, time and size are read from disk at this moment, so the row is the baseline and a test
  // must change the file after this call, not before.
  const QFileInfo info(path);
  const QString saveInfo = withSaveInfo ? SavedLocation::ForPath(path).ToBase64() : QString();
  QVERIFY(f.database->ExecuteWith(
      QStringLiteral("INSERT INTO sources (name, saveinfo, path, modification, size, lastUpdated) "
                     "VALUES (?, ?, ?, ?, ?, ") +
          (scanned ? QStringLiteral("'2026-01-02 03:04:05')") : QStringLiteral("NULL)")),
      {info.fileName(), saveInfo, path, SqlDate(info.lastModified()), info.size()}));
}

// A missing item and an item of another class both end as a null cast and give -1, which matches
// none of the expected statuses 1 to 5.
qint64 StatusOf(win_Main& window, qint64 id) {
  auto item = std::dynamic_pointer_cast<zobSourceItem>(window.SideBarList()->GetItemWithID(win_Main::kSourceFiles, id));
  return item ? item->GetStatus() : -1;
}

qint64 DocSetStatusOf(win_Main& window, qint64 id) {
  auto item = std::dynamic_pointer_cast<zobDocSetItem>(
      window.SideBarList()->GetItemWithID(win_Main::kDocumentationSets, id));
  return item ? item->GetStatus() : -1;
}

// Copies of a QPixmap share its cacheKey, so equal keys show that the row draws the status picture
// itself, without comparing pixels.
qint64 RowPictureKey(win_Main& window, const QString& name) {
  zobSideBarListBox& list = *window.SideBarList();
  return list.RowPicture(RowOf(list, name)).cacheKey();
}

}  // namespace

// The source status rule over real files, the documentation-set flags and
// the side bar's selection by id.
class MainWindowStatusesTest : public QObject {
  Q_OBJECT

 private slots:
  // The later rows also fix which rule wins: a file both renamed and resized is 5, not 2, and an
  // empty saveinfo gives 3 although the file is scanned and unchanged.
  void sourceStatusFollowsTheFile_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("untouched, scanned") << "none" << qint64(1);
    QTest::newRow("touched") << "touch" << qint64(2);
    QTest::newRow("resized") << "resize" << qint64(2);
    QTest::newRow("never scanned") << "unscanned" << qint64(2);
    QTest::newRow("empty saveinfo") << "nosaveinfo" << qint64(3);
    QTest::newRow("deleted") << "delete" << qint64(4);
    QTest::newRow("renamed") << "rename" << qint64(5);
    QTest::newRow("renamed and resized") << "rename+resize" << qint64(5);
    QTest::newRow("renamed only in case") << "case" << qint64(5);
  }

  void sourceStatusFollowsTheFile() {
    QFETCH(QString, change);
    QFETCH(qint64, expected);
    MainWindowFixture f;
    QTemporaryDir folder;
    const QString path = folder.filePath("Tools.xojo_project");
    {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("Type=Desktop\n");
    }
    // A time of whole seconds, as the database keeps it.
    const QDateTime recorded = QDateTime::currentDateTime().addSecs(-60).addMSecs(-123);
    // This must come before InsertSource, which reads the modification time back from the file.
    SetModified(path, recorded);
    InsertSource(f, path, change != "unscanned", change != "nosaveinfo");

    const QString elsewhere = folder.filePath(change == "case" ? "tools.xojo_project" : "Moved.xojo_project");
    // Renaming comes before resizing, so "rename+resize" grows the file under its new name.
    if (change.startsWith("rename") || change == "case") QVERIFY(QFile::rename(path, elsewhere));
    // After a rename only in case, a file system that ignores case still finds the old path, and
    // one that doesn't finds only the new one.
    const QString now = QFileInfo::exists(path) ? path : elsewhere;
    // Ten seconds is a difference that survives storage in whole seconds: 12:00:00 becomes
    // 12:00:10.
    if (change == "touch") SetModified(path, recorded.addSecs(10));
    // Matches both "resize" and "rename+resize". The file grows from 13 to 18 bytes.
    if (change.endsWith("resize")) {
      QFile file(now);
      QVERIFY(file.open(QIODevice::Append));
      file.write("more\n");
      file.close();
      // Appending moved the modification time, so it is put back and only the size differs. The
      // file is closed first because flushing the write later would change the time again.
      SetModified(now, recorded);
    }
    if (change == "delete") QVERIFY(QFile::remove(path));

    auto window = f.Open();
    QCOMPARE(StatusOf(*window, 1), expected);
    // A refresh rates it the same way.
    std::dynamic_pointer_cast<zobSourceItem>(window->SideBarList()->GetItemWithID(win_Main::kSourceFiles, 1))
        ->SetStatus(0);
    // The status was set to 0 just before, so the expected value can only come from a new rating,
    // not from the one made on opening.
    MainWindowPeer::RefreshSourceStatuses(*window);
    QCOMPARE(StatusOf(*window, 1), expected);
    // The row is looked up by the recorded name, which it keeps even when the file on disk was
    // renamed.
    QCOMPARE(RowPictureKey(*window, "Tools.xojo_project"),
             zobSourceItem::GetSourceStatusPicture(expected).cacheKey());
  }

  // The status is 1, plus 1 for unacknowledged changes, plus 2 for a needed export. The ids are
  // chosen to equal the result: A has neither flag (1), B changes (2), C export (3), D both (4).
  // In B and D one flagged source of two is enough.
  void docSetStatusCombinesItsTwoFlags() {
    MainWindowFixture f;
    f.Exec("INSERT INTO docSets (id, name, needsExport) VALUES (1, 'A', 0), (2, 'B', 0), (3, 'C', 1), (4, 'D', 1)");
    f.Exec("INSERT INTO docSetSources (docSetID, sourceID, hasUnacknowledgedChanges) VALUES "
           "(2, 1, 1), (2, 2, 0), (4, 1, 0), (4, 2, 1)");
    auto window = f.Open();
    for (qint64 id = 1; id <= 4; ++id) QCOMPARE(DocSetStatusOf(*window, id), id);
    // Without a documentation set id or a database the status is 0, even when the needs-export
    // argument is true.
    QCOMPARE(MainWindowPeer::GetDocSetStatus(*window, window->GetDB(), 0, true), qint64(0));
    QCOMPARE(MainWindowPeer::GetDocSetStatus(*window, nullptr, 1, true), qint64(0));
  }

  void needsExportWritesKeepTheRowInStep() {
    MainWindowFixture f;
    f.Exec("INSERT INTO docSets (id, name, needsExport) VALUES (1, 'A', 0), (3, 'C', 1)");
    auto window = f.Open();
    SQLiteDatabase& db = *window->GetDB();
    // SQLite counts changed rows per connection, so this has to ask the connection the window
    // itself writes with.
    auto changes = [&db] { return db.SQLSelect("SELECT total_changes() AS n")->Int64Column("n"); };

    // Already set: no row changes, the row keeps its status.
    const qint64 before = changes();
    window->SetDocSetNeedsExport(3, true);
    QCOMPARE(changes(), before);
    QCOMPARE(DocSetStatusOf(*window, 3), qint64(3));

    // Written inside a transaction the caller holds open.
    QVERIFY(db.BeginTransaction());
    // SQLite refuses a BEGIN inside an open transaction, so the method has to join the caller's.
    // The Commit that follows succeeds only if the method has not ended it.
    window->SetDocSetNeedsExport(1, true);
    QVERIFY(db.Commit());
    QCOMPARE(db.SQLSelect("SELECT needsExport FROM docSets WHERE id=1")->Int64Column("needsExport"), qint64(1));
    QCOMPARE(DocSetStatusOf(*window, 1), qint64(3));
    QCOMPARE(RowPictureKey(*window, "A"), zobDocSetItem::GetDocSetStatusPicture(3).cacheKey());
    QCOMPARE(f.desktop.beeps, 0);

    // A failed write beeps and keeps the status.
    f.Exec("CREATE TRIGGER refuse BEFORE UPDATE ON docSets BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The trigger aborts the update, so the item must stay at 3 and not run ahead of the stored
    // flag.
    window->SetDocSetNeedsExport(1, false);
    QCOMPARE(f.desktop.beeps, 1);
    QCOMPARE(DocSetStatusOf(*window, 1), qint64(3));
  }

  void unacknowledgedFlagFollowsWhatRemains() {
    MainWindowFixture f;
    f.Exec("INSERT INTO docSets (id, name, needsExport) VALUES (1, 'A', 0)");
    f.Exec("INSERT INTO docSetSources (docSetID, sourceID, hasUnacknowledgedChanges) VALUES (1, 1, 1), (1, 2, 1)");
    auto window = f.Open();
    // Clearing one source's flag can't simply clear the set's: the status drops from 2 to 1 only
    // when no source of the set is flagged any more.
    window->SetDocSetSourceHasUnacknowledgedChanges(1, 1, false);
    QCOMPARE(DocSetStatusOf(*window, 1), qint64(2));  // source 2 still has it
    window->SetDocSetSourceHasUnacknowledgedChanges(1, 2, false);
    QCOMPARE(DocSetStatusOf(*window, 1), qint64(1));
    f.Exec("DROP TABLE docSetSources");
    // Unlike the needs-export write, which beeps on failure, this one passes the database error on
    // to its caller.
    QVERIFY_THROWS_EXCEPTION(DatabaseOperationFailedException, window->SetDocSetSourceHasUnacknowledgedChanges(1, 1, true));
  }

  void rescanUpdatesOnlyAdd() {
    MainWindowFixture f;
    f.Exec("INSERT INTO docSets (id, name, needsExport) VALUES (1, 'A', 0), (2, 'B', 0)");
    auto window = f.Open();
    DocSetStatusUpdates updates;
    updates[1] = DocSetStatusUpdate(1);
    updates[1].SetHasUnacknowledgedDocSetSourceChanges();
    updates[1].SetNeedsExport();
    updates[2] = DocSetStatusUpdate(2);  // neither flag
    updates[9] = DocSetStatusUpdate(9);  // no row in the side bar
    updates[9].SetNeedsExport();
    // Set 1 gains both flags and goes from 1 to 4. An update with no flags leaves set 2 as it was,
    // and the unknown id 9 is passed over without a beep.
    MainWindowPeer::UpdateDocSetStatuses(*window, &updates);
    QCOMPARE(DocSetStatusOf(*window, 1), qint64(4));
    QCOMPARE(DocSetStatusOf(*window, 2), qint64(1));
    QCOMPARE(f.desktop.beeps, 0);
    QCOMPARE(RowPictureKey(*window, "A"), zobDocSetItem::GetDocSetStatusPicture(4).cacheKey());

    // Without updates the pictures are still brought up to date.
    std::dynamic_pointer_cast<zobDocSetItem>(window->SideBarList()->GetItemWithID(win_Main::kDocumentationSets, 2))
        ->SetStatus(3);
    // SetStatus changes the item alone; the row goes on showing the picture for 1 until the
    // statuses are next updated.
    QCOMPARE(RowPictureKey(*window, "B"), zobDocSetItem::GetDocSetStatusPicture(1).cacheKey());
    MainWindowPeer::UpdateDocSetStatuses(*window, nullptr);
    QCOMPARE(RowPictureKey(*window, "B"), zobDocSetItem::GetDocSetStatusPicture(3).cacheKey());

    // Selected-row changes touch a documentation set only.
    window->SideBarList()->SelectDocSetByDBID(2);
    // The argument is a status standing for a flag: adding 2 (changes) to 3 (export) gives 4, and
    // removing it gives 3 again.
    window->AddStatusToSelectedDocSet(2);
    QCOMPARE(DocSetStatusOf(*window, 2), qint64(4));
    window->RemoveStatusFromSelectedDocSet(2);
    QCOMPARE(DocSetStatusOf(*window, 2), qint64(3));
  }

  // Sources, filters and documentation sets share the ids 1 to 5 here, so an id alone is ambiguous
  // and each selection must also match the kind of item.
  void selectionByIdFollowsTheItemClass() {
    MainWindowFixture f;
    for (int id = 1; id <= 5; ++id) {
      f.Exec(QStringLiteral("INSERT INTO sources (id, name) VALUES (%1, 'source %1')").arg(id));
      f.Exec(QStringLiteral("INSERT INTO filters (id, name) VALUES (%1, 'filter %1')").arg(id));
      f.Exec(QStringLiteral("INSERT INTO docSets (id, name, needsExport) VALUES (%1, 'set %1', 0)").arg(id));
    }
    auto window = f.Open();
    zobSideBarListBox& list = *window->SideBarList();

    list.SelectSourceByDBID(5);
    auto selected = list.GetSelectedItem();
    QVERIFY(std::dynamic_pointer_cast<zobSourceItem>(selected));
    QCOMPARE(selected->Name(), QString("source 5"));

    // An unknown id clears the selection.
    list.SelectDocSetByDBID(77);
    QCOMPARE(list.ListIndex(), -1);

    // A collapsed section has no rows to select, though its items are there.
    list.SetSectionExpanded(win_Main::kFilters, false);
    list.SelectFilterByDBID(3);
    QCOMPARE(list.ListIndex(), -1);
    // The section is found by its name in lower case too, and id 6, one past the last filter,
    // gives null.
    QVERIFY(list.GetItemWithID(QStringLiteral("filters"), 3));
    QVERIFY(!list.GetItemWithID(QStringLiteral("filters"), 6));
    // Reloading the filters must bring back the items without expanding a section that was
    // collapsed.
    MainWindowPeer::UpdateFiltersFromDB(*window);
    QVERIFY(!list.SectionIsExpanded(win_Main::kFilters));
    QVERIFY(list.GetItemWithID(win_Main::kFilters, 3));
    list.SetSectionExpanded(win_Main::kFilters, true);

    // Refresh keeps the selection by section and id.
    list.SelectFilterByDBID(3);
    // The new name sorts before "filter 1", so in a list ordered by name the row moves and a
    // remembered row index would select another filter.
    f.Exec("UPDATE filters SET name='a first' WHERE id=3");
    window->cc_SideBar()->RefreshButtonPressed();
    QCOMPARE(MainWindowPeer::SavedSelectionSection(*window), QString("FILTERS"));
    QCOMPARE(MainWindowPeer::SavedSelectionID(*window), qint64(3));
    selected = list.GetSelectedItem();
    QVERIFY(selected);
    QCOMPARE(selected->Name(), QString("a first"));
    QCOMPARE(list.GetSectionForSelectedItem(), QString("FILTERS"));

    // A section row selected saves nothing to restore.
    list.SetListIndex(0);
    MainWindowPeer::SaveSidebarSelection(*window);
    // The id saved earlier was 3; it has to be reset to 0, or the restore below would jump back to
    // that filter instead of leaving row 0 selected.
    QCOMPARE(MainWindowPeer::SavedSelectionID(*window), qint64(0));
    MainWindowPeer::RestoreSidebarSelection(*window);
    QCOMPARE(list.ListIndex(), 0);
  }
};

// The class with Q_OBJECT is declared in a .cpp file, so its generated meta-object code has to be
// included below for the test to link.
ZOB_REGISTER_TEST(MainWindowStatusesTest)
#include "tst_MainWindowStatuses.moc"
