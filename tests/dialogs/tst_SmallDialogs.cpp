/*
 * Tests a group of small dialogs through their public widgets: fixed texts, sizes and tab order on
 * a fresh window, then behaviour when a user answers. Modal behaviour is tested by queueing a
 * script with ModalRunner::AddScript and then starting the dialog, through ModalRunner::Run or its
 * own SetupAndShowModal. The script clicks buttons or sends keys while the dialog is up, and the
 * test reads the answer from the window afterwards. The script queue and the help hook are shared
 * between tests, so cleanup() resets both. Table-driven tests take their rows from the slot of the
 * same name ending in _data.
 */
#include "DialogTestSupport.h"
#include "support/TestRegistry.h"

#include "dialogs/DialogHooks.h"
#include "dialogs/DuplicatesListBox.h"
#include "dialogs/win_ConfirmChangeDatabase.h"
#include "dialogs/win_CreateOrLocate.h"
#include "dialogs/win_DuplicateSubElements.h"
#include "dialogs/win_TemplateProblems.h"
#include "dialogs/win_TextViewer.h"
#include "dialogs/win_WarnDocSetsAffectedByDelete.h"
#include "toolkit/CreateWindow.h"
#include "toolkit/ListBox.h"
#include "support/Screenshots.h"
#include "toolkit/kova_PathBar.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

// Test columns store their cells as Qt meta types, so the optional list has to be declared before
// addColumn and QFETCH can use it. The macro specialises a Qt template and therefore stands
// outside the anonymous namespace.
Q_DECLARE_METATYPE(std::optional<QStringList>)

namespace {

// Shows the window non-modally at a new size and answers the control's box.
QRect geometryAfterResize(QWidget& window, QWidget& control, QSize size) {
  // Showing comes first because Qt holds back the resize event of a hidden widget until it is
  // shown. With the window visible, the new layout is in place when the geometry is read.
  window.show();
  window.resize(size);
  return control.geometry();
}

}  // namespace

// QtTest finds the tests by their private slots, so a new test only has to be added in that
// section. cleanup is a reserved name, and slots ending in _data only supply rows.
class SmallDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls this after every test function and after every data row, also when a check
  // failed. Clearing the help hook matters because createOrLocateChoices installs a lambda that
  // refers to a local counter, which is gone once that function returns.
  void cleanup() {
    ModalRunner::EndScripting();
    DialogHooks::SetShowHelp(nullptr);
  }

  void createOrLocate() {
    auto window = CreateWindow<win_CreateOrLocate>();
    QCOMPARE(window->windowTitle(), QString("Create or Locate Database"));
    QCOMPARE(window->size(), QSize(600, 306));
    // Equal minimum and maximum sizes are how these tests recognise a window the user cannot
    // resize.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!window->HasCloseBox());
    QCOMPARE(window->b_ShowDocumentation->text(), QString("Show the Documentation Before Choosing"));
    QCOMPARE(window->rb_Option->button(0)->text(), QString("Create New Database"));
    QCOMPARE(window->rb_Option->button(1)->text(), QString("Locate an Existing Database"));
    // Both radio buttons share one object name and differ only in the controlIndex property, which
    // has to match their id in the group.
    for (int index = 0; index < 2; ++index) {
      QCOMPARE(window->rb_Option->button(index)->objectName(), QString("rb_Option"));
      QCOMPARE(window->rb_Option->button(index)->property("controlIndex").toInt(), index);
    }
    QCOMPARE(window->Label1->text(),
             QString("If you have just started using Zobrin, you will need to create a new database."));
    QCOMPARE(window->Label2->text(), QString("If you already created a database, please help locate it."));
    QCOMPARE(window->Choice(), 0);
    // Focus order: the two choices, Cancel, Continue, then the help button.
    QCOMPARE(NextTabStop(window->rb_Option->button(0)), window->rb_Option->button(1));
    QCOMPARE(NextTabStop(window->rb_Option->button(1)), window->b_Cancel);
    QCOMPARE(NextTabStop(window->b_Cancel), window->b_Continue);
    QCOMPARE(NextTabStop(window->b_Continue), window->b_ShowDocumentation);
    window->show();
    SaveScreenshot(*window, "win_CreateOrLocate");
  }

  // Each row is a list of user actions played in order, then the expected answer, choice and
  // number of help calls. For example, pick:1, help, help, continue must end with Continue, choice
  // 1 and two help calls, so opening help neither closes the dialog nor resets the choice.
  void createOrLocateChoices_data() {
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<bool>("wasContinue");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("helpCalls");
    QTest::newRow("Return at once") << QStringList{"return"} << true << 0 << 0;
    QTest::newRow("Escape") << QStringList{"escape"} << false << 0 << 0;
    QTest::newRow("locate, Continue") << QStringList{"pick:1", "continue"} << true << 1 << 0;
    QTest::newRow("locate, then create") << QStringList{"pick:1", "pick:0", "continue"} << true << 0 << 0;
    QTest::newRow("help twice keeps the choice")
        << QStringList{"pick:1", "help", "help", "continue"} << true << 1 << 2;
    // Cancelling does not reset the radio buttons: Choice() still gives 1 here, so only
    // WasContinue() tells whether the choice counts.
    QTest::newRow("Choice after Cancel") << QStringList{"pick:1", "cancel"} << false << 1 << 0;
  }
  void createOrLocateChoices() {
    QFETCH(QStringList, actions);
    int helpCalls = 0;
    DialogHooks::SetShowHelp([&] { ++helpCalls; });
    auto window = CreateWindow<win_CreateOrLocate>();
    // The script is queued before Run because Run returns only when the dialog is finished.
    ModalRunner::AddScript([&](QDialog& shown) {
      for (const QString& action : actions) {
        // The number after the five characters of "pick:" is the button id, so "pick:1" clicks
        // button 1.
        if (action.startsWith("pick:")) QTest::mouseClick(window->rb_Option->button(action.mid(5).toInt()), Qt::LeftButton);
        if (action == "help") {
          QTest::mouseClick(window->b_ShowDocumentation, Qt::LeftButton);
          // A failing QVERIFY inside the lambda leaves only the lambda, so the remaining actions
          // are skipped while the failure is still recorded.
          QVERIFY(shown.isVisible());
        }
        if (action == "continue") QTest::mouseClick(window->b_Continue, Qt::LeftButton);
        if (action == "cancel") QTest::mouseClick(window->b_Cancel, Qt::LeftButton);
        if (action == "return") QTest::keyClick(&shown, Qt::Key_Return);
        if (action == "escape") QTest::keyClick(&shown, Qt::Key_Escape);
      }
    });
    ModalRunner::Run(*window);
    QTEST(window->WasContinue(), "wasContinue");
    QTEST(window->Choice(), "choice");
    QTEST(helpCalls, "helpCalls");
  }

  void confirmChangeDatabaseWindow() {
    auto window = CreateWindow<win_ConfirmChangeDatabase>();
    QCOMPARE(window->windowTitle(), QString("Choose"));
    QCOMPARE(window->size(), QSize(616, 246));
    // The minimum width equals the starting width, so the window can shrink only in height, from
    // 246 to 200.
    QCOMPARE(window->minimumSize(), QSize(616, 200));
    QVERIFY(window->maximumSize() != window->minimumSize());  // resizable
    QVERIFY(!window->HasCloseBox());
    QVERIFY(!window->isVisible());
    QCOMPARE(window->Label1->text(), QString("Do you want to set this database as your default (and open it)?"));
    QCOMPARE(window->b_Yes->text(), QString("Yes"));
    QCOMPARE(window->b_No->text(), QString("No"));
    QVERIFY(window->b_Yes->isDefault());
    QVERIFY(kova_VazorOvaruWindow::IsCancelButton(*window->b_No));
    QVERIFY(window->kova_PathBar1->PathComponents().isEmpty());
    QCOMPARE(window->kova_PathBar1->focusPolicy(), Qt::NoFocus);
    QCOMPARE(NextTabStop(window->b_Yes), window->b_No);
    QVERIFY(!window->WasYes());

    // The path bar follows the window; the label stays top left, the
    // buttons bottom right; the window stops at its minimum size.
    QCOMPARE(geometryAfterResize(*window, *window->kova_PathBar1, {816, 346}), QRect(20, 55, 776, 226));
    QCOMPARE(window->Label1->geometry(), QRect(20, 14, 423, 20));
    // Both buttons move with the bottom right corner. At 816 by 346, Yes ends at 703 + 93 = 796
    // and 306 + 20 = 326, which is 20 short of each edge.
    QCOMPARE(window->b_No->geometry(), QRect(577, 306, 80, 20));
    QCOMPARE(window->b_Yes->geometry(), QRect(703, 306, 93, 20));
    // The request for 300 by 100 is raised to the minimum of 616 by 200. The bar keeps 20 on
    // either side and 120 above and below in total: 616 - 40 = 576 and 200 - 120 = 80.
    QCOMPARE(geometryAfterResize(*window, *window->kova_PathBar1, {300, 100}), QRect(20, 55, 576, 80));
    QCOMPARE(window->size(), QSize(616, 200));
    QCOMPARE(window->b_Yes->geometry(), QRect(503, 160, 93, 20));
  }

  void confirmChangeDatabaseAnswers_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("wasYes");
    QTest::addColumn<QStringList>("components");
    const QString path = "/Users/sam/Documents/Zobrin Database.zobrin";
    // The leading slash yields an empty first component, which stands for the root.
    const QStringList components{"", "Users", "sam", "Documents", "Zobrin Database.zobrin"};
    QTest::newRow("Yes") << path << "yes" << true << components;
    QTest::newRow("No") << path << "no" << false << components;
    QTest::newRow("Return") << path << "return" << true << components;
    QTest::newRow("Escape") << path << "escape" << false << components;
    QTest::newRow("close request") << path << "close" << false << components;
    // An empty path must give an empty list, not a list holding one empty component, and the
    // dialog still appears.
    QTest::newRow("empty path is still shown") << "" << "yes" << true << QStringList();
  }
  void confirmChangeDatabaseAnswers() {
    QFETCH(QString, path);
    QFETCH(QString, end);
    auto window = CreateWindow<win_ConfirmChangeDatabase>();
    bool shown = false;
    bool hiddenByEnd = false;
    ModalRunner::AddScript([&](QDialog& dialog) {
      shown = true;
      // Comparing with a QByteArray compares the text of the tag; two plain char pointers would
      // compare addresses. Only one row takes the picture.
      if (QTest::currentDataTag() == QByteArray("Yes")) SaveScreenshot(dialog, "win_ConfirmChangeDatabase");
      if (end == "yes") QTest::mouseClick(window->b_Yes, Qt::LeftButton);
      if (end == "no") QTest::mouseClick(window->b_No, Qt::LeftButton);
      if (end == "return") QTest::keyClick(&dialog, Qt::Key_Return);
      if (end == "escape") QTest::keyClick(&dialog, Qt::Key_Escape);
      if (end == "close") SendCloseRequest(dialog);
      // Visibility is sampled before the hide() below, which would otherwise make the check pass
      // whatever the action did.
      hiddenByEnd = !dialog.isVisible();
      dialog.hide();
    });
    // The result must be true in every row, also for No and Escape, so it does not carry the
    // answer. WasYes() does.
    QVERIFY(window->SetupAndShowModal(path));
    QVERIFY(shown);
    QVERIFY(hiddenByEnd);
    QTEST(window->WasYes(), "wasYes");
    QTEST(window->kova_PathBar1->PathComponents(), "components");
  }

  // Either list may be absent or merely empty, and both cases add no rows. Expected rows join the
  // cells of a line with " | ".
  void deletionWarningRows_data() {
    QTest::addColumn<std::optional<QStringList>>("including");
    QTest::addColumn<std::optional<QStringList>>("referencing");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("no including list") << std::optional<QStringList>() << std::optional<QStringList>(QStringList{"R1", "R2"})
                                       << QStringList{"R1 | Referenced", "R2 | Referenced"};
    // Included sets come before referencing ones, each in its given order.
    QTest::newRow("including first") << std::optional<QStringList>(QStringList{"I1", "I2"}) << std::optional<QStringList>(QStringList{"R1"})
                                     << QStringList{"I1 | Included", "I2 | Included", "R1 | Referenced"};
    QTest::newRow("nothing") << std::optional<QStringList>(QStringList()) << std::optional<QStringList>()
                             << QStringList();
  }
  void deletionWarningRows() {
    QFETCH(std::optional<QStringList>, including);
    QFETCH(std::optional<QStringList>, referencing);
    auto window = CreateWindow<win_WarnDocSetsAffectedByDelete>();
    bool shown = false;
    ModalRunner::AddScript([&](QDialog& dialog) {
      shown = true;
      if (QTest::currentDataTag() == QByteArray("including first")) SaveScreenshot(dialog, "win_WarnDocSetsAffectedByDelete");
      QTest::mouseClick(window->b_Delete, Qt::LeftButton);
    });
    window->SetupAndShowModal(including, referencing);
    QVERIFY(shown);  // shown also with an empty list
    // The list is read after the dialog has closed, so its rows must outlive the modal run.
    QTEST(RowsOf(*window->lb_DocSets), "rows");
    QVERIFY(window->WasDelete());
  }

  void deletionWarningWindow() {
    auto window = CreateWindow<win_WarnDocSetsAffectedByDelete>();
    QCOMPARE(window->windowTitle(), QString("Deletion Warning"));
    QCOMPARE(window->size(), QSize(616, 522));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!window->HasCloseBox());
    QCOMPARE(window->Label1->text(), QString("The following Documentation Sets are using the item you are about to "
                                             "delete.\nAre you sure you want to do this?"));
    QCOMPARE(window->lb_DocSets->Heading(0), QString("Name"));
    QCOMPARE(window->lb_DocSets->Heading(1), QString("Relationship"));
    QCOMPARE(window->lb_DocSets->ColumnWidthsText(), QString("70%,*"));
    QCOMPARE(window->b_Delete->text(), QString("Delete"));
    QVERIFY(window->b_Delete->isDefault());
    QVERIFY(kova_VazorOvaruWindow::IsCancelButton(*window->b_Cancel));
  }

  void duplicatesWindow() {
    auto window = CreateWindow<win_DuplicateSubElements>();
    QCOMPARE(window->windowTitle(), QString("Duplicate Items"));
    QCOMPARE(window->size(), QSize(804, 650));
    QCOMPARE(window->minimumSize(), QSize(64, 64));
    QVERIFY(!window->HasCloseBox());
    QCOMPARE(window->Label1->text(), QString("The only changes found were duplicates that could not be processed:"));
    QCOMPARE(window->lb_Duplicates->Heading(0), QString("Type"));
    QCOMPARE(window->lb_Duplicates->Heading(1), QString("Name"));
    QCOMPARE(window->lb_Duplicates->ColumnWidthsText(), QString("200,*"));
    window->lb_Duplicates->AddRow(QString("Method"), QString("Shape.Draw(g As Graphics)"));
    window->show();
    SaveScreenshot(*window, "win_DuplicateSubElements");
    // The list grows and shrinks with the window: 604 - 40 = 564 wide, and 450 - 46 above - 67
    // below = 337 high.
    QCOMPARE(geometryAfterResize(*window, *window->lb_Duplicates, {604, 450}), QRect(20, 46, 564, 337));
    QCOMPARE(window->b_OK->geometry(), QRect(491, 410, 80, 20));
    // The checks above left the window visible. Qt applies a change of modality only when a window
    // is next shown, so it is hidden before the modal run.
    window->hide();
    ModalRunner::AddScript([&](QDialog&) { QTest::mouseClick(window->b_OK, Qt::LeftButton); });
    ModalRunner::Run(*window);
    QCOMPARE(window->result(), int(QDialog::Accepted));  // OK, not the runner, ended it
  }

  void textViewer() {
    auto window = CreateWindow<win_TextViewer>();
    QCOMPARE(window->windowTitle(), QString("Untitled"));
    QCOMPARE(window->size(), QSize(600, 416));
    QCOMPARE(window->minimumSize(), QSize(64, 64));
    QVERIFY(window->HasCloseBox());
    QVERIFY(window->ta_Contents->isReadOnly());
    QCOMPARE(window->b_Done->text(), QString("Done"));
    ModalRunner::AddScript([&](QDialog& shown) {
      SaveScreenshot(shown, "win_TextViewer");
      QTest::mouseClick(window->b_Done, Qt::LeftButton);
    });
    window->SetupAndShowModal("MultiMarkdown License", "Line one\nLine two");
    QCOMPARE(window->windowTitle(), QString("MultiMarkdown License"));
    QCOMPARE(window->ta_Contents->toPlainText(), QString("Line one\nLine two"));
    QCOMPARE(window->result(), int(QDialog::Accepted));

    // A second window covers the other way out, a close request, with empty texts. The empty title
    // must replace the initial "Untitled".
    auto empty = CreateWindow<win_TextViewer>();
    ModalRunner::AddScript([](QDialog& shown) { SendCloseRequest(shown); });
    empty->SetupAndShowModal("", "");
    QCOMPARE(empty->windowTitle(), QString());
    QCOMPARE(empty->ta_Contents->toPlainText(), QString());
    QCOMPARE(geometryAfterResize(*empty, *empty->ta_Contents, {400, 300}), QRect(20, 14, 360, 245));
    QCOMPARE(empty->b_Done->geometry(), QRect(300, 271, 80, 20));
  }

  void templateProblems() {
    auto window = CreateWindow<win_TemplateProblems>();
    QCOMPARE(window->windowTitle(), QString("Unloaded Templates With Problems"));
    QCOMPARE(window->size(), QSize(800, 500));
    QCOMPARE(window->minimumSize(), QSize(800, 500));
    QVERIFY(!window->HasCloseBox());
    QCOMPARE(window->Label1->text(), QString("The following templates had problems and could not be loaded:"));
    QCOMPARE(window->lb_Problems->Heading(2), QString("Problem"));
    window->AddBuiltInTemplateProblem("A", "File Format Version Mismatch");
    window->AddCustomTemplateProblem("B", "File Format Version Mismatch");
    window->AddCustomTemplateProblem("C", "File Format Version Mismatch");
    // A second problem for the same template gets its own row, and the message keeps its outer
    // spaces.
    window->AddCustomTemplateProblem("C", " untrimmed ");
    QCOMPARE(RowsOf(*window->lb_Problems),
             QStringList({"Built In | A | File Format Version Mismatch", "Custom | B | File Format Version Mismatch",
                          "Custom | C | File Format Version Mismatch", "Custom | C |  untrimmed "}));
    window->show();
    SaveScreenshot(*window, "win_TemplateProblems");
    window->resize(1000, 600);
    QCOMPARE(window->lb_Problems->width(), 960);
    QCOMPARE(window->lb_Problems->ColumnWidth(0), 100);
    QCOMPARE(window->lb_Problems->ColumnWidth(2), 250);
    QCOMPARE(window->Label1->width(), 960);
    // The request lies below the 800 by 500 minimum in both directions, so the window must not
    // follow it.
    window->resize(600, 300);
    QVERIFY(window->width() >= 800 && window->height() >= 500);
  }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file, so
// its generated meta-object code has to be compiled here, after the class.
ZOB_REGISTER_TEST(SmallDialogsTest)
#include "tst_SmallDialogs.moc"
