#include "mainwindow/OperationsFixture.h"
#include "support/TestRegistry.h"

namespace {

class SourcePanelChoiceTest : public QObject {
  Q_OBJECT

 private slots:
  // The panel follows where the saved location resolves to now, compared
  // with the stored path.
  void choice_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("panel");
    QTest::newRow("in place") << "in place" << "Source";
    QTest::newRow("moved") << "moved" << "MovedSource";
    QTest::newRow("case-only rename") << "case" << "MovedSource";
    QTest::newRow("missing") << "missing" << "MissingSource";
    QTest::newRow("nothing stored") << "empty" << "Source";
  }
  void choice() {
    QFETCH(QString, situation);
    QFETCH(QString, panel);
    OperationsFixture f;
    const QString path = f.MakeFile("Tools.rbvcp", "manifest");
    qint64 id = 0;
    QString newPath = path;
    if (situation == "empty") {
      f.Exec("INSERT INTO sources (name, saveinfo, path) VALUES ('Bare', '', '')");
      id = f.database->LastRowID();
    } else {
      id = f.InsertSource(path, path);
      f.Exec("UPDATE sources SET modification='2020-01-01 00:00:00', size=77 WHERE id=" + QString::number(id));
    }
    if (situation == "moved" || situation == "case") {
      newPath = f.folder.filePath(situation == "moved" ? "Renamed.rbvcp" : "tools.rbvcp");
      QVERIFY(QFile::rename(path, newPath));
    } else if (situation == "missing") {
      QVERIFY(QFile::remove(path));
    }
    auto window = f.OpenWindow();
    QVERIFY(window);
    StandIns::Journal().clear();
    SelectAndBuild(*window, win_Main::kSourceFiles, id);
    QVERIFY(Shown(*window));
    QCOMPARE(StandIns::Journal().value(0), panel + ".Open()");
    const QStringList& journal = StandIns::Journal();
    if (situation == "in place") {
      QVERIFY(journal.contains("Source.SetPath(" + path + ")"));
      QVERIFY(journal.contains("Source.SetLastImportModified(2020-01-01 00:00:00)"));
      QVERIFY(journal.contains("Source.SetLastImportSize(77)"));
      QVERIFY(journal.contains("Source.SetSourceSize(8)"));
      QCOMPARE(journal.last(), QString("Source.SetLoadingVisible(0)"));
    } else if (situation == "moved" || situation == "case") {
      QVERIFY(journal.contains("MovedSource.SetOldPath(" + path + ")"));
      QVERIFY(journal.contains("MovedSource.SetNewPath(" + newPath + ")"));
    } else if (situation == "missing") {
      QCOMPARE(journal.mid(1), QStringList({"MissingSource.SetName(Tools.rbvcp)", "MissingSource.SetPath(" + path + ")",
                                            "MissingSource.SetModified(2020-01-01 00:00:00)",
                                            "MissingSource.SetSize(77)"}));
    } else {
      QVERIFY(!journal.join(' ').contains("SetSourceSize"));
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
    window->SetupDetailsSourceContainer(window->cc_Content()->DetailsDummyContainer1(), id);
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
    auto* moved = qobject_cast<MovedSourcePanel*>(Shown(*window));
    QVERIFY(moved);

    f.boxes.answers << "No";
    emit moved->RemoveButtonPressed();
    QCOMPARE(f.boxes.boxes.size(), 1);
    QCOMPARE(f.boxes.boxes[0].message, QString("Really remove source: Tools.rbvcp?\n\nThis cannot be undone!"));
    QCOMPARE(f.boxes.boxes[0].icon, 1);

    emit moved->UseAtNewLocationButtonPressed();
    RunEventLoop();
    QCOMPARE(f.Text("SELECT path FROM sources"), newPath);
    QVERIFY(qobject_cast<SourcePanel*>(Shown(*window)));

    // Once in place there is nothing to take; nothing is refreshed.
    StandIns::Journal().clear();
    window->UseNewLocationForSelectedSourceFile(nullptr);
    QVERIFY(StandIns::Journal().isEmpty());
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
    auto* missing = qobject_cast<MissingSourcePanel*>(Shown(*window));
    QVERIFY(missing);
    f.files.answer = chosen;
    emit missing->LocateButtonPressed();
    QCOMPARE(f.Text("SELECT name || '|' || path || '|' || modification || '|' || size FROM sources"),
             "New.xojo_project|" + chosen + "|2020-01-01 00:00:00|5");
    QCOMPARE(SavedLocation::FromBase64(f.Text("SELECT saveinfo FROM sources")).Resolve(), chosen);
    QVERIFY(qobject_cast<SourcePanel*>(Shown(*window)));
    QVERIFY(f.files.filtersAsked.value(0).contains("*.rbvcp"));

    // A failed write is rolled back and named; the panel is built again.
    f.files.answer = f.MakeFile("Third.rbvcp");
    window->GetDB()->SetStatementHookForTesting(
        [](qint64, const QString& sql) { return sql.startsWith("UPDATE sources SET name") ? 19 : 0; });
    StandIns::Journal().clear();
    window->ChooseNewFileForSelectedSourceFile(nullptr);
    window->GetDB()->SetStatementHookForTesting({});
    QCOMPARE(f.boxes.shown, QStringList({"There was a problem making the change (code=rse)."}));
    QCOMPARE(f.Text("SELECT name FROM sources"), QString("New.xojo_project"));
    QCOMPARE(StandIns::Journal().value(0), QString("Source.Open()"));
  }
};

}  // namespace

ZOB_REGISTER_TEST(SourcePanelChoiceTest)
#include "tst_SourcePanelChoice.moc"
