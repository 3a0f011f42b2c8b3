/*
 * Makes the main window's operations fail on purpose and checks the message shown, the rows left
 * in the database, and the state of the side bar and panel. Most tests are tables: a _data slot
 * lists rows whose text says how to fail, and Failure turns that text into a statement hook or a
 * piece of SQL. The usual path is to fill the fixture's database, open a window, select an item so
 * that its panel is built, apply the failure, run one operation, lift the hook and compare. The
 * order matters: a failure applied too early would hit the set-up or the panel's loading instead
 * of the operation under test.
 */
#include "mainwindow/OperationsFixture.h"
#include "support/TestRegistry.h"

#include "dialogs/win_RenameItem.h"
#include "dialogs/win_WarnDocSetsAffectedByDelete.h"
#include "panels/DetailsDocSetContainer.h"
#include "panels/DetailsSourceContainer.h"
#include "selection/zobDocSetOptions.h"
#include "toolkit/ListBox.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// The hook returns this for a matching statement and 0 for others, which lets them run.
constexpr int kBusy = 5;  // SQLITE_BUSY

// How a table row makes its operation fail: "nodb" runs it on a window
// without a database, "hook:<start>" fails the statement that starts so,
// "sql:<statement>" runs the statement (a trigger, a drop) beforehand.
struct Failure {
  // Text with neither prefix, such as "foreign", "dangling", "none" or "id 0", passes through
  // Apply without effect; the test that uses it sets up that case itself.
  QString how;

  // Tests ask this before they choose the window, because Lift goes through the window's database
  // and must be skipped for one from EmptyWindow().
  bool WithoutDatabase() const { return how == "nodb"; }
  void Apply(OperationsFixture& f, win_Main& window) const {
    if (how.startsWith("hook:")) {
      // "hook:BEGIN" gives "BEGIN". The match is a case-sensitive prefix, so a row's text must
      // follow the start of the window's SQL exactly, spaces included.
      const QString start = how.mid(5);
      // The lambda holds its own copy of the prefix, since the hook goes on being called after
      // Apply has returned.
      window.GetDB()->SetStatementHookForTesting(
          [start](qint64, const QString& sql) { return sql.startsWith(start) ? kBusy : 0; });
    } else if (how.startsWith("sql:")) {
      // This runs through the fixture and takes effect at once. Lift does not undo it: a trigger
      // or a dropped table stays for the rest of the test.
      f.Exec(how.mid(4));
    }
  }
  // An empty hook replaces the failing one, so that what the window does after the operation is
  // not refused too.
  static void Lift(win_Main& window) { window.GetDB()->SetStatementHookForTesting({}); }
};

// The failure of a trigger that refuses every new row of the table.
QString Refusing(const QString& table) {
  // RAISE(ABORT) undoes the refused statement but leaves a surrounding transaction open, so a test
  // that then finds no rows also shows that the operation rolled back its earlier steps. The
  // trigger's name is fixed, so one database can hold only one of these at a time.
  return "sql:CREATE TRIGGER stop BEFORE INSERT ON " + table + " BEGIN SELECT RAISE(ABORT, 'no'); END";
}

// A window on no database at all.
std::unique_ptr<win_Main> EmptyWindow() {
  auto window = std::make_unique<win_Main>();
  // The unique_ptr owns the window. If closing deleted it as well, it would be destroyed twice.
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  return window;
}

// Selects the section's heading row.
void SelectHeading(win_Main& window, const QString& section) {
  // The list index is a row number over all sections, so the heading's row has to be looked up by
  // the section's name.
  auto& list = *window.SideBarList();
  list.SetListIndex(list.GetSectionRowForSectionName(section));
}

// Selects a row of the section that is none of the window's own items.
void SelectForeignItem(win_Main& window, const QString& section) {
  auto& list = *window.SideBarList();
  // The empty QVariant gives the row no data to lead the window back to a stored item. A QVERIFY
  // that fails here returns from this helper only; the calling test runs on, though it is marked
  // as failed.
  QVERIFY(list.AddItem(QStringLiteral("Foreign"), section, QPixmap(), QVariant()));
  list.SetListIndex(RowOf(list, QStringLiteral("Foreign")));
  // Lets the window handle the selection change before the caller starts its operation.
  RunEventLoop();
}

// Qt Test calls a slot once for each row of the _data slot with the same name; removeNeedsAnItem
// and addReferenced have none and run once. Each run builds its own fixture.
class MainWindowFailuresTest : public QObject {
  Q_OBJECT

 private slots:
  // Adding: each failure shows its code and leaves no row, no side-bar
  // entry and, for a source, no matching set.
  void add_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("message");
    // The %1 is filled in for each row: source.arg("ir") ends in "(code=ir).".
    const QString source = "There was a problem adding the source file (code=%1).";
    const QString filter = "There was a problem creating the filter (code=%1).";
    QTest::newRow("source dbn") << "source" << "nodb" << source.arg("dbn");
    QTest::newRow("source bt") << "source" << "hook:BEGIN" << source.arg("bt");
    QTest::newRow("source ir") << "source" << Refusing("sources") << source.arg("ir");
    QTest::newRow("source cm") << "source" << "hook:COMMIT" << source.arg("cm");
    QTest::newRow("filter dbn") << "filter" << "nodb" << filter.arg("dbn");
    QTest::newRow("filter bt") << "filter" << "hook:BEGIN" << filter.arg("bt");
    QTest::newRow("filter ir") << "filter" << Refusing("filters") << filter.arg("ir");
    QTest::newRow("filter cm") << "filter" << "hook:COMMIT" << filter.arg("cm");
    QTest::newRow("set dbn") << "set" << "nodb" << "DB Problem";
    QTest::newRow("set bt") << "set" << "hook:BEGIN" << "DB Error";
    QTest::newRow("set ir") << "set" << Refusing("docSets") << "DB Error";
    // Adding a set writes to docSetOptions as well. When that insert is refused, the docSets row
    // must not remain either.
    QTest::newRow("set options ir") << "set" << Refusing("docSetOptions") << "DB Error";
    QTest::newRow("set cm") << "set" << "hook:COMMIT" << "DB Error";
  }
  void add() {
    QFETCH(QString, kind);
    QFETCH(QString, how);
    QFETCH(QString, message);
    OperationsFixture f;
    const Failure failure{how};
    // The fixture exists even in the "nodb" rows, so the counts further down can still be taken,
    // from a database this window was not opened on.
    auto window = failure.WithoutDatabase() ? EmptyWindow() : f.OpenWindow();
    if (!failure.WithoutDatabase()) failure.Apply(f, *window);
    f.files.answer = f.MakeFile("Tools.rbvcp");
    if (kind == "source") window->AddSourceFile(false, true);
    else if (kind == "filter") window->AddFilter("Tools");
    else window->AddDocSet("Tools", 0);
    if (!failure.WithoutDatabase()) Failure::Lift(*window);
    QCOMPARE(f.boxes.shown, QStringList{message});
    // Counts cannot be negative, so a sum of 0 proves that all three tables are empty.
    QCOMPARE(f.Count("sources") + f.Count("filters") + f.Count("docSets"), 0);
    // RowOf gives -1 for a name that is not listed. Two names are checked because filters and sets
    // are added as "Tools", while a source would appear under its file name.
    QCOMPARE(RowOf(*window->SideBarList(), "Tools"), -1);
    QCOMPARE(RowOf(*window->SideBarList(), "Tools.rbvcp"), -1);
  }

  // Removing: a look-up that fails stops before anything changes; a delete
  // that fails clears the panel and refills the section, which still lists
  // the item.
  void remove_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("message");
    // True when no panel may be left after the failure, false when the panel built before it must
    // still be there.
    QTest::addColumn<bool>("cleared");
    // The test returns early for this row, so its last column is not read.
    QTest::newRow("no database") << win_Main::kSourceFiles << "nodb" << "DB Problem" << false;
    QTest::newRow("source look-up") << win_Main::kSourceFiles << "hook:SELECT docSets.name FROM docSetSources"
                                    << "There was a problem looking up documentation sets that referenced the source."
                                    << false;
    QTest::newRow("set look-up") << win_Main::kDocumentationSets << "hook:SELECT docSets2.name FROM docSets"
                                 << "There was a problem looking up other referenced documentation sets." << false;
    QTest::newRow("source delete") << win_Main::kSourceFiles << "hook:DELETE FROM sources WHERE"
                                   << "There was an error trying to remove the source." << true;
    QTest::newRow("set delete") << win_Main::kDocumentationSets << "hook:DELETE FROM docSets WHERE"
                                << "There was a problem removing the documentation set." << true;
    QTest::newRow("filter delete") << win_Main::kFilters << "hook:DELETE FROM filters WHERE"
                                   << "There was an error deleting the filter." << true;
  }
  void remove() {
    QFETCH(QString, section);
    QFETCH(QString, how);
    QFETCH(QString, message);
    QFETCH(bool, cleared);
    OperationsFixture f;
    const qint64 source = f.InsertSource(f.MakeFile("S.rbvcp"), f.folder.filePath("S.rbvcp"));
    f.Exec("INSERT INTO docSets (id, name) VALUES (1, 'A'), (2, 'B')");
    f.Exec("INSERT INTO filters (id, name) VALUES (3, 'F')");
    f.Exec(QString("INSERT INTO docSetSources (docSetID, sourceID) VALUES (1, %1)").arg(source));
    // Set 1 uses the source and set 2 refers to set 1, so removing either the source or set 1
    // affects another set. That gives both look-ups something to find and lets the warning dialog
    // come up.
    f.Exec("INSERT INTO docSetOtherReferencedDocSets (primaryDocSetID, otherDocSetID) VALUES (2, 1)");
    const Failure failure{how};
    if (failure.WithoutDatabase()) {
      // The window lives only for this statement. Nothing is selected in it, and the missing
      // database must be reported all the same.
      EmptyWindow()->RemoveSelectedSourceFile(nullptr);
      QCOMPARE(f.boxes.shown, QStringList{message});
      return;
    }
    auto window = f.OpenWindow();
    // The ids follow the rows inserted above: the source's own id, 3 for the filter, and 1 for the
    // set that set 2 refers to.
    const qint64 id = section == win_Main::kSourceFiles ? source : section == win_Main::kFilters ? 3 : 1;
    SelectAndBuild(*window, section, id);
    // Read before the removal, because a failed delete refills the section and the selected item
    // may no longer be there to ask.
    const QString name = window->SideBarList()->GetSelectedItem()->Name();
    // Registered before the removal, since a modal dialog holds up the call that opens it. The
    // cast gives null for another kind of dialog, which is then just hidden.
    ModalRunner::AddScript([](QDialog& shown) {
      // The warning, when it comes: go on with the delete.
      if (auto* warning = qobject_cast<win_WarnDocSetsAffectedByDelete*>(&shown)) warning->b_Delete->click();
      shown.hide();
    });
    // Applied only after the panel is built, so the hook meets the statements of the removal and
    // not those of the selection.
    failure.Apply(f, *window);
    window->RemoveSelectedItem();
    Failure::Lift(*window);
    ModalRunner::EndScripting();
    QCOMPARE(f.boxes.boxes.size(), 1);
    QCOMPARE(f.boxes.shown, QStringList{message});
    // One source, two sets and one filter make 4. The two link rows are counted next, so a delete
    // that removed the links but failed on the item would show up there.
    QCOMPARE(f.Count("sources") + f.Count("docSets") + f.Count("filters"), 4);
    QCOMPARE(f.Count("docSetSources") + f.Count("docSetOtherReferencedDocSets"), 2);
    QVERIFY(RowOf(*window->SideBarList(), name) >= 0);
    QCOMPARE(Shown(*window) == nullptr, cleared);
  }

  // The minus button with a heading selected only beeps.
  void removeNeedsAnItem() {
    OperationsFixture f;
    // With a filter under the heading, the final count can tell whether the button removed the
    // section's content instead of refusing.
    f.Exec("INSERT INTO filters (id, name) VALUES (3, 'F')");
    auto window = f.OpenWindow();
    SelectHeading(*window, win_Main::kFilters);
    window->RemoveSelectedItem();
    QCOMPARE(f.desktop.beeps, 1);
    QVERIFY(f.boxes.boxes.isEmpty());
    QCOMPARE(f.Count("filters"), 1);
  }

  // Adding a source to the selected set: every failure inside the
  // transaction rolls the pair back and names its step.
  void addToSet_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("code");
    QTest::newRow("begin") << "hook:BEGIN" << "bt";
    QTest::newRow("the pair") << Refusing("docSetSources") << "ir";
    QTest::newRow("the contents") << Refusing("docSetElements") << "cdc";
    // The table is dropped after the set's panel is built, so the missing table is first met while
    // the source's contents are being loaded.
    QTest::newRow("loading the contents") << "sql:DROP TABLE subelements" << "exc";
    QTest::newRow("commit") << "hook:COMMIT" << "cm";
  }
  void addToSet() {
    QFETCH(QString, how);
    QFETCH(QString, code);
    OperationsFixture f;
    const qint64 source = f.InsertSource(f.MakeFile("S.rbvcp"), f.folder.filePath("S.rbvcp"));
    // A source without elements would leave nothing to copy into docSetElements, and the trigger
    // on that table would not fire.
    f.Exec(QString("INSERT INTO elements (id, sourceID, name, type) VALUES (10, %1, 'Widget', 1)").arg(source));
    f.Exec("INSERT INTO docSets (id, name) VALUES (7, 'Set')");
    auto window = f.OpenWindow();
    SelectAndBuild(*window, win_Main::kDocumentationSets, 7);
    Failure{how}.Apply(f, *window);
    window->AddDocSetSourceToSelectedDocSet(source, true, true);
    Failure::Lift(*window);
    QCOMPARE(f.boxes.shown,
             QStringList{"There was a problem adding the source to the documentation set (code=" + code + ")."});
    // The pair is written before the contents are copied, so the later failures also prove that
    // the pair is taken back.
    QCOMPARE(f.Count("docSetSources") + f.Count("docSetElements"), 0);
    // An id below 1 is refused before anything runs.
    window->AddDocSetSourceToSelectedDocSet(0, true, true);
    // The first message is still in the list, hence last().
    QCOMPARE(f.boxes.shown.last(), QString("There was a problem adding the source to the documentation set (code=bid)."));
  }

  // A referenced set brings its own referencing path along; it is taken
  // once, and a set with two such options is refused.
  void addReferenced() {
    OperationsFixture f;
    // Four sets for three cases: B has one referencing path, C has none and D has two. A is the
    // set they are added to.
    f.Exec("INSERT INTO docSets (id, name) VALUES (1, 'A'), (2, 'B'), (3, 'C'), (4, 'D')");
    f.Exec("INSERT INTO docSetOptions (docSetID, name, value) VALUES (2, 'defaultReferencingPath', '../b'), "
           "(4, 'defaultReferencingPath', '../d'), (4, 'defaultReferencingPath', '../dd')");
    auto window = f.OpenWindow();
    SelectAndBuild(*window, win_Main::kDocumentationSets, 1);
    window->AddOtherReferencedToSelectedDocSet(2, true);
    window->AddOtherReferencedToSelectedDocSet(3, true);
    // The path stored for C must be an empty string, not NULL: joining with NULL gives NULL, which
    // group_concat skips, and "3:" would be missing. The inner ORDER BY settles the order of the
    // pairs.
    QCOMPARE(f.Text("SELECT group_concat(otherDocSetID || ':' || path) FROM "
                    "(SELECT * FROM docSetOtherReferencedDocSets WHERE primaryDocSetID=1 ORDER BY otherDocSetID)"),
             QString("2:../b,3:"));
    QVERIFY(f.boxes.shown.isEmpty());
    // Pending events are run first, so that the panel read next is the one showing both new
    // references.
    RunEventLoop();
    auto* panel = qobject_cast<DetailsDocSetContainer*>(Shown(*window));
    QVERIFY(panel);
    QCOMPARE(panel->lb_OtherReferenced->RowCount(), 2);

    const QString problem = "There was a problem adding the other referenced documentation set (code=%1).";
    // B is already referenced and gives mep2; D has two path options and gives mep1. Both are
    // refused without a new row.
    window->AddOtherReferencedToSelectedDocSet(2, true);
    window->AddOtherReferencedToSelectedDocSet(4, true);
    QCOMPARE(f.boxes.shown, QStringList({problem.arg("mep2"), problem.arg("mep1")}));
    Failure{Refusing("docSetOtherReferencedDocSets")}.Apply(f, *window);
    // With one path left, D passes the check that gave mep1 and gets as far as the insert, which
    // the trigger refuses with "ir".
    f.Exec("DELETE FROM docSetOptions WHERE docSetID=4 AND value='../dd'");
    window->AddOtherReferencedToSelectedDocSet(4, true);
    Failure::Lift(*window);
    QCOMPARE(f.boxes.shown.last(), problem.arg("ir"));
    // Still the rows for B and C from the start of the test.
    QCOMPARE(f.Count("docSetOtherReferencedDocSets"), 2);
  }

  // Removing a source's contents: every failure is named, leaves the
  // contents and the last-import time, and rebuilds the panel.
  void removeContents_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("code");
    QTest::newRow("begin") << "hook:BEGIN" << "BT";
    QTest::newRow("a deletion") << "hook:DELETE FROM elements" << "RCFS";
    QTest::newRow("the last-import time") << "hook:UPDATE sources SET lastUpdated" << "CLU";
    QTest::newRow("commit") << "hook:COMMIT" << "CM";
  }
  void removeContents() {
    QFETCH(QString, how);
    QFETCH(QString, code);
    OperationsFixture f;
    const QString path = f.MakeFile("S.rbvcp");
    // A fixed time that the test can recognise afterwards; had the import time been cleared or
    // renewed, the comparison below would fail.
    const qint64 source = f.InsertSource(path, path, "2030-01-01 00:00:00");
    f.Exec(QString("INSERT INTO elements (id, sourceID, name, type) VALUES (10, %1, 'Widget', 1)").arg(source));
    f.Exec(QString("INSERT INTO docSetElements (docSetID, sourceID, elementID, type) VALUES (1, %1, 10, 1)").arg(source));
    auto window = f.OpenWindow();
    SelectAndBuild(*window, win_Main::kSourceFiles, source);
    // A QPointer becomes null when its panel is deleted. With a plain pointer, a new panel placed
    // at the old address would look like the old one.
    QPointer<zobDetailsContainer> before = Shown(*window);
    Failure{how}.Apply(f, *window);
    window->RemoveContentsFromSelectedSourceFile();
    Failure::Lift(*window);
    QCOMPARE(f.boxes.shown, QStringList{"There was an error removing contents from source (code:" + code + ")"});
    // One row in each table. Losing either gives 1, so a deletion that got only partway is
    // noticed.
    QCOMPARE(f.Count("elements") + f.Count("docSetElements"), 2);
    QCOMPARE(f.Text("SELECT lastUpdated FROM sources"), QString("2030-01-01 00:00:00"));
    QVERIFY(Shown(*window) != before);
    // The comparison before this would also hold if no panel were shown, so the type is checked as
    // well.
    QVERIFY(qobject_cast<DetailsSourceContainer*>(Shown(*window)));

    // Without a database only the message; No changes nothing.
    EmptyWindow()->RemoveContentsFromSelectedSourceFile();
    QCOMPARE(f.boxes.shown.last(), QString("DB Problem"));
    before = Shown(*window);
    // The hook has been lifted, so nothing but this answer keeps the element from being deleted.
    f.boxes.answers << "No";
    window->RemoveContentsFromSelectedSourceFile();
    QCOMPARE(Shown(*window), before.data());
    QCOMPARE(f.Count("elements"), 1);
  }

  // Relocating: each failure's code, the row unchanged, and the panel
  // rebuilt where the table says so.
  void relocate_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("rebuilt");
    QTest::newRow("choose dbn") << "choose" << "nodb" << "dbn" << false;
    // Apply does nothing for "foreign" and "dangling"; relocate() prepares both cases itself.
    QTest::newRow("choose nas") << "choose" << "foreign" << "nas" << false;
    QTest::newRow("choose ra") << "choose" << "dangling" << "ra" << true;
    QTest::newRow("choose rss") << "choose" << "hook:SELECT id,name,saveinfo" << "rss" << true;
    QTest::newRow("choose bt") << "choose" << "hook:BEGIN" << "bt" << true;
    // This row and the next stop the change to sources in different ways, the hook by failing the
    // statement and the trigger by refusing the row, and each way has its own code. The "ps" and
    // "u" rows do the same for the other operation.
    QTest::newRow("choose rse") << "choose" << "hook:UPDATE sources SET name" << "rse" << true;
    QTest::newRow("choose rsu") << "choose"
                                << "sql:CREATE TRIGGER stop BEFORE UPDATE ON sources BEGIN "
                                   "SELECT RAISE(ABORT, 'no'); END"
                                << "rsu" << true;
    QTest::newRow("use dbn") << "use" << "nodb" << "dbn" << false;
    QTest::newRow("use nsi") << "use" << "foreign" << "nsi" << false;
    QTest::newRow("use rss") << "use" << "hook:SELECT name,saveinfo" << "rss" << false;
    QTest::newRow("use bt") << "use" << "hook:BEGIN" << "bt" << false;
    QTest::newRow("use ps") << "use" << "hook:UPDATE sources SET path" << "ps" << false;
    QTest::newRow("use u") << "use"
                           << "sql:CREATE TRIGGER stop BEFORE UPDATE ON sources BEGIN "
                              "SELECT RAISE(ABORT, 'no'); END"
                           << "u" << true;
  }
  void relocate() {
    QFETCH(QString, operation);
    QFETCH(QString, how);
    QFETCH(QString, code);
    QFETCH(bool, rebuilt);
    OperationsFixture f;
    const QString path = f.MakeFile("Tools.rbvcp");
    const qint64 id = f.InsertSource(path, path);
    // The stored path now leads nowhere while the file lives on under another name. This has to
    // happen before the selection, which then shows a MovedSourcePanel.
    QVERIFY(QFile::rename(path, f.folder.filePath("Moved.rbvcp")));
    // Joins the three columns into one text, so a single comparison notices a change to any of
    // them.
    const QString row = "SELECT name || '|' || path || '|' || saveinfo FROM sources";
    const QString stored = f.Text(row);
    // Takes the window as an argument because it serves both the empty window and the opened one.
    const auto run = [&](win_Main& window) {
      if (operation == "choose") window.ChooseNewFileForSelectedSourceFile(nullptr);
      else window.UseNewLocationForSelectedSourceFile(nullptr);
    };
    const Failure failure{how};
    if (failure.WithoutDatabase()) {
      run(*EmptyWindow());
      QCOMPARE(f.boxes.shown, QStringList{"There was a problem making the change (code=dbn)."});
      return;
    }
    auto window = f.OpenWindow();
    SelectAndBuild(*window, win_Main::kSourceFiles, id);
    QPointer<zobDetailsContainer> before = Shown(*window);
    QVERIFY(qobject_cast<MovedSourcePanel*>(before));
    f.files.answer = f.MakeFile("Other.rbvcp");
    if (how == "foreign") {
      // Done after the panel is built, so the window first had a real source selected and then a
      // row it does not know.
      SelectForeignItem(*window, win_Main::kSourceFiles);
    } else if (how == "dangling") {
      f.files.answer = f.folder.filePath("Link.rbvcp");
      // Gone.rbvcp is never created. The chosen file is thus a link whose target does not exist.
      QVERIFY(QFile::link(f.folder.filePath("Gone.rbvcp"), f.files.answer));
    }
    failure.Apply(f, *window);
    run(*window);
    Failure::Lift(*window);
    QCOMPARE(f.boxes.shown, QStringList{"There was a problem making the change (code=" + code + ")."});
    QCOMPARE(f.Text(row), stored);
    // The foreign row was selected after "before" was taken, so a comparison there would say
    // nothing about the operation.
    if (how != "foreign") QCOMPARE(Shown(*window) != before, rebuilt);
  }

  // The filter panel: a filter gone or unreadable gets no panel; a save
  // that fails names its step and leaves the stored settings.
  void filterPanel_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("panel");
    const QString saving = "There was a problem saving the changes (code=%1).";
    QTest::newRow("row gone") << "sql:DELETE FROM filters WHERE id=4" << "" << false;
    QTest::newRow("settings unreadable") << "hook:SELECT * FROM filterSettings"
                                         << "There was an error loading the filter information." << false;
    // The filter is really stored with id 0, so its panel loads, and the refusal comes only when
    // it is saved.
    QTest::newRow("id below 1") << "id 0" << saving.arg("fil1") << true;
    // "later:" marks a hook that must wait until the panel has loaded, so that it meets the
    // statements of the save.
    QTest::newRow("begin") << "later:BEGIN" << saving.arg("bt") << true;
    QTest::newRow("delete") << "later:DELETE FROM filterSettings" << saving.arg("fsd") << true;
  }
  void filterPanel() {
    QFETCH(QString, how);
    QFETCH(QString, shown);
    QFETCH(bool, panel);
    OperationsFixture f;
    const qint64 id = how == "id 0" ? 0 : 4;
    f.Exec(QString("INSERT INTO filters (id, name) VALUES (%1, 'F')").arg(id));
    f.Exec(QString("INSERT INTO filterSettings (filterID, name, value) VALUES (%1, 'zobFC_ClassMethPub', 2)").arg(id));
    auto window = f.OpenWindow();
    // For "row gone" the window is already open, so the side bar still lists the filter when its
    // row is deleted.
    if (!how.startsWith("later:")) Failure{how}.Apply(f, *window);
    SelectAndBuild(*window, win_Main::kFilters, id);
    Failure::Lift(*window);
    QCOMPARE(Shown(*window) != nullptr, panel);
    // "later:BEGIN" loses its six-character prefix and becomes "hook:BEGIN".
    if (how.startsWith("later:")) Failure{"hook:" + how.mid(6)}.Apply(f, *window);
    // Deselecting the filter is what makes its panel save.
    window->SideBarList()->SetListIndex(-1);
    Failure::Lift(*window);
    // No message means an empty list; QStringList{shown} with an empty text would be a list of one
    // entry and would not match.
    QCOMPARE(f.boxes.shown, shown.isEmpty() ? QStringList() : QStringList{shown});
    QCOMPARE(f.Text(QString("SELECT group_concat(name || '=' || value) FROM filterSettings WHERE filterID=%1").arg(id)),
             QString("zobFC_ClassMethPub=2"));
  }

  // Storing a set's options: each failure names its step, the old rows stay
  // and the set is not marked, on the side bar either.
  void saveOptions_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("code");
    QTest::newRow("no database") << "nodb" << "dbn";
    // Passes a null pointer in place of the options. Like "id 0", this case is made through the
    // arguments and not by Apply.
    QTest::newRow("no options") << "none" << "ion";
    QTest::newRow("id below 1") << "id 0" << "idl1";
    QTest::newRow("begin") << "hook:BEGIN" << "bt";
    QTest::newRow("delete") << "hook:DELETE FROM docSetOptions" << "dfdso";
    QTest::newRow("insert") << Refusing("docSetOptions") << "ioidb";
    // The rebuild mark is part of the edit: refused, it takes the options
    // back with it.
    QTest::newRow("rebuild mark")
        << "sql:CREATE TRIGGER stop BEFORE UPDATE OF needsExport ON docSets BEGIN SELECT RAISE(ABORT, 'no'); END"
        << "sdne";
  }
  void saveOptions() {
    QFETCH(QString, how);
    QFETCH(QString, code);
    OperationsFixture f;
    f.Exec("INSERT INTO docSets (id, name, needsExport) VALUES (2, 'Docs', 0)");
    f.Exec("INSERT INTO docSetOptions (docSetID, name, value) VALUES (2, 'style', 'old')");
    auto options = std::make_shared<zobDocSetOptions>();
    options->AddOption(zobDocSetOptions::kStyle, "new");
    const Failure failure{how};
    auto window = failure.WithoutDatabase() ? EmptyWindow() : f.OpenWindow();
    if (!failure.WithoutDatabase()) failure.Apply(f, *window);
    window->SaveDocSetBasicInfo(how == "id 0" ? 0 : 2, how == "none" ? nullptr : options, true);
    if (!failure.WithoutDatabase()) Failure::Lift(*window);
    QCOMPARE(f.boxes.shown, QStringList{"There was a problem saving the changes (code=" + code + ")."});
    // An edit that got only partway would read differently: empty after the delete alone, the new
    // value after the insert.
    QCOMPARE(f.Text("SELECT group_concat(name || '=' || value) FROM docSetOptions"), QString("style=old"));
    QCOMPARE(f.Text("SELECT needsExport FROM docSets"), QString("0"));
    // A window without a database has not loaded the set, so there is no side-bar item to check.
    if (!failure.WithoutDatabase()) {
      auto item = std::dynamic_pointer_cast<zobDocSetItem>(
          window->SideBarList()->GetItemWithID(win_Main::kDocumentationSets, 2));
      QVERIFY(item);
      QCOMPARE(item->GetStatus(), qint64(zobDocSetItem::eStatus::NoChanges));
    }
    QCOMPARE(f.desktop.beeps, 0);
  }

  // Renaming: each failure has its message and the stored name stays.
  void rename_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("message");
    // The kind is also the table's name and goes straight into the SQL. Two kinds with four rows
    // each make eight, named like "docSets begin".
    for (const QString kind : {"docSets", "filters"}) {
      const QString noun = kind == "docSets" ? "documentation set" : "filter";
      const QString problem = "There was a problem renaming the " + noun + " (code=%1).";
      QTest::addRow("%s begin", qPrintable(kind)) << kind << "hook:BEGIN" << problem.arg("bt");
      QTest::addRow("%s prepare", qPrintable(kind)) << kind << "hook:UPDATE " + kind + " SET name" << problem.arg("ps");
      QTest::addRow("%s execute", qPrintable(kind))
          << kind << "sql:CREATE TRIGGER stop BEFORE UPDATE ON " + kind + " BEGIN SELECT RAISE(ABORT, 'no'); END"
          << (kind == "docSets" ? "There was an error renaming the docSet." : "There was an error renaming the filter.");
      QTest::addRow("%s commit", qPrintable(kind)) << kind << "hook:COMMIT" << problem.arg("cm");
    }
  }
  void rename() {
    QFETCH(QString, kind);
    QFETCH(QString, how);
    QFETCH(QString, message);
    OperationsFixture f;
    f.Exec("INSERT INTO " + kind + " (id, name) VALUES (3, 'Old')");
    auto window = f.OpenWindow();
    SelectAndBuild(*window, kind == "docSets" ? win_Main::kDocumentationSets : win_Main::kFilters, 3);
    // The rename call blocks while its dialog is open, so the typing and the click on Save have to
    // be queued beforehand.
    ModalRunner::AddScript([](QDialog& shown) {
      auto& dialog = static_cast<win_RenameItem&>(shown);
      dialog.tf_NewName->setText("New");
      dialog.b_Save->click();
    });
    Failure{how}.Apply(f, *window);
    if (kind == "docSets") window->RenameSelectedDocSet();
    else window->RenameSelectedFilter();
    Failure::Lift(*window);
    QCOMPARE(f.boxes.shown, QStringList{message});
    QCOMPARE(f.Text("SELECT name FROM " + kind), QString("Old"));
    QVERIFY(RowOf(*window->SideBarList(), "Old") >= 0);
  }

  // The set's panel: each failing query has its message, and the panel
  // keeps what loaded before it.
  void docSetPanel_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("code");
    // -1 in this column means that no panel is expected at all; 0 means a panel whose list stayed
    // empty.
    QTest::addColumn<int>("sources");
    QTest::addColumn<int>("referenced");
    QTest::newRow("set row gone") << "sql:DELETE FROM docSets WHERE id=1" << "rse" << -1 << -1;
    // The two lists load independently: when the sources fail, the one referenced set is still
    // shown, and the next row has it the other way round.
    QTest::newRow("sources") << "hook:SELECT sources.name" << "dbe-s" << 0 << 1;
    QTest::newRow("referenced sets") << "hook:SELECT docSets.name, docSets.id" << "dbe-ords" << 1 << 0;
    QTest::newRow("options") << "sql:DROP TABLE docSetOptions" << "tc" << -1 << -1;
  }
  void docSetPanel() {
    QFETCH(QString, how);
    QFETCH(QString, code);
    QFETCH(int, sources);
    QFETCH(int, referenced);
    OperationsFixture f;
    const qint64 source = f.InsertSource(f.MakeFile("S.rbvcp"), f.folder.filePath("S.rbvcp"));
    f.Exec("INSERT INTO docSets (id, name) VALUES (1, 'A'), (2, 'B')");
    f.Exec(QString("INSERT INTO docSetSources (docSetID, sourceID) VALUES (1, %1)").arg(source));
    f.Exec("INSERT INTO docSetOtherReferencedDocSets (primaryDocSetID, otherDocSetID, path) VALUES (1, 2, '../b')");
    auto window = f.OpenWindow();
    // Here loading the panel is the operation under test, so the failure comes before the
    // selection, but after the window has opened and listed the set.
    Failure{how}.Apply(f, *window);
    SelectAndBuild(*window, win_Main::kDocumentationSets, 1);
    Failure::Lift(*window);
    QCOMPARE(f.boxes.shown, QStringList{"There was a problem loading the documentation set (" + code + ")"});
    auto* panel = qobject_cast<DetailsDocSetContainer*>(Shown(*window));
    QCOMPARE(panel != nullptr, sources >= 0);
    // Without a panel there are no lists to count.
    if (!panel) return;
    QCOMPARE(panel->lb_Sources->RowCount(), sources);
    QCOMPARE(panel->lb_OtherReferenced->RowCount(), referenced);
  }
};

}  // namespace

// The .moc include has to follow the class: the Q_OBJECT class is defined in this .cpp, and the
// generated code needs its full definition.
ZOB_REGISTER_TEST(MainWindowFailuresTest)
#include "tst_MainWindowFailures.moc"
