/*
 * Checks how kova_Dialog turns captions, icon and default button into a message box request, and
 * how the chosen button comes back as its caption. The boxes in use are a global setting: init()
 * installs a recorder before each test and cleanup() removes it. The recorder answers from a queue
 * without opening a window, while the widget test installs real message boxes and clicks one from
 * a script. The last test sends a Return to a question and compares the button it reached.
 */
#include "DialogDriver.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ReturnOnQuestion.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "toolkit/WidgetMessageBoxes.h"
#include "toolkit/kova_Dialog.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

class MessageDialogTest : public QObject {
  Q_OBJECT

  RecordingMessageBoxes pBoxes;

 private slots:
  void init() {
    // Qt Test calls init() before every data row as well, so queued answers and recorded boxes
    // never reach the next row.
    pBoxes = RecordingMessageBoxes();
    MessageBoxes::setCurrent(&pBoxes);
  }
  void cleanup() {
    MessageBoxes::setCurrent(nullptr);
    // Drops scripts a failed test may have left, which would otherwise act on the next dialog
    // shown.
    ModalRunner::EndScripting();
  }

  void emptyCaptionsLeaveOneOKButton() {
    kova_Dialog dialog(2, "Message", "Explanation");
    // With all three captions empty the action button still needs a text: it shows OK, and the
    // answer is that same text.
    dialog.SetButtons("", "", "");
    QCOMPARE(dialog.ShowModalWithAnswer(), QString("OK"));
    const MessageBoxRequest& shown = pBoxes.boxes.last();
    QCOMPARE(shown.icon, 2);
    QCOMPARE(shown.message, QString("Message"));
    QCOMPARE(shown.explanation, QString("Explanation"));
    QCOMPARE(shown.ShownActionCaption(), QString("OK"));
    QVERIFY(shown.cancelCaption.isEmpty() && shown.alternateCaption.isEmpty());
  }

  void cancelledAnswerIsItsCaption() {
    kova_Dialog dialog(2, "The file is in the trash.", "Open it anyway?");
    dialog.SetButtons("Open Anyway", "Cancel", "");
    // Queued before the dialog is shown, since the recorder answers at once.
    pBoxes.answers << "Cancel";
    QCOMPARE(dialog.ShowModalWithAnswer(), QString("Cancel"));
    QCOMPARE(pBoxes.boxes.last().actionCaption, QString("Open Anyway"));
    QCOMPARE(pBoxes.boxes.last().cancelCaption, QString("Cancel"));
    QVERIFY(pBoxes.boxes.last().alternateCaption.isEmpty());
  }

  void defaultButtonFlags_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("action");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("returnPresses");
    // Making Cancel the default does not take the flag from the action button: both report true,
    // yet Return goes to button 2.
    QTest::newRow("cancel") << 2 << true << true << 2;
    // The action button keeps its flag here too, while Return goes to button 3.
    QTest::newRow("alternate") << 3 << true << false << 3;
    // 0 and 4 name no button, so Return falls back to button 1.
    QTest::newRow("zero") << 0 << true << false << 1;
    QTest::newRow("four") << 4 << true << false << 1;
  }
  void defaultButtonFlags() {
    QFETCH(int, button);
    QFETCH(bool, action);
    QFETCH(bool, cancel);
    QFETCH(int, returnPresses);
    kova_Dialog dialog("Message", "");
    dialog.SetButtons("Go", "Stop", "Other");
    dialog.SetDefaultButton(button);
    QCOMPARE(dialog.IsDefaultButton(1), action);
    QCOMPARE(dialog.IsDefaultButton(2), cancel);
    QCOMPARE(dialog.Box().defaultButton, returnPresses);
  }

  void widgetFormShowsThreeButtons() {
    WidgetMessageBoxes widgets;
    // Replaces the recorder from init(), so a real QMessageBox opens.
    MessageBoxes::setCurrent(&widgets);
    kova_Dialog dialog(1, "Save the changes to the document?", "They are lost otherwise.");
    dialog.SetButtons("Save", "Cancel", "Don't Save");
    dialog.SetDefaultButton(1);
    int buttons = 0;
    // Registered before the dialog is shown, because ShowModalWithAnswer() returns only after a
    // button is pressed. The count leaves the lambda through the captured variable.
    WhenModalShows([&](QWidget* shown) {
      auto* box = qobject_cast<QMessageBox*>(shown);
      QVERIFY(box);
      buttons = static_cast<int>(box->buttons().size());
      QCOMPARE(box->icon(), QMessageBox::Warning);
      SaveScreenshot(*shown, "kova_dialog_three_buttons");
      for (QAbstractButton* button : box->buttons())
        if (button->text() == "Don't Save") button->click();
    });
    QCOMPARE(dialog.ShowModalWithAnswer(), QString("Don't Save"));
    QCOMPARE(buttons, 3);
  }

  // A Return alone presses the button the box names as its default; an
  // untitled box carries the product's name, not the executable's.
  void returnPressesDefaultButton_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("shownTitle");
    QTest::newRow("action") << MessageBoxRequest::kActionButton << "" << "Yes" << "Zobrin";
    QTest::newRow("cancel") << MessageBoxRequest::kCancelButton << "" << "No" << "Zobrin";
    QTest::newRow("alternate") << MessageBoxRequest::kAlternateButton << "" << "Later" << "Zobrin";
    // 7 matches none of the three buttons, so Return has to reach the action button.
    QTest::newRow("no such button") << 7 << "" << "Yes" << "Zobrin";
    QTest::newRow("own title") << MessageBoxRequest::kCancelButton << "Question" << "No" << "Question";
  }
  void returnPressesDefaultButton() {
    QFETCH(int, button);
    QFETCH(QString, title);
    QFETCH(QString, answer);
    MessageBoxRequest request;
    request.icon = 1;
    request.message = "Really remove it?\n\nThis cannot be undone!";
    request.title = title;
    request.actionCaption = "Yes";
    request.cancelCaption = "No";
    request.alternateCaption = "Later";
    request.defaultButton = button;
    QString returned;
    // The lambda keeps the returned caption, so it can be compared with what was seen on screen.
    // The name built from the data tag differs per row: "no such button" gives
    // return_on_default_no_such_button.
    const ReturnedQuestion seen = PressReturnOnQuestion(
        [&] { returned = MessageBoxes::current().ShowBox(request); }, pBoxes,
        "return_on_default_" + QString(QTest::currentDataTag()).replace(' ', '_'));
    QVERIFY(seen.shown);
    QCOMPARE(seen.defaultCaption, answer);
    QCOMPARE(seen.answer, answer);
    QCOMPARE(returned, answer);
    // QTEST takes the expected title from the named column of the current data row.
    QTEST(seen.title, "shownTitle");
  }
};

ZOB_REGISTER_TEST(MessageDialogTest)
#include "tst_MessageDialog.moc"
