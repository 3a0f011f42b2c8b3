// The choice of the document database at start, switching databases, and the
// last-opened-database file.

#include "app/App.h"

#include "app/AppWindows.h"
#include "app/DatabaseOpenMessages.h"
#include "app/DatabaseWindow.h"
#include "database/DB_Routines.h"
#include "database/zobDatabase.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/NewFolders.h"
#include "platform/PathIdentity.h"
#include "platform/SavedLocation.h"
#include "platform/SystemCause.h"
#include "platform/UserFolders.h"
#include "projectreader/FileTypeRegistry.h"
#include "toolkit/WindowRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

void Tell(const QString& text) { MessageBoxes::current().ShowMessage(text); }

// Where the last-opened-database file belongs: the file itself when its
// folder could be found or made, else the place it would have had there.
QString LastOpenedDBFilePath(const FileLocation& target, const QString& identifier) {
  if (!target.isNone()) return target.nativePath();
  const FileLocation data = UserFolders::current().userData;
  if (data.isNone()) return App::LastOpenedDBFileName();
  return QDir::toNativeSeparators(
      QDir(data.path()).filePath(identifier.trimmed() + u'/' + App::LastOpenedDBFileName()));
}

QString LastOpenedDBNotWritten(const QString& path, const QString& cause) {
  return QStringLiteral("The file \u201C%1\u201D could not be written%2, so this database will not be reopened at the "
                        "next start.")
      .arg(path, cause.isEmpty() ? QString() : QStringLiteral(" (") + cause + u')');
}

// Why the file at `path` could not be written, as far as the folders on the
// way tell: its folder cannot be made, refuses entries, or a folder stands
// in the file's place.
QString WhyNotWritten(const QString& path) {
  QString cause;
  const QString folder = QFileInfo(path).path();
  if (!MakeNewFolders(folder, cause) || !FolderTakesEntries(folder, cause)) return cause;
  if (QFileInfo(path).isDir()) return QStringLiteral("a folder is in its place");
  return QString();
}

QString DatabaseNameFilter() {
  const QStringList filters = FileTypeRegistry::Shared().NameFilters(QStringLiteral("Zobrin Database"));
  return filters.isEmpty() ? QStringLiteral("Zobrin Database (*.zobrin)") : filters.join(QStringLiteral(";;"));
}

}  // namespace

void App::PostFinalSetup() {
  if (OpenLastUsedDB()) return;

  int choice = 0;
  AppWindows* windows = AppWindows::current();
  if (!windows || !windows->AskCreateOrLocate(choice)) Quit(0);

  bool failed = false;
  if (choice == 0 && !CreateNewDatabase()) {
    Tell(DatabaseNotCreatedMessage());
    failed = true;
  } else if (choice == 1 && !LocateDatabase()) {
    Tell(QStringLiteral("Database could not be located."));
    failed = true;
  }
  if (failed) {
    Tell(QStringLiteral("There was a problem with the database."));
    Quit(0);
  }
}

bool App::OpenLastUsedDB() {
  const FileLocation file = GetSavedDatabaseFile();
  if (file.isNone() || !file.exists() || file.isFolder()) return false;
  // Handed over; a window that cannot load it reports that and closes, and
  // the final set-up then quits for want of a window.
  kova_Application::DoOpenDocument(file);
  return true;
}

FileLocation App::GetSavedDatabaseFile() {
  bool inPreferencesFolder = false;
  FileLocation stored =
      GetFileInUserAppSupportSubfolderFolderItem(LastOpenedDBFileName(), kova_Preferences::eOperationType::LookUp);
  if (stored.isNone()) {
    stored = kova_Preferences::GetUserPreferenceFileFolderItem(
        LastOpenedDBFileName(), kova_Preferences::eOperationType::LookUp, QString());
    inPreferencesFolder = true;
  }
  if (stored.isNone()) return FileLocation();

  QFile file(stored.path());
  if (!file.open(QIODevice::ReadOnly)) return FileLocation();
  const QByteArray data = file.readAll();
  file.close();
  if (data.isEmpty()) return FileLocation();

  const QString base =
      inPreferencesFolder ? UserFolders::current().userPreferences.path() : QDir::homePath();
  const QString path = SavedLocation::FromData(data).Resolve(base);
  return path.isEmpty() ? FileLocation() : FileLocation(path);
}

void App::SaveDatabaseLocation(const FileLocation& file) {
  if (file.isNone()) return;
  const FileLocation target = GetFileInUserAppSupportSubfolderFolderItem(
      LastOpenedDBFileName(), kova_Preferences::eOperationType::CreateIfMissing);
  // Replaced whole or not at all: a failed write keeps the earlier choice.
  // (QSaveFile alone would not notice a flush that fails.)
  bool written = false;
  if (!target.isNone()) {
    const QByteArray data = SavedLocation::ForPath(file.path(), QDir::homePath()).ToData();
    QSaveFile out(target.path());
    if (out.open(QIODevice::WriteOnly)) {
      if (out.write(data) != data.size() || !out.flush()) out.cancelWriting();
      written = out.commit();
    }
  }
  if (written) return;
  const QString path = LastOpenedDBFilePath(target, GetAppIdentifier());
  Tell(LastOpenedDBNotWritten(path, WhyNotWritten(path)));
}

QString App::DatabaseNotCreatedMessage() const {
  const QString text = QStringLiteral("Database could not be created");
  return pNotCreatedCause.isEmpty() ? text + u'.' : text + QStringLiteral(": ") + pNotCreatedCause + u'.';
}

bool App::CreateNewDatabase() {
  pNotCreatedCause.clear();
  const QString chosen = FileDialogs::current().ChooseFileToSave(
      QStringLiteral("Create a new Zobrin database"), kDefaultDatabaseName, QStringLiteral("zobrin"),
      DatabaseNameFilter());
  if (chosen.isEmpty()) return false;
  const FileLocation file(chosen);
  if (file.isFolder()) {
    pNotCreatedCause = WhyNoNewFile(file.path());
    return false;
  }
  if (file.exists()) {
    Tell(QStringLiteral("Cannot write over an existing file."));
    return false;
  }
  // A file that would not be opened (another extension, or the trash
  // question declined) is refused before anything is written, and the
  // current window stays.
  if (!DocumentMayOpen(file)) return false;
  // Nothing was there a moment ago, so what is there after a failure is
  // what this creation made, and the user is told there is none. A link of
  // that name that leads nowhere existed before, and stays.
  auto removeCreated = [&file, wasLink = QFileInfo(file.path()).isSymLink()] {
    if (!wasLink) QFile::remove(file.path());
  };
  try {
    zobDatabase(zobDatabase::CreateNewFile, file).Close();
    CloseExistingDBWindow();
    pDatabaseIsNew = true;
    if (!OpenAcceptedDocument(file)) {
      pDatabaseIsNew = false;
      removeCreated();
      return false;
    }
    SaveDatabaseLocation(file);
    return true;
  } catch (const zobDatabaseException& error) {
    pDatabaseIsNew = false;
    // Asked while what SQLite began is still there; a cause found takes
    // the place of the problem's code.
    pNotCreatedCause = DB_Routines::CreateFailureCause(file.path(), error);
    removeCreated();
    if (pNotCreatedCause.isEmpty()) Tell(DatabaseOpenMessages::CreateProblem(error));
    return false;
  }
}

bool App::LocateDatabase() {
  const QString chosen = FileDialogs::current().ChooseFileToOpen(
      QStringLiteral("Select an existing Zobrin database"), QStringLiteral("Zobrin Database (*.zobrin)"));
  if (chosen.isEmpty()) return false;
  const FileLocation file(chosen);
  if (!file.exists() || file.isFolder()) return false;
  return ProcessChosenDatabase(file);
}

bool App::ProcessChosenDatabase(const FileLocation& file) {
  if (file.isNone() || !file.exists() || file.isFolder()) return false;
  try {
    // Checked first, so a file that does not open leaves the current window
    // and the remembered location as they are.
    zobDatabase check(zobDatabase::OpenExisting, file);
    if (!DocumentMayOpen(file)) return false;
    CloseExistingDBWindow();
    if (!OpenAcceptedDocument(file)) return false;
    SaveDatabaseLocation(file);
    return true;
  } catch (const zobDatabaseVersionTooNewException& error) {
    Tell(DatabaseOpenMessages::TooNew(error));
    return false;
  } catch (const zobDatabaseException& error) {
    Tell(DatabaseOpenMessages::OpenProblem(error));
    return false;
  }
}

void App::CloseExistingDBWindow() {
  const QList<DatabaseWindow*> windows = DatabaseWindows();
  for (qsizetype i = windows.size() - 1; i >= 0; --i) windows[i]->close();
}

bool App::DoOpenDocument(const FileLocation& file) {
  if (file.isNone() || file.nativePath().trimmed().isEmpty()) {
    Tell(QStringLiteral("There was a problem opening the selected file."));
    return false;
  }
  if (file.isFolder()) {
    Tell(QStringLiteral("There was a problem opening the selected file. \u201C%1\u201D is a folder, not a database "
                        "file.")
             .arg(file.nativePath()));
    return false;
  }
  // Linux file systems respect case: only the same path is the same file.
  const FileLocation current = GetSavedDatabaseFile();
  if (!current.isNone() && PathIdentity::SamePath(current.path(), file.path())) return false;

  AppWindows* windows = AppWindows::current();
  if (!windows) return false;
  const AppWindows::ChangeAnswer answer = windows->ConfirmChangeDatabase(file.nativePath());
  if (answer == AppWindows::ChangeAnswer::PathNotTaken)
    Tell(QStringLiteral("There was a problem interpreting the path to the selected file."));
  if (answer != AppWindows::ChangeAnswer::Yes) return false;

  if (!ProcessChosenDatabase(file)) {
    Tell(QStringLiteral("There was a problem opening the selected file."));
    return false;
  }
  return true;
}
