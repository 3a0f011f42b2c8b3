// The side bar's removal questions end "This cannot be undone!": No is their
// default, so a Return alone leaves everything in place.

#include "mainwindow/OperationsFixture.h"
#include "support/ReturnOnQuestion.h"
#include "support/TestRegistry.h"

namespace {

// Each run puts the same question twice to one window: first with a scripted No, to record the box
// and its wording, then with a Return pressed on it. The data row picks the side bar item, the
// command and the table whose row must survive both.
class RemovalQuestionsTest : public QObject {
  Q_OBJECT

 private slots:
  // The ids match the rows the test inserts: source 1, set 7, filter 9. For the contents row
  // `kept` is docSetElements, since that command is about what the source holds, not about the
  // source itself.
  void returnAnswersNo_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<bool>("contentsOnly");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("question");
    QTest::newRow("source") << QString(win_Main::kSourceFiles) << qint64(1) << false << "sources"
                            << "Really remove source: S.rbvcp?\n\nThis cannot be undone!";
    QTest::newRow("contents of a source")
        << QString(win_Main::kSourceFiles) << qint64(1) << true << "docSetElements"
        << "Really remove contents from source: S.rbvcp?\n\nRemoving may affect existing documentation sets.\n"
           "This cannot be undone!";
    QTest::newRow("documentation set") << QString(win_Main::kDocumentationSets) << qint64(7) << false << "docSets"
                                       << "Really remove documentation set: Set?\n\nThis cannot be undone!";
    QTest::newRow("filter") << QString(win_Main::kFilters) << qint64(9) << false << "filters"
                            << "Really remove filter: F?\n\nThis cannot be undone!";
  }
  void returnAnswersNo() {
    QFETCH(QString, section);
    QFETCH(qint64, id);
    QFETCH(bool, contentsOnly);
    QFETCH(QString, kept);
    QFETCH(QString, question);
    OperationsFixture f;
    // The data rows and the docSetElements insert below name the source as 1, so the id the
    // database hands out is checked first.
    QCOMPARE(f.InsertSource(f.MakeFile("S.rbvcp"), f.folder.filePath("S.rbvcp")), qint64(1));
    f.Exec("INSERT INTO docSets (id, name) VALUES (7, 'Set')");
    f.Exec("INSERT INTO docSetElements (docSetID, sourceID, elementID, type) VALUES (7, 1, 1, 1)");
    f.Exec("INSERT INTO filters (id, name) VALUES (9, 'F')");
    auto window = f.OpenWindow();
    QVERIFY(window);
    SelectAndBuild(*window, section, id);
    // Captures `contentsOnly` by reference and is called twice, so both rounds go through the same
    // command.
    const auto ask = [&] {
      if (contentsOnly) window->RemoveContentsFromSelectedSourceFile();
      else window->RemoveSelectedItem();
    };

    // One scripted answer for one box; the size check after it shows that a single question was
    // asked.
    f.boxes.answers = {QStringLiteral("No")};
    ask();
    QCOMPARE(f.boxes.boxes.size(), 1);
    QCOMPARE(f.boxes.boxes[0].message, question);
    const ReturnedQuestion seen =
        PressReturnOnQuestion(ask, f.boxes, "removal_question_" + QString(QTest::currentDataTag()).replace(' ', '_'));
    // Compares the box recorded in the first round with what the Return did in the second.
    VerifyNoIsDefault(f.boxes.boxes[0], seen);
    // One row was inserted into each of these tables, so a count of 1 after both rounds means
    // neither removed it.
    QCOMPARE(f.Count(kept), qint64(1));
    QCOMPARE(f.boxes.shown, QStringList());
  }
};

}  // namespace

ZOB_REGISTER_TEST(RemovalQuestionsTest)
#include "tst_RemovalQuestions.moc"
