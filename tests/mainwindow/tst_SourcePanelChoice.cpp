/*
 * Tests which details panel the main window shows for a selected source, and what that panel's
 * buttons write to the database. Each test stores a source row through the fixture, changes the
 * file on disk, then opens a window and selects the source, so the saved location resolves against
 * the changed disk. The fixture also stands in for message boxes and file dialogs: answers are set
 * before a click, and what was asked is read back afterwards. Every slot makes its own fixture, so
 * no rows or files carry over.
 */
#include "mainwindow/OperationsFixture.h"
#include "MainWindowPeer.h"
#include "support/TestRegistry.h"

#include "panels/DetailsResolveMissingSourceContainer.h"
#include "panels/DetailsResolveMovedSourceContainer.h"
#include "panels/DetailsSourceContainer.h"
#include "toolkit/kova_PathBar.h"

#include <QLabel>
#include <QPushButton>

namespace {

class SourcePanelChoiceTest : public QObject {
  Q_OBJECT

 private slots:
  // The panel follows where the saved location resolves to now, compared
  // with the stored path.
  void choice_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("panel");
    QTest::newRow("in place") << "in place" << "DetailsSourceContainer";
    QTest::newRow("moved") << "moved" << "DetailsResolveMovedSourceContainer";
    QTest::newRow("case-only rename") << "case" << "DetailsResolveMovedSourceContainer";
    QTest::newRow("missing") << "missing" << "DetailsResolveMissingSourceContainer";
    QTest::newRow("nothing stored") << "empty" << "DetailsSourceContainer";
  }
  void choice() {
    QFETCH(QString, situation);
    QFETCH(QString, panel);
    // Declared before the window, so the window is destroyed first, while the fixture still
    // exists.
    OperationsFixture f;
    const QString path = f.MakeFile("Tools.rbvcp", "manifest");
    qint64 id = 0;
    QString newPath = path;
    // A row with neither a path nor a saved location; its id is read straight after the insert,
    // before another insert could change it.
    if (situation == "empty") {
      f.Exec("INSERT INTO sources (name, saveinfo, path) VALUES ('Bare', '', '')");
      id = f.database->LastRowID();
    } else {
      id = f.InsertSource(path, path);
      // The recorded size of 77 differs from the file's real 8 bytes, so a label showing the wrong
      // one of the two is caught below.
      f.Exec("UPDATE sources SET modification='2020-01-01 00:00:00', size=77 WHERE id=" + QString::number(id));
    }
    // The rename follows the insert, so the row still holds the old path. "tools.rbvcp" differs
    // from it only in letter case; where the file system ignores case the old path still opens the
    // file, and only comparing the spelling shows the move.
    if (situation == "moved" || situation == "case") {
      newPath = f.folder.filePath(situation == "moved" ? "Renamed.rbvcp" : "tools.rbvcp");
      QVERIFY(QFile::rename(path, newPath));
    } else if (situation == "missing") {
      QVERIFY(QFile::remove(path));
    }
    auto window = f.OpenWindow();
    QVERIFY(window);
    SelectAndBuild(*window, win_Main::kSourceFiles, id);
    zobDetailsContainer* shown = Shown(*window);
    QVERIFY(shown);
    // The exact class name is compared, and a mismatch ends the test here, so the casts below need
    // no null checks.
    QCOMPARE(QString(shown->metaObject()->className()), panel);
    if (situation == "in place") {
      auto* source = qobject_cast<DetailsSourceContainer*>(shown);
      QCOMPARE(source->Path(), path);
      QCOMPARE(source->l_LastImportModified()->text(), QString("2020-01-01 00:00:00"));
      QCOMPARE(source->l_LastImportSize()->text(), QString("77"));
      // "manifest" is 8 bytes long: this label shows the file as it is now, the two above what was
      // recorded.
      QCOMPARE(source->l_SourceSize()->text(), QString("8"));
      // isVisibleTo asks whether the label would show if the panel did, so the check holds even
      // when the window is not on screen.
      QVERIFY(!source->l_Loading()->isVisibleTo(source));
    } else if (situation == "moved" || situation == "case") {
      auto* moved = qobject_cast<DetailsResolveMovedSourceContainer*>(shown);
      QCOMPARE(moved->PathBarOld()->PathComponents().join('/'), path);
      QCOMPARE(moved->PathBarNew()->PathComponents().join('/'), newPath);
    } else if (situation == "missing") {
      auto* missing = qobject_cast<DetailsResolveMissingSourceContainer*>(shown);
      QCOMPARE(missing->l_Name()->text(), QString("Tools.rbvcp"));
      QCOMPARE(missing->PathBar1()->PathComponents().join('/'), path);
      QCOMPARE(missing->l_Modified()->text(), QString("2020-01-01 00:00:00"));
      QCOMPARE(missing->l_Size()->text(), QString("77"));
    } else {
      QCOMPARE(qobject_cast<DetailsSourceContainer*>(shown)->l_SourceSize()->text(), QString("-"));
    }
  }

  // A source whose row is gone leaves the panel shown in place.
  void missingRowKeepsPanel() {
    OperationsFixture f;
    const qint64 id = f.InsertSource(f.MakeFile("A.rbvcp"), f.folder.filePath("A.rbvcp"));
    auto window = f.OpenWindow();
    SelectAndBuild(*window, win_Main::kSourceFiles, id);
    zobDetailsContainer* before = Shown(*window);
    QVERIFY(before);
    f.Exec("DELETE FROM sources");
    // Called directly with the id of the deleted row, since the lookup must find nothing.
    MainWindowPeer::SetupDetailsSourceContainer(*window, window->cc_Content()->DetailsDummyContainer1(), id);
    QCOMPARE(Shown(*window), before);
  }

  // The moved panel's buttons: the new location is taken, and Remove asks
  // as the minus button does.
  void resolveButtons() {
    OperationsFixture f;
    const QString path = f.MakeFile("Tools.rbvcp");
    const qint64 id = f.InsertSource(path, path, "2026-01-01 00:00:00");
    const QString newPath = f.folder.filePath("Moved.rbvcp");
    QVERIFY(QFile::rename(path, newPath));
    auto window = f.OpenWindow();
    SelectAndBuild(*window, win_Main::kSourceFiles, id);
    auto* moved = qobject_cast<DetailsResolveMovedSourceContainer*>(Shown(*window));
    QVERIFY(moved);

    // "No" keeps the source, which the steps below still need.
    f.boxes.answers << "No";
    moved->b_Remove()->click();
    QCOMPARE(f.boxes.boxes.size(), 1);
    QCOMPARE(f.boxes.boxes[0].message, QString("Really remove source: Tools.rbvcp?\n\nThis cannot be undone!"));
    QCOMPARE(f.boxes.boxes[0].icon, 1);

    // Choosing a different file asks for one; cancelled, the panel is built
    // again as it was.
    moved->b_ChooseDifferentFile()->click();
    QCOMPARE(f.files.asked.size(), 1);
    // The panel was built anew, so the pointer is fetched again before its next button is clicked.
    moved = qobject_cast<DetailsResolveMovedSourceContainer*>(Shown(*window));
    QVERIFY(moved);

    moved->b_UseNewLocation()->click();
    RunEventLoop();
    QCOMPARE(f.Text("SELECT path FROM sources"), newPath);
    // A QPointer turns null if its panel is destroyed, so a rebuilt panel can't pass for this one
    // by landing at the same address.
    QPointer<zobDetailsContainer> inPlace = Shown(*window);
    QVERIFY(qobject_cast<DetailsSourceContainer*>(inPlace));

    // Once in place there is nothing to take; nothing is refreshed.
    window->UseNewLocationForSelectedSourceFile(nullptr);
    QCOMPARE(Shown(*window), inPlace);
    QVERIFY(f.boxes.shown.isEmpty());
  }

  // The new location is taken only when the saved location resolves
  // somewhere else, a rename in letter case alone included.
  void useNewLocation_data() {
    QTest::addColumn<QString>("renamedTo");
    QTest::addColumn<bool>("taken");
    QTest::newRow("case-only rename") << "tools.rbvcp" << true;
    QTest::newRow("in place") << "Tools.rbvcp" << false;
    QTest::newRow("gone") << "" << false;
  }
  void useNewLocation() {
    QFETCH(QString, renamedTo);
    QFETCH(bool, taken);
    OperationsFixture f;
    const QString path = f.MakeFile("Tools.rbvcp");
    const qint64 id = f.InsertSource(path, path);
    const QString newPath = f.folder.filePath(renamedTo);
    // An empty name deletes the file, "Tools.rbvcp" gives the same path and touches nothing, and
    // "tools.rbvcp" renames it.
    if (renamedTo.isEmpty()) QVERIFY(QFile::remove(path));
    else if (newPath != path) QVERIFY(QFile::rename(path, newPath));
    auto window = f.OpenWindow();
    SelectAndBuild(*window, win_Main::kSourceFiles, id);
    QPointer<zobDetailsContainer> before = Shown(*window);
    window->UseNewLocationForSelectedSourceFile(nullptr);
    QCOMPARE(f.Text("SELECT path FROM sources"), taken ? newPath : path);
    // A new panel is expected exactly when the location is taken; otherwise the old one must stay.
    QCOMPARE(Shown(*window) != before, taken);
    QVERIFY(f.boxes.shown.isEmpty());
  }

  // Choosing a file rewrites name, path and saved location, never the
  // recorded date and size; a missing panel's Locate does the same.
  void chooseNewFile() {
    OperationsFixture f;
    const QString path = f.MakeFile("Old.rbvcp");
    const qint64 id = f.InsertSource(path, path);
    f.Exec("UPDATE sources SET modification='2020-01-01 00:00:00', size=5");
    QVERIFY(QFile::remove(path));
    const QString chosen = f.MakeFile("New.xojo_project", "other");
    auto window = f.OpenWindow();
    SelectAndBuild(*window, win_Main::kSourceFiles, id);
    auto* missing = qobject_cast<DetailsResolveMissingSourceContainer*>(Shown(*window));
    QVERIFY(missing);
    f.boxes.answers << "No";
    missing->b_Remove()->click();
    // value(0) gives a default entry when no box was asked for, so the comparison fails instead of
    // reading past the end.
    QCOMPARE(f.boxes.boxes.value(0).message, QString("Really remove source: Old.rbvcp?\n\nThis cannot be undone!"));
    f.files.answer = chosen;
    missing->b_Locate()->click();
    // Joins the four columns so that one comparison covers them; a NULL in one would make the
    // whole text NULL and fail it.
    QCOMPARE(f.Text("SELECT name || '|' || path || '|' || modification || '|' || size FROM sources"),
             "New.xojo_project|" + chosen + "|2020-01-01 00:00:00|5");
    // The saved location is stored apart from the path, so it is decoded and resolved to show that
    // it was rewritten too.
    QCOMPARE(SavedLocation::FromBase64(f.Text("SELECT saveinfo FROM sources")).Resolve(), chosen);
    QPointer<zobDetailsContainer> located = Shown(*window);
    QVERIFY(qobject_cast<DetailsSourceContainer*>(located));
    QVERIFY(f.files.filtersAsked.value(0).contains("*.rbvcp"));

    // A failed write is rolled back and named; the panel is built again.
    f.files.answer = f.MakeFile("Third.rbvcp");
    // Only the update that starts with this text fails; other statements get 0 and run, the
    // rollback among them.
    window->GetDB()->SetStatementHookForTesting(
        [](qint64, const QString& sql) { return sql.startsWith("UPDATE sources SET name") ? 19 : 0; });
    window->ChooseNewFileForSelectedSourceFile(nullptr);
    // Cleared at once, so that later statements on this connection run normally.
    window->GetDB()->SetStatementHookForTesting({});
    QCOMPARE(f.boxes.shown, QStringList({"There was a problem making the change (code=rse)."}));
    QCOMPARE(f.Text("SELECT name FROM sources"), QString("New.xojo_project"));
    QVERIFY(Shown(*window) != located);
    QVERIFY(qobject_cast<DetailsSourceContainer*>(Shown(*window)));
  }
};

}  // namespace

// Adds the class to the registry that the runner goes through. The .moc include below is needed
// because a Q_OBJECT class is declared in a .cpp file.
ZOB_REGISTER_TEST(SourcePanelChoiceTest)
#include "tst_SourcePanelChoice.moc"
