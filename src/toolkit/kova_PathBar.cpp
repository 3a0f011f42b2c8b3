#include "toolkit/kova_PathBar.h"

#include "platform/DesktopActions.h"
#include "platform/Guard.h"
#include "toolkit/kova_GraphicsExtensions.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygon>

using namespace kova_GraphicsExtensions;

namespace {

const int kPieceWidth = 12;
const int kArrowX = kPieceWidth - 3;  // the arrow point, from the piece's left edge
const int kGap = 10;                  // from one box's right edge to the next box
const int kRowGap = 3;
const int kAllowance = 12;            // extra room the fit test wants on continuation rows

const quint32 kBorder = 0x737373;

void DrawBarBox(QPainter& g, qint64 x, qint64 y, qint64 width, qint64 height, bool left, bool right) {
  DrawDualGradientBoxKOVA(g, x, y, width, height, left, true, right, true, Colour(kBorder), Colour(0xF3F3F3),
                          Colour(0xE0E0E0), Colour(0xCCCCCC), Colour(0xC2C2C2), Colour(0xC8C8C8));
}

// The piece with only what the mask covers left opaque.
QImage Masked(const QImage& piece, const QImage& mask) {
  QImage result = piece.copy();
  QPainter p(&result);
  p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
  p.drawImage(0, 0, mask);
  return result;
}

// From (x, y) to the arrow point at half the height and back to the bottom
// row: the chevron between two boxes, or the outline of an arrow's point.
void DrawChevron(QPainter& g, int x, int y, int h) {
  g.setPen(QPen(Colour(kBorder), 1));
  const QPointF point(x + kArrowX, y + h / 2.0);
  g.drawLine(QPointF(x, y), point);
  g.drawLine(point, QPointF(x, y + h - 1));
}

}  // namespace

kova_PathBar::kova_PathBar(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

QFont kova_PathBar::PathFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(12);
  return font;
}

bool kova_PathBar::SetPath(const QString& path) {
  pPathComponents.clear();
  const QString stripped = path.trimmed();
  if (!stripped.isEmpty()) pPathComponents = stripped.split(QLatin1Char('/'), Qt::KeepEmptyParts);
  repaint();
  return true;
}

QImage kova_PathBar::MakePicture(int index, int height) const {
  if (failingPicture >= 0 && index >= failingPicture) return QImage();
  QImage picture(kPieceWidth, height, QImage::Format_ARGB32_Premultiplied);
  if (picture.isNull()) return picture;
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  const int half = height / 2;
  if (index == 0) {
    DrawBarBox(p, 0, 0, kPieceWidth, height, false, false);
  } else {
    // The masks are opaque where the piece shows.
    const QPolygon shape =
        index == 1 ? QPolygon({QPoint(0, 0), QPoint(kArrowX, half), QPoint(0, height - 1)})
                   : QPolygon({QPoint(0, 0), QPoint(kPieceWidth, 0), QPoint(kPieceWidth, height),
                               QPoint(0, height), QPoint(kArrowX, half)});
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(shape);
  }
  return picture;
}

void kova_PathBar::Event_Paint(QPainter& g) {
  g.setFont(PathFont());
  const QFontMetricsF metrics(g.font(), g.device());
  const int h = int(metrics.lineSpacing() + 2);
  const int ascent = int(metrics.ascent() + 1);

  // Made afresh on every paint; the first that cannot be made ends the
  // making, and the bar draws on without the rest.
  QImage pictures[3];
  for (int index = 0; index < 3; ++index) {
    pictures[index] = MakePicture(index, h);
    if (pictures[index].isNull()) {
      DesktopActions::current().Beep();
      break;
    }
  }
  const QImage& piece = pictures[0];
  const QImage& tipMask = pictures[1];
  const QImage& tailMask = pictures[2];
  const bool allPictures = !piece.isNull() && !tipMask.isNull() && !tailMask.isNull();

  const auto boxWidth = [&](const QString& text) { return int(metrics.horizontalAdvance(text)) + 6; };
  const int controlWidth = width();
  int x = 0, y = 0, row = 0;
  const int last = int(pPathComponents.size()) - 1;
  for (int i = 0; i <= last; ++i) {
    QString text = pPathComponents[i];
    if (i == 0 && text.isEmpty()) text = QStringLiteral("/");
    const int b = boxWidth(text);
    const int allowance = row > 0 ? kAllowance : 0;
    if (controlWidth < x + b + kGap + allowance) {
      x = 0;
      y += h + kRowGap;
      ++row;
    }
    if (x == 0 && row > 0 && allPictures) {
      // A continuation row begins with the notched end of the arrow that
      // closed the row above.
      g.drawImage(0, y, Masked(piece, tailMask));
      DrawChevron(g, 0, y, h);
      x = kGap;
    }
    DrawBarBox(g, x, y, b, h, i == 0, i == last && last != 0);
    if (i < last) {
      const int connectorX = x + b - 2;
      if (!piece.isNull()) {
        const int a = row > 0 ? kAllowance : 0;
        const bool nextWraps = controlWidth < x + b + kGap + boxWidth(pPathComponents[i + 1]) + kGap + a;
        g.drawImage(connectorX, y, nextWraps && !tipMask.isNull() ? Masked(piece, tipMask) : piece);
      }
      DrawChevron(g, connectorX, y, h);
    }
    g.setPen(Colour(0x000000));
    g.drawText(QPointF(x + 3, y + ascent), text);
    x += b + kGap;
  }

  const int needed = y + h;
  if (height() < needed) emit NeedsToGrow(needed - height());
  if (height() > needed) emit CanShrink(height() - needed);
}

void kova_PathBar::paintEvent(QPaintEvent*) {
  QPainter g(this);
  Guard::RunInPaint([&] { Event_Paint(g); });
}
