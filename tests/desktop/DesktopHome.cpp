// desktop_home <database file>: prepares the home of the environment it runs
// in (HOME, XDG_DATA_HOME) so that Zobrin opens a database at once. It stores
// the two linked fixture projects with their two documentation sets in the
// given file and remembers that file where the application looks for the
// database it had open last. The projects are copied beside the database and
// the sources point at those copies, as adding them from the window would.

#include "app/App.h"
#include "platform/AppIdentity.h"
#include "platform/SavedLocation.h"
#include "platform/UserFolders.h"
#include "settings/kova_Preferences.h"
#include "database/DB_Routines.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "support/DocBuildFixture.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {

int Fail(const QString& text) {
  QTextStream(stderr) << "desktop_home: " << text << "\n";
  return 1;
}

bool CopyFolder(const QString& from, const QString& to) {
  QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString file = files.next();
    const QString copy = to + u'/' + QDir(from).relativeFilePath(file);
    if (!QDir().mkpath(QFileInfo(copy).absolutePath()) || !QFile::copy(file, copy)) return false;
  }
  return true;
}

// Points the source at the manifest, with the facts a source added from
// the window is stored with, so it shows as scanned and unchanged.
bool PointSourceAt(SQLiteDatabase& db, qint64 sourceID, const QString& manifest) {
  const QFileInfo file(manifest);
  const QString path = file.absoluteFilePath();
  return db.ExecuteWith("UPDATE sources SET name=?, path=?, saveinfo=? WHERE id=?",
                        {file.fileName(), path, SavedLocation::ForPath(path).ToBase64(), sourceID}) &&
         DB_Routines::UpdateSourceUpdatedDetails(&db, sourceID, file.lastModified(), file.size());
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() != 2) return Fail(QStringLiteral("usage: desktop_home <database file>"));
  const QString target = QDir(arguments[1]).absolutePath();
  if (QFile::exists(target)) return Fail(target + QStringLiteral(" exists"));
  QDir().mkpath(QFileInfo(target).absolutePath());

  try {
    DocBuildFixture fixture(QStringLiteral("Default Template"), QStringLiteral("Default"), false);
    const QString projects = QFileInfo(target).absolutePath() + QStringLiteral("/Projects");
    if (!CopyFolder(DocBuildFixture::ProjectsFolder(), projects)) return Fail(QStringLiteral("cannot copy the projects"));
    if (!PointSourceAt(*fixture.db(), fixture.shapesID, projects + QStringLiteral("/Shapes/Shapes.xojo_project")) ||
        !PointSourceAt(*fixture.db(), fixture.drawingID, projects + QStringLiteral("/Drawing/Drawing.xojo_project")))
      return Fail(QStringLiteral("cannot point the sources at their projects"));
    const QString made = fixture.database.file().path();
    fixture.database.db().Close();
    if (!QFile::copy(made, target)) return Fail(QStringLiteral("cannot write ") + target);
  } catch (const std::exception& error) {
    return Fail(QString::fromUtf8(error.what()));
  }

  UserFolders::setCurrent(UserFolders::FromStandardPaths());
  const FileLocation folder = kova_Preferences::GetUserAppSupportSubFolderFolderItem(
      AppIdentity::identifier(), kova_Preferences::eOperationType::CreateIfMissing);
  if (folder.isNone()) return Fail(QStringLiteral("no application data folder"));
  QSaveFile remembered(folder.child(App::LastOpenedDBFileName()).path());
  if (!remembered.open(QIODevice::WriteOnly)) return Fail(QStringLiteral("cannot write the last-opened file"));
  remembered.write(SavedLocation::ForPath(target, QDir::homePath()).ToData());
  if (!remembered.commit()) return Fail(QStringLiteral("cannot write the last-opened file"));
  return 0;
}
