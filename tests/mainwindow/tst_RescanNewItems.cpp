#include "mainwindow/OperationsFixture.h"
#include "MainWindowPeer.h"
#include "mainwindow/RescanFixtures.h"
#include "support/TestRegistry.h"

#include "dialogs/win_EditDocSetSource.h"
#include "panels/DetailsDocSetContainer.h"
#include "elementsetlist/zobElementSetListBox.h"
#include "selection/zobElementSet.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The names of what the documentation set takes, "Element" and
// "Element.member", sorted.
QStringList Taken(OperationsFixture& f) {
  QStringList names;
  RowSetRef rows = f.database->SQLSelect(
      "SELECT e.name AS n FROM docSetElements d JOIN elements e ON e.id=d.elementID UNION ALL "
      "SELECT e.name || '.' || m.name FROM docSetSubElements d JOIN subelements m ON m.id=d.subElementID "
      "JOIN elements e ON e.id=m.elementID");
  for (; rows && !rows->AtEnd(); rows->MoveNext()) names << rows->TextColumn("n");
  names.sort();
  return names;
}

qint64 SetStatus(win_Main& window) {
  auto set = std::dynamic_pointer_cast<zobDocSetItem>(window.SideBarList()->GetItemWithID(win_Main::kDocumentationSets, 1));
  return set ? set->GetStatus() : -1;
}

// The first version of the project added with a scan and taken whole by its
// new set (id 1), which is then built: nothing flagged.
std::unique_ptr<win_Main> SetTakingEverything(OperationsFixture& f, QString& manifest) {
  manifest = CopyProject(f, "v1");
  auto window = f.OpenWindow();
  window->show();
  Responder scan;
  scan.Queue(8);
  f.files.answer = manifest;
  window->AddSourceFile(true, true);
  ModalRunner::EndScripting();
  // The new set's panel stores its options when it is left.
  SelectAndBuild(*window, win_Main::kSourceFiles, 1);
  f.Exec("UPDATE docSets SET needsExport=0");
  MainWindowPeer::UpdateDocSetsFromDB(*window);
  return window;
}

// Rescans the selected source from its panel's command, taking the review.
QStringList Rescan(win_Main& window) {
  SelectAndBuild(window, win_Main::kSourceFiles, 1);
  Responder responder;
  responder.Queue(8);
  window.RescanSelectedSourceFile();
  ModalRunner::EndScripting();
  return responder.met;
}

}  // namespace

class RescanNewItemsTest : public QObject {
  Q_OBJECT

 private slots:
  // A set that took everything takes what a rescan adds, a method of a class
  // it took or a class with its members, and needs a rebuild without any
  // unreviewed items; its panel has nothing left out to tell.
  void aSetThatTookEverythingTakesNewItems_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("added");
    QTest::newRow("a new method") << "method" << QStringList{"Helper.Extra"};
    QTest::newRow("a new class") << "class"
                                 << QStringList{"Canvas", "Canvas.Background", "Canvas.Paint", "Canvas.kMargin"};
  }
  void aSetThatTookEverythingTakesNewItems() {
    QFETCH(QString, change);
    QFETCH(QStringList, added);
    OperationsFixture f;
    QString manifest;
    auto window = SetTakingEverything(f, manifest);
    const QStringList before = Taken(f);
    if (change == "method") AddHelperMethod(manifest, "Extra");
    else AddCanvasClass(manifest);
    QVERIFY(Rescan(*window).contains("changes"));
    QStringList expected = before + added;
    expected.sort();
    QCOMPARE(Taken(f), expected);
    QCOMPARE(f.Text("SELECT needsExport FROM docSets"), QString("1"));
    QCOMPARE(f.Text("SELECT hasUnacknowledgedChanges FROM docSetSources"), QString("0"));
    QCOMPARE(SetStatus(*window), qint64(zobDocSetItem::eStatus::NeedsExport));
    SelectAndBuild(*window, win_Main::kDocumentationSets, 1);
    auto* panel = qobject_cast<DetailsDocSetContainer*>(Shown(*window));
    QVERIFY(panel);
    QVERIFY(!panel->l_LeftOut->isVisible());
    QVERIFY(!panel->b_ReviewLeftOut->isVisible());
  }

  // A set that left a member of Helper out keeps its parts when Helper gets
  // a new method: it is marked as having unreviewed items, not for a
  // rebuild. Its panel counts the two members it leaves out, and the button
  // opens the source editor with them in view; saving there clears it all.
  void aHandPickedSetKeepsItsPartsAndCountsWhatItLeavesOut() {
    OperationsFixture f;
    QString manifest;
    auto window = SetTakingEverything(f, manifest);
    f.Exec("DELETE FROM docSetSubElements WHERE subElementID=(SELECT id FROM subelements WHERE name='Count')");
    const QStringList before = Taken(f);
    AddHelperMethod(manifest, "Extra");
    QVERIFY(Rescan(*window).contains("changes"));
    QCOMPARE(Taken(f), before);
    QCOMPARE(f.Text("SELECT needsExport FROM docSets"), QString("0"));
    QCOMPARE(f.Text("SELECT hasUnacknowledgedChanges FROM docSetSources"), QString("1"));
    QCOMPARE(SetStatus(*window), qint64(zobDocSetItem::eStatus::UnreviewedItems));

    SelectAndBuild(*window, win_Main::kDocumentationSets, 1);
    auto* panel = qobject_cast<DetailsDocSetContainer*>(Shown(*window));
    QVERIFY(panel);
    QVERIFY(panel->l_LeftOut->isVisible());
    QCOMPARE(panel->l_LeftOut->text(), QString("This set leaves out 2 items of sources with new items."));
    QVERIFY(panel->b_ReviewLeftOut->isVisible());
    QVERIFY(SaveScreenshot(*window, QStringLiteral("docset_panel_left_out_items")));

    QStringList leftOut;
    QStringList rowsShown;
    ModalRunner::AddScript([&](QDialog& shown) {
      auto* editor = qobject_cast<win_EditDocSetSource*>(&shown);
      QVERIFY(editor);
      for (const auto& element : editor->lb_Unselected->Source()->GetAllElements())
        for (const auto& member : element->GetAllSubElements()) leftOut << element->GetName() + "." + member->GetName();
      for (int row = 0; row < editor->lb_Unselected->RowCount(); ++row) rowsShown << editor->lb_Unselected->Cell(row, 0);
      SaveScreenshot(*editor, QStringLiteral("source_editor_from_left_out_notice"));
      editor->b_Save->click();
      shown.hide();
    });
    panel->b_ReviewLeftOut->click();
    ModalRunner::EndScripting();
    leftOut.sort();
    QCOMPARE(leftOut, QStringList({"Helper.Count", "Helper.Extra"}));
    // Opened down to the members.
    QVERIFY2(rowsShown.contains("Extra") && rowsShown.contains("Count"), qPrintable(rowsShown.join('|')));
    QVERIFY(!panel->l_LeftOut->isVisible());
    QVERIFY(!panel->b_ReviewLeftOut->isVisible());
    QCOMPARE(f.Text("SELECT hasUnacknowledgedChanges FROM docSetSources"), QString("0"));
  }
};

ZOB_REGISTER_TEST(RescanNewItemsTest)
#include "tst_RescanNewItems.moc"
