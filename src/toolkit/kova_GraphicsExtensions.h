#pragma once

#include <QColor>
#include <QPainter>

// Vertical gradient boxes drawn line by line, with optional one-pixel borders
// (drawn in the order left, right, top, bottom on the outer box) and an
// optional first line, wanted when its colour differs from the start colour.
// The gradient's channels are accumulated row by row in doubles and rounded
// half up. The painter's pen is what it was before.
namespace kova_GraphicsExtensions {

// A colour written &hRRGGBB, opaque.
inline QColor Colour(quint32 rgb) { return QColor(QRgb(0xFF000000u | rgb)); }

void DrawGradientBoxKOVA(QPainter& g, qint64 x, qint64 y, qint64 width, qint64 height, bool left,
                         bool top, bool right, bool bottom, const QColor& border,
                         const QColor& firstLine, const QColor& start, const QColor& end);

// The same with two gradients: the upper half of the interior (the extra row
// of an odd height included) and the rest below it.
void DrawDualGradientBoxKOVA(QPainter& g, qint64 x, qint64 y, qint64 width, qint64 height, bool left,
                             bool top, bool right, bool bottom, const QColor& border,
                             const QColor& firstLine, const QColor& upperStart, const QColor& upperEnd,
                             const QColor& lowerStart, const QColor& lowerEnd);

// A line from (x1, y1) to (x2, y2), horizontal or vertical, both ends
// included, `penWidth` × `penHeight` thick: the pen reaches right and down.
void DrawLine(QPainter& g, qint64 x1, qint64 y1, qint64 x2, qint64 y2, const QColor& colour,
              int penWidth = 1, int penHeight = 1);

}  // namespace kova_GraphicsExtensions
