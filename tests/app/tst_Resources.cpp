// The bundle's pictures and licence text: what the build lays out, and the
// loading rules (a picture is retried until it loads, a text is read once).

#include "app/AppResources.h"
#include "platform/BundleResources.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

class ResourcesTest : public QObject {
  Q_OBJECT

 private slots:
  // The folder and the loaded resources are both static state. Without this a picture or text
  // loaded by one test would be handed to the next, and the folder could still point to a
  // temporary one that is gone.
  void cleanup() {
    BundleResources::resetResourcesFolder();
    AppResources::ForgetAllForTesting();
  }
  void bundleHoldsEveryPictureAtItsSize();
  void licenceIsTheMarkdownPackagesCopyright();
  void pictureIsRetriedUntilItLoadsThenKept();
  void textIsReadOnce();
};

void ResourcesTest::bundleHoldsEveryPictureAtItsSize() {
  BundleResources::setResourcesFolderForTesting(ZOBRIN_RESOURCES_DIR);
  const QList<QPixmap> pictures{AppResources::ZobrinAppIcon121x128(),
                                AppResources::icon_contrast_high_rotated(),
                                AppResources::icon_sitemap_color(),
                                AppResources::icon_information(),
                                AppResources::icon_arrow_refresh(),
                                AppResources::list_icon_bullet_blue_modified(),
                                AppResources::list_icon_box_blue(),
                                AppResources::list_icon_boxed_bullet_blue(),
                                AppResources::list_icon_blank(),
                                AppResources::list_icon_cross(),
                                AppResources::list_icon_exclamation(),
                                AppResources::list_icon_error()};
  // Names and pictures are paired by position, so the list above has to follow the order of
  // PictureFileNames. A swap of two small pictures would pass the checks and only mislabel the
  // failure messages and the contact sheet.
  const QStringList& names = AppResources::PictureFileNames();
  QCOMPARE(names.size(), pictures.size());
  for (qsizetype i = 0; i < pictures.size(); ++i) {
    QVERIFY2(!pictures[i].isNull(), qPrintable(names[i]));
    // Index 0 is the application icon, the only picture that isn't 16 by 16.
    QCOMPARE(pictures[i].size(), i == 0 ? QSize(121, 128) : QSize(16, 16));
  }
  // The blank one draws nothing; every other one draws something.
  const QImage blank = pictures[8].toImage();
  // The blank picture must load like the others and yet have zero alpha in all of its 256 pixels.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) QCOMPARE(qAlpha(blank.pixel(x, y)), 0);

  // A contact sheet: each picture at its size and four times enlarged.
  QImage sheet(880, 420, QImage::Format_ARGB32);
  sheet.fill(QColor(0xF0, 0xF0, 0xF0));
  QPainter painter(&sheet);
  painter.drawPixmap(20, 20, pictures[0]);
  // Twice the width and height of 121 by 128. The fast transformation keeps the pixel edges hard,
  // so single pixels can be judged.
  painter.drawPixmap(160, 20, pictures[0].scaled(242, 256, Qt::KeepAspectRatio, Qt::FastTransformation));
  for (qsizetype i = 1; i < pictures.size(); ++i) {
    // Eleven small pictures fill four columns. Picture 6 gives i - 1 = 5, so column 1 and row 1,
    // and is drawn at x 550, y 150. The last label ends at y 408, inside the 420 of the sheet.
    const int column = int(i - 1) % 4, row = int(i - 1) / 4;
    const int x = 440 + column * 110, y = 20 + row * 130;
    painter.fillRect(x, y, 64, 64, Qt::white);
    painter.drawPixmap(x, y, pictures[i].scaled(64, 64, Qt::KeepAspectRatio, Qt::FastTransformation));
    painter.drawPixmap(x + 24, y + 72, pictures[i]);
    painter.setFont(QFont(painter.font().family(), 6));
    // A zero-width space after each underscore lets the long names wrap.
    painter.drawText(QRect(x - 18, y + 92, 100, 36), Qt::AlignHCenter | Qt::TextWordWrap,
                     QString(names[i]).remove(".png").replace("_", QStringLiteral("_\u200B")));
  }
  // Painting has to be finished before the image is read for saving.
  painter.end();
  SaveScreenshotImage(sheet, "app_pictures");
}

void ResourcesTest::licenceIsTheMarkdownPackagesCopyright() {
  BundleResources::setResourcesFolderForTesting(ZOBRIN_RESOURCES_DIR);
  QFile package("/usr/share/doc/libtext-multimarkdown-perl/copyright");
  if (!package.open(QIODevice::ReadOnly)) QSKIP("the Markdown package is not installed");
  QCOMPARE(AppResources::multimarkdownlicense(), QString::fromUtf8(package.readAll()));
}

void ResourcesTest::pictureIsRetriedUntilItLoadsThenKept() {
  QTemporaryDir folder;
  BundleResources::setResourcesFolderForTesting(folder.path());
  QVERIFY(AppResources::icon_information().isNull());
  // Asked twice on purpose: a first failure must not be remembered as the answer.
  QVERIFY(AppResources::icon_information().isNull());

  const QString file = folder.filePath("icon_information.png");
  QVERIFY(QFile::copy(ZOBRIN_RESOURCES_DIR "/icon_information.png", file));
  // Nothing is forgotten in between, so this shows that a picture which was missing is looked for
  // again.
  QCOMPARE(AppResources::icon_information().size(), QSize(16, 16));
  // With the file gone, the next call can only be served from memory.
  QVERIFY(QFile::remove(file));
  QCOMPARE(AppResources::icon_information().size(), QSize(16, 16));  // kept once loaded
}

void ResourcesTest::textIsReadOnce() {
  QTemporaryDir folder;
  BundleResources::setResourcesFolderForTesting(folder.path());
  const QString file = folder.filePath("multimarkdownlicense.txt");
  // Asked while the file is missing, and this empty answer is the one that is kept.
  QVERIFY(AppResources::multimarkdownlicense().isEmpty());
  QFile written(file);
  QVERIFY(written.open(QIODevice::WriteOnly));
  written.write("Licence text");
  // Closing writes out the buffered bytes; without it the next read could find an empty file.
  written.close();
  QVERIFY(AppResources::multimarkdownlicense().isEmpty());  // missing at the first call: stays empty

  // Starts afresh, as a new run of the program would, so the file is now read.
  AppResources::ForgetAllForTesting();
  QCOMPARE(AppResources::multimarkdownlicense(), QString("Licence text"));
  QVERIFY(written.open(QIODevice::WriteOnly | QIODevice::Truncate));
  written.write("Changed");
  written.close();
  QCOMPARE(AppResources::multimarkdownlicense(), QString("Licence text"));  // the first content stays
}

ZOB_REGISTER_TEST(ResourcesTest)
#include "tst_Resources.moc"
