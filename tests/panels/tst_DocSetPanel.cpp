/*
 * Exercises the documentation-set panel and checks what each command leaves behind. PanelsFixture
 * supplies a main window, a database and recorders for boxes and beeps, and OpenDocSet returns the
 * panel for one set. Dialogs and questions are modal, so their scripts and answers are queued
 * before the click that opens them. Failures are brought about in SQLite itself, by triggers that
 * abort a statement, a dropped table or a transaction already open. Results are read from the
 * panel's rows, the stored tables, the side bar status and the messages. The layout tests use a
 * panel on its own.
 */
#include "PanelsFixture.h"
#include "elementsetlist/HandBuiltSource.h"
#include "elementsetlist/zobElementSetListBox.h"
#include "dialogs/win_AddToDocSet.h"
#include "dialogs/win_ClearDocSetStatus.h"
#include "dialogs/win_EditDocSetSource.h"
#include "dialogs/win_EditOtherReferencedDocSet.h"
#include "platform/kova_Progress.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "toolkit/ListBox.h"
#include "toolkit/PopupMenu.h"
#include "toolkit/ProgressBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Compared as whole text with what the panel shows, so a change of wording in the panel must be
// made here too. The same holds for the next string.
const QString kRemoveSourceFailed = QStringLiteral("There was an error attempting to remove the source.");
const QString kSaveFailed = QStringLiteral("There was an error attempting to save the changes");

// Counts the times a widget is shown, whether or not its window is.
class ShowCounter : public QObject {
 public:
  int shows = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // ShowToParent is sent when the widget itself is told to show, even while an ancestor is
    // hidden. A plain Show event would not arrive in a window that is not visible.
    if (event->type() == QEvent::ShowToParent) ++shows;
    // False passes the event on, so the widget behaves as if it were not watched.
    return false;
  }
};

}  // namespace

// The documentation-set panel in a main window on a temporary database:
// its layout, its rows, and the commands on its sources, its references and
// its status, with their failures.
class DocSetPanelTest : public QObject {
  Q_OBJECT

 private slots:
  // Pins the designed geometry, then resizes the panel wider and taller, then narrower, then back.
  // It also checks the resting state before Setup: no rows, unticked boxes, and disabled buttons
  // where a command needs a selected row.
  void layoutAsDesignedAndAsResized() {
    DetailsDocSetContainer panel;
    QCOMPARE(panel.size(), QSize(698, 759));
    QCOMPARE(panel.tf_ReferencingPath->geometry(), QRect(195, 699, 487, 22));
    // The placeholder from the design; a panel opened on a set shows a name here, or nothing.
    QCOMPARE(panel.l_TemplateWarning->text(), QStringLiteral("-"));
    QCOMPARE(panel.l_StyleWarning->text(), QStringLiteral("-"));
    QVERIFY(panel.l_TopLevelWarning->isHidden());
    QVERIFY(panel.pb_Sources->isHidden());
    QVERIFY(panel.l_LeftOut->isHidden());
    QVERIFY(panel.b_ReviewLeftOut->isHidden());
    QCOMPARE(panel.pop_Templates->RowCount(), 0);
    QCOMPARE(panel.lb_Sources->RowCount(), 0);
    for (QPushButton* button : {panel.b_EditSource, panel.b_RemoveSource,
                                    panel.b_EditReferenced, panel.b_RemoveReferenced})
      QVERIFY(!button->isEnabled());
    for (QCheckBox* box : {panel.cb_UseTopLevelFolder, panel.cb_CreateTopBreadcrumb, panel.cb_ShowScope,
                           panel.cb_UseMultiMarkdown, panel.cb_DocumentConstantInstances,
                           panel.cb_NoLanguageReferenceLinks, panel.cb_ReplaceEarlierOutput, panel.cb_ShowSourceCode})
      QVERIFY(!box->isChecked());
    QVERIFY(panel.tf_SourceLinkAddress->text().isEmpty());
    QCOMPARE(panel.lb_Sources->Heading(3), QStringLiteral("Output Folder Name"));

    panel.show();  // anchored controls follow a shown panel's resizes
    panel.resize(698 + 100, 759 + 50);
    // The gains are 100 across and 50 down, written as sums so that the designed numbers stay
    // readable. The extra height goes to the second frame and its list: controls above keep their
    // y, and those below the list move down by 50.
    QCOMPARE(panel.GroupBox1->geometry(), QRect(16, 232, 666 + 100, 175));
    QCOMPARE(panel.GroupBox2->geometry(), QRect(16, 419, 666 + 100, 269 + 50));
    QCOMPARE(panel.lb_Sources->geometry(), QRect(29, 259, 640 + 100, 80));
    QCOMPARE(panel.b_ReviewLeftOut->geometry().topLeft(), QPoint(569 + 100, 345));
    QCOMPARE(panel.lb_OtherReferenced->geometry(), QRect(29, 446, 640 + 100, 188 + 50));
    QCOMPARE(panel.tf_ReferencingPath->geometry(), QRect(195, 699 + 50, 487 + 100, 22));
    QCOMPARE(panel.Label1->geometry().topLeft(), QPoint(16, 700 + 50));
    QCOMPARE(panel.b_AddSource->geometry().topLeft(), QPoint(390 + 100, 375));
    QCOMPARE(panel.b_EditReferenced->geometry().topLeft(), QPoint(592 + 100, 656 + 50));
    // The source code row stays under the referencing path, its field widening.
    QCOMPARE(panel.cb_ShowSourceCode->geometry().topLeft(), QPoint(16, 728 + 50));
    QCOMPARE(panel.tf_SourceLinkAddress->geometry(), QRect(340, 727 + 50, 342 + 100, 22));
    // The top rows span the width: the build buttons keep to the right
    // edge, the popups and their warnings take half the gain each.
    QCOMPARE(panel.b_Rename->geometry(), QRect(16, 14, 80, 20));
    QCOMPARE(panel.b_ClearStatus->geometry(), QRect(133, 14, 106, 20));
    QCOMPARE(panel.b_BuildAndPreview->geometry(), QRect(448 + 100, 14, 143, 20));
    QCOMPARE(panel.b_Build->geometry(), QRect(603 + 100, 14, 75, 20));
    QCOMPARE(panel.Label4->geometry(), QRect(16, 48, 71, 20));
    // Half of the 100 widens this popup from 262 to 312, and the style label moves by the same 50.
    // The style popup then ends at 464 + 314 = 778, still 20 short of the panel's right edge at
    // 798.
    QCOMPARE(panel.pop_Templates->geometry(), QRect(90, 47, 262 + 50, 20));
    QCOMPARE(panel.l_TemplateWarning->geometry(), QRect(99, 80, 253 + 50, 20));
    QCOMPARE(panel.Label5->geometry(), QRect(364 + 50, 48, 41, 20));
    QCOMPARE(panel.pop_Style->geometry(), QRect(414 + 50, 47, 264 + 50, 20));
    QCOMPARE(panel.l_StyleWarning->geometry(), QRect(427 + 50, 79, 251 + 50, 20));
    // A narrower panel gives the room back the same way; an odd difference
    // leaves no gap between the halves' shares.
    panel.resize(698 - 13, 759);
    QCOMPARE(panel.b_Build->geometry(), QRect(603 - 13, 14, 75, 20));
    // QRect::right() is x + width - 1, so 1 is added to get the true edge. The 12 is the designed
    // gap: 364 - (90 + 262).
    QCOMPARE(panel.pop_Templates->geometry().right() + 12 + 1, panel.Label5->x());
    QCOMPARE(panel.pop_Style->geometry().right() + 1, 698 - 13 - 20);
    panel.resize(698, 759);
    // Back at the designed size the controls must be exactly where they began, so shares rounded
    // for the odd width must not add up over several resizes.
    QCOMPARE(panel.pop_Style->geometry(), QRect(414, 47, 264, 20));
    QCOMPARE(panel.tf_TopLevelFolderName->geometry(), QRect(298, 165, 380, 22));
    QCOMPARE(panel.cb_NoLanguageReferenceLinks->geometry(), QRect(16, 138, 320, 20));
    QCOMPARE(panel.cb_ReplaceEarlierOutput->geometry(), QRect(364, 138, 220, 20));
  }

  // The row of the reference links and of the earlier output sits under
  // the other options, after them in the tab order, each caption whole,
  // over no other control (the hidden warning between the top-level rows
  // included).
  void optionRowStandsClear_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("before");  // the box before it in the tab order
    QTest::newRow("reference links") << "cb_NoLanguageReferenceLinks"
                                     << "No Links to the Online Language Reference" << "cb_ShowScope";
    QTest::newRow("earlier output") << "cb_ReplaceEarlierOutput" << "Replace Earlier Output"
                                    << "cb_NoLanguageReferenceLinks";
  }
  void optionRowStandsClear() {
    QFETCH(QString, box);
    QFETCH(QString, caption);
    QFETCH(QString, before);
    DetailsDocSetContainer panel;
    // Looked up by object name, so the names the panel gives its boxes must match the strings in
    // the table.
    auto* row = panel.findChild<QCheckBox*>(box);
    QVERIFY(row);
    QCOMPARE(row->text(), caption);
    // The hint covers the tick box and its caption together; a hint wider than the designed width
    // would mean a caption cut off.
    QVERIFY2(row->sizeHint().width() <= row->width(), qPrintable(QString::number(row->sizeHint().width())));
    QCOMPARE(panel.findChild<QCheckBox*>(before)->nextInFocusChain(), row);
    // Hidden controls are checked as well, since they can appear later. The frames are skipped:
    // they are siblings of the controls they surround, not their parents.
    for (QWidget* other : panel.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (other == row || qobject_cast<QGroupBox*>(other)) continue;
      QVERIFY2(!other->geometry().intersects(row->geometry()), qPrintable(other->objectName()));
    }
    // Strictly between its neighbours. At its designed place, y 138 and 20 high, the row ends at
    // 157, and the folder name field starts at 165.
    QVERIFY(row->geometry().top() > panel.cb_UseMultiMarkdown->geometry().bottom());
    QVERIFY(row->geometry().bottom() < panel.cb_UseTopLevelFolder->geometry().top());
  }

  // At its designed height, in the room a main window has on a 1280 x 720
  // screen and at the least height its holder gives it, the panel keeps
  // every control in view and clear of every other, the hidden ones
  // included: each caption shows whole, what a frame holds lies inside it
  // and nothing else crosses it, and the lists keep rows to show.
  void controlsStandClear_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("referencedRows");  // rows the referenced list shows at least
    // A lower panel takes its missing height from the referenced list, so fewer rows are asked of
    // it: 8 as designed, 2 in the small window and 1 at the least height.
    QTest::newRow("designed") << 759 << 8;
    QTest::newRow("1280 x 720 window") << 641 << 2;
    QTest::newRow("least fitted") << DetailsDummyContainer::kLeastFittedHeight << 1;
  }
  void controlsStandClear() {
    QFETCH(int, height);
    QFETCH(int, referencedRows);
    DetailsDocSetContainer panel;
    panel.show();  // anchored controls follow a shown panel's resizes
    panel.resize(698, height);
    QList<QWidget*> controls;
    // Direct children only, because the inner parts of lists and popups are not the panel's own
    // controls. The frames are kept apart, since they are meant to have others inside them.
    for (QWidget* child : panel.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (!qobject_cast<QGroupBox*>(child)) controls << child;
    // Says which controls belong in which frame. A control missing here would be taken for a
    // stranger and fail for crossing the frame, so a new control inside a frame must be added to
    // its list.
    const QHash<QGroupBox*, QList<QWidget*>> framed{
        {panel.GroupBox1, {panel.lb_Sources, panel.l_LeftOut, panel.b_ReviewLeftOut, panel.pb_Sources,
                           panel.b_AddSource, panel.b_RemoveSource, panel.b_EditSource}},
        {panel.GroupBox2,
         {panel.lb_OtherReferenced, panel.b_AddReferenced, panel.b_RemoveReferenced, panel.b_EditReferenced}}};
    // The small warning stands between the top-level rows' captions, its
    // box reaching into both of theirs.
    auto between = [&](const QWidget* a, const QWidget* b) {
      // The answer is the same whichever way round the pair is passed, which matters because the
      // loops below meet each pair twice.
      for (const QWidget* row : {static_cast<QWidget*>(panel.cb_UseTopLevelFolder),
                                 static_cast<QWidget*>(panel.cb_CreateTopBreadcrumb)})
        if ((a == panel.l_TopLevelWarning && b == row) || (b == panel.l_TopLevelWarning && a == row)) return true;
      return false;
    };
    // Each control is held against the panel's area, the other controls, both frames and, where it
    // has one, its caption. The object name goes into the failure text, since the loops would
    // otherwise hide which control it was.
    for (QWidget* control : controls) {
      const QString name = control->objectName();
      QVERIFY2(panel.rect().contains(control->geometry()), qPrintable(name));
      for (QWidget* other : controls)
        if (other != control && !between(control, other))
          QVERIFY2(!control->geometry().intersects(other->geometry()),
                   qPrintable(name + QStringLiteral(" over ") + other->objectName()));
      for (auto frame = framed.begin(); frame != framed.end(); ++frame) {
        if (frame.value().contains(control))
          QVERIFY2(frame.key()->geometry().contains(control->geometry()), qPrintable(name));
        else
          QVERIFY2(!frame.key()->geometry().intersects(control->geometry()), qPrintable(name));
      }
      // A push button's hint asks for more than its caption (a least
      // width); its caption with a little margin must fit.
      if (auto* button = qobject_cast<QPushButton*>(control))
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) + 8 <= button->width(), qPrintable(name));
      else if (auto* box = qobject_cast<QCheckBox*>(control))
        QVERIFY2(box->sizeHint().width() <= box->width(), qPrintable(name));
      if (auto* label = qobject_cast<QLabel*>(control))
        QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(name));
    }
    QVERIFY(!panel.GroupBox1->geometry().intersects(panel.GroupBox2->geometry()));
    // The first frame keeps its height when the panel changes, so its list must show three rows at
    // each height of the table.
    QVERIFY(panel.lb_Sources->viewport()->height() >= 3 * panel.lb_Sources->RowHeight());
    QVERIFY2(panel.lb_OtherReferenced->viewport()->height() >= referencedRows * panel.lb_OtherReferenced->RowHeight(),
             qPrintable(QString::number(panel.lb_OtherReferenced->viewport()->height())));
  }

  // Tab takes the focus through every control a person can use, once each,
  // in the order the panel makes them: each option row after the one above
  // it, the source code row after the referencing path over it.
  void tabReachesEveryControlInOrder() {
    DetailsDocSetContainer panel;
    panel.show();
    panel.activateWindow();
    // Focus and key events go to the active window, so the walk cannot start before this one is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    // findChildren gives the children in the order they were made, which is the order Tab is meant
    // to follow. Hidden or disabled controls, such as the buttons waiting for a selected row, are
    // no stops and are left out.
    QList<QWidget*> expected;
    for (QWidget* child : panel.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (child->isVisible() && child->isEnabled() && (child->focusPolicy() & Qt::TabFocus)) expected << child;
    // Guards against an expected list that is too short. Both are stops in a fresh panel, the
    // address field even with its box unticked.
    QVERIFY(expected.contains(panel.cb_ReplaceEarlierOutput) && expected.contains(panel.tf_SourceLinkAddress));
    expected.first()->setFocus(Qt::TabFocusReason);
    QList<QWidget*> reached;
    // One Tab for each expected stop. After the last one the focus must be back on the first,
    // which shows that the round has no extra stop.
    for (int step = 0; step < expected.size(); ++step) {
      reached << QApplication::focusWidget();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), expected.first());
    QCOMPARE(reached, expected);
    // Direct neighbours only: a control slipped in between would raise the second index by more
    // than one and fail.
    const auto follows = [&](QWidget* first, QWidget* second) {
      return reached.indexOf(second) == reached.indexOf(first) + 1;
    };
    QVERIFY(follows(panel.cb_ShowScope, panel.cb_NoLanguageReferenceLinks));
    QVERIFY(follows(panel.cb_NoLanguageReferenceLinks, panel.cb_ReplaceEarlierOutput));
    QVERIFY(follows(panel.tf_ReferencingPath, panel.cb_ShowSourceCode));
    QVERIFY(follows(panel.cb_ShowSourceCode, panel.tf_SourceLinkAddress));
  }

  // The rows the window adds, their bullets, the top-level warning and the
  // buttons that follow the selection.
  void rowsBulletsAndWarning() {
    PanelsFixture f;
    // Set 1 has two sources and set 2 has one, so the same stored option brings up the top-level
    // warning in one panel only. Gone and Blue match no loaded set or style and therefore show as
    // names in the other two warnings.
    f.Exec({"INSERT INTO docSetOptions (docSetID, name, value) VALUES (1, 'useTopLevelFolder', '1'), "
            "(2, 'useTopLevelFolder', '1'), (1, 'templateSet', 'Gone'), (1, 'style', 'Blue')"});
    DetailsDocSetContainer* panel = f.OpenDocSet(1);
    QVERIFY(panel);
    QCOMPARE(Cells(*panel->lb_Sources, 1), QStringList({"Alpha.xojo_project", "Beta.xojo_project"}));
    QCOMPARE(Cells(*panel->lb_Sources, 0), QStringList({"", ""}));
    // The bullet is a picture in a cell without text. It marks a source with unacknowledged
    // changes, here Beta.
    QVERIFY(panel->lb_Sources->RowPicture(0).isNull());
    QVERIFY(!panel->lb_Sources->RowPicture(1).isNull());
    // The tag is the source's ID. A row whose ID is 0 is refused by the remove command, as a later
    // test shows.
    QCOMPARE(panel->lb_Sources->RowTag(1).toLongLong(), 2);
    QCOMPARE(Cells(*panel->lb_OtherReferenced, 1), QStringList({"../lib"}));
    QVERIFY(panel->l_TopLevelWarning->isHidden());  // two sources
    QCOMPARE(panel->l_TemplateWarning->text(), QStringLiteral("Gone"));
    QCOMPARE(panel->l_StyleWarning->text(), QStringLiteral("Blue"));
    panel->lb_Sources->SetListIndex(0);
    QVERIFY(panel->b_EditSource->isEnabled() && panel->b_RemoveSource->isEnabled());
    QVERIFY(SaveScreenshot(*f.window, QStringLiteral("panels_docset_filled")));

    // The panel for another set is returned by a new call, so the pointer is taken again and the
    // earlier one is no longer used.
    panel = f.OpenDocSet(2);
    QVERIFY(panel);
    QVERIFY(!panel->l_TopLevelWarning->isHidden());  // one source
    // Unticking the box is enough to drop the warning and turn the name field off; nothing has to
    // be stored first.
    panel->cb_UseTopLevelFolder->setChecked(false);
    QVERIFY(panel->l_TopLevelWarning->isHidden());
    QVERIFY(!panel->tf_TopLevelFolderName->isEnabled());
  }

  // Removing a source: the question, what is deleted, the statuses, and
  // the roads that change nothing.
  void removeSource_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("fault");  // "", "open transaction", "second delete", "first delete"
    QTest::addColumn<QStringList>("rowsAfter");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<qint64>("needsExport");
    QTest::addColumn<qint64>("status");
    // Alpha has an element in the set, so removing it changes the output and asks for a build,
    // while Beta's bullet stays: hence both states together. Beta has no elements, so removing it
    // clears the last bullet and asks for nothing.
    QTest::newRow("with contents, bullet left") << 0 << "Yes" << "" << QStringList({"Beta.xojo_project"})
                                                << QStringList() << qint64(1) << zobDocSetItem::eStatus::UnreviewedAndNeedsExport;
    QTest::newRow("last bullet, no contents") << 1 << "Yes" << "" << QStringList({"Alpha.xojo_project"})
                                              << QStringList() << qint64(0) << zobDocSetItem::eStatus::NoChanges;
    QTest::newRow("answered No") << 0 << "No" << "" << QStringList({"Alpha.xojo_project", "Beta.xojo_project"})
                                 << QStringList() << qint64(0) << zobDocSetItem::eStatus::UnreviewedItems;
    QTest::newRow("transaction cannot begin")
        << 0 << "Yes" << "open transaction" << QStringList({"Alpha.xojo_project", "Beta.xojo_project"})
        << QStringList({kRemoveSourceFailed}) << qint64(0) << zobDocSetItem::eStatus::UnreviewedItems;
    // The two failing rows follow the order of the deletes: the elements first, then the source's
    // own row. A failure at the first leaves the statuses alone.
    QTest::newRow("first delete fails") << 0 << "Yes" << "first delete"
                                        << QStringList({"Alpha.xojo_project", "Beta.xojo_project"})
                                        << QStringList({kRemoveSourceFailed}) << qint64(0)
                                        << zobDocSetItem::eStatus::UnreviewedItems;
    // The elements are already deleted when this fails. The failure brings them back, yet
    // needsExport is 1 afterwards, so the set still asks for a build.
    QTest::newRow("second delete fails: statuses still follow")
        << 0 << "Yes" << "second delete" << QStringList({"Alpha.xojo_project", "Beta.xojo_project"})
        << QStringList({kRemoveSourceFailed}) << qint64(1) << zobDocSetItem::eStatus::UnreviewedAndNeedsExport;
  }
  void removeSource() {
    QFETCH(int, row);
    QFETCH(QString, answer);
    QFETCH(QString, fault);
    QFETCH(QStringList, rowsAfter);
    QFETCH(QStringList, messages);
    QFETCH(qint64, needsExport);
    QFETCH(qint64, status);
    PanelsFixture f;
    DetailsDocSetContainer* panel = f.OpenDocSet(1);
    QVERIFY(panel);
    // RAISE(ABORT) undoes only the failing statement and leaves the transaction open, so earlier
    // deletes come back only through a rollback; the counts at the end check that. The triggers
    // are made after the panel is open, so that opening it does not meet them.
    if (fault == "first delete")
      f.Exec({"CREATE TRIGGER f BEFORE DELETE ON docSetElements BEGIN SELECT RAISE(ABORT, 'no'); END"});
    if (fault == "second delete")
      f.Exec({"CREATE TRIGGER f BEFORE DELETE ON docSetSources BEGIN SELECT RAISE(ABORT, 'no'); END"});
    // SQLite refuses a BEGIN inside a transaction, so holding one open on the window's own
    // connection makes the panel's attempt fail.
    if (fault == "open transaction") QVERIFY(f.window->GetDB()->SQLExecute("BEGIN TRANSACTION"));
    // Queued before the click, since the question is asked and answered while the click is still
    // being handled.
    f.boxes.answers = {answer};
    panel->lb_Sources->SetListIndex(row);
    panel->b_RemoveSource->click();
    // Ends the test's own transaction before the stored values are read.
    if (fault == "open transaction") QVERIFY(f.window->GetDB()->SQLExecute("ROLLBACK"));

    QCOMPARE(f.boxes.boxes.size(), 1);
    QCOMPARE(f.boxes.boxes[0].message,
             "Really remove source: " + QStringList({"Alpha.xojo_project", "Beta.xojo_project"})[row] +
                 "?\n\nThis cannot be undone!");
    QCOMPARE(f.boxes.boxes[0].icon, 1);
    QCOMPARE(Cells(*panel->lb_Sources, 1), rowsAfter);
    QCOMPARE(f.boxes.shown, messages);
    QCOMPARE(f.Number("SELECT needsExport FROM docSets WHERE id=1"), needsExport);
    QCOMPARE(f.SideBarStatus(1), status);
    // All old or all new: the pair's row and its selection go together.
    const qint64 pairs = f.Number(QStringLiteral("SELECT count(*) FROM docSetSources WHERE docSetID=1"));
    QCOMPARE(pairs, qint64(rowsAfter.size()));
    // Alpha is the source that holds an element, so the count is checked for row 0 alone: 1 when
    // the source stayed, 0 when it went.
    if (row == 0)
      QCOMPARE(f.Number("SELECT count(*) FROM docSetElements WHERE docSetID=1"), qint64(rowsAfter.size() == 2 ? 1 : 0));
  }

  // Calls the actions directly, because a click on a disabled button does nothing and the checks
  // inside would not run. Two beeps come from a missing selection and from a row whose source ID
  // is 0. Four more come from a panel outside a main window, one for each action called. No
  // question may appear before these checks.
  void removeSourcePreconditionsBeep() {
    PanelsFixture f;
    DetailsDocSetContainer* panel = f.OpenDocSet(1);
    QVERIFY(panel);
    panel->b_RemoveSource_Action();  // nothing selected
    panel->AddSource(0, QStringLiteral("Untagged"), QString(), QString(), false);
    // Row 2 is the new one, since Alpha and Beta hold rows 0 and 1.
    panel->lb_Sources->SetListIndex(2);
    panel->b_RemoveSource_Action();
    QCOMPARE(f.desktop.beeps, 2);
    QVERIFY(f.boxes.boxes.isEmpty());

    DetailsDocSetContainer alone;  // outside a main window
    alone.Setup(1, nullptr);
    alone.AddSource(1, QStringLiteral("A"), QString(), QString(), false);
    // The row is selected and has an ID, so the missing window is the one reason left to refuse
    // the removal.
    alone.lb_Sources->SetListIndex(0);
    alone.b_RemoveSource_Action();
    alone.b_AddSource_Action();
    alone.b_ClearStatus_Action();
    alone.SaveBasicInfo();
    QCOMPARE(f.desktop.beeps, 6);
  }

  // Editing what the set takes from a source: the names as typed, the
  // bullet and the flags, and the failures that keep the old rows.
  void editSource_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("moveAll");
    QTest::addColumn<bool>("saved");
    // Changing the names alone asks for no build, while leaving out the source's elements does.
    QTest::newRow("names only") << "" << false << true;
    QTest::newRow("everything left out") << "" << true << true;
    QTest::newRow("update fails") << "update" << true << false;
    QTest::newRow("insert fails") << "insert" << true << false;
    QTest::newRow("transaction cannot begin") << "open transaction" << true << false;
    // After the commit: the rebuild mark failing beeps and the rest goes on;
    // the unreviewed flag failing is trapped without a message.
    QTest::newRow("rebuild mark fails") << "mark" << true << true;
    QTest::newRow("unreviewed flag fails") << "flag" << true << true;
  }
  void editSource() {
    QFETCH(QString, fault);
    QFETCH(bool, moveAll);
    QFETCH(bool, saved);
    PanelsFixture f;
    // Gives Beta an element in the set, so that there is something to move out and to count.
    f.Exec({"INSERT INTO docSetElements (docSetID, sourceID, elementID, type) VALUES (1, 2, 20, 3)"});
    DetailsDocSetContainer* panel = f.OpenDocSet(1);
    QVERIFY(panel);
    // With no column list, this stops the update of the names. The triggers for the mark and the
    // flag name one column and fire only for an UPDATE that sets it, which is how the names can be
    // saved while the flag is not.
    if (fault == "update")
      f.Exec({"CREATE TRIGGER f BEFORE UPDATE ON docSetSources BEGIN SELECT RAISE(ABORT, 'no'); END"});
    if (fault == "insert")
      f.Exec({"CREATE TRIGGER f BEFORE INSERT ON docSetElements BEGIN SELECT RAISE(ABORT, 'no'); END"});
    if (fault == "open transaction") QVERIFY(f.window->GetDB()->SQLExecute("BEGIN TRANSACTION"));
    if (fault == "mark")
      f.Exec({"CREATE TRIGGER f BEFORE UPDATE OF needsExport ON docSets BEGIN SELECT RAISE(ABORT, 'no'); END"});
    if (fault == "flag")
      f.Exec({"CREATE TRIGGER f BEFORE UPDATE OF hasUnacknowledgedChanges ON docSetSources "
              "BEGIN SELECT RAISE(ABORT, 'no'); END"});
    // Runs when the click further down opens the dialog. It uses locals by reference, which works
    // because the dialog has finished before this function ends.
    Script<win_EditDocSetSource>([&](win_EditDocSetSource& dialog) {
      QCOMPARE(dialog.tf_DisplayName->text(), QStringLiteral("Beta"));
      QCOMPARE(dialog.tf_FolderName->text(), QStringLiteral("beta"));
      // Both kinds of quote would break a statement put together from plain text, so the value
      // must come back exactly as typed. The folder name is emptied next, and the save still has
      // to go through.
      dialog.tf_DisplayName->setText(QStringLiteral("It's \"Beta\""));
      dialog.tf_FolderName->setText(QString());
      if (moveAll) {
        // Moving everything out and back leaves rows to insert. Moving out alone would leave none,
        // and the insert trigger would not fire.
        if (fault == "insert") {
          dialog.b_MoveAllToUnselected->click();
          dialog.b_MoveAllToSelected->click();
        } else {
          dialog.b_MoveAllToUnselected->click();
        }
      }
      dialog.b_Save->click();
    });
    panel->lb_Sources->SetListIndex(1);
    panel->b_EditSource->click();
    if (fault == "open transaction") QVERIFY(f.window->GetDB()->SQLExecute("ROLLBACK"));

    QCOMPARE(f.boxes.shown, saved ? QStringList() : QStringList({kSaveFailed}));
    const qint64 kept = f.Number("SELECT count(*) FROM docSetElements WHERE docSetID=1 AND sourceID=2");
    // The element is gone only when it was moved out and the save went through. In the insert case
    // the save fails, so the old row is back and the count is 1.
    QCOMPARE(kept, qint64(saved && moveAll ? 0 : 1));
    RowSetRef pair = f.database->SQLSelect("SELECT * FROM docSetSources WHERE docSetID=1 AND sourceID=2");
    QVERIFY(pair && pair->RowCount() == 1);
    QCOMPARE(pair->TextColumn("displayName"), saved ? QStringLiteral("It's \"Beta\"") : QStringLiteral("Beta"));
    // The flag stays set when the save failed, and also when its own update was blocked after the
    // commit.
    QCOMPARE(pair->BooleanColumn("hasUnacknowledgedChanges"), !saved || fault == "flag");
    QCOMPARE(panel->lb_Sources->Cell(1, 2), saved ? QStringLiteral("It's \"Beta\"") : QStringLiteral("Beta"));
    // The list follows the save, not the stored flag: in the flag case the bullet goes although
    // the column still holds 1.
    QCOMPARE(panel->lb_Sources->RowPicture(1).isNull(), saved);
    // The build mark needs three things: the save held, the contents changed, and the mark itself
    // could be written.
    const bool marked = saved && moveAll && fault != "mark";
    QCOMPARE(f.Number("SELECT needsExport FROM docSets WHERE id=1"), qint64(marked ? 1 : 0));
    using S = zobDocSetItem::eStatus;
    // Puts the expected status together from its two parts. With everything left out there is a
    // mark and no unreviewed source, so NeedsExport. The flag case has both, so
    // UnreviewedAndNeedsExport. The mark case has neither, so NoChanges.
    const qint64 unreviewed = !saved || fault == "flag" ? S::UnreviewedItems : S::NoChanges;
    QCOMPARE(f.SideBarStatus(1), marked ? (unreviewed == S::UnreviewedItems ? S::UnreviewedAndNeedsExport : S::NeedsExport)
                                        : unreviewed);
    QCOMPARE(f.desktop.beeps, fault == "mark" ? 1 : 0);
    kova_Progress::ShowBar(1, 10);  // unbound: the panel's bar stays hidden
    QVERIFY(panel->pb_Sources->isHidden());
  }

  // Cancel must store nothing and say nothing. Then, with a table missing, loading the contents
  // fails and the message is the result; no script is queued for that second click, so no dialog
  // is expected. The progress bar must be let go on this road too.
  void editSourceCancelAndFailedLoad() {
    PanelsFixture f;
    DetailsDocSetContainer* panel = f.OpenDocSet(1);
    QVERIFY(panel);
    Script<win_EditDocSetSource>([](win_EditDocSetSource& dialog) { dialog.b_Cancel->click(); });
    panel->lb_Sources->SetListIndex(0);
    panel->b_EditSource->click();
    QVERIFY(f.boxes.shown.isEmpty());
    QCOMPARE(f.Number("SELECT count(*) FROM docSetElements WHERE docSetID=1"), qint64(1));

    f.Exec({"DROP TABLE subelements"});
    panel->b_EditSource->click();
    QCOMPARE(f.boxes.shown,
             QStringList({QStringLiteral("There was an error attempting to load the contents of the source.")}));
    QCOMPARE(ModalRunner::PendingScripts(), 0);
    kova_Progress::ShowBar(1, 10);
    QVERIFY(panel->pb_Sources->isHidden());
  }

  // Clearing the status for every starting status and choice.
  void clearStatus_data() {
    QTest::addColumn<int>("needsExport");
    QTest::addColumn<bool>("unacknowledged");
    QTest::addColumn<int>("choice");  // radio button id, -1 Cancel
    QTest::addColumn<qint64>("statusAfter");
    QTest::addColumn<bool>("bulletsLeft");
    using S = zobDocSetItem::eStatus;
    // The number in a row's name is the status the set starts from: 4 has both marks, 3 only the
    // build mark, 2 only unreviewed items and 1 neither. Button 0 clears the additions, 1 the
    // build mark and 2 both.
    QTest::newRow("4, additions") << 1 << true << 0 << S::NeedsExport << false;
    QTest::newRow("4, rebuild") << 1 << true << 1 << S::UnreviewedItems << true;
    QTest::newRow("4, both") << 1 << true << 2 << S::NoChanges << false;
    QTest::newRow("2, rebuild") << 0 << true << 1 << S::UnreviewedItems << true;
    QTest::newRow("3, additions") << 1 << false << 0 << S::NeedsExport << false;
    // Clearing what is already clear is no error: the status stays and no beep is heard.
    QTest::newRow("1, both") << 0 << false << 2 << S::NoChanges << false;
    QTest::newRow("4, cancelled") << 1 << true << -1 << S::UnreviewedAndNeedsExport << true;
  }
  void clearStatus() {
    QFETCH(int, needsExport);
    QFETCH(bool, unacknowledged);
    QFETCH(int, choice);
    QFETCH(qint64, statusAfter);
    QFETCH(bool, bulletsLeft);
    PanelsFixture f;
    // The second statement has no WHERE, so both sources of set 1 get the same flag. That is why
    // the count further down is 2, not 1, when the additions were left alone.
    f.Exec({QStringLiteral("UPDATE docSets SET needsExport=%1 WHERE id=1").arg(needsExport),
            QStringLiteral("UPDATE docSetSources SET hasUnacknowledgedChanges=%1").arg(unacknowledged ? 1 : 0)});
    DetailsDocSetContainer* panel = f.OpenDocSet(1);
    QVERIFY(panel);
    Script<win_ClearDocSetStatus>([choice](win_ClearDocSetStatus& dialog) {
      if (choice < 0) return dialog.b_Cancel->click();
      dialog.rb_StatusType->button(choice)->click();
      dialog.b_Continue->click();
    });
    panel->b_ClearStatus->click();
    QCOMPARE(f.SideBarStatus(1), statusAfter);
    QCOMPARE(!panel->lb_Sources->RowPicture(1).isNull(), bulletsLeft && unacknowledged);
    // Cancel is -1 and so falls outside this test and the "choice >= 1" one below, leaving the
    // flags and needsExport as they were. In "4, rebuild" choice 1 keeps both flags and sets
    // needsExport to 0, so UnreviewedItems remains.
    const bool additionsCleared = choice == 0 || choice == 2;
    QCOMPARE(f.Number("SELECT count(*) FROM docSetSources WHERE docSetID=1 AND hasUnacknowledgedChanges=1"),
             qint64(unacknowledged && !additionsCleared ? 2 : 0));
    QCOMPARE(f.Number("SELECT needsExport FROM docSets WHERE id=1"), qint64(choice >= 1 ? 0 : needsExport));
    QCOMPARE(f.desktop.beeps, 0);
  }

  // When the update is refused the user hears a beep and sees no message. The bullet and the side
  // bar keep showing the state that is still stored.
  void clearAdditionsFailingStatementBeeps() {
    PanelsFixture f;
    DetailsDocSetContainer* panel = f.OpenDocSet(1);
    QVERIFY(panel);
    f.Exec({"CREATE TRIGGER f BEFORE UPDATE ON docSetSources BEGIN SELECT RAISE(ABORT, 'no'); END"});
    Script<win_ClearDocSetStatus>([](win_ClearDocSetStatus& dialog) {
      dialog.rb_StatusType->button(0)->click();
      dialog.b_Continue->click();
    });
    panel->b_ClearStatus->click();
    QCOMPARE(f.desktop.beeps, 1);
    QVERIFY(!panel->lb_Sources->RowPicture(1).isNull());
    QCOMPARE(f.SideBarStatus(1), zobDocSetItem::eStatus::UnreviewedItems);
    QVERIFY(f.boxes.shown.isEmpty());
  }

  // A referenced set: removing it and editing its path, with failures.
  void referenced_data() {
    QTest::addColumn<QString>("command");  // "remove" or "edit"
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("pathsAfter");  // the list's column 1
    QTest::addColumn<QString>("stored");          // the stored path, "" for no row
    QTest::addColumn<qint64>("needsExport");
    QTest::addColumn<QStringList>("messages");
    const QString removeFailed =
        QStringLiteral("There was an error attempting to remove the other referenced documentation set.");
    // Quotes, a semicolon and a question mark can have a meaning in SQL text, but the path must be
    // stored as plain characters.
    const QString quoted = QStringLiteral("x'\";?/y");
    QTest::newRow("remove") << "remove" << "" << QStringList() << "" << qint64(1) << QStringList();
    // needsExport is 1 although the delete failed: the mark is written before the removal's own
    // transaction begins, so a failed delete does not take it back.
    QTest::newRow("remove, delete fails") << "remove" << "delete" << QStringList({"../lib"}) << "../lib"
                                          << qint64(1) << QStringList({removeFailed});
    // The mark is written inside the transaction the test holds open, whose
    // rollback takes it back; the side bar still shows it.
    QTest::newRow("remove, cannot begin") << "remove" << "open transaction" << QStringList({"../lib"}) << "../lib"
                                          << qint64(0) << QStringList({removeFailed});
    QTest::newRow("edit, stored verbatim") << "edit" << "" << QStringList({quoted}) << quoted << qint64(1)
                                           << QStringList();
    QTest::newRow("edit, update fails") << "edit" << "update" << QStringList({"../lib"}) << "../lib" << qint64(1)
                                        << QStringList({kSaveFailed});
    // Unlike a removal, an edit that cannot begin sets no mark, not even in the side bar.
    QTest::newRow("edit, cannot begin") << "edit" << "open transaction" << QStringList({"../lib"}) << "../lib"
                                        << qint64(0) << QStringList({kSaveFailed});
  }
  void referenced() {
    QFETCH(QString, command);
    QFETCH(QString, fault);
    QFETCH(QStringList, pathsAfter);
    QFETCH(QString, stored);
    QFETCH(qint64, needsExport);
    QFETCH(QStringList, messages);
    PanelsFixture f;
    DetailsDocSetContainer* panel = f.OpenDocSet(1);
    QVERIFY(panel);
    if (fault == "delete")
      f.Exec({"CREATE TRIGGER f BEFORE DELETE ON docSetOtherReferencedDocSets BEGIN SELECT RAISE(ABORT, 'no'); END"});
    if (fault == "update")
      f.Exec({"CREATE TRIGGER f BEFORE UPDATE ON docSetOtherReferencedDocSets BEGIN SELECT RAISE(ABORT, 'no'); END"});
    if (fault == "open transaction") QVERIFY(f.window->GetDB()->SQLExecute("BEGIN TRANSACTION"));
    // Selecting the row enables the edit and remove buttons; without it the clicks below would do
    // nothing.
    panel->lb_OtherReferenced->SetListIndex(0);
    QVERIFY(panel->b_EditReferenced->isEnabled());
    if (command == "remove") {
      f.boxes.answers = {QStringLiteral("Yes")};
      panel->b_RemoveReferenced->click();
      // value(0) gives an empty record when no box was shown, so the comparison fails instead of
      // reading past the end of the list.
      QCOMPARE(f.boxes.boxes.value(0).message,
               QStringLiteral("Really remove other referenced documentation set: Library?\n\nThis cannot be undone!"));
    } else {
      Script<win_EditOtherReferencedDocSet>([](win_EditOtherReferencedDocSet& dialog) {
        QCOMPARE(dialog.l_OtherDocSetName->text(), QStringLiteral("Library"));
        QCOMPARE(dialog.tf_Path->text(), QStringLiteral("../lib"));
        // Must be the same text as quoted in the data function, which is out of reach here.
        dialog.tf_Path->setText(QStringLiteral("x'\";?/y"));
        dialog.b_Save->click();
      });
      panel->b_EditReferenced->click();
    }
    if (fault == "open transaction") QVERIFY(f.window->GetDB()->SQLExecute("ROLLBACK"));
    QCOMPARE(Cells(*panel->lb_OtherReferenced, 1), pathsAfter);
    RowSetRef rows = f.database->SQLSelect("SELECT path FROM docSetOtherReferencedDocSets WHERE primaryDocSetID=1");
    QVERIFY(rows);
    // The table writes "" for a removed reference, so having no row is turned into an empty string
    // before comparing.
    QCOMPARE(rows->RowCount() ? rows->TextColumn("path") : QString(), stored);
    QCOMPARE(f.Number("SELECT needsExport FROM docSets WHERE id=1"), needsExport);
    QCOMPARE(f.boxes.shown, messages);
    // With a transaction held open, a removal has already marked the side bar while an edit has
    // not. Set 1 starts with Beta unreviewed, so the outcome is either both marks or just that
    // one.
    const bool marked = command == "remove" || fault != "open transaction";
    QCOMPARE(f.SideBarStatus(1), marked ? zobDocSetItem::eStatus::UnreviewedAndNeedsExport
                                        : zobDocSetItem::eStatus::UnreviewedItems);
  }

  // Leaving the panel stores the options only when they changed, and marks
  // a rebuild unless only the referencing path changed.
  void leavingSaves_data() {
    QTest::addColumn<qint64>("docSet");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<qint64>("rowsAfter");
    QTest::addColumn<QString>("pathAfter");
    QTest::addColumn<qint64>("needsExport");
    // Set 3 has nothing stored, so its six text options count as a change although nobody edited
    // them, and a build is asked for.
    QTest::newRow("new set: six options and a rebuild") << qint64(3) << "" << qint64(6) << "" << qint64(1);
    QTest::newRow("saved set, no edit") << qint64(2) << "" << qint64(6) << "old" << qint64(0);
    QTest::newRow("path only") << qint64(2) << "path" << qint64(6) << "new" << qint64(0);
    // The ticked box adds a seventh row and, unlike the path, asks for a build.
    QTest::newRow("a box checked") << qint64(2) << "box" << qint64(7) << "old" << qint64(1);
  }
  void leavingSaves() {
    QFETCH(qint64, docSet);
    QFETCH(QString, edit);
    QFETCH(qint64, rowsAfter);
    QFETCH(QString, pathAfter);
    QFETCH(qint64, needsExport);
    PanelsFixture f;
    // Opened just to learn what the panel builds for this set. If the stored options differed from
    // that in any way, leaving would count as a change, and the row without an edit would fail.
    DetailsDocSetContainer* probe = f.OpenDocSet(2);
    QVERIFY(probe);
    // Store set 2's options exactly as its panel builds them.
    const auto built = probe->BuildOptions();
    f.Exec({"DELETE FROM docSetOptions WHERE docSetID=2"});
    QVERIFY(built->InsertOptionsIntoDB(&f.database.db(), 2));
    // Gives the path a value of its own, so the test can see whether leaving kept it or wrote
    // another.
    f.Exec({"UPDATE docSetOptions SET value='old' WHERE docSetID=2 AND name='defaultReferencingPath'"});
    DetailsDocSetContainer* panel = f.OpenDocSet(docSet);
    QVERIFY(panel);
    if (edit == "path") panel->tf_ReferencingPath->setText(QStringLiteral("new"));
    if (edit == "box") panel->cb_ShowScope->click();
    // Choosing another set in the side bar is what leaves the panel. The event loop then runs, so
    // that pending work is done before the tables are read.
    f.window->SideBarList()->SelectDocSetByDBID(1);
    RunEventLoop();
    QCOMPARE(f.Number(QStringLiteral("SELECT count(*) FROM docSetOptions WHERE docSetID=%1").arg(docSet)), rowsAfter);
    RowSetRef path = f.database->SQLSelect(
        QStringLiteral("SELECT value FROM docSetOptions WHERE name='defaultReferencingPath' AND docSetID=%1").arg(docSet));
    QVERIFY(path && path->RowCount() == 1);
    QCOMPARE(path->TextColumn("value"), pathAfter);
    QCOMPARE(f.Number(QStringLiteral("SELECT needsExport FROM docSets WHERE id=%1").arg(docSet)), needsExport);
    QVERIFY(f.boxes.shown.isEmpty());
  }

  // Adding through the chooser: the chosen sources join in the chooser's
  // order, reviewed and with everything they hold, and the panel built
  // again shows them; Add with nothing chosen binds the bar and adds nothing.
  void addSourcesThroughTheChooser_data() {
    QTest::addColumn<QList<int>>("chosen");  // chooser rows
    QTest::addColumn<QStringList>("rowsAfter");
    QTest::newRow("two at once") << QList<int>({0, 1})
                                 << QStringList({"Gamma.xojo_project", "Alpha.xojo_project", "Beta.xojo_project"});
    QTest::newRow("accepted with none chosen") << QList<int>() << QStringList({"Gamma.xojo_project"});
  }
  void addSourcesThroughTheChooser() {
    QFETCH(QList<int>, chosen);
    QFETCH(QStringList, rowsAfter);
    PanelsFixture f;
    // A QPointer, because adding sources makes the window build a new panel, and the old one may
    // be deleted while the test still holds it.
    QPointer<DetailsDocSetContainer> panel = f.OpenDocSet(2);
    QVERIFY(panel);
    ShowCounter bar;
    // The filter goes on the panel that is open when the sources are added, because they load on
    // its bar and not on that of the panel built afterwards.
    panel->pb_Sources->installEventFilter(&bar);
    Script<win_AddToDocSet>([&](win_AddToDocSet& dialog) {
      QCOMPARE(Cells(*dialog.lb_Items, 0), QStringList({"Alpha.xojo_project", "Beta.xojo_project"}));
      for (int row : chosen) dialog.lb_Items->SetSelected(row, true);
      // With nothing selected Add is disabled, so the list's double click is the way to accept an
      // empty choice. It must end without a beep or a message.
      if (chosen.isEmpty()) {
        QVERIFY(!dialog.b_Add->isEnabled());
        emit dialog.lb_Items->doubleClick();  // accepts whatever is selected
      } else {
        dialog.b_Add->click();
      }
    });
    panel->b_AddSource->click();
    RunEventLoop();
    // The panel is replaced exactly when something was added. The comparison also works after the
    // old panel is deleted, because the QPointer then gives null.
    QCOMPARE(f.window->DocSetPanel() != panel.data(), !chosen.isEmpty());  // built again after the last add
    DetailsDocSetContainer* shown = f.window->DocSetPanel();
    QVERIFY(shown);
    QCOMPARE(Cells(*shown->lb_Sources, 1), rowsAfter);
    for (int row = 0; row < shown->lb_Sources->RowCount(); ++row) QVERIFY(shown->lb_Sources->RowPicture(row).isNull());
    // Sources added this way count as reviewed. For two chosen rows, Gamma and the two new ones
    // make 3.
    QCOMPARE(f.Number("SELECT count(*) FROM docSetSources WHERE docSetID=2 AND hasUnacknowledgedChanges=0"),
             qint64(rowsAfter.size()));
    // Alpha and Beta bring one element each and Gamma has none in the set, so the number of
    // elements equals the number of chosen sources.
    QCOMPARE(f.Number("SELECT count(*) FROM docSetElements WHERE docSetID=2"), qint64(chosen.size()));
    QCOMPARE(bar.shows > 0, !chosen.isEmpty());  // each source loads on the bar
    kova_Progress::ShowBar(1, 10);  // unbound again
    QVERIFY(shown->pb_Sources->isHidden());
    QVERIFY(f.boxes.shown.isEmpty());
    QCOMPARE(f.desktop.beeps, 0);
  }

  // The source editor opened from the panel, its lists opened: Widget,
  // whose members stand on both sides, shows the both-sides icon in each
  // list, and under a filter that matches only its method the icon of an
  // element held for its members.
  void editorListsShowBothIcons() {
    PanelsFixture f;
    // Size is in the set and Draw is not, which puts Widget's members on both sides. The rows must
    // be stored before the editor loads the source.
    f.Exec({"INSERT INTO subelements (id, sourceID, elementID, type, name, scope) VALUES "
            "(101, 1, 10, 4, 'Draw', 'Public'), (102, 1, 10, 6, 'Size', 'Public')",
            "INSERT INTO docSetSubElements (docSetID, sourceID, elementID, subElementID, type) VALUES (1, 1, 10, 102, 6)",
            "INSERT INTO filters (id, name) VALUES (1, 'Public methods')",
            "INSERT INTO filterSettings (filterID, name, value) VALUES (1, 'zobFC_ClassMethPub', 0)"});
    DetailsDocSetContainer* panel = f.OpenDocSet(1);
    QVERIFY(panel);
    f.window->resize(1000, 800);
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    Script<win_EditDocSetSource>([](win_EditDocSetSource& dialog) {
      // Chosen before any row is opened, since row numbers looked up earlier could be wrong once
      // the list is filtered. Only the unselected list gets the filter.
      dialog.pop_UnselectedFilter->SetSelectedIndex(dialog.pop_UnselectedFilter->findText("Public methods"));
      for (zobElementSetListBox* list : {dialog.lb_Unselected, dialog.lb_Selected}) {
        // Widget is looked up after its heading is open, because the rows below a closed heading
        // are not listed. It can then not be row 0, as the heading stands above it.
        list->SetExpanded(HandBuiltSource::RowWithText(*list, "Classes"), true);
        const int widget = HandBuiltSource::RowWithText(*list, "Widget");
        QVERIFY(widget > 0);
        list->SetExpanded(widget, true);
        list->SetExpanded(widget + 1, true);  // its one group
      }
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      QVERIFY(SaveScreenshot(dialog, QStringLiteral("panels_docset_editor_icons")));
      dialog.b_Cancel->click();
    });
    panel->lb_Sources->SetListIndex(0);
    panel->b_EditSource->click();
    // A script still waiting would mean that the editor never opened and that none of the checks
    // inside it ran.
    QCOMPARE(ModalRunner::PendingScripts(), 0);
  }

  // The chooser offers only what the set lacks; Cancel adds nothing.
  void choosersOfferWhatIsMissing() {
    PanelsFixture f;
    DetailsDocSetContainer* panel = f.OpenDocSet(1);
    QVERIFY(panel);
    QStringList offered;
    // One dialog class serves both choosers, so the title is checked to tell which of the two was
    // opened.
    Script<win_AddToDocSet>([&](win_AddToDocSet& dialog) {
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Sources to Documentation Set"));
      offered = Cells(*dialog.lb_Items, 0);
      dialog.b_Cancel->click();
    });
    panel->b_AddSource->click();
    // Alpha and Beta are in set 1 already, which leaves Gamma.
    QCOMPARE(offered, QStringList({"Gamma.xojo_project"}));
    Script<win_AddToDocSet>([&](win_AddToDocSet& dialog) {
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Other Referenced Documentation Sets"));
      offered = Cells(*dialog.lb_Items, 0);
      dialog.b_Cancel->click();
    });
    panel->b_AddReferenced->click();
    // Library is already referenced and the set itself is not on offer, which leaves Empty.
    QCOMPARE(offered, QStringList({"Empty"}));
    // Opening a chooser and cancelling it must not mark the set for a build.
    QCOMPARE(f.Number("SELECT needsExport FROM docSets WHERE id=1"), 0);
    QCOMPARE(f.desktop.beeps, 0);
  }
};

ZOB_REGISTER_TEST(DocSetPanelTest)
#include "tst_DocSetPanel.moc"
