#pragma once

#include <QFont>
#include <QImage>
#include <QStringList>
#include <QWidget>

class QPainter;

// A read-only bar that shows a path as a chain of shaded boxes, one per
// component, joined by arrow-shaped connectors and wrapped onto more rows
// when the bar is too narrow. It only draws: no mouse, no keys, no focus.
// After every paint it reports whether its rows need more or less height
// than it has; it never resizes itself.
class kova_PathBar : public QWidget {
  Q_OBJECT

 public:
  explicit kova_PathBar(QWidget* parent = nullptr);

  // Draws the whole chain on g at the bar's present width and height. The
  // areas to redraw are ignored: everything is drawn every time.
  void Event_Paint(QPainter& g);

  // Replaces the shown path (blanks around it dropped, split at every "/",
  // empty fields kept) and repaints at once. Always true.
  bool SetPath(const QString& path);

  const QStringList& PathComponents() const { return pPathComponents; }

  // The font the components are drawn in.
  static QFont PathFont();

  // Makes the connector pictures from `index` on (0 the piece, 1 the tip
  // mask, 2 the tail mask) fail to be made; -1 makes them all again.
  void SetFailingPictureForTesting(int index) { failingPicture = index; }

 signals:
  void NeedsToGrow(qint64 pixels);
  void CanShrink(qint64 pixels);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // A picture of the connector's size, null where it cannot be made.
  QImage MakePicture(int index, int height) const;

  QStringList pPathComponents;
  int failingPicture = -1;
};
