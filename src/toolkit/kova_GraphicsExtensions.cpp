/*
 * Draws shaded boxes as filled rows one pixel high. DrawFrame paints the wanted borders and first
 * line and shrinks the interior by each; DrawGradient then fills the rows that remain, once for a
 * single gradient or once for each half of a dual one. All of it ends in DrawLine, which fills a
 * rectangle instead of stroking, so the painter's pen plays no part in the result.
 */
#include "toolkit/kova_GraphicsExtensions.h"

#include <cmath>

namespace kova_GraphicsExtensions {

namespace {

// The room left for the gradient. It can fall below zero: a box one pixel high with top and bottom
// borders leaves a height of -1, which the gradient code has to skip.
struct Interior {
  qint64 x, y, width, height;
};

int RoundHalfUp(double value) { return static_cast<int>(std::floor(value + 0.5)); }

// Borders and the first line; returns what is left inside them.
Interior DrawFrame(QPainter& g, qint64 x, qint64 y, qint64 width, qint64 height, bool left, bool top,
                   bool right, bool bottom, const QColor& border, const QColor& firstLine, bool wantFirst) {
  Interior inner{x, y, width, height};
  if (left) {
    DrawLine(g, x, y, x, y + height - 1, border);
    ++inner.x;
    --inner.width;
  }
  if (right) {
    DrawLine(g, x + width - 1, y, x + width - 1, y + height - 1, border);
    --inner.width;
  }
  if (top) {
    DrawLine(g, x, y, x + width - 1, y, border);
    ++inner.y;
    --inner.height;
  }
  if (bottom) {
    DrawLine(g, x, y + height - 1, x + width - 1, y + height - 1, border);
    --inner.height;
  }
  if (wantFirst) {
    // Works from the shrunken interior, so the line lies below the top border and between the side
    // borders. A box of 100 by 20 with all four borders gets it 98 pixels wide at y + 1 and keeps
    // 17 rows for the gradient.
    DrawLine(g, inner.x, inner.y, inner.x + inner.width - 1, inner.y, firstLine);
    ++inner.y;
    --inner.height;
  }
  return inner;
}

// One gradient over `rows` rows from `firstRow`. A single row takes the
// start colour (no division by zero); no rows, no gradient.
void DrawGradient(QPainter& g, const Interior& inner, qint64 firstRow, qint64 rows, const QColor& start,
                  const QColor& end) {
  if (rows <= 0 || inner.width <= 0) return;
  const double from[3] = {double(start.red()), double(start.green()), double(start.blue())};
  const double to[3] = {double(end.red()), double(end.green()), double(end.blue())};
  double value[3], step[3];
  for (int c = 0; c < 3; ++c) {
    value[c] = from[c];
    // Dividing by rows - 1 makes the last row land on the end colour: 224 to 204 over 5 rows steps
    // by 5 through 224, 219, 214, 209 and 204.
    const double size = rows > 1 ? std::abs(to[c] - from[c]) / double(rows - 1) : 0.0;
    step[c] = from[c] < to[c] ? size : -size;
  }
  for (qint64 row = firstRow; row < firstRow + rows; ++row) {
    DrawLine(g, inner.x, row, inner.x + inner.width - 1, row,
             QColor(RoundHalfUp(value[0]), RoundHalfUp(value[1]), RoundHalfUp(value[2])));
    for (int c = 0; c < 3; ++c) value[c] += step[c];
  }
}

}  // namespace

void DrawLine(QPainter& g, qint64 x1, qint64 y1, qint64 x2, qint64 y2, const QColor& colour, int penWidth,
              int penHeight) {
  const qint64 left = std::min(x1, x2), topY = std::min(y1, y2);
  // The distance plus the pen size makes both ends count, in whichever order they come: from 3 to
  // 7 with a pen of 1 covers 5 pixels.
  const qint64 width = std::abs(x2 - x1) + penWidth, height = std::abs(y2 - y1) + penHeight;
  if (width <= 0 || height <= 0) return;
  g.fillRect(QRect(int(left), int(topY), int(width), int(height)), colour);
}

void DrawGradientBoxKOVA(QPainter& g, qint64 x, qint64 y, qint64 width, qint64 height, bool left,
                         bool top, bool right, bool bottom, const QColor& border,
                         const QColor& firstLine, const QColor& start, const QColor& end) {
  const QPen saved = g.pen();
  const Interior inner =
      DrawFrame(g, x, y, width, height, left, top, right, bottom, border, firstLine, firstLine != start);
  DrawGradient(g, inner, inner.y, inner.height, start, end);
  g.setPen(saved);
}

void DrawDualGradientBoxKOVA(QPainter& g, qint64 x, qint64 y, qint64 width, qint64 height, bool left,
                             bool top, bool right, bool bottom, const QColor& border,
                             const QColor& firstLine, const QColor& upperStart, const QColor& upperEnd,
                             const QColor& lowerStart, const QColor& lowerEnd) {
  const QPen saved = g.pen();
  const Interior inner =
      DrawFrame(g, x, y, width, height, left, top, right, bottom, border, firstLine, firstLine != upperStart);
  if (inner.height > 0) {
    // 17 rows split into 9 and 8. A single row goes to the upper gradient, and the lower one gets
    // none and draws nothing.
    const qint64 upperRows = (inner.height + 1) / 2;  // Round(h / 2), halves up
    DrawGradient(g, inner, inner.y, upperRows, upperStart, upperEnd);
    DrawGradient(g, inner, inner.y + upperRows, inner.height - upperRows, lowerStart, lowerEnd);
  }
  g.setPen(saved);
}

}  // namespace kova_GraphicsExtensions
