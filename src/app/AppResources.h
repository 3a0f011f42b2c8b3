#pragma once

#include <QPixmap>
#include <QString>

// The pictures and the licence text of the bundle's Resources folder. A
// picture is loaded on first use and kept once it loaded; one that failed is
// tried again on the next call. The text is read once per run, even when
// the file is missing then.
namespace AppResources {

QPixmap ZobrinAppIcon121x128();
QPixmap icon_contrast_high_rotated();
QPixmap icon_sitemap_color();
QPixmap icon_information();
QPixmap icon_arrow_refresh();
QPixmap list_icon_bullet_blue_modified();
QPixmap list_icon_box_blue();
QPixmap list_icon_boxed_bullet_blue();
QPixmap list_icon_blank();
QPixmap list_icon_cross();
QPixmap list_icon_exclamation();
QPixmap list_icon_error();

QString multimarkdownlicense();

// The file names of the twelve pictures, in the order above.
const QStringList& PictureFileNames();

// Forgets every loaded picture and the text; for tests.
void ForgetAllForTesting();

}  // namespace AppResources
