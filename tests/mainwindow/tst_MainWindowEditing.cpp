/*
 * Drives a main window over the fixture's database through its editing commands, then compares the
 * stored rows, the messages shown and the side bar. A test fills the tables with SQL before it
 * opens the window, so that the side bar lists those rows. Selecting an item shows its panel, and
 * moving the selection away makes that panel save, which is why many steps just select something
 * else. Failures are forced in two ways: a trigger that aborts a particular write, or a statement
 * hook that reports an error. The fixture's message boxes, file chooser and desktop take the place
 * of real ones and record what they were asked.
 */
#include "mainwindow/OperationsFixture.h"
#include "support/TestRegistry.h"

#include "dialogs/win_AddItem.h"
#include "dialogs/win_RenameItem.h"
#include "filterpanel/DetailsFilterContainer.h"
#include "filterpanel/FilterPopupMenu.h"
#include "panels/DetailsDocSetContainer.h"
#include "toolkit/ListBox.h"
#include "selection/zobDocSetOptions.h"
#include "selection/zobFilter.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kBusy = 5;  // SQLITE_BUSY

// Fails the statement that starts with the text, once the hook is set.
void FailStatement(win_Main& window, const QString& start) {
  // The text is captured by value because the hook outlives this call. It stays in force until
  // another hook or an empty one is set, so tests that go on to save clear it first; otherwise
  // their later commits would fail too.
  window.GetDB()->SetStatementHookForTesting(
      [start](qint64, const QString& sql) { return sql.startsWith(start) ? kBusy : 0; });
}

class MainWindowEditingTest : public QObject {
  Q_OBJECT

 private slots:
  // The filter panel's popups are stored when the panel is left: a filter
  // with fewer keys than the panel writes all 235; an unchanged one writes
  // nothing; a failed insert or commit leaves the stored rows and says so.
  void saveFilter() {
    // Filters 4 and 5 take turns being selected, and each selection saves the filter being left.
    // Filter 4 starts with one stored key, filter 5 with none.
    OperationsFixture f;
    f.Exec("INSERT INTO filters (id, name) VALUES (4, 'F'), (5, 'G')");
    f.Exec("INSERT INTO filterSettings (filterID, name, value) VALUES (4, 'zobFC_ClassMethPub', 2)");
    // The trigger stops one key out of the many a save inserts, so the save fails partway and has
    // to take back what it has already written.
    f.Exec("CREATE TRIGGER stop BEFORE INSERT ON filterSettings WHEN NEW.name='zobFC_WCMethPriv' "
           "BEGIN SELECT RAISE(ABORT, 'no'); END");
    auto window = f.OpenWindow();
    const QString stored4 = "SELECT group_concat(name || '=' || value) FROM filterSettings WHERE filterID=4";
    SelectAndBuild(*window, win_Main::kFilters, 4);
    auto* panel = qobject_cast<DetailsFilterContainer*>(Shown(*window));
    QVERIFY(panel);
    QCOMPARE(panel->Popup("pop_ClassMethPub")->FIlterValue(), qint64(2));
    // Leaving filter 4 tries to save it and meets the trigger; its single old row must survive.
    SelectAndBuild(*window, win_Main::kFilters, 5);
    QCOMPARE(f.boxes.shown, QStringList({"There was a problem saving the changes (code=fsi)."}));
    QCOMPARE(f.Text(stored4), QString("zobFC_ClassMethPub=2"));

    f.Exec("DROP TRIGGER stop");
    FailStatement(*window, "COMMIT");
    // Now filter 5 is the one being left. Its inserts succeed but the commit fails, so none of its
    // rows may remain.
    SelectAndBuild(*window, win_Main::kFilters, 4);
    window->GetDB()->SetStatementHookForTesting({});
    QCOMPARE(f.boxes.shown.last(), QString("There was a problem saving the changes (code=cm)."));
    QCOMPARE(f.Text("SELECT count(*) FROM filterSettings WHERE filterID=5"), QString("0"));

    // With trigger and hook both gone, leaving filter 4 stores all its keys, and the value 2 it
    // had before is kept.
    SelectAndBuild(*window, win_Main::kFilters, 5);
    QCOMPARE(f.Text("SELECT count(*) FROM filterSettings WHERE filterID=4"), QString("235"));
    QCOMPARE(f.Text("SELECT value FROM filterSettings WHERE filterID=4 AND name='zobFC_ClassMethPub'"),
             QString("2"));
    // Leaving filter 5 stores its keys as well. The message count stays at the two earlier
    // failures.
    SelectAndBuild(*window, win_Main::kFilters, 4);
    QCOMPARE(f.boxes.shown.size(), 2);

    // Both filters now hold every key: leaving one unchanged writes nothing.
    int writes = 0;
    // Counts statements that are not a SELECT, so even a transaction opened for nothing would show
    // up. Returning 0 lets each statement run.
    window->GetDB()->SetStatementHookForTesting([&](qint64, const QString& sql) {
      if (!sql.startsWith("SELECT")) ++writes;
      return 0;
    });
    SelectAndBuild(*window, win_Main::kFilters, 5);
    QCOMPARE(writes, 0);
    window->GetDB()->SetStatementHookForTesting({});
    qobject_cast<DetailsFilterContainer*>(Shown(*window))->Popup("pop_WCMethPriv")->SetFilterValue(3);
    // Clearing the selection also leaves the panel and so saves it.
    window->SideBarList()->SetListIndex(-1);
    QCOMPARE(f.Text("SELECT value FROM filterSettings WHERE filterID=5 AND name='zobFC_WCMethPriv'"), QString("3"));
    // Two filters with 235 keys each make 470 rows: the changed key replaced its row instead of
    // adding one.
    QCOMPARE(f.Count("filterSettings"), 470);
    QCOMPARE(f.Text("SELECT name FROM filters WHERE id=5"), QString("G"));
  }

  // The rebuild mark is written inside the transaction; a commit that fails
  // leaves the flag and the side-bar status as they were.
  void saveOptions() {
    OperationsFixture f;
    f.Exec("INSERT INTO docSets (id, name) VALUES (2, 'Docs')");
    f.Exec("INSERT INTO docSetOptions (docSetID, name, value) VALUES (2, 'style', 'old')");
    auto window = f.OpenWindow();
    // The item is fetched before the failing save, so that its status can be compared before and
    // after.
    auto item = std::dynamic_pointer_cast<zobDocSetItem>(window->SideBarList()->GetItemWithID(win_Main::kDocumentationSets, 2));
    const qint64 status = item->GetStatus();
    auto options = std::make_shared<zobDocSetOptions>();
    options->AddOption(zobDocSetOptions::kStyle, "new");

    FailStatement(*window, "COMMIT");
    // The last argument asks for the rebuild mark. The failed commit must undo both the option and
    // the mark, and the side bar must not run ahead of the database.
    window->SaveDocSetBasicInfo(2, options, true);
    window->GetDB()->SetStatementHookForTesting({});
    QCOMPARE(f.boxes.shown, QStringList({"There was a problem saving the changes (code=cm)."}));
    QCOMPARE(f.Text("SELECT needsExport FROM docSets"), QString("0"));
    QCOMPARE(f.Text("SELECT value FROM docSetOptions"), QString("old"));
    QCOMPARE(item->GetStatus(), status);

    // The same options without the mark: the value is stored while needsExport stays 0. The call
    // after it differs in that argument alone and sets both the flag and the item's status.
    window->SaveDocSetBasicInfo(2, options, false);
    QCOMPARE(f.Text("SELECT value FROM docSetOptions"), QString("new"));
    QCOMPARE(f.Text("SELECT needsExport FROM docSets"), QString("0"));
    window->SaveDocSetBasicInfo(2, options, true);
    QCOMPARE(f.Text("SELECT needsExport FROM docSets"), QString("1"));
    QCOMPARE(item->GetStatus(), qint64(zobDocSetItem::eStatus::NeedsExport));
  }

  // The set's panel stores its edits when left: a new referencing path
  // alone does not mark the set for a rebuild, any other change does.
  void panelOptions_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("needsExport");
    QTest::newRow("referencing path only") << "path" << "0";
    QTest::newRow("show scope") << "scope" << "1";
  }
  void panelOptions() {
    QFETCH(QString, edit);
    QFETCH(QString, needsExport);
    OperationsFixture f;
    f.Exec("INSERT INTO docSets (id, name, needsExport) VALUES (2, 'Docs', 0)");
    f.Exec("INSERT INTO docSetOptions (docSetID, name, value) VALUES (2, 'defaultReferencingPath', '../old')");
    auto window = f.OpenWindow();
    // Left once unchanged, the set holds every option its panel shows.
    SelectAndBuild(*window, win_Main::kDocumentationSets, 2);
    // This first leave may write options the set did not have yet and so mark it for a rebuild.
    // The flag is put back to 0 next, so that the final check sees the effect of the one edit
    // below.
    window->SideBarList()->SetListIndex(-1);
    f.Exec("UPDATE docSets SET needsExport=0");
    SelectAndBuild(*window, win_Main::kDocumentationSets, 2);
    auto* panel = qobject_cast<DetailsDocSetContainer*>(Shown(*window));
    QVERIFY(panel);
    QCOMPARE(panel->tf_ReferencingPath->text(), QString("../old"));
    if (edit == "path") panel->tf_ReferencingPath->setText("../new");
    else panel->cb_ShowScope->setChecked(!panel->cb_ShowScope->isChecked());
    window->SideBarList()->SetListIndex(-1);
    QCOMPARE(f.Text("SELECT needsExport FROM docSets"), needsExport);
    QCOMPARE(f.Text("SELECT value FROM docSetOptions WHERE name='defaultReferencingPath'"),
             edit == "path" ? QString("../new") : QString("../old"));
    // In the run that changes the path no ShowScope row appears; toggling the box leaves exactly
    // one.
    QCOMPARE(f.Text("SELECT count(*) FROM docSetOptions WHERE name='ShowScope'"), edit == "scope" ? "1" : "0");
    QVERIFY(f.boxes.shown.isEmpty());
  }

  // Names are stored as typed, a case-only change allowed, and the item is
  // selected again; a wrong selection only beeps.
  void rename_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("blanks kept") << "  Guide ";
    QTest::newRow("case only") << "DOCS";
  }
  void rename() {
    QFETCH(QString, typed);
    OperationsFixture f;
    f.Exec("INSERT INTO docSets (id, name) VALUES (3, 'Docs'), (4, 'Other')");
    auto window = f.OpenWindow();
    // No set is selected yet, so the command beeps and opens no dialog. The script is therefore
    // added after this call, ready for the rename that does open one.
    window->RenameSelectedDocSet();
    QCOMPARE(f.desktop.beeps, 1);
    SelectAndBuild(*window, win_Main::kDocumentationSets, 3);
    QString title;
    ModalRunner::AddScript([&](QDialog& shown) {
      title = shown.windowTitle();
      auto& dialog = static_cast<win_RenameItem&>(shown);
      dialog.tf_NewName->setText(typed);
      dialog.b_Save->click();
    });
    window->RenameSelectedDocSet();
    QCOMPARE(title, QString("Rename Documentation Set"));
    QCOMPARE(f.Text("SELECT name FROM docSets WHERE id=3"), typed);
    // Reading the name from the selected item shows both that the side bar has the new name and
    // that the renamed set is selected.
    QCOMPARE(window->SideBarList()->GetSelectedItem()->Name(), typed);
    QVERIFY(f.boxes.shown.isEmpty());
  }

  // A documentation set takes the first free name among the listed ones.
  void uniqueNames_data() {
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("stored");
    // "Docs" is taken and so is "Docs_2", which leaves "Docs_3" as the first free name. In the
    // next row "docs" clashes with "Docs" despite the case, yet the suffix is added to the name as
    // it was asked: "docs_2".
    QTest::newRow("suffix after suffix") << QStringList{"Docs", "Docs_2"} << "Docs" << "Docs_3";
    QTest::newRow("case ignored") << QStringList{"Docs"} << "docs" << "docs_2";
    QTest::newRow("blanks kept") << QStringList{} << " Docs " << " Docs ";
    // An empty expected name stands for a refusal: one message, and no row added.
    QTest::newRow("blank refused") << QStringList{} << "   " << "";
  }
  void uniqueNames() {
    QFETCH(QStringList, existing);
    QFETCH(QString, asked);
    QFETCH(QString, stored);
    OperationsFixture f;
    for (const QString& name : existing) f.database->ExecuteWith("INSERT INTO docSets (name) VALUES (?)", {name});
    auto window = f.OpenWindow();
    window->AddDocSet(asked, 0);
    if (stored.isEmpty()) {
      QCOMPARE(f.boxes.shown, QStringList({"There was a problem creating a Documentation Set with that name."}));
      QCOMPARE(f.Count("docSets"), existing.size());
      return;
    }
    // The newest row comes first in this order, so the name read is that of the set just added,
    // not of one that existed before.
    QCOMPARE(f.Text("SELECT name FROM docSets ORDER BY id DESC"), stored);
    QCOMPARE(window->SideBarList()->GetSelectedItem()->Name(), stored);
    // Made with Markdown on, the one option row a new set has.
    QCOMPARE(f.Text("SELECT group_concat(name || '=' || value) FROM docSetOptions WHERE docSetID="
                    "(SELECT max(id) FROM docSets)"),
             QString("useMultiMarkdown=1,replaceEarlierOutput=1"));
  }

  void allNamesTaken() {
    OperationsFixture f;
    QStringList values{"('Docs')"};
    // "Docs" and the suffixes 2 to 2999 make 2999 names. The search must give up with a message
    // here instead of going on to "Docs_3000", and the count stays as it was.
    for (int n = 2; n <= 2999; ++n) values << QString("('Docs_%1')").arg(n);
    f.Exec("INSERT INTO docSets (name) VALUES " + values.join(','));
    auto window = f.OpenWindow();
    window->AddDocSet("Docs", 0);
    QCOMPARE(f.boxes.shown, QStringList({"There was a problem creating a Documentation Set with that name."}));
    QCOMPARE(f.Count("docSets"), 2999);
  }

  // The add road: a linked project file stores its target, and the matching
  // set takes every element and member of the scanned source.
  void addSourceWithMatchingSet() {
    OperationsFixture f;
    BuiltInTemplates templates;
    // The text is 13 bytes long, which is the size expected in the stored row below. A link's own
    // name or path in that row would show that the link was not followed.
    const QString target = f.MakeFile("Tools.rbvcp", "manifest text");
    const QString link = f.folder.filePath("Link.rbvcp");
    QVERIFY(QFile::link(target, link));
    auto window = f.OpenWindow();
    f.files.answer = link;
    window->AddSourceFile(false, true);
    const QFileInfo info(target);
    QCOMPARE(f.Text("SELECT name || '|' || size || '|' || modification || '|' || path || '|' || "
                    "ifnull(lastUpdated, 'null') FROM sources"),
             "Tools.rbvcp|13|" + info.lastModified().toString("yyyy-MM-dd HH:mm:ss") + "|" + target + "|null");
    const QString saveInfo = f.Text("SELECT saveinfo FROM sources");
    // The saved location is Base64 text broken into lines of at most 76 characters; decoding it
    // must lead to the target again, not to the link.
    QVERIFY(saveInfo.split('\n').first().size() <= 76);
    QCOMPARE(SavedLocation::FromBase64(saveInfo).Resolve(), target);
    // The matching set is named after the target file without its extension.
    QCOMPARE(f.Text("SELECT name FROM docSets"), QString("Tools"));
    QCOMPARE(f.Text("SELECT group_concat(name || '=' || value) FROM docSetOptions"), QString("useMultiMarkdown=1,replaceEarlierOutput=1"));
    QCOMPARE(f.Text("SELECT hasUnacknowledgedChanges FROM docSetSources"), QString("0"));
    RunEventLoop();
    window->show();
    QVERIFY(SaveScreenshot(*window, QStringLiteral("mainwindow_after_adding_source")));

    // A folder is refused.
    f.files.answer = f.folder.path();
    window->AddSourceFile(false, false);
    QCOMPARE(f.boxes.shown, QStringList({"Cannot add a directory."}));
    QCOMPARE(f.Count("sources"), 1);
  }

  // Without contents the pair's stale rows go and the set shows unreviewed
  // items; a pair already present is refused.
  void addSourceToSet() {
    OperationsFixture f;
    const qint64 source = f.InsertSource(f.MakeFile("A.rbvcp"), f.folder.filePath("A.rbvcp"));
    f.Exec("INSERT INTO docSets (id, name) VALUES (7, 'Set')");
    // A leftover row for a pair that docSetSources does not hold; adding the source without its
    // contents has to clear it.
    f.Exec(QString("INSERT INTO docSetElements (docSetID, sourceID, elementID, type) VALUES (7, %1, 1, 1)").arg(source));
    auto window = f.OpenWindow();
    // Nothing is selected yet, so there is no set to add to and the call just beeps.
    window->AddDocSetSourceToSelectedDocSet(source, false, false);
    QCOMPARE(f.desktop.beeps, 1);
    SelectAndBuild(*window, win_Main::kDocumentationSets, 7);
    window->AddDocSetSourceToSelectedDocSet(source, false, true);
    QCOMPARE(f.Text("SELECT hasUnacknowledgedChanges FROM docSetSources"), QString("1"));
    QCOMPARE(f.Count("docSetElements"), 0);
    window->AddDocSetSourceToSelectedDocSet(source, true, false);
    QCOMPARE(f.boxes.shown,
             QStringList({"There was a problem adding the source to the documentation set (code=mep)."}));

    // Clearing the pair's old rows fails: rolled back and named.
    f.Exec("DELETE FROM docSetSources");
    f.Exec("CREATE TRIGGER stop BEFORE DELETE ON docSetElements BEGIN SELECT RAISE(ABORT, 'no'); END");
    // SQLite runs the trigger once for each row deleted, so there must be a row to delete for it
    // to fail.
    f.Exec(QString("INSERT INTO docSetElements (docSetID, sourceID, elementID, type) VALUES (7, %1, 1, 1)").arg(source));
    window->AddDocSetSourceToSelectedDocSet(source, true, false);
    QCOMPARE(f.boxes.shown.last(),
             QString("There was a problem adding the source to the documentation set (code=dsc)."));
    QCOMPARE(f.Count("docSetSources"), 0);
  }

  // The question names the stored name; the warning lists the including
  // set and, once per link, the sets referring to it; filters never warn.
  void removeWithWarning() {
    OperationsFixture f;
    const qint64 source = f.InsertSource(f.MakeFile("S.rbvcp"), f.folder.filePath("S.rbvcp"));
    f.Exec("INSERT INTO docSets (id, name) VALUES (1, 'A'), (2, 'B'), (3, 'C'), (4, 'D')");
    f.Exec(QString("INSERT INTO docSetSources (docSetID, sourceID) VALUES (1, %1), (4, %1)").arg(source));
    // The first number refers to the second: B refers to A, and C refers to both A and D. Since A
    // and D include the source, B is listed once and C twice.
    f.Exec("INSERT INTO docSetOtherReferencedDocSets (primaryDocSetID, otherDocSetID) VALUES (2, 1), (3, 1), (3, 4)");
    f.Exec("INSERT INTO filters (id, name) VALUES (9, 'F')");
    // The stored name now differs from the file's, so the question shows which of the two it uses.
    f.Exec(QString("UPDATE sources SET name='Stored' WHERE id=%1").arg(source));
    auto window = f.OpenWindow();
    SelectAndBuild(*window, win_Main::kSourceFiles, source);
    QStringList rows;
    ModalRunner::AddScript([&](QDialog& shown) {
      for (auto* list : shown.findChildren<ListBox*>())
        for (int row = 0; row < list->RowCount(); ++row) rows << list->Cell(row, 0) + ":" + list->Cell(row, 1);
      shown.hide();
    });
    window->RemoveSelectedItem();
    // value() yields an empty entry when no box was shown, so a missing question fails the
    // comparison instead of reading past the end of the list.
    QCOMPARE(f.boxes.boxes.value(0).message, QString("Really remove source: Stored?\n\nThis cannot be undone!"));
    rows.sort();
    QCOMPARE(rows, QStringList({"A:Included", "B:Referenced", "C:Referenced", "C:Referenced", "D:Included"}));
    // The script hid the warning without pressing a button, which counts as a refusal: the source
    // is still there.
    QCOMPARE(f.Count("sources"), 1);

    SelectAndBuild(*window, win_Main::kFilters, 9);
    window->RemoveSelectedItem();
    QCOMPARE(f.boxes.boxes.value(1).message, QString("Really remove filter: F?\n\nThis cannot be undone!"));
    QCOMPARE(f.Count("filters"), 0);
    QCOMPARE(ModalRunner::PendingScripts(), 0);
  }

  // Removing the contents takes the last-import time with it; when that
  // fails nothing is removed.
  void removeContents() {
    OperationsFixture f;
    const QString path = f.MakeFile("S.rbvcp");
    const qint64 source = f.InsertSource(path, path, "2030-01-01 00:00:00");
    f.Exec("INSERT INTO docSets (id, name, needsExport) VALUES (1, 'A', 0)");
    f.Exec(QString("INSERT INTO docSetElements (docSetID, sourceID, elementID, type) VALUES (1, %1, 1, 1)").arg(source));
    auto window = f.OpenWindow();
    SelectAndBuild(*window, win_Main::kSourceFiles, source);
    // The trigger watches the lastUpdated column alone, so the removal fails exactly where the
    // import time is cleared. The element row must still be there afterwards.
    f.Exec("CREATE TRIGGER stop BEFORE UPDATE OF lastUpdated ON sources BEGIN SELECT RAISE(ABORT, 'no'); END");
    window->RemoveContentsFromSelectedSourceFile();
    QCOMPARE(f.boxes.shown, QStringList({"There was an error removing contents from source (code:CLU)"}));
    QCOMPARE(f.Count("docSetElements"), 1);

    f.Exec("DROP TRIGGER stop");
    window->RemoveContentsFromSelectedSourceFile();
    QCOMPARE(f.boxes.shown.size(), 1);
    QCOMPARE(f.Count("docSetElements"), 0);
    QCOMPARE(f.Text("SELECT ifnull(lastUpdated, 'null') FROM sources"), QString("null"));
    auto item = std::dynamic_pointer_cast<zobSourceItem>(window->SideBarList()->GetItemWithID(win_Main::kSourceFiles, source));
    QCOMPARE(item->GetStatus(), qint64(zobSourceItem::eStatus::ContentsChanged));
    // Removing the contents changes the source's status in the side bar but does not mark the set
    // for a rebuild.
    QCOMPARE(f.Text("SELECT needsExport FROM docSets"), QString("0"));
    QVERIFY(qobject_cast<SourcePanel*>(Shown(*window)));
  }
};

}  // namespace

ZOB_REGISTER_TEST(MainWindowEditingTest)
#include "tst_MainWindowEditing.moc"
