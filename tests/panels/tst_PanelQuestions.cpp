// The set panel's removal questions end "This cannot be undone!": No is
// their default, so a Return alone removes nothing from the set.

#include "PanelsFixture.h"
#include "support/ReturnOnQuestion.h"
#include "support/TestRegistry.h"

#include <QPushButton>

namespace {

// Clicks the remove button of the set panel's source list or referenced-set list twice and checks
// that the matching table keeps its row count. The first click is answered No by script, which
// leaves the question's text to compare; the second goes through a Return key press. Each data row
// supplies the list, the counting query and the expected question.
class PanelQuestionsTest : public QObject {
  Q_OBJECT

 private slots:
  void returnAnswersNo_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<QString>("question");
    QTest::newRow("source of the set") << "sources" << "SELECT count(*) FROM docSetSources WHERE docSetID=1"
                                       << "Really remove source: Alpha.xojo_project?\n\nThis cannot be undone!";
    QTest::newRow("other referenced set")
        << "referenced" << "SELECT count(*) FROM docSetOtherReferencedDocSets WHERE primaryDocSetID=1"
        << "Really remove other referenced documentation set: Library?\n\nThis cannot be undone!";
  }
  void returnAnswersNo() {
    QFETCH(QString, list);
    QFETCH(QString, pairs);
    QFETCH(QString, question);
    PanelsFixture f;
    DetailsDocSetContainer* panel = f.OpenDocSet(1);
    QVERIFY(panel);
    // Counted before both clicks, so the last comparison covers the scripted No and the Return
    // alike; a count of 0 would let it pass with nothing to remove.
    const qint64 before = f.Number(pairs);
    QVERIFY(before > 0);
    // Every list value other than "sources" takes the referenced branch.
    const bool sources = list == "sources";
    (sources ? panel->lb_Sources : panel->lb_OtherReferenced)->SetListIndex(0);
    QPushButton* remove = sources ? panel->b_RemoveSource : panel->b_RemoveReferenced;

    f.boxes.answers = {QStringLiteral("No")};
    remove->click();
    QCOMPARE(f.boxes.boxes.size(), 1);
    QCOMPARE(f.boxes.boxes[0].message, question);
    const ReturnedQuestion seen = PressReturnOnQuestion(
        [&] { remove->click(); }, f.boxes, "panel_question_" + QString(QTest::currentDataTag()).replace(' ', '_'));
    VerifyNoIsDefault(f.boxes.boxes[0], seen);
    QCOMPARE(f.Number(pairs), before);
    QCOMPARE(f.boxes.shown, QStringList());
  }
};

}  // namespace

ZOB_REGISTER_TEST(PanelQuestionsTest)
#include "tst_PanelQuestions.moc"
