// picturepainter <folder> [<icon folder>]: draws the application's pictures
// (its icon and the small status and button icons) and writes them as PNG
// files into the folder. With an icon folder it also writes the icon for
// desktops, <size>x<size>/zobrin.png in it. The files are kept in
// resources/bundle/ and packaging/icons/; run this again only to change a
// picture.

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>
#include <functional>

namespace {

const QColor kBlue(0x2F, 0x6F, 0xC9);
const QColor kBlueLight(0x8F, 0xB8, 0xF0);
const QColor kBlueDark(0x1A, 0x47, 0x8A);

// Each picture starts from this canvas. The result is also used as it stands for
// list_icon_blank.png, which is fully transparent.
QImage Blank(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels. Without this fill, the parts that no shape covers would
  // be written out as rubbish.
  image.fill(Qt::transparent);
  return image;
}

// Render hints belong to one painter, not to the image, so a function that wants soft edges calls
// this for its own painter. SitemapColor and BoxBlue leave it out to keep their straight lines on
// whole pixels.
void Smooth(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
}

// A shaded ball, lit from the upper left.
void Ball(QPainter& painter, const QRectF& box, const QColor& light, const QColor& dark) {
  // The light point sits at 35% of the width and 30% of the height, and the radius is 75% of the
  // width. For the box (1, 1, 14, 14) that is a centre of (5.9, 5.2) and a radius of 10.5. The
  // farthest rim point at the lower right is 3.5 + 7 = 10.5 away, so the full dark colour is
  // reached just there. This holds for square boxes.
  QRadialGradient shade(box.left() + box.width() * 0.35, box.top() + box.height() * 0.3, box.width() * 0.75);
  shade.setColorAt(0, light);
  shade.setColorAt(1, dark);
  // The 1-wide outline lies half outside the box, so a box must stay at least 0.5 inside the
  // canvas. The pen and brush set here remain on the painter, and callers set their own before
  // drawing on.
  painter.setPen(QPen(dark.darker(130), 1));
  painter.setBrush(shade);
  painter.drawEllipse(box);
}

// Drawn on a canvas of 121 by 128.
void DrawAppIcon(QPainter& painter) {
  Smooth(painter);
  // A stack of pages seen from the front, the top one with a "Z" and lines
  // of text: source turned into reference pages.
  const QRectF back(22, 10, 88, 108);
  painter.setPen(QPen(QColor(0x9A, 0xA5, 0xB5), 1.5));
  painter.setBrush(QColor(0xE4, 0xE9, 0xF1));
  // Drawn first, so that the front page covers all but a strip at the top and the right.
  painter.drawRoundedRect(back, 8, 8);
  const QRectF page(10, 20, 92, 104);
  // Gradient points are in the painter's coordinates, not relative to the shape, so they are taken
  // from the rectangle being filled. Moving the page moves its shading too.
  QLinearGradient paper(page.topLeft(), page.bottomLeft());
  paper.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
  paper.setColorAt(1, QColor(0xEA, 0xF0, 0xF8));
  painter.setPen(QPen(QColor(0x7D, 0x8A, 0x9E), 1.5));
  painter.setBrush(paper);
  painter.drawRoundedRect(page, 8, 8);

  const QRectF badge(20, 30, 48, 48);
  QLinearGradient blue(badge.topLeft(), badge.bottomRight());
  blue.setColorAt(0, kBlueLight);
  blue.setColorAt(1, kBlueDark);
  painter.setPen(Qt::NoPen);
  painter.setBrush(blue);
  painter.drawRoundedRect(badge, 9, 9);
  QPainterPath zed;
  zed.moveTo(31, 41);
  zed.lineTo(57, 41);
  zed.lineTo(35, 67);
  zed.lineTo(57, 67);
  // The stroke reaches 3 beyond the path on each side, so the letter takes up 28 to 60 across and
  // 38 to 70 down, centred in the badge.
  painter.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // drawPath would fill even an open path, so the badge's brush is taken off to leave only the
  // stroke.
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(zed);

  painter.setPen(QPen(QColor(0xA8, 0xB4, 0xC6), 3, Qt::SolidLine, Qt::RoundCap));
  for (int y : {36, 46, 56, 66}) painter.drawLine(QPointF(76, y), QPointF(92, y));
  // The last line ends at 70 instead of 90, like the end of a paragraph.
  for (int y : {88, 98, 108}) painter.drawLine(QPointF(22, y), QPointF(y == 108 ? 70 : 90, y));
}

QImage AppIcon() {
  QImage image = Blank(121, 128);
  QPainter painter(&image);
  DrawAppIcon(painter);
  return image;
}

// The icon for a desktop's icon theme: square, the picture centred on it.
QImage ThemeIcon(int size) {
  QImage image = Blank(size, size);
  QPainter painter(&image);
  // The drawing commands are scaled, not a finished picture, so every size gets sharp edges. The
  // divisor must be a floating-point number: 48 / 128 in integers would be 0.
  painter.scale(size / 128.0, size / 128.0);
  // Called after scale, so the shift counts in the units of the 121 by 128 canvas: 3.5 units,
  // which is 7 pixels at size 256. The two numbers must follow the canvas size that DrawAppIcon
  // assumes.
  painter.translate((128 - 121) / 2.0, 0);
  DrawAppIcon(painter);
  return image;
}

QImage ContrastHighRotated() {
  QImage image = Blank(16, 16);
  QPainter painter(&image);
  Smooth(painter);
  const QRectF disc(1.5, 1.5, 13, 13);
  painter.setPen(QPen(QColor(0x33, 0x33, 0x33), 1));
  painter.setBrush(Qt::white);
  painter.drawEllipse(disc);
  // The dark half, turned a quarter: selected and unselected parts together.
  QPainterPath half;
  half.moveTo(disc.center());
  // Angles are in degrees, counterclockwise from three o'clock, so this runs from 45 to 225 and
  // covers the upper left half. arcTo first joins the centre to the start of the arc, and closing
  // the path completes the straight edge.
  half.arcTo(disc, 45, 180);
  half.closeSubpath();
  painter.setBrush(QColor(0x22, 0x22, 0x22));
  painter.drawPath(half);
  return image;
}

QImage SitemapColor() {
  QImage image = Blank(16, 16);
  QPainter painter(&image);
  painter.setPen(QColor(0x55, 0x55, 0x55));
  // The connecting lines come first, so that the top box, which reaches down to row 5, covers the
  // start of this one.
  painter.drawLine(7, 5, 7, 8);
  painter.drawLine(2, 8, 13, 8);
  painter.drawLine(2, 8, 2, 10);
  painter.drawLine(7, 8, 7, 10);
  painter.drawLine(13, 8, 13, 10);
  // The 1-wide outline makes a box one pixel larger than its numbers: w + 1 columns by 5 rows.
  // box(11, 11, 4) fills columns and rows 11 to 15, the last ones of the canvas.
  auto box = [&](int x, int y, int w, const QColor& fill) {
    painter.setPen(fill.darker(150));
    painter.setBrush(fill);
    painter.drawRect(x, y, w, 4);
  };
  box(4, 1, 6, QColor(0x6A, 0x9C, 0xE0));
  box(0, 11, 4, QColor(0x7C, 0xC5, 0x5A));
  box(5, 11, 4, QColor(0xF2, 0xB1, 0x3C));
  box(11, 11, 4, QColor(0xE0, 0x5A, 0x5A));
  return image;
}

QImage Information() {
  QImage image = Blank(16, 16);
  QPainter painter(&image);
  Smooth(painter);
  Ball(painter, QRectF(1, 1, 14, 14), QColor(0x8C, 0xC0, 0xFF), QColor(0x1F, 0x5F, 0xC0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawEllipse(QRectF(7, 3.5, 2.2, 2.2));
  painter.drawRoundedRect(QRectF(7, 6.8, 2.2, 5.8), 0.8, 0.8);
  return image;
}

QImage ArrowRefresh() {
  QImage image = Blank(16, 16);
  QPainter painter(&image);
  Smooth(painter);
  const QColor green(0x2E, 0x9E, 0x3A);
  painter.setPen(QPen(green, 2.4, Qt::SolidLine, Qt::FlatCap));
  painter.setBrush(Qt::NoBrush);
  // drawArc counts in sixteenths of a degree. The arc starts at 100 degrees and runs 250
  // counterclockwise to 350, which leaves the upper right open. Its start, near (7, 2.6), is where
  // the arrow head sits, pointing clockwise.
  painter.drawArc(QRectF(2.5, 2.5, 11, 11), 100 * 16, 250 * 16);
  // The arrow head at the open end of the circle.
  QPainterPath head;
  head.moveTo(7.0, 0.2);
  head.lineTo(11.6, 3.2);
  head.lineTo(7.0, 6.2);
  head.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(green);
  painter.drawPath(head);
  return image;
}

QImage BulletBlueModified() {
  QImage image = Blank(16, 16);
  QPainter painter(&image);
  Smooth(painter);
  Ball(painter, QRectF(3, 4, 9, 9), kBlueLight, kBlue);
  // The mark of a change: a small orange star at the upper right.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xFF, 0x9A, 0x1F));
  painter.drawEllipse(QRectF(10.5, 1, 5, 5));
  return image;
}

QImage BoxBlue() {
  QImage image = Blank(16, 16);
  QPainter painter(&image);
  QLinearGradient fill(0, 3, 0, 13);
  fill.setColorAt(0, QColor(0xDD, 0xEA, 0xFB));
  fill.setColorAt(1, kBlueLight);
  painter.setPen(kBlueDark);
  painter.setBrush(fill);
  painter.drawRect(3, 3, 10, 10);
  return image;
}

QImage BoxedBulletBlue() {
  // Starts from the finished box, so a change to BoxBlue changes this picture as well. Smoothing
  // is set on the new painter and affects only the ball.
  QImage image = BoxBlue();
  QPainter painter(&image);
  Smooth(painter);
  Ball(painter, QRectF(5.5, 5.5, 5, 5), kBlueLight, kBlueDark);
  return image;
}

QImage Cross() {
  QImage image = Blank(16, 16);
  QPainter painter(&image);
  Smooth(painter);
  Ball(painter, QRectF(1, 1, 14, 14), QColor(0xFF, 0x8A, 0x80), QColor(0xC0, 0x1E, 0x1E));
  painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(5.2, 5.2), QPointF(10.8, 10.8));
  painter.drawLine(QPointF(10.8, 5.2), QPointF(5.2, 10.8));
  return image;
}

QImage Exclamation() {
  QImage image = Blank(16, 16);
  QPainter painter(&image);
  Smooth(painter);
  QPainterPath triangle;
  triangle.moveTo(8, 1);
  triangle.lineTo(15.2, 14.5);
  triangle.lineTo(0.8, 14.5);
  triangle.closeSubpath();
  QLinearGradient fill(0, 1, 0, 15);
  fill.setColorAt(0, QColor(0xFF, 0xE8, 0x6A));
  fill.setColorAt(1, QColor(0xF0, 0xB4, 0x10));
  painter.setPen(QPen(QColor(0xB0, 0x7A, 0x00), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(fill);
  painter.drawPath(triangle);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x33, 0x22, 0x00));
  painter.drawRoundedRect(QRectF(7.1, 5, 1.8, 5.5), 0.6, 0.6);
  painter.drawEllipse(QRectF(7.1, 11.2, 1.8, 1.8));
  return image;
}

QImage Error() {
  QImage image = Blank(16, 16);
  QPainter painter(&image);
  Smooth(painter);
  Ball(painter, QRectF(1, 1, 14, 14), QColor(0xFF, 0xB0, 0x6A), QColor(0xD0, 0x4A, 0x00));
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(QRectF(7.0, 3.5, 2.0, 6.0), 0.7, 0.7);
  painter.drawEllipse(QRectF(7.0, 10.6, 2.0, 2.0));
  return image;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Built before the arguments are counted, because Qt removes the options it knows, such as
  // -platform offscreen, from argc and argv.
  QGuiApplication application(argc, argv);
  QTextStream err(stderr);
  if (argc != 2 && argc != 3) {
    err << "usage: picturepainter <folder> [<icon folder>]\n";
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  // This folder must already exist, unlike the size folders below, which are made when needed.
  if (!folder.exists()) {
    err << "no such folder: " << folder.path() << "\n";
    return 1;
  }
  // One row per file: its name and the function that draws it. A new picture needs only a drawing
  // function and a row here.
  const QList<std::pair<const char*, std::function<QImage()>>> pictures{
      {"Zobrin-App-Icon-121x128.png", AppIcon},
      {"icon_contrast_high_rotated.png", ContrastHighRotated},
      {"icon_sitemap_color.png", SitemapColor},
      {"icon_information.png", Information},
      {"icon_arrow_refresh.png", ArrowRefresh},
      {"list_icon_bullet_blue_modified.png", BulletBlueModified},
      {"list_icon_box_blue.png", BoxBlue},
      {"list_icon_boxed_bullet_blue.png", BoxedBulletBlue},
      {"list_icon_blank.png", [] { return Blank(16, 16); }},
      {"list_icon_cross.png", Cross},
      {"list_icon_exclamation.png", Exclamation},
      {"list_icon_error.png", Error},
  };
  for (const auto& [name, draw] : pictures) {
    const QString path = folder.filePath(QString::fromLatin1(name));
    // The first failure ends the run with 1. Pictures written before it stay in the folder.
    if (!draw().save(path, "PNG")) {
      err << "cannot write " << path << "\n";
      return 1;
    }
  }
  if (argc == 3) {
    const QDir icons(QString::fromLocal8Bit(argv[2]));
    for (int size : {48, 128, 256}) {
      // arg replaces both places marked %1, so 48 gives "48x48".
      const QString sizeFolder = QStringLiteral("%1x%1").arg(size);
      const QString path = icons.filePath(sizeFolder + QStringLiteral("/zobrin.png"));
      // The folder has to be there before save. mkpath also makes missing parents, the icon folder
      // included, and succeeds when the folder already exists.
      if (!icons.mkpath(sizeFolder) || !ThemeIcon(size).save(path, "PNG")) {
        err << "cannot write " << path << "\n";
        return 1;
      }
    }
  }
  return 0;
}
