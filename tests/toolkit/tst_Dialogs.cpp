/*
 * Drives real dialogs without a person: a script queued with ModalRunner::AddScript acts on a
 * modal window once it shows, and Run returns after that window is hidden. Scripts are taken in
 * the order they were queued, so they must be added before the Run they are meant for. PairDialog
 * passes the signals of its OK and Cancel pair to the window, which keeps the answer for WasOK,
 * while PlainDialog shows what happens without marked buttons. End requests affect the whole
 * thread, so the tests have to clear them before another dialog can run.
 */
#include "support/Screenshots.h"
#include "platform/Guard.h"
#include "platform/RuntimeException.h"
#include "support/TestRegistry.h"
#include "toolkit/Anchors.h"
#include "toolkit/CreateWindow.h"
#include "toolkit/ModalRunner.h"
#include "toolkit/kova_DialogWindow.h"
#include "toolkit/kova_OK_Cancel_Container.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

// A dialog holding the pair at its bottom right, answering its events.
class PairDialog : public kova_DialogWindow {
 public:
  explicit PairDialog(bool closeBox = true) {
    SetHasCloseBox(closeBox);
    resize(400, 150);
    pair = new kova_OK_Cancel_Container(this);
    // The pair must have its size by now. With 256 by 54 in a window of 400 by 150 its corner
    // lands at 144, 96.
    pair->move(width() - pair->width(), height() - pair->height());
    // The pair merely reports presses. Without these two connections a click would neither set the
    // answer nor close the window.
    connect(pair, &kova_OK_Cancel_Container::OK_Button_Clicked, this, [this] { Process_OK_Button_Clicked(); });
    connect(pair, &kova_OK_Cancel_Container::Cancel_Button_Clicked, this,
            [this] { Process_Cancel_Button_Clicked(); });
    // The pair and the window write to the same log, so its text shows which of them opened first.
    connect(pair, &kova_OK_Cancel_Container::Opened, this, [this] { log += "pair "; });
  }
  void Event_Open() override { log += "window"; }

  kova_OK_Cancel_Container* pair;
  QString log;
};

// A dialog with one plain button, marked neither default nor cancel.
class PlainDialog : public kova_VazorOvaruWindow {
 public:
  explicit PlainDialog(bool closeBox) {
    SetHasCloseBox(closeBox);
    button = new QPushButton(QStringLiteral("Go"), this);
    connect(button, &QPushButton::clicked, this, [this] { ++presses; });
  }
  QPushButton* button;
  int presses = 0;
};

// An end request leaves every later event loop of the thread ending at
// once; the application's own loop starts afresh, so a short run of it
// lets the following tests run dialogs again.
void ForgetEndRequest() {
  // The stored request is taken first. The timer's exit then waits in the queue until exec starts
  // and ends it at once; without it exec would not return.
  Guard::TakeEndRequest();
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

void SendClose(QWidget& window) {
  QCloseEvent close;
  // sendEvent delivers at once and does not take the event over, so a local event is enough and
  // its effect can be checked on the next line.
  QCoreApplication::sendEvent(&window, &close);
}

}  // namespace

class DialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // An earlier test class may have ended the loops with an end request.
  void initTestCase() { ForgetEndRequest(); }
  // Qt calls this after each test function and each data row, also when a check failed halfway.
  void cleanup() { ModalRunner::EndScripting(); }

  void creationOpensControlsThenWindow() {
    auto dialog = CreateWindow<PairDialog>();
    QCOMPARE(dialog->log, QString("pair window"));
    QCOMPARE(dialog->pair->size(), QSize(256, 54));
    QCOMPARE(dialog->pair->b_Cancel->geometry(), QRect(20, 14, 80, 20));
    // The buttons have equal margins: Cancel starts at 20, and OK ends at 156 + 80 = 236, which is
    // 20 short of the pair's width of 256.
    QCOMPARE(dialog->pair->b_OK->geometry(), QRect(156, 14, 80, 20));
    QVERIFY(dialog->pair->b_OK->isDefault());
    // Qt makes push buttons in a dialog auto default, which would let a focused Cancel answer
    // Return.
    QVERIFY(!dialog->pair->b_Cancel->autoDefault());
    QVERIFY(!dialog->WasOK());
  }

  void anchorsKeepEdgeDistances() {
    QWidget host;
    host.resize(806, 258);
    // These children are locals declared after their parent. They are destroyed first and leave
    // it, so the parent does not delete them.
    QWidget all(&host), rightBottom(&host), leftTop(&host);
    all.setGeometry(20, 14, 766, 192);
    rightBottom.setGeometry(706, 218, 80, 20);
    leftTop.setGeometry(20, 225, 80, 20);
    Anchors anchors(host);
    anchors.Anchor(all, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    anchors.Anchor(rightBottom, Qt::RightEdge | Qt::BottomEdge);
    anchors.Anchor(leftTop, Qt::LeftEdge | Qt::TopEdge);
    host.show();  // a hidden widget gets its resize events when it shows
    host.resize(500, 400);
    // At first the widget is 806 - 20 - 766 = 20 from the right and 258 - 14 - 192 = 52 from the
    // bottom. Keeping these in 500 by 400 gives a width of 460 and a height of 334.
    QCOMPARE(all.geometry(), QRect(20, 14, 460, 334));
    // With right and bottom anchored the size stays and the position moves: 500 - 20 - 80 = 400
    // and 400 - 20 - 20 = 360.
    QCOMPARE(rightBottom.geometry(), QRect(400, 360, 80, 20));
    QCOMPARE(leftTop.geometry(), QRect(20, 225, 80, 20));
  }

  void wasOKFollowsTheLastPress_data() {
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("wasOK");
    QTest::newRow("OK") << "ok" << true;
    QTest::newRow("Cancel") << "cancel" << false;
    QTest::newRow("Escape") << "escape" << false;
    QTest::newRow("Return") << "return" << true;
    QTest::newRow("close request") << "close" << false;
    QTest::newRow("hidden by code") << "hide" << false;
  }
  void wasOKFollowsTheLastPress() {
    QFETCH(QString, end);
    QFETCH(bool, wasOK);
    auto dialog = CreateWindow<PairDialog>();
    // Capturing by reference works because the script runs inside the Run call below, while the
    // locals still exist. A failed check in it leaves just the lambda.
    ModalRunner::AddScript([&](QDialog& shown) {
      QCOMPARE(&shown, dialog.get());
      if (end == "ok") QTest::mouseClick(dialog->pair->b_OK, Qt::LeftButton);
      if (end == "cancel") QTest::mouseClick(dialog->pair->b_Cancel, Qt::LeftButton);
      if (end == "escape") QTest::keyClick(&shown, Qt::Key_Escape);
      if (end == "return") QTest::keyClick(&shown, Qt::Key_Return);
      if (end == "close") SendClose(shown);
      if (end == "hide") shown.hide();
    });
    ModalRunner::Run(*dialog);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->WasOK(), wasOK);
    // Zero shows that the script was really used, so the answer does not come from a window nobody
    // acted on.
    QCOMPARE(ModalRunner::PendingScripts(), 0);
  }

  void wasOKStaysTrueUntilCancel() {
    auto dialog = CreateWindow<PairDialog>();
    // Sets the answer before the window is shown, so that the close request has a true value it
    // could spoil.
    dialog->Process_OK_Button_Clicked();
    ModalRunner::AddScript([](QDialog& shown) { SendClose(shown); });
    ModalRunner::Run(*dialog);
    QVERIFY(dialog->WasOK());  // a close request leaves the flag as it was
    dialog->Process_Cancel_Button_Clicked();
    QVERIFY(!dialog->WasOK());
  }

  void widthSettersKeepTheRightEdge() {
    kova_OK_Cancel_Container pair;
    pair.SetOKButtonWidth(100);
    // The right edge lies at 156 + 80 = 236. A width of 100 therefore moves the left side to 136,
    // and the last pixel column is 235.
    QCOMPARE(pair.b_OK->x(), 136);
    QCOMPARE(pair.b_OK->x() + pair.b_OK->width() - 1, 235);
    pair.SetCancelButtonWidth(100);
    // Cancel keeps its right edge at 20 + 80 = 100, so a width of 100 starts at 0 and one of 130
    // at -30.
    QCOMPARE(pair.b_Cancel->x(), 0);
    pair.SetCancelButtonWidth(130);
    QCOMPARE(pair.b_Cancel->x(), -30);  // nothing limits a wider Cancel
    pair.SetOKButtonCaption("Clone");
    pair.SetCancelButtonCaption("Daily");
    pair.SetOKButtonEnabled(false);
    QCOMPARE(pair.b_OK->text(), QString("Clone"));
    QCOMPARE(pair.b_Cancel->text(), QString("Daily"));
    QVERIFY(!pair.b_OK->isEnabled());
    QVERIFY(pair.b_Cancel->isEnabled());
  }

  void keysFollowTheStates_data() {
    QTest::addColumn<bool>("defaultState");
    QTest::addColumn<bool>("cancelState");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("okSignals");
    QTest::addColumn<int>("cancelSignals");
    // Return is the main key and Enter the one on the number pad; both must press the default
    // button.
    QTest::newRow("Return, default on") << true << true << int(Qt::Key_Return) << 1 << 0;
    QTest::newRow("Enter, default on") << true << true << int(Qt::Key_Enter) << 1 << 0;
    QTest::newRow("Return, default off") << false << true << int(Qt::Key_Return) << 0 << 0;
    QTest::newRow("Escape, cancel on") << true << true << int(Qt::Key_Escape) << 0 << 1;
    QTest::newRow("Escape, cancel off") << true << false << int(Qt::Key_Escape) << 0 << 0;
  }
  void keysFollowTheStates() {
    QFETCH(bool, defaultState);
    QFETCH(bool, cancelState);
    QFETCH(int, key);
    QFETCH(int, okSignals);
    QFETCH(int, cancelSignals);
    auto dialog = CreateWindow<PairDialog>();
    dialog->pair->SetDefaultButtonDefaultState(defaultState);
    dialog->pair->SetCancelButtonCancelState(cancelState);
    QSignalSpy ok(dialog->pair, &kova_OK_Cancel_Container::OK_Button_Clicked);
    QSignalSpy cancel(dialog->pair, &kova_OK_Cancel_Container::Cancel_Button_Clicked);
    bool stillShown = false;
    ModalRunner::AddScript([&](QDialog& shown) {
      // The focus on Cancel must not make Return press it.
      dialog->pair->b_Cancel->setFocus();
      // No widget has the focus if the window system did not activate the window. The key then
      // goes to the dialog itself.
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &shown, Qt::Key(key));
      stillShown = shown.isVisible();
      // Ends the run in the rows where the key does nothing; otherwise Run would wait on. The
      // visible state has to be read before this.
      shown.hide();
    });
    ModalRunner::Run(*dialog);
    QCOMPARE(ok.count(), okSignals);
    QCOMPARE(cancel.count(), cancelSignals);
    QCOMPARE(stillShown, okSignals + cancelSignals == 0);
  }

  void windowWithoutMarkedButtonsIgnoresKeys() {
    auto dialog = CreateWindow<PlainDialog>(true);
    bool stillShown = false;
    ModalRunner::AddScript([&](QDialog& shown) {
      dialog->button->setFocus();
      // A plain QDialog would press an auto default button on Return and reject on Escape. Here
      // both keys must leave the window open and the button unpressed.
      QTest::keyClick(&shown, Qt::Key_Return);
      QTest::keyClick(&shown, Qt::Key_Escape);
      stillShown = shown.isVisible();
      shown.hide();
    });
    ModalRunner::Run(*dialog);
    QVERIFY(stillShown);
    QCOMPARE(dialog->presses, 0);
  }

  void closeRequestWithoutCloseBox() {
    // With a cancel button the request presses it.
    auto pairDialog = CreateWindow<PairDialog>(false);
    QVERIFY(!(pairDialog->windowFlags() & Qt::WindowCloseButtonHint));
    QSignalSpy cancel(pairDialog->pair, &kova_OK_Cancel_Container::Cancel_Button_Clicked);
    // Makes the answer true first, so the false below proves that the close request went through
    // Cancel and was not merely ignored.
    pairDialog->Process_OK_Button_Clicked();
    ModalRunner::AddScript([](QDialog& shown) { SendClose(shown); });
    ModalRunner::Run(*pairDialog);
    QCOMPARE(cancel.count(), 1);
    QVERIFY(!pairDialog->WasOK());

    // Without one it is ignored.
    auto plain = CreateWindow<PlainDialog>(false);
    bool stillShown = false;
    ModalRunner::AddScript([&](QDialog& shown) {
      SendClose(shown);
      stillShown = shown.isVisible();
      shown.hide();
    });
    ModalRunner::Run(*plain);
    QVERIFY(stillShown);
    QCOMPARE(plain->presses, 0);
  }

  void nestedRunsEndInnermostFirst() {
    auto outer = CreateWindow<PairDialog>();
    auto middle = CreateWindow<PairDialog>();
    auto inner = CreateWindow<PairDialog>();
    QStringList order;
    // Each window opens the next one from inside its own run, then accepts.
    ModalRunner::AddScript([&](QDialog&) {
      // This call blocks inside the first script until middle is hidden. Middle takes the second
      // script and inner the third, so the returns come in reverse order.
      ModalRunner::Run(*middle);
      order << "middle returned";
      QTest::mouseClick(outer->pair->b_OK, Qt::LeftButton);
    });
    ModalRunner::AddScript([&](QDialog&) {
      ModalRunner::Run(*inner);
      order << "inner returned";
      QTest::mouseClick(middle->pair->b_OK, Qt::LeftButton);
    });
    ModalRunner::AddScript([&](QDialog& shown) {
      QCOMPARE(&shown, inner.get());
      // The outer windows are still open while the innermost one runs, since their scripts have
      // not finished.
      QVERIFY(outer->isVisible() && middle->isVisible());
      SaveScreenshot(shown, "dialog_ok_cancel");
      QTest::mouseClick(inner->pair->b_Cancel, Qt::LeftButton);
    });
    ModalRunner::Run(*outer);
    order << "outer returned";
    QCOMPARE(order, QStringList({"inner returned", "middle returned", "outer returned"}));
    QVERIFY(outer->WasOK() && middle->WasOK() && !inner->WasOK());
  }

  void endExceptionEndsTheCallerToo() {
    auto outer = CreateWindow<PairDialog>();
    auto inner = CreateWindow<PairDialog>();
    bool handlerGoneOn = false;
    connect(outer->pair->b_OK, &QPushButton::clicked, outer.get(), [&] {
      // Exceptions must not travel through Qt's signal delivery, so the handler's body runs inside
      // the guard. The exception still has to surface from the outer Run below.
      Guard::Run([&] {
        ModalRunner::Run(*inner);
        handlerGoneOn = true;
      });
    });
    ModalRunner::AddScript([&](QDialog&) { QTest::mouseClick(outer->pair->b_OK, Qt::LeftButton); });
    // The second script belongs to inner, which the click on the outer OK opens. Its exception
    // must skip the rest of the handler and end both windows.
    ModalRunner::AddScript([](QDialog&) { throw EndException(3); });
    // Stays -1 if Run returns without throwing, which the comparison with 3 then reports.
    int code = -1;
    try {
      ModalRunner::Run(*outer);
    } catch (const EndException& end) {
      code = end.ExitCode();
    }
    // Comes before the checks because a failed check returns from the test at once. The request
    // would then remain and end the dialogs of later tests.
    ForgetEndRequest();
    QCOMPARE(code, 3);
    QVERIFY(!handlerGoneOn);
    QVERIFY(!inner->isVisible() && !outer->isVisible());
  }
};

ZOB_REGISTER_TEST(DialogsTest)
#include "tst_Dialogs.moc"
