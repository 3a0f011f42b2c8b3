/*
 * Gives the program its pictures and the converter's licence text from the bundle's resources
 * folder. Each picture function names its file and leaves the work to Picture(), which loads it on
 * first use and serves it from a shared table afterwards. The licence text is held by a single
 * resource object in the same way. ForgetAllForTesting() empties both, so that the next request
 * starts afresh.
 */
#include "app/AppResources.h"

#include "docbuild/BundleTextResource.h"
#include "platform/BundleResources.h"

#include <QDir>
#include <QHash>

namespace {

// A static inside the function is built at the first call, so no pixmap table is set up before
// main() begins.
QHash<QString, QPixmap>& LoadedPictures() {
  static QHash<QString, QPixmap> pictures;
  return pictures;
}

BundleTextResource& LicenceText() {
  static BundleTextResource text(QStringLiteral("multimarkdownlicense.txt"));
  return text;
}

// Returns a null pixmap when there is no resources folder or the file cannot be loaded, so callers
// must be ready for one.
QPixmap Picture(const QString& fileName) {
  QHash<QString, QPixmap>& pictures = LoadedPictures();
  const auto found = pictures.constFind(fileName);
  if (found != pictures.constEnd()) return *found;
  const QString folder = BundleResources::resourcesFolder();
  if (folder.isEmpty()) return QPixmap();
  const QPixmap loaded(QDir(folder).filePath(fileName));
  // Only successful loads are kept. A file missing at one call is looked for again at the next, so
  // a picture that turns up later is still found.
  if (!loaded.isNull()) pictures.insert(fileName, loaded);
  return loaded;
}

}  // namespace

namespace AppResources {

// The file name is also the key in the picture table, so two functions naming the same file would
// share one pixmap.
QPixmap ZobrinAppIcon121x128() { return Picture(QStringLiteral("Zobrin-App-Icon-121x128.png")); }
QPixmap icon_contrast_high_rotated() { return Picture(QStringLiteral("icon_contrast_high_rotated.png")); }
QPixmap icon_sitemap_color() { return Picture(QStringLiteral("icon_sitemap_color.png")); }
QPixmap icon_information() { return Picture(QStringLiteral("icon_information.png")); }
QPixmap icon_arrow_refresh() { return Picture(QStringLiteral("icon_arrow_refresh.png")); }
QPixmap list_icon_bullet_blue_modified() { return Picture(QStringLiteral("list_icon_bullet_blue_modified.png")); }
QPixmap list_icon_box_blue() { return Picture(QStringLiteral("list_icon_box_blue.png")); }
QPixmap list_icon_boxed_bullet_blue() { return Picture(QStringLiteral("list_icon_boxed_bullet_blue.png")); }
QPixmap list_icon_blank() { return Picture(QStringLiteral("list_icon_blank.png")); }
QPixmap list_icon_cross() { return Picture(QStringLiteral("list_icon_cross.png")); }
QPixmap list_icon_exclamation() { return Picture(QStringLiteral("list_icon_exclamation.png")); }
QPixmap list_icon_error() { return Picture(QStringLiteral("list_icon_error.png")); }

QString multimarkdownlicense() { return LicenceText().Text(); }

// Lists the same twelve names as the functions above, typed out a second time. A picture that is
// added or renamed has to be changed in both places, as nothing here ties them together.
const QStringList& PictureFileNames() {
  static const QStringList names{
      QStringLiteral("Zobrin-App-Icon-121x128.png"),  QStringLiteral("icon_contrast_high_rotated.png"),
      QStringLiteral("icon_sitemap_color.png"),       QStringLiteral("icon_information.png"),
      QStringLiteral("icon_arrow_refresh.png"),       QStringLiteral("list_icon_bullet_blue_modified.png"),
      QStringLiteral("list_icon_box_blue.png"),       QStringLiteral("list_icon_boxed_bullet_blue.png"),
      QStringLiteral("list_icon_blank.png"),          QStringLiteral("list_icon_cross.png"),
      QStringLiteral("list_icon_exclamation.png"),    QStringLiteral("list_icon_error.png")};
  return names;
}

void ForgetAllForTesting() {
  // Pixmaps already handed out stay valid, because QPixmap shares its data by reference count and
  // the table holds only one of the references.
  LoadedPictures().clear();
  LicenceText().ForgetForTesting();
}

}  // namespace AppResources
