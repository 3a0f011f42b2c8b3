#include "FilterWindowFixture.h"
#include "StoredFilterRows.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

namespace {

constexpr int kNotch = 120;  // one notch of a mouse wheel, in eighths of a degree

// The value of the stored setting; -1 when the filter lacks it.
qint64 StoredValue(SQLiteDatabase& db, qint64 filterID, const QString& key) {
  for (const FilterSettingRow& row : StoredSettings(db, filterID))
    if (row.name == key) return row.value;
  return -1;
}

// One wheel turn over the middle of the widget, as the window system
// delivers it: to the widget under the pointer first, and on to its parents
// while no one takes it. `delta` is positive away from the user (up the
// page). Answers whether someone took it.
bool TurnWheel(QWidget& widget, int delta) {
  QWidget* target = &widget;
  QPointF at = QRectF(widget.rect()).center();
  while (target) {
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
    if (event.isAccepted()) return true;
    if (target->isWindow()) return false;
    at = target->mapToParent(at);
    target = target->parentWidget();
  }
  return false;
}

// A window small enough that the filter panel scrolls, showing filter 1.
struct ScrollingFilterWindow {
  FilterWindowFixture f;
  std::unique_ptr<win_Main> window;
  QPointer<DetailsFilterContainer> panel;

  ScrollingFilterWindow() {
    QVERIFY(f.database->SQLExecute("INSERT INTO filters (id, name) VALUES (1, 'One'), (2, 'Two')"));
    window = f.Open();
    QVERIFY(window);
    window->resize(998, 600);
    SettleWindow();
    panel = SelectFilter(*window, 1);
    QVERIFY(panel);
    QVERIFY(Bar().maximum() > 0);
  }
  QScrollBar& Bar() const { return *window->cc_Content()->ScrollBar1(); }
};

}  // namespace

// The wheel over the filter panel in a main window: it scrolls the panel
// and changes a popup only while the popup has focus; a touchpad's small
// steps add up to notches.
class WheelTest : public QObject {
  Q_OBJECT

 private slots:
  // A popup without focus leaves the wheel to the panel's holder, which
  // scrolls; the popup keeps "All", and leaving the panel stores "All". With
  // focus the popup takes the wheel as before, and its choice is stored.
  void popupTakesTheWheelOnlyWithFocus() {
    ScrollingFilterWindow w;
    FilterPopupMenu* popup = w.panel->Popup("pop_Class");
    QVERIFY(popup);
    QCOMPARE(popup->Text(), QString("All"));
    // The window system gives focus to a widget under the wheel that asks
    // for it, before the turn arrives; a popup must not ask.
    QVERIFY((popup->focusPolicy() & Qt::WheelFocus) != Qt::WheelFocus);
    QVERIFY(!popup->hasFocus());

    QVERIFY(!TurnWheel(*popup, -8 * kNotch));
    QCOMPARE(popup->Text(), QString("All"));
    const int scrolled = w.Bar().value();
    QVERIFY(scrolled > 0);
    QCOMPARE(w.panel->y(), -scrolled);
    QVERIFY(SaveScreenshot(*w.window, QStringLiteral("filterpanel_wheel_past_a_popup")));
    QVERIFY(!TurnWheel(*popup, 8 * kNotch));
    QCOMPARE(w.Bar().value(), 0);
    QCOMPARE(popup->Text(), QString("All"));
    QVERIFY(SelectFilter(*w.window, 2));
    QCOMPARE(StoredValue(w.f.database.db(), 1, "zobFC_Class"), qint64(0));

    w.panel = SelectFilter(*w.window, 1);
    QVERIFY(w.panel);
    popup = w.panel->Popup("pop_Class");
    w.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    popup->setFocus(Qt::MouseFocusReason);
    QVERIFY(popup->hasFocus());
    QVERIFY(TurnWheel(*popup, -kNotch));
    QCOMPARE(popup->Text(), QString("Documented"));
    QCOMPARE(w.Bar().value(), 0);
    QVERIFY(SelectFilter(*w.window, 2));
    QCOMPARE(StoredValue(w.f.database.db(), 1, "zobFC_Class"), qint64(1));
  }

  // Steps smaller than a notch, as a touchpad sends them, scroll as far as
  // the notches they add up to, in either direction; a rest carries over.
  void touchpadStepsAddUpToNotches_data() {
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<QList<int>>("notches");  // the same distance as whole notches
    QTest::newRow("eight of 15") << QList<int>(8, -15) << QList<int>{-kNotch};
    QTest::newRow("sixteen of 15") << QList<int>(16, -15) << QList<int>{-kNotch, -kNotch};
    QTest::newRow("seven of 15 stay short") << QList<int>(7, -15) << QList<int>{};
    QTest::newRow("uneven steps") << QList<int>{-50, -50, -50, -90} << QList<int>{-kNotch, -kNotch};
    QTest::newRow("steps back use up the rest") << QList<int>{-90, -90, 30, 30, 30, 30} << QList<int>{-kNotch};
    QTest::newRow("a notch, then steps back") << QList<int>{-kNotch, -kNotch, 60, 60, 60}
                                          << QList<int>{-kNotch, -kNotch, kNotch};
  }
  void touchpadStepsAddUpToNotches() {
    QFETCH(QList<int>, steps);
    QFETCH(QList<int>, notches);
    int stepped = 0;
    int notched = 0;
    for (const bool byNotches : {false, true}) {
      ScrollingFilterWindow w;
      w.Bar().setValue(w.Bar().maximum() / 2);
      const int start = w.Bar().value();
      DetailsDummyContainer& holder = *w.window->cc_Content()->DetailsDummyContainer1();
      for (int delta : byNotches ? notches : steps) TurnWheel(holder, delta);
      (byNotches ? notched : stepped) = w.Bar().value() - start;
    }
    QVERIFY(notches.isEmpty() || notched != 0);  // room to scroll both ways
    QCOMPARE(stepped, notched);
  }
};

ZOB_REGISTER_TEST(WheelTest)
#include "tst_Wheel.moc"
