// The documentation-set panel's five edits with each statement they run
// failing in turn: the failure is reported as the panel reports it, no
// transaction is left open, the rows the edit writes are all old or all new,
// and the statements run before or after the transaction give the panel's
// own answer.

#include "PanelsFixture.h"
#include "dialogs/win_EditDocSetSource.h"
#include "dialogs/win_EditOtherReferencedDocSet.h"
#include "platform/kova_Progress.h"
#include "support/TestRegistry.h"
#include "support/sqlite/DatabaseInspection.h"
#include "support/sqlite/StatementFault.h"
#include "toolkit/ListBox.h"
#include "toolkit/ProgressBar.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kRemoveSourceFailed = QStringLiteral("There was an error attempting to remove the source.");
const QString kSaveFailed = QStringLiteral("There was an error attempting to save the changes");
const QString kLoadFailed = QStringLiteral("There was an error attempting to load the contents of the source.");
const QString kRemoveReferencedFailed =
    QStringLiteral("There was an error attempting to remove the other referenced documentation set.");

using S = zobDocSetItem::eStatus;

// Where the failing statement stands in the command's run.
enum class Where { Before, Begin, Inside, Commit, After };

// One command on set 1's panel: what it needs before it runs (answers,
// dialog scripts), the command itself, and the checks of one faulted run.
struct Command {
  std::function<void(PanelsFixture&, DetailsDocSetContainer&)> prepare;
  std::function<void(DetailsDocSetContainer&)> run;
  std::function<void(PanelsFixture&, DetailsDocSetContainer&, Where, const QString& statement)> check;
};

// The statements the command runs on the window's connection, in order.
QStringList StatementsOf(const Command& command) {
  PanelsFixture f;
  DetailsDocSetContainer* panel = f.OpenDocSet(1);
  if (!panel) return {};
  command.prepare(f, *panel);
  QStringList statements;
  f.window->GetDB()->SetStatementHookForTesting([&](qint64, const QString& sql) {
    statements << sql;
    return 0;  // run it
  });
  command.run(*panel);
  f.window->GetDB()->SetStatementHookForTesting({});
  return statements;
}

Where Locate(const QStringList& statements, qint64 n) {
  const qsizetype begin = statements.indexOf(QStringLiteral("BEGIN IMMEDIATE"));
  const qsizetype commit = statements.indexOf(QStringLiteral("COMMIT"));
  const qsizetype at = n - 1;
  if (begin < 0 || commit < begin) return at < 0 ? Where::Before : Where::After;
  if (at < begin) return Where::Before;
  if (at == begin) return Where::Begin;
  if (at < commit) return Where::Inside;
  if (at == commit) return Where::Commit;
  return Where::After;
}

// Runs the command once per statement of its fault-free run, each time on
// a fresh database with that statement failing. Answers the number of runs.
qint64 Sweep(const Command& command) {
  const QStringList statements = StatementsOf(command);
  if (!statements.contains(QStringLiteral("COMMIT"))) {
    QTest::qFail("the command committed nothing", __FILE__, __LINE__);
    return 0;
  }
  return FaultSweep::SweepStatements(StatementFault::Kind::Fail, [&](StatementFault& fault) {
    // Only the window's connection counts, from the command on.
    SQLiteDatabase::SetConnectionOpenedHookForTesting({});
    PanelsFixture f;
    DetailsDocSetContainer* panel = f.OpenDocSet(1);
    QVERIFY(panel);
    command.prepare(f, *panel);
    fault.Attach(*f.window->GetDB());
    command.run(*panel);
    if (!fault.Fired()) return;
    const QString where = QStringLiteral("statement %1 (%2)").arg(fault.N()).arg(fault.FailedStatement());
    QVERIFY2(!DatabaseInspection::transactionOpen(*f.window->GetDB()), qPrintable("left open: " + where));
    kova_Progress::ShowBar(1, 10);  // an unbound bar stays hidden
    QVERIFY2(panel->pb_Sources->isHidden(), qPrintable("bar left bound: " + where));
    command.check(f, *panel, Locate(statements, fault.N()), fault.FailedStatement());
  });
}

}  // namespace

class DocSetFaultsTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { ModalRunner::EndScripting(); }

  // Removing Alpha, of which the set takes an element, while Beta keeps
  // its bullet.
  void removingASource() {
    Command remove;
    remove.prepare = [](PanelsFixture& f, DetailsDocSetContainer& panel) {
      f.boxes.answers = {QStringLiteral("Yes")};
      panel.lb_Sources->SetListIndex(0);
    };
    remove.run = [](DetailsDocSetContainer& panel) { panel.b_RemoveSource->click(); };
    remove.check = [](PanelsFixture& f, DetailsDocSetContainer& panel, Where where, const QString& statement) {
      const bool firstDelete = statement.contains(QStringLiteral("docSetElements")) ||
                               statement.contains(QStringLiteral("docSetSubElements"));
      // The contents query reads as no contents: removed, no rebuild mark.
      // A failed BEGIN or first delete changes nothing; a later failure keeps
      // the row but still sets the statuses; the rebuild mark failing beeps.
      const bool removed = where == Where::Before || where == Where::After;
      const bool unchanged = where == Where::Begin || (where == Where::Inside && firstDelete);
      const bool marked = !removed && !unchanged;
      QCOMPARE(Cells(*panel.lb_Sources, 1), removed ? QStringList({"Beta.xojo_project"})
                                                    : QStringList({"Alpha.xojo_project", "Beta.xojo_project"}));
      QCOMPARE(f.Number("SELECT count(*) FROM docSetSources WHERE docSetID=1 AND sourceID=1"), removed ? 0 : 1);
      QCOMPARE(f.Number("SELECT count(*) FROM docSetElements WHERE docSetID=1 AND sourceID=1"), removed ? 0 : 1);
      QCOMPARE(f.boxes.shown, removed ? QStringList() : QStringList({kRemoveSourceFailed}));
      QCOMPARE(f.Number("SELECT needsExport FROM docSets WHERE id=1"), marked ? 1 : 0);
      QCOMPARE(f.SideBarStatus(1), marked ? S::UnreviewedAndNeedsExport : S::UnreviewedItems);
      QCOMPARE(f.desktop.beeps, where == Where::After ? 1 : 0);
    };
    QVERIFY(Sweep(remove) >= 7);
  }

  // Beta's editor: everything moved into the set and both names changed.
  void editingASource() {
    Command edit;
    edit.prepare = [](PanelsFixture&, DetailsDocSetContainer& panel) {
      Script<win_EditDocSetSource>([](win_EditDocSetSource& dialog) {
        dialog.tf_DisplayName->setText(QStringLiteral("New"));
        dialog.tf_FolderName->setText(QStringLiteral("new"));
        dialog.b_MoveAllToSelected->click();
        dialog.b_Save->click();
      });
      panel.lb_Sources->SetListIndex(1);
    };
    edit.run = [](DetailsDocSetContainer& panel) { panel.b_EditSource->click(); };
    edit.check = [](PanelsFixture& f, DetailsDocSetContainer& panel, Where where, const QString& statement) {
      // The editor's filter list failing leaves it without filters; any
      // other query before the editor opens is a failed load.
      const bool filters = statement.contains(QStringLiteral("FROM filters"));
      const bool loadFailed = where == Where::Before && !filters;
      const bool saved = (where == Where::Before && filters) || where == Where::After;
      const bool markFailed = where == Where::After && statement.contains(QStringLiteral("docSets SET needsExport"));
      const bool flagWriteFailed =
          where == Where::After && statement.contains(QStringLiteral("SET hasUnacknowledgedChanges"));
      const bool flagReadFailed = where == Where::After && !markFailed && !flagWriteFailed;
      QCOMPARE(f.boxes.shown, loadFailed ? QStringList({kLoadFailed})
                              : saved    ? QStringList()
                                         : QStringList({kSaveFailed}));
      QCOMPARE(ModalRunner::PendingScripts(), loadFailed ? 1 : 0);
      QCOMPARE(f.Text("SELECT displayName FROM docSetSources WHERE docSetID=1 AND sourceID=2"),
               saved ? QStringLiteral("New") : QStringLiteral("Beta"));
      QCOMPARE(f.Number("SELECT count(*) FROM docSetElements WHERE docSetID=1 AND sourceID=2"), saved ? 1 : 0);
      QCOMPARE(panel.lb_Sources->Cell(1, 3), saved ? QStringLiteral("new") : QStringLiteral("beta"));
      QCOMPARE(panel.lb_Sources->RowPicture(1).isNull(), saved);
      QCOMPARE(f.Number("SELECT hasUnacknowledgedChanges FROM docSetSources WHERE docSetID=1 AND sourceID=2"),
               saved && !flagWriteFailed ? 0 : 1);
      QCOMPARE(f.Number("SELECT needsExport FROM docSets WHERE id=1"), saved && !markFailed ? 1 : 0);
      // The flag's failures are trapped before the side bar hears of them.
      const qint64 status = !saved ? S::UnreviewedItems
                            : markFailed ? S::NoChanges
                            : flagWriteFailed || flagReadFailed ? S::UnreviewedAndNeedsExport
                                                                : S::NeedsExport;
      QCOMPARE(f.SideBarStatus(1), status);
      QCOMPARE(f.desktop.beeps, markFailed ? 1 : 0);
    };
    QVERIFY(Sweep(edit) >= 8);
  }

  void removingAReference() {
    Command remove;
    remove.prepare = [](PanelsFixture& f, DetailsDocSetContainer& panel) {
      f.boxes.answers = {QStringLiteral("Yes")};
      panel.lb_OtherReferenced->SetListIndex(0);
    };
    remove.run = [](DetailsDocSetContainer& panel) { panel.b_RemoveReferenced->click(); };
    remove.check = [](PanelsFixture& f, DetailsDocSetContainer& panel, Where where, const QString&) {
      // Marked whatever the removal did; the mark failing beeps.
      const bool removed = where == Where::After;
      QCOMPARE(panel.lb_OtherReferenced->RowCount(), removed ? 0 : 1);
      QCOMPARE(f.Number("SELECT count(*) FROM docSetOtherReferencedDocSets WHERE primaryDocSetID=1"), removed ? 0 : 1);
      QCOMPARE(f.boxes.shown, removed ? QStringList() : QStringList({kRemoveReferencedFailed}));
      QCOMPARE(f.Number("SELECT needsExport FROM docSets WHERE id=1"), removed ? 0 : 1);
      QCOMPARE(f.SideBarStatus(1), removed ? S::UnreviewedItems : S::UnreviewedAndNeedsExport);
      QCOMPARE(f.desktop.beeps, removed ? 1 : 0);
    };
    QVERIFY(Sweep(remove) >= 4);
  }

  void editingAReferencePath() {
    Command edit;
    edit.prepare = [](PanelsFixture&, DetailsDocSetContainer& panel) {
      Script<win_EditOtherReferencedDocSet>([](win_EditOtherReferencedDocSet& dialog) {
        dialog.tf_Path->setText(QStringLiteral("../new"));
        dialog.b_Save->click();
      });
      panel.lb_OtherReferenced->SetListIndex(0);
    };
    edit.run = [](DetailsDocSetContainer& panel) { panel.b_EditReferenced->click(); };
    edit.check = [](PanelsFixture& f, DetailsDocSetContainer& panel, Where where, const QString&) {
      // A transaction that never began marks nothing.
      const bool saved = where == Where::After;
      const bool marked = where != Where::Begin && where != Where::After;
      QCOMPARE(Cells(*panel.lb_OtherReferenced, 1), QStringList({saved ? "../new" : "../lib"}));
      QCOMPARE(f.Text("SELECT path FROM docSetOtherReferencedDocSets WHERE primaryDocSetID=1"),
               saved ? QStringLiteral("../new") : QStringLiteral("../lib"));
      QCOMPARE(f.boxes.shown, saved ? QStringList() : QStringList({kSaveFailed}));
      QCOMPARE(f.Number("SELECT needsExport FROM docSets WHERE id=1"), marked ? 1 : 0);
      QCOMPARE(f.SideBarStatus(1), marked ? S::UnreviewedAndNeedsExport : S::UnreviewedItems);
      QCOMPARE(f.desktop.beeps, saved ? 1 : 0);
    };
    QVERIFY(Sweep(edit) >= 4);
  }

  // Leaving the panel with an option changed stores the options and marks
  // the set for a rebuild, all in one edit: whichever statement fails, the
  // old options stay, the set stays unmarked, and the user is told which
  // step failed.
  void savingTheOptions() {
    Command save;
    save.prepare = [](PanelsFixture& f, DetailsDocSetContainer& panel) {
      f.Exec({"INSERT INTO docSetOptions (docSetID, name, value) VALUES (1, 'style', 'old')"});
      panel.cb_ShowScope->setChecked(!panel.cb_ShowScope->isChecked());
    };
    save.run = [](DetailsDocSetContainer& panel) { panel.SaveBasicInfo(); };
    save.check = [](PanelsFixture& f, DetailsDocSetContainer&, Where where, const QString& statement) {
      const bool saved = where == Where::Before || where == Where::After;
      QString code = QStringLiteral("cm");
      if (statement.startsWith(QStringLiteral("BEGIN"))) code = QStringLiteral("bt");
      if (statement.startsWith(QStringLiteral("DELETE FROM docSetOptions"))) code = QStringLiteral("dfdso");
      if (statement.startsWith(QStringLiteral("INSERT INTO docSetOptions"))) code = QStringLiteral("ioidb");
      if (statement.startsWith(QStringLiteral("UPDATE docSets SET needsExport"))) code = QStringLiteral("sdne");
      QCOMPARE(f.boxes.shown,
               saved ? QStringList()
                     : QStringList({QStringLiteral("There was a problem saving the changes (code=%1).").arg(code)}));
      if (!saved)
        QCOMPARE(f.Text("SELECT group_concat(name || '=' || value) FROM docSetOptions WHERE docSetID=1"),
                 QStringLiteral("style=old"));
      QCOMPARE(f.Number("SELECT count(*) FROM docSetOptions WHERE docSetID=1 AND name='ShowScope'"), saved ? 1 : 0);
      QCOMPARE(f.Number("SELECT needsExport FROM docSets WHERE id=1"), saved ? 1 : 0);
      QCOMPARE(f.SideBarStatus(1), saved ? S::UnreviewedAndNeedsExport : S::UnreviewedItems);
      QCOMPARE(f.desktop.beeps, 0);
    };
    QVERIFY(Sweep(save) >= 5);
  }
};

ZOB_REGISTER_TEST(DocSetFaultsTest)
#include "tst_DocSetFaults.moc"
