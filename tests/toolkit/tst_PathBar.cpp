/*
 * Checks kova_PathBar, which draws a path as a chain of boxes joined by arrows, and the
 * win_ShowPath dialog around it. The drawing tests work out where boxes, connectors and rows must
 * fall from the same font measurements, paint the bar into an image and probe single pixels.
 * Painting also emits NeedsToGrow or CanShrink with the height missing or left over, which tells
 * how many rows were laid out. The dialog tests queue a script before the modal call, since that
 * call returns only when the script has pressed Done, and they read beeps and revealed folders
 * from a recorder.
 */
#include "support/Screenshots.h"
#include "support/RecordingDesktopActions.h"
#include "support/TestRegistry.h"
#include "toolkit/CreateWindow.h"
#include "toolkit/ModalRunner.h"
#include "toolkit/kova_GraphicsExtensions.h"
#include "toolkit/kova_PathBar.h"
#include "toolkit/win_ShowPath.h"

#include <QFontMetricsF>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using kova_GraphicsExtensions::Colour;

namespace {

// Pixels are matched exactly against these two colours, so a box or connector pixel that equals
// neither is taken to be the shaded fill.
const QColor kWhite = Colour(0xFFFFFF);
const QColor kBorder = Colour(0x737373);

// The bar's geometry, measured the way it measures it.
struct Metrics {
  int h;
  // Text width cut to whole pixels plus 3 on each side, so an empty component still makes a box 6
  // pixels wide.
  int boxWidth(const QString& text) const { return int(metrics.horizontalAdvance(text)) + 6; }
  // Must stay the second data member, because Measure() fills the struct by position.
  QFontMetricsF metrics;
};

QImage Canvas(const QSize& size) {
  // A new QImage has undefined pixels, so it is filled before anything is probed.
  QImage image(size, QImage::Format_RGB32);
  image.fill(kWhite);
  return image;
}

Metrics Measure() {
  QImage probe = Canvas(QSize(1, 1));
  // The metrics are tied to an image like the ones painted on, because a screen with another
  // resolution could give other widths.
  QFontMetricsF metrics(kova_PathBar::PathFont(), &probe);
  return {int(metrics.lineSpacing() + 2), metrics};
}

// The canvas may reach below the bar, to show rows it has no room for.
QImage Paint(kova_PathBar& bar, int canvasHeight = 0) {
  QImage image = Canvas(QSize(bar.width(), std::max(bar.height(), canvasHeight)));
  QPainter g(&image);
  // Called directly, so the bar need not be shown, and its signals can be counted as soon as this
  // returns.
  bar.Event_Paint(g);
  return image;
}

bool IsWhite(const QImage& image, int x, int y) { return image.pixelColor(x, y) == kWhite; }
bool IsBorder(const QImage& image, int x, int y) { return image.pixelColor(x, y) == kBorder; }

// Whether any pixel of the rectangle is near black: drawn text.
bool HasText(const QImage& image, const QRect& area) {
  // The border colour has a grey value of 0x73, above the limit of 0x40, so outlines do not count
  // as text.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(image.pixel(x, y)) < 0x40) return true;
  return false;
}

bool RowIsWhite(const QImage& image, int y) {
  for (int x = 0; x < image.width(); ++x)
    if (!IsWhite(image, x, y)) return false;
  return true;
}

}  // namespace

class PathBarTest : public QObject {
  Q_OBJECT

 private slots:
  // The recorders are local to their tests, so the global pointer is cleared after each one.
  void cleanup() { DesktopActions::setCurrent(nullptr); }

  void setPathSplitsAtEverySlash_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("components");
    // The empty field before the first slash is kept; it is the box the bar draws as "/".
    QTest::newRow("absolute") << "/Users/ann/Docs" << QStringList({"", "Users", "ann", "Docs"});
    QTest::newRow("empty fields kept") << "a//b/" << QStringList({"a", "", "b", ""});
    QTest::newRow("only a slash") << "/" << QStringList({"", ""});
    QTest::newRow("bare name") << "file.txt" << QStringList({"file.txt"});
    // Blanks and tabs go only at the two ends of the whole path; "my docs" keeps its own.
    QTest::newRow("blanks around dropped, inside kept") << "  /my docs/a b \t" << QStringList({"", "my docs", "a b"});
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("blank") << "   " << QStringList();
  }
  void setPathSplitsAtEverySlash() {
    QFETCH(QString, path);
    QFETCH(QStringList, components);
    kova_PathBar bar;
    // Setting another path first makes the empty and blank cases prove that old components are
    // dropped.
    bar.SetPath("/left/over");
    QVERIFY(bar.SetPath(path));
    QCOMPARE(bar.PathComponents(), components);
  }

  void emptyBarDrawsNothingAndCanShrink() {
    const Metrics m = Measure();
    kova_PathBar bar;
    bar.resize(300, 100);
    bar.SetPath("  ");
    QSignalSpy grow(&bar, &kova_PathBar::NeedsToGrow), shrink(&bar, &kova_PathBar::CanShrink);
    const QImage image = Paint(bar);
    for (int y = 0; y < image.height(); ++y) QVERIFY(RowIsWhite(image, y));
    QCOMPARE(grow.count(), 0);
    QCOMPARE(shrink.count(), 1);
    // An empty path still keeps room for one row, so only the other 100 - h pixels can go.
    QCOMPARE(shrink.at(0).at(0).toLongLong(), qint64(100 - m.h));
  }

  void oneRowChainsBoxesAndConnectors() {
    const Metrics m = Measure();
    kova_PathBar bar;
    bar.SetPath("/usr/local bin");
    const int b0 = m.boxWidth("/"), b1 = m.boxWidth("usr"), b2 = m.boxWidth("local bin");
    const int x1 = b0 + 10, x2 = x1 + b1 + 10;
    // 40 pixels to spare keep everything in one row, and the height of exactly one row gives
    // neither signal a reason to fire.
    bar.resize(x2 + b2 + 40, m.h);
    QSignalSpy grow(&bar, &kova_PathBar::NeedsToGrow), shrink(&bar, &kova_PathBar::CanShrink);
    const QImage image = Paint(bar);
    const int mid = m.h / 2 - 2;  // a row of the upper half clear of the arrow points

    // Left border only on the first box, right border only on the last.
    QVERIFY(IsBorder(image, 0, mid));
    // Neither border nor white: the shading runs straight on from the connector into the box.
    QVERIFY(!IsBorder(image, x1, mid) && !IsWhite(image, x1, mid));
    QVERIFY(!IsBorder(image, x2, mid) && !IsWhite(image, x2, mid));
    QVERIFY(IsBorder(image, x2 + b2 - 1, mid));
    QVERIFY(IsWhite(image, x2 + b2, mid));
    for (int x : {0, x1 + b1 / 2, x2 + b2 - 1}) QVERIFY(IsBorder(image, x, 0) && IsBorder(image, x, m.h - 1));

    // The shaded connector fills each 10-pixel gap; its top border joins the boxes'.
    for (int gapStart : {b0, x1 + b1})
      for (int x = gapStart; x < gapStart + 10; ++x) {
        QVERIFY2(IsBorder(image, x, 0), qPrintable(QString::number(x)));
        QVERIFY(!IsWhite(image, x, mid));
      }

    // Texts sit 3 pixels inside their boxes; the blank inside a component stays.
    QVERIFY(HasText(image, QRect(3, 0, b0 - 6, m.h)));
    QVERIFY(HasText(image, QRect(x2 + 3, 0, b2 - 6, m.h)));
    QVERIFY(m.boxWidth("local bin") > m.boxWidth("localbin"));

    QCOMPARE(grow.count() + shrink.count(), 0);  // exactly one row high
  }

  void oneComponentAndSlashOnly() {
    const Metrics m = Measure();
    kova_PathBar bar;
    bar.resize(400, m.h);
    bar.SetPath("file.txt");
    const int b = m.boxWidth("file.txt");
    QImage image = Paint(bar);
    QVERIFY(IsBorder(image, 0, 3));
    QVERIFY(!IsBorder(image, b - 1, 3) && !IsWhite(image, b - 1, 3));  // no right border
    for (int x = b; x < b + 12; ++x) QVERIFY(IsWhite(image, x, 0));   // no connector

    bar.SetPath("/");
    // "/" splits into two empty fields. The first is drawn as "/", and the second is an empty box
    // that starts behind the 10-pixel connector.
    const int last = m.boxWidth("/") + 10;
    image = Paint(bar);
    QVERIFY(HasText(image, QRect(3, 0, m.boxWidth("/") - 6, m.h)));
    QVERIFY(IsBorder(image, last + 5, 3));  // an empty box 6 pixels wide with its right border
    QVERIFY(!IsBorder(image, last + 4, 3));
    QVERIFY(IsWhite(image, last + 6, 3));
  }

  void wrappingEndsRowsWithTipsAndStartsThemWithTails() {
    const Metrics m = Measure();
    kova_PathBar bar;
    bar.SetPath("alpha/beta/gamma");
    const int b0 = m.boxWidth("alpha"), b1 = m.boxWidth("beta"), b2 = m.boxWidth("gamma");
    const int x1 = b0 + 10;
    // The row has to hold 10 more pixels behind gamma, not just its box, and the bar is one short
    // of that.
    bar.resize(x1 + b1 + 10 + b2 + 10 - 1, m.h);  // gamma misses the first row by one pixel
    QSignalSpy grow(&bar, &kova_PathBar::NeedsToGrow);
    const QImage image = Paint(bar, 2 * m.h + 3);
    // The tip's outline starts 2 pixels inside beta's right edge. The second row begins one row
    // height and a gap of 3 pixels down.
    const int tip = x1 + b1 - 2, y = m.h + 3;

    // The full connector after alpha, the arrow tip after beta: its corners stay clear.
    QVERIFY(IsBorder(image, x1 - 1, 0));
    QVERIFY(IsWhite(image, tip + 11, 0) && IsWhite(image, tip + 11, m.h - 1));
    QVERIFY(!IsWhite(image, tip + 3, m.h / 2));
    QVERIFY(IsBorder(image, tip, 0));  // the outline starts at the tip's corner

    // The second row: the notched tail at 0, gamma's box at 10 with its right border.
    QVERIFY(IsWhite(image, 1, y + m.h / 2));
    QVERIFY(!IsWhite(image, 8, y + 1) && !IsWhite(image, 8, y + m.h - 2));
    QVERIFY(!IsBorder(image, 10, y + 3) && !IsWhite(image, 10, y + 3));
    QVERIFY(IsBorder(image, 10 + b2 - 1, y + 3));
    QVERIFY(HasText(image, QRect(13, y, b2 - 6, m.h)));

    QCOMPARE(grow.count(), 1);
    // Two rows with their gap need 2h + 3 and the bar has h, so h + 3 are missing.
    QCOMPARE(grow.at(0).at(0).toLongLong(), qint64(m.h + 3));
  }

  void continuationRowsWantTheAllowance() {
    const Metrics m = Measure();
    kova_PathBar bar;
    bar.SetPath("aaaaaaaaaaaaaaaaaaaa/b/c");
    const int b1 = m.boxWidth("b"), bc = m.boxWidth("c");
    // Wide enough for b then c after the tail, but not with the 12-pixel allowance.
    const int width = 10 + b1 + 10 + bc + 10 + 11;
    // Less than one row high, so each paint asks to grow and the amount reveals the number of
    // rows.
    bar.resize(width, 10);
    QSignalSpy grow(&bar, &kova_PathBar::NeedsToGrow);
    Paint(bar);
    // Four rows: the first stays empty because the long name does not fit, then the name, b and c
    // take one each.
    QCOMPARE(grow.at(0).at(0).toLongLong(), qint64(3 * (m.h + 3) + m.h - 10));
    bar.resize(width + 1, 10);
    Paint(bar);
    // One more pixel lets b and c share a row, which leaves three.
    QCOMPARE(grow.at(1).at(0).toLongLong(), qint64(2 * (m.h + 3) + m.h - 10));
  }

  void narrowBarMovesEveryRowDownOnce() {
    const Metrics m = Measure();
    kova_PathBar bar;
    bar.SetPath("/averyveryverylongname/x");
    // One pixel short of the "/" box with its 10 pixels behind it, so not even the first segment
    // fits.
    bar.resize(m.boxWidth("/") + 9, m.h);
    QSignalSpy grow(&bar, &kova_PathBar::NeedsToGrow);
    const QImage image = Paint(bar, 4 * (m.h + 3));
    // The first row stays empty; each segment then takes a row of its own,
    // the long one overflowing the edge.
    for (int y = 0; y < m.h + 3; ++y) QVERIFY(RowIsWhite(image, y));
    QVERIFY(IsBorder(image, 10, m.h + 3 + 3));  // "/" keeps its left border after the tail
    // Four rows need 3(h + 3) + h, and the bar already has h.
    QCOMPARE(grow.at(0).at(0).toLongLong(), qint64(3 * (m.h + 3)));
  }

  void failingPicturesBeepOnceAndDrawTheRest_data() {
    QTest::addColumn<int>("failing");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<bool>("shadedGap");
    QTest::addColumn<bool>("tipShape");
    QTest::addColumn<bool>("tail");
    QTest::newRow("all made") << -1 << 0 << true << true << true;
    // The tip and the tail are both made from the shaded piece, so losing it loses all three, yet
    // there is a single beep.
    QTest::newRow("no piece") << 0 << 1 << false << false << false;
    // Without the tip mask the tail is not made either, while the plain connector still is.
    QTest::newRow("no tip mask") << 1 << 1 << true << false << false;
    QTest::newRow("no tail mask") << 2 << 1 << true << true << false;
  }
  void failingPicturesBeepOnceAndDrawTheRest() {
    QFETCH(int, failing);
    QFETCH(int, beeps);
    QFETCH(bool, shadedGap);
    QFETCH(bool, tipShape);
    QFETCH(bool, tail);
    RecordingDesktopActions desktop;
    DesktopActions::setCurrent(&desktop);
    const Metrics m = Measure();
    kova_PathBar bar;
    bar.SetFailingPictureForTesting(failing);
    bar.SetPath("alpha/beta/gamma");
    const int b0 = m.boxWidth("alpha"), b1 = m.boxWidth("beta"), b2 = m.boxWidth("gamma");
    // Same geometry as in the wrapping test, but here the bar is tall enough for both rows.
    const int x1 = b0 + 10, tip = x1 + b1 - 2, y = m.h + 3;
    bar.resize(x1 + b1 + 10 + b2 + 10 - 1, 2 * m.h + 3);
    const QImage image = Paint(bar);
    QCOMPARE(desktop.beeps, beeps);

    // Boxes, outlines and texts come in every case.
    QVERIFY(IsBorder(image, 0, 3) && IsBorder(image, x1 + 2, 0));
    QVERIFY(IsBorder(image, tip, 0));
    QVERIFY(HasText(image, QRect(3, 0, b0 - 6, m.h)));
    QVERIFY(HasText(image, QRect(x1 + 3, 0, b1 - 6, m.h)));
    QVERIFY(HasText(image, QRect(0, y, bar.width(), m.h)));

    QCOMPARE(!IsWhite(image, b0 + 5, 0), shadedGap);                         // connector piece
    // The corner beyond the tip stays white when the tip is cut to shape or when nothing shaded is
    // drawn at all. With the piece but no tip mask, a full block covers it.
    QCOMPARE(IsWhite(image, tip + 11, 0), !shadedGap || tipShape);           // tip, or a full block
    QCOMPARE(IsWhite(image, 1, y + m.h / 2), tail);                          // the notch
    // Without a tail the second row starts at 0 instead of 10, so gamma's right edge moves left by
    // 10.
    QCOMPARE(IsBorder(image, tail ? 10 + b2 - 1 : b2 - 1, y + 3), true);     // gamma's right edge
  }

  void dialogRevealsFoldersAndBeepsOtherwise_data() {
    QTest::addColumn<QString>("relative");  // under the temporary folder; "-" none
    QTest::addColumn<QString>("shown");     // under it too; "-" a beep
    QTest::newRow("folder") << "docs" << "docs";
    QTest::newRow("folder, trailing slash") << "docs/" << "docs";
    QTest::newRow("file") << "docs/a.txt" << "docs";
    // Its folder still exists, but a file that has gone must beep instead of revealing the folder.
    QTest::newRow("deleted file") << "docs/gone.txt" << "-";
    QTest::newRow("missing folder") << "nowhere/x" << "-";
  }
  void dialogRevealsFoldersAndBeepsOtherwise() {
    QFETCH(QString, relative);
    QFETCH(QString, shown);
    QTemporaryDir temp;
    QVERIFY(QDir(temp.path()).mkpath("docs"));
    // Both files exist when the dialog opens; the script removes the second just before Reveal is
    // clicked.
    for (const char* name : {"docs/a.txt", "docs/gone.txt"}) {
      QFile file(temp.filePath(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    RecordingDesktopActions desktop;
    DesktopActions::setCurrent(&desktop);
    auto dialog = CreateWindow<win_ShowPath>();
    // Queued first, because SetupAndShowModal() does not return until Done is clicked.
    ModalRunner::AddScript([&](QDialog&) {
      QFile::remove(temp.filePath("docs/gone.txt"));  // deleted while the dialog is open
      QTest::mouseClick(dialog->b_Reveal, Qt::LeftButton);
      QVERIFY(dialog->isVisible());  // Reveal leaves the window open
      QTest::mouseClick(dialog->b_Done, Qt::LeftButton);
    });
    QVERIFY(dialog->SetupAndShowModal("Database Path", temp.path() + "/" + relative));
    ModalRunner::EndScripting();
    QCOMPARE(dialog->windowTitle(), QString("Database Path"));
    if (shown == "-") {
      QCOMPARE(desktop.beeps, 1);
      QVERIFY(desktop.shownFolders.isEmpty());
    } else {
      QCOMPARE(desktop.beeps, 0);
      QCOMPARE(desktop.shownFolders, QStringList(QDir(temp.path()).filePath(shown)));
    }
  }

  void dialogWithoutANativePathBeeps_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("empty") << "";
    QTest::newRow("relative") << "docs/a.txt";
    // The bar drops outer blanks when it splits a path, but Reveal does not accept this one as
    // absolute.
    QTest::newRow("blank before the slash") << " /tmp";
  }
  void dialogWithoutANativePathBeeps() {
    QFETCH(QString, path);
    RecordingDesktopActions desktop;
    DesktopActions::setCurrent(&desktop);
    auto dialog = CreateWindow<win_ShowPath>();
    // A path that cannot be revealed must not keep the dialog from opening; the single beep
    // belongs to the click on Reveal.
    bool shownWhileOpen = false;
    ModalRunner::AddScript([&](QDialog& shown) {
      shownWhileOpen = shown.isVisible();
      dialog->b_Reveal->click();
      dialog->b_Done->click();
    });
    QVERIFY(dialog->SetupAndShowModal("Path", path));
    ModalRunner::EndScripting();
    QVERIFY(shownWhileOpen);
    QCOMPARE(desktop.beeps, 1);
    QVERIFY(desktop.shownFolders.isEmpty());
  }

  void dialogLayoutAndWrapping() {
    const Metrics m = Measure();
    auto dialog = CreateWindow<win_ShowPath>();
    QCOMPARE(dialog->size(), QSize(806, 258));
    QCOMPARE(dialog->pb_Path->geometry(), QRect(20, 14, 766, 192));
    QCOMPARE(dialog->b_Done->geometry(), QRect(706, 218, 80, 20));
    QCOMPARE(dialog->b_Reveal->geometry(), QRect(20, 225, 80, 20));
    QCOMPARE(dialog->pb_Path->focusPolicy(), Qt::NoFocus);
    QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
    // Return must not press Done, so it may be neither the default button nor able to become it
    // through focus.
    QVERIFY(!dialog->b_Done->isDefault() && !dialog->b_Done->autoDefault());

    const QString path = "/home/ann/Projects/Zobrin Documentation/Reference Manual/chapters/"
                         "appendix/examples/a very long file name.zobrin";
    QSignalSpy grow(dialog->pb_Path, &kova_PathBar::NeedsToGrow);
    QSignalSpy shrink(dialog->pb_Path, &kova_PathBar::CanShrink);
    ModalRunner::AddScript([&](QDialog& shown) {
      // The window loses 806 - 360 = 446 pixels of width. The bar narrows by that much, Done moves
      // left by it, and Reveal stays where it is.
      shown.resize(360, 258);
      QCOMPARE(dialog->pb_Path->geometry(), QRect(20, 14, 320, 192));  // the height follows the window only
      QCOMPARE(dialog->b_Done->geometry(), QRect(260, 218, 80, 20));
      QCOMPARE(dialog->b_Reveal->geometry(), QRect(20, 225, 80, 20));
      SaveScreenshot(shown, "path_dialog_wrapped");
      // Painted in full: the path wraps onto at least three rows.
      shrink.clear();
      QImage image = Canvas(dialog->pb_Path->size());
      QPainter g(&image);
      dialog->pb_Path->Event_Paint(g);
      QVERIFY(!shrink.isEmpty());
      // CanShrink reports the spare height, so 192 minus it is the height in use; three rows with
      // two gaps take 2(h + 3) + h.
      QVERIFY(192 - shrink.last().at(0).toLongLong() >= 2 * (m.h + 3) + m.h);
      dialog->b_Done->click();
    });
    QVERIFY(dialog->SetupAndShowModal("Database Path", path));
    ModalRunner::EndScripting();
    QVERIFY(!dialog->isVisible());
    // The bar reported spare height, but the dialog leaves its height as it was.
    QCOMPARE(dialog->pb_Path->height(), 192);
  }
};

ZOB_REGISTER_TEST(PathBarTest)
#include "tst_PathBar.moc"
