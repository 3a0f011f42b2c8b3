#include "support/TestRegistry.h"

#include "toolkit/ScreenFit.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

// Fitting a window to the free area of its screen. Sizes are taken from
// that area, so the rule shows on any screen the tests run on.
namespace {

QRect FreeArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// The most a window's inside may take before its frame is known.
QSize Room() { return FreeArea().size().shrunkBy(ScreenFit::kFrameAllowance); }

}  // namespace

class ScreenFitTest : public QObject {
  Q_OBJECT

 private slots:
  void sizes_data() {
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("fittedSize");
    QTest::addColumn<QSize>("fittedMinimum");
    const QSize room = Room();
    const QSize small(64, 64);
    const QSize inside = room - QSize(10, 10);
    const QSize taller(room.width() - 10, room.height() + 50);
    const QSize shortened(room.width() - 10, room.height());
    QTest::newRow("fixed, fits") << true << inside << inside << inside << inside;
    QTest::newRow("fixed, the whole room") << true << room << room << room << room;
    QTest::newRow("fixed, taller") << true << taller << taller << shortened << shortened;
    QTest::newRow("fixed, wider and taller") << true << room + QSize(30, 30) << room + QSize(30, 30) << room << room;
    QTest::newRow("resizable, fits") << false << inside << small << inside << small;
    QTest::newRow("resizable, taller") << false << taller << small << shortened << small;
    QTest::newRow("resizable, minimum taller") << false << taller << QSize(200, room.height() + 20) << shortened
                                               << QSize(200, room.height());
  }
  void sizes() {
    QFETCH(bool, fixed);
    QFETCH(QSize, size);
    QFETCH(QSize, minimum);
    QFETCH(QSize, fittedSize);
    QFETCH(QSize, fittedMinimum);
    QDialog window;
    if (fixed) {
      window.setFixedSize(size);
    } else {
      window.resize(size);
      window.setMinimumSize(minimum);
    }
    ScreenFit::FitWindowToScreen(window);
    QCOMPARE(window.size(), fittedSize);
    QCOMPARE(window.minimumSize(), fittedMinimum);
    QCOMPARE(window.minimumSize() == window.maximumSize(), fixed);
  }

  // A window its code placed is moved back inside the free area, frame and
  // all; one left to the window system to place is never given a place,
  // which would stop a dialog from centring on its parent.
  void places_data() {
    QTest::addColumn<bool>("placed");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QPoint>("fittedAt");
    const QRect free = FreeArea();
    const QSize outer = QSize(300, 200).grownBy(ScreenFit::kFrameAllowance);
    const QPoint inside = free.topLeft() + QPoint(20, 30);
    QTest::newRow("placed inside") << true << inside << inside;
    QTest::newRow("placed below") << true << QPoint(inside.x(), free.bottom() - 10)
                                  << QPoint(inside.x(), free.bottom() + 1 - outer.height());
    QTest::newRow("placed left and above") << true << free.topLeft() - QPoint(50, 40) << free.topLeft();
    QTest::newRow("placed right") << true << QPoint(free.right(), inside.y())
                                  << QPoint(free.right() + 1 - outer.width(), inside.y());
    QTest::newRow("not placed") << false << QPoint() << QPoint();
  }
  void places() {
    QFETCH(bool, placed);
    QFETCH(QPoint, at);
    QFETCH(QPoint, fittedAt);
    QDialog window;
    window.setFixedSize(300, 200);
    if (placed) window.move(at);
    ScreenFit::FitWindowToScreen(window);
    QCOMPARE(window.pos(), fittedAt);
    QCOMPARE(window.testAttribute(Qt::WA_Moved), placed);
    QCOMPARE(window.size(), QSize(300, 200));
  }
};

ZOB_REGISTER_TEST(ScreenFitTest)
#include "tst_ScreenFit.moc"
