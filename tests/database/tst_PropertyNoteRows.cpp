// A project whose properties carry notes inside their blocks: the lines that
// are no documentation comments are stored in the member's note, and a
// rescan compares them there.
#include "support/TestRegistry.h"
#include "RescanFixture.h"
#include "model/records/zob_DB_ElementChange.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "model/records/zob_DB_SubElementChange.h"
#include "support/TestDatabase.h"

#include <QtTest>

using namespace RescanFixture;

namespace {

const QString kFixture = QStringLiteral("PropertyNotes");
const QString kPen = QStringLiteral("Pen.xojo_code");

QString storedNote(zobDatabase& db, const QString& name) {
  const PreparedStatementRef statement = db.Prepare("SELECT note FROM subElements WHERE name = ?");
  if (!statement) return QStringLiteral("(no statement)");
  statement->BindText(0, name);
  RowSetRef row = statement->SQLSelect();
  return row && !row->AtEnd() ? row->TextColumn("note") : QStringLiteral("(no row)");
}

// The modifications of the member changes: "column: stored -> new".
QStringList memberModifications(const zob_DB_SourceChanges& changes) {
  QStringList result;
  for (qint64 e = 1; e <= changes.CountChanges(); ++e) {
    const ElementChangeRef element = changes.GetChange(e);
    for (qint64 m = 1; m <= element->CountSubElementChanges(); ++m) {
      const SubElementChangeRef member = element->GetSubElementChange(m);
      for (qint64 i = 1; i <= member->CountModifications(); ++i) {
        const ModificationInfoRef info = member->GetModification(i);
        result.append(info->GetChangedItemName() + ": " + info->GetOriginalValue() + " -> " + info->GetNewValue());
      }
    }
  }
  return result;
}

}  // namespace

class PropertyNoteRowsTest : public QObject {
  Q_OBJECT

 private slots:
  void storedAndUnchangedOnARescan();
  void rescanFindsTheChangedNote_data();
  void rescanFindsTheChangedNote();
};

void PropertyNoteRowsTest::storedAndUnchangedOnARescan() {
  TestDatabase db;
  const qint64 source = addSource(db.db());
  const auto project = Project::OfFixture(kFixture);
  store(db.db(), source, *project->read());
  QCOMPARE(storedNote(db.db(), "Tip"), QString("The tip the pen draws with.\n[ZOB:DECLARED:NOTE]\nRound or *square*."));
  QCOMPARE(storedNote(db.db(), "Cap"), QString("The cap drawn at each end."));
  QCOMPARE(storedNote(db.db(), "Colour"), QString());
  QCOMPARE(storedNote(db.db(), "Registry"), QString("[ZOB:DECLARED:NOTE]\nEvery pen made so far, counted once."));

  const auto again = db->BuildChangeList(source, project->read().get());
  QVERIFY(again);
  QCOMPARE(describe(*again), QStringList());
}

void PropertyNoteRowsTest::rescanFindsTheChangedNote_data() {
  QTest::addColumn<Edits>("edits");
  QTest::addColumn<QStringList>("expected");
  QTest::addColumn<QStringList>("modifications");

  const QString marker = QStringLiteral("[ZOB:DECLARED:NOTE]\n");
  QTest::newRow("a plain line")
      << Edits{{kPen, "Counted since the pen was made.", "Counted since the pen was first used."}}
      << QStringList{"Modified Pen", "  Modified Count [note]"}
      << QStringList{"note: " + marker + "Counted since the pen was made. -> " + marker +
                     "Counted since the pen was first used."};
  QTest::newRow("a documentation line beside plain ones")
      << Edits{{kPen, "//] The number of strokes drawn so far.", "//] The strokes drawn so far."}}
      << QStringList{"Modified Pen", "  Modified Count [comments]"}
      << QStringList{"comments: The number of strokes drawn so far.\n -> The strokes drawn so far.\n"};
  // Only the element's note is left, as it was stored before such lines
  // were kept.
  QTest::newRow("the plain line removed")
      << Edits{{kPen, "\t\t\tRound or *square*.\n", ""}} << QStringList{"Modified Pen", "  Modified Tip [note]"}
      << QStringList{"note: The tip the pen draws with.\n" + marker + "Round or *square*. -> The tip the pen draws with."};
  QTest::newRow("a plain line added to documentation lines")
      << Edits{{kPen, "\t\t\t' ] The colour strokes are drawn in.\n",
                "\t\t\t' ] The colour strokes are drawn in.\n\t\t\tBlack unless set.\n"}}
      << QStringList{"Modified Pen", "  Modified Colour [note]"}
      << QStringList{"note:  -> " + marker + "Black unless set."};
  QTest::newRow("a blank line more") << Edits{{kPen, "\t\t\tWidths below one", "\t\t\t\n\t\t\tWidths below one"}}
                                     << QStringList{} << QStringList{};
}

void PropertyNoteRowsTest::rescanFindsTheChangedNote() {
  QFETCH(Edits, edits);
  TestDatabase db;
  const qint64 source = addSource(db.db());
  store(db.db(), source, *Project::OfFixture(kFixture)->read());

  const auto edited = Project::OfFixture(kFixture, edits);
  const auto project = edited->read();
  const auto changes = db->BuildChangeList(source, project.get());
  QVERIFY(changes);
  QTEST(describe(*changes), "expected");
  QTEST(memberModifications(*changes), "modifications");

  store(db.db(), source, *project);
  const auto again = db->BuildChangeList(source, edited->read().get());
  QVERIFY(again && !again->HasChanges());
}

ZOB_REGISTER_TEST(PropertyNoteRowsTest)

#include "tst_PropertyNoteRows.moc"
