#include "support/TestRegistry.h"

#include "toolkit/ScreenFit.h"
#include "toolkit/kova_VazorOvaruWindow.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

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

  // A dialog's first position by its placement, over an active window of
  // its own (not its parent) that stands away from the screen's centre: on
  // that window's centre, or the screen's, always within the free area; a
  // dialog left to the window system is not moved.
  void placements_data() {
    QTest::addColumn<int>("placement");
    QTest::addColumn<QRect>("over");
    QTest::addColumn<QPoint>("centre");
    using ScreenFit::Placement;
    const QRect free = FreeArea();
    const QRect left(free.left() + 60, free.top() + 50, 700, 500);
    QTest::newRow("over the window") << int(Placement::OverParent) << left << left.center();
    QTest::newRow("on the window's screen") << int(Placement::ParentScreen) << left << free.center();
    QTest::newRow("on the main screen") << int(Placement::MainScreen) << left << free.center();
    QTest::newRow("by the window system") << int(Placement::SystemDefault) << left << QPoint();
    // Half off the bottom right corner: the dialog stays whole on the screen.
    const QRect corner(free.right() - 200, free.bottom() - 150, 700, 500);
    QTest::newRow("over a window half off the screen") << int(Placement::OverParent) << corner << QPoint();
  }
  void placements() {
    QFETCH(int, placement);
    QFETCH(QRect, over);
    QFETCH(QPoint, centre);
    QWidget front;
    front.setGeometry(over);
    front.show();
    front.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&front));
    kova_VazorOvaruWindow dialog;
    dialog.resize(400, 300);
    ScreenFit::SetPlacement(dialog, ScreenFit::Placement(placement));
    dialog.Open();
    dialog.show();
    const bool placed = ScreenFit::Placement(placement) != ScreenFit::Placement::SystemDefault;
    QCOMPARE(dialog.testAttribute(Qt::WA_Moved), placed);
    if (!centre.isNull()) QVERIFY((dialog.frameGeometry().center() - centre).manhattanLength() <= 2);
    // Positions are the frame's, which takes the allowance until it is known.
    if (placed) QVERIFY(FreeArea().contains(QRect(dialog.pos(), dialog.size().grownBy(ScreenFit::kFrameAllowance))));
    // Shown again after the user moved it, it stays where it was put.
    const QPoint moved = FreeArea().topLeft() + QPoint(200, 120);
    dialog.move(moved);
    dialog.hide();
    dialog.show();
    QCOMPARE(dialog.pos(), moved);
  }
};

ZOB_REGISTER_TEST(ScreenFitTest)
#include "tst_ScreenFit.moc"
