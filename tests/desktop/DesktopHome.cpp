// desktop_home <database file>: prepares the home of the environment it runs
// in (HOME, XDG_DATA_HOME) so that Zobrin opens a database at once. It stores
// the two linked fixture projects with their two documentation sets in the
// given file and remembers that file where the application looks for the
// database it had open last.

#include "app/App.h"
#include "platform/AppIdentity.h"
#include "platform/SavedLocation.h"
#include "platform/UserFolders.h"
#include "settings/kova_Preferences.h"
#include "support/DocBuildFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {

int Fail(const QString& text) {
  QTextStream(stderr) << "desktop_home: " << text << "\n";
  return 1;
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
