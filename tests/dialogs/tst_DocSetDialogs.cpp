/*
 * Pins down three documentation set dialogs: how they look when created, and the answer they hand
 * back after a modal show. The look tests read a fresh window's captions, sizes, buttons and
 * flags, then show it for a screenshot. The answer tests are table driven: a row lists actions,
 * RunScripted passes them to a lambda that turns them into clicks, keystrokes or direct calls, and
 * the window's state is then compared with the row. Every test makes its own window through
 * CreateWindow, so no answer carries over to the next.
 */
#include "DialogTestSupport.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include "dialogs/win_AddToDocSet.h"
#include "dialogs/win_ClearDocSetStatus.h"
#include "dialogs/win_EditOtherReferencedDocSet.h"
#include "toolkit/CreateWindow.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

// QtTest runs a slot once per row of the table built by its _data twin. Column names tie the two
// together: QFETCH and QTEST look them up as strings at run time, so renaming a column means
// changing both slots.
class DocSetDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls this by name after each test function and each data row, failed ones included, so
  // scripting begun by one case is over before the next.
  void cleanup() { ModalRunner::EndScripting(); }

  void addToDocSetWindow() {
    auto window = CreateWindow<win_AddToDocSet>();
    QCOMPARE(window->windowTitle(), QString("Add to Documentation Set"));
    QCOMPARE(window->size(), QSize(706, 602));
    QCOMPARE(window->minimumSize(), QSize(64, 64));
    // Differing limits mean this window can be resized; the other two dialogs are held to one size
    // by equal limits.
    QVERIFY(window->maximumSize() != window->minimumSize());
    QVERIFY(!window->HasCloseBox());
    QVERIFY(!window->isVisible());
    QCOMPARE(window->lb_Items->ColumnCount(), 1);
    QVERIFY(window->lb_Items->HasHeading());
    QCOMPARE(window->lb_Items->Heading(0), QString("Name"));
    QCOMPARE(window->lb_Items->GetSelectionType(), ListBox::SelectionMultiple);
    QCOMPARE(window->b_Add->text(), QString("Add"));
    QCOMPARE(window->b_Cancel->text(), QString("Cancel"));
    // Nothing is selected yet, so Add starts disabled. As Add is not the default and Cancel is not
    // marked as the cancel button, neither Return nor Escape answers this window, which the
    // "Return and Escape" row checks.
    QVERIFY(!window->b_Add->isEnabled());
    QVERIFY(!window->b_Add->isDefault());
    QVERIFY(!kova_VazorOvaruWindow::IsCancelButton(*window->b_Cancel));
    QVERIFY(!window->WasAdd());

    // The list grows with the window, the buttons keep to the lower right.
    window->setWindowTitle("Add Sources to Documentation Set");
    for (const char* name : {"Alpha.xojo_project", "Beta.xojo_project"}) window->lb_Items->AddRow({name});
    window->show();
    // Grows the window by 100 each way. The list then ends at 20 + 766 = 786 and so does Add at
    // 706 + 80, leaving 20 to the right edge of 806; the buttons end at 662 + 20 = 682, again 20
    // above the bottom of 702.
    window->resize(806, 702);
    QCOMPARE(window->lb_Items->geometry(), QRect(20, 14, 766, 626));
    QCOMPARE(window->b_Cancel->geometry(), QRect(569, 662, 80, 20));
    QCOMPARE(window->b_Add->geometry(), QRect(706, 662, 80, 20));
    // Back to the opening size, so the screenshot shows the dialog as it first appears, with the
    // second row selected.
    window->resize(706, 602);
    window->lb_Items->SetSelected(1, true);
    QVERIFY(SaveScreenshot(*window, "win_AddToDocSet"));
  }

  void addToDocSetAnswers_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("actions");
    // False means the window is still open after the last action, so the row proves that nothing
    // in it answers the dialog.
    QTest::addColumn<bool>("ended");
    QTest::addColumn<bool>("wasAdd");
    QTest::addColumn<bool>("addEnabled");
    QTest::addColumn<QList<qint64>>("selectedTags");
    QTest::newRow("empty list, Cancel") << 0 << QStringList{"cancel"} << true << false << false << QList<qint64>{};
    // Tags are 10 times the row number counted from 1, so selecting rows 0 and 2 must give 10 and
    // 30.
    QTest::newRow("two rows, Add") << 3 << QStringList{"select:0", "select:2", "add"} << true << true << true
                                   << QList<qint64>{10, 30};
    QTest::newRow("selected, then none") << 3 << QStringList{"select:1", "deselect:1"} << false << false << false
                                         << QList<qint64>{};
    // A double click counts as Add even on the empty area: wasAdd is expected true while the
    // button stays disabled and no tag is selected.
    QTest::newRow("double click below the rows") << 2 << QStringList{"doubleclick"} << true << true << false
                                                 << QList<qint64>{};
    QTest::newRow("double click on a row") << 2 << QStringList{"select:1", "doubleclickrow:1"} << true << true << true
                                           << QList<qint64>{20};
    QTest::newRow("Return and Escape") << 2 << QStringList{"select:0", "return", "escape"} << false << false << true
                                       << QList<qint64>{10};
    QTest::newRow("close request ignored") << 2 << QStringList{"close"} << false << false << false
                                           << QList<qint64>{};
    // The last answer wins: Cancel in the second show takes back the earlier Add, while the
    // selection survives both shows.
    QTest::newRow("Add, shown again, Cancel") << 2 << QStringList{"select:0", "add", "show", "cancel"} << true << false
                                              << true << QList<qint64>{10};
  }
  void addToDocSetAnswers() {
    QFETCH(int, rows);
    QFETCH(QStringList, actions);
    auto window = CreateWindow<win_AddToDocSet>();
    ListBox& list = *window->lb_Items;
    for (int row = 0; row < rows; ++row) {
      list.AddRow({"Item " + QString::number(row)});
      list.SetRowTag(row, qint64(10 * (row + 1)));
    }
    // The lambda has no branch for "return", "escape" or "close"; those are left to RunScripted.
    const bool ended = RunScripted(*window, actions, [&](const QString& action) {
      // The row number follows the colon. An action without one, such as "add", gives 0 here,
      // which its branch does not use.
      const int row = action.section(':', 1).toInt();
      if (action.startsWith("select:")) list.SetSelected(row, true);
      if (action.startsWith("deselect:")) list.SetSelected(row, false);
      if (action == "add") QTest::mouseClick(window->b_Add, Qt::LeftButton);
      if (action == "show") window->show();
      if (action == "cancel") QTest::mouseClick(window->b_Cancel, Qt::LeftButton);
      // With the two rows this action is used on, a point 5 pixels above the viewport's bottom
      // lies below the last row.
      if (action == "doubleclick")
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, QPoint(30, list.viewport()->height() - 5));
      if (action.startsWith("doubleclickrow:"))
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.RowRect(row).center());
    });
    QTEST(ended, "ended");
    QTEST(window->WasAdd(), "wasAdd");
    QTEST(window->b_Add->isEnabled(), "addEnabled");
    QList<qint64> tags;
    // Tags rather than row numbers are collected, so the check also shows that each tag stayed
    // with its row.
    for (int row = 0; row < list.RowCount(); ++row)
      if (list.Selected(row)) tags.append(list.RowTag(row).toLongLong());
    QTEST(tags, "selectedTags");
  }

  void editOtherReferencedWindow() {
    auto window = CreateWindow<win_EditOtherReferencedDocSet>();
    QCOMPARE(window->windowTitle(), QString("Edit Other Referenced Doc Set"));
    QCOMPARE(window->size(), QSize(616, 168));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!window->HasCloseBox());
    QCOMPARE(window->Label2->text(), QString("Doc Set:"));
    QCOMPARE(window->l_OtherDocSetName->text(), QString("-"));
    QCOMPARE(window->Label1->text(), QString("Path:"));
    QCOMPARE(window->tf_Path->text(), QString());
    QCOMPARE(window->tf_Path->geometry(), QRect(127, 57, 469, 22));
    QVERIFY(window->b_Save->isDefault());
    QVERIFY(kova_VazorOvaruWindow::IsCancelButton(*window->b_Cancel));
    QVERIFY(!window->WasSave());
    window->l_OtherDocSetName->setText("Framework Reference");
    window->tf_Path->setText("../framework/");
    window->show();
    QVERIFY(SaveScreenshot(*window, "win_EditOtherReferencedDocSet"));
  }

  void editOtherReferencedAnswers_data() {
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<bool>("wasSave");
    QTest::addColumn<QString>("path");
    // An empty path can be saved; this dialog does not insist on a value.
    QTest::newRow("Save with the path emptied") << QStringList{"clear", "save"} << true << "";
    // The blanks around the path are part of the check: the text must come back exactly as typed,
    // untrimmed.
    QTest::newRow("typed, Return") << QStringList{"clear", "type:  ../other docs/ ", "return"} << true
                                   << "  ../other docs/ ";
    // Cancel does not restore the field: "../old/" plus the typed x stays as "../old/x", so a
    // caller has to look at WasSave before using the path.
    QTest::newRow("typed, Cancel") << QStringList{"type:x", "cancel"} << false << "../old/x";
    QTest::newRow("Escape") << QStringList{"escape"} << false << "../old/";
    QTest::newRow("close request cancels") << QStringList{"close"} << false << "../old/";
    QTest::newRow("Save, then Cancel") << QStringList{"save", "show", "cancel"} << false << "../old/";
  }
  void editOtherReferencedAnswers() {
    QFETCH(QStringList, actions);
    auto window = CreateWindow<win_EditOtherReferencedDocSet>();
    window->tf_Path->setText("../old/");
    const bool ended = RunScripted(*window, actions, [&](const QString& action) {
      if (action == "clear") window->tf_Path->clear();
      // Everything after the five characters of "type:" is typed, leading blanks included. The
      // keys add to the text already there unless "clear" ran first.
      if (action.startsWith("type:")) QTest::keyClicks(window->tf_Path, action.mid(5));
      if (action == "save") QTest::mouseClick(window->b_Save, Qt::LeftButton);
      if (action == "show") window->show();
      if (action == "cancel") QTest::mouseClick(window->b_Cancel, Qt::LeftButton);
    });
    // There is no "ended" column because every row of this table finishes the show.
    QVERIFY(ended);
    QTEST(window->WasSave(), "wasSave");
    QTEST(window->tf_Path->text(), "path");
  }

  void clearStatusWindow() {
    auto window = CreateWindow<win_ClearDocSetStatus>();
    QCOMPARE(window->windowTitle(), QString("Clear Documentation Set Status"));
    QCOMPARE(window->size(), QSize(452, 246));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!window->HasCloseBox());
    QCOMPARE(window->GroupBox1->title(), QString());
    const QStringList captions{"Clear new additions", "Clear changes requiring output rebuild", "Clear both"};
    for (int index = 0; index < 3; ++index) {
      QAbstractButton* button = window->rb_StatusType->button(index);
      QCOMPARE(button->text(), captions[index]);
      QCOMPARE(button->objectName(), QString("rb_StatusType"));
      // The three buttons share one object name, so the index property is what tells them apart,
      // and it must agree with the id in the button group.
      QCOMPARE(button->property("controlIndex").toInt(), index);
      QCOMPARE(button->parentWidget(), window->GroupBox1);
      QVERIFY(!button->isChecked());
    }
    // The button's own position is relative to the group box; mapTo turns it into window
    // coordinates.
    QCOMPARE(window->rb_StatusType->button(1)->mapTo(window.get(), QPoint(0, 0)), QPoint(93, 97));
    // No option is preselected, so Continue waits for a choice even though it is already the
    // default button.
    QVERIFY(!window->b_Continue->isEnabled());
    QVERIFY(window->b_Continue->isDefault());
    QVERIFY(kova_VazorOvaruWindow::IsCancelButton(*window->b_Cancel));
    QCOMPARE(window->Choice(), win_ClearDocSetStatus::NoChoice);
    QVERIFY(!window->WasContinue());
    window->show();
    QVERIFY(SaveScreenshot(*window, "win_ClearDocSetStatus"));
  }

  void clearStatusAnswers_data() {
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<bool>("ended");
    QTest::addColumn<bool>("wasContinue");
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("continueEnabled");
    // Return reaches the default button, but that is disabled until a choice is made, so the show
    // goes on.
    QTest::newRow("Return before a choice") << QStringList{"return"} << false << false << 0 << false;
    // Choice values are the button index plus one, with 0 for no choice: "pick:0" must give 1 and
    // "pick:2" must give 3.
    QTest::newRow("new additions, Continue") << QStringList{"pick:0", "continue"} << true << true << 1 << true;
    QTest::newRow("rebuild, Return") << QStringList{"pick:1", "return"} << true << true << 2 << true;
    QTest::newRow("both after another") << QStringList{"pick:0", "pick:2", "continue"} << true << true << 3 << true;
    // Cancelling leaves the picked option readable, so Choice alone does not tell whether the user
    // agreed; WasContinue does.
    QTest::newRow("Cancel keeps the choice") << QStringList{"pick:1", "cancel"} << true << false << 2 << true;
    QTest::newRow("Escape") << QStringList{"escape"} << true << false << 0 << false;
    QTest::newRow("close request cancels") << QStringList{"pick:2", "close"} << true << false << 3 << true;
  }
  void clearStatusAnswers() {
    QFETCH(QStringList, actions);
    auto window = CreateWindow<win_ClearDocSetStatus>();
    const bool ended = RunScripted(*window, actions, [&](const QString& action) {
      if (action.startsWith("pick:"))
        QTest::mouseClick(window->rb_StatusType->button(action.mid(5).toInt()), Qt::LeftButton);
      if (action == "continue") QTest::mouseClick(window->b_Continue, Qt::LeftButton);
      if (action == "cancel") QTest::mouseClick(window->b_Cancel, Qt::LeftButton);
    });
    QTEST(ended, "ended");
    QTEST(window->WasContinue(), "wasContinue");
    QTEST(int(window->Choice()), "choice");
    QTEST(window->b_Continue->isEnabled(), "continueEnabled");
  }
};

// The class has Q_OBJECT inside a .cpp, so its moc output has to be included below, after the
// class definition.
ZOB_REGISTER_TEST(DocSetDialogsTest)
#include "tst_DocSetDialogs.moc"
