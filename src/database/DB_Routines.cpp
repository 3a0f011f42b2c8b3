/*
 * Checks a database file the user picks against the table structure of a database freshly made in
 * memory, and words the messages for databases that cannot be opened or created. The check goes
 * from choosing through opening to comparing; a problem caught on the way ends in a message box
 * and false. The message functions show nothing themselves, they hand the text to their caller.
 */
#include "database/DB_Routines.h"

#include "database/DatabaseInUse.h"
#include "database/kova_SQLiteDBInfo.h"
#include "database/zobDatabase.h"
#include "platform/FileDialogs.h"
#include "platform/FileLocation.h"
#include "platform/MessageBoxes.h"
#include "platform/SystemCause.h"

#include <cerrno>
#include <memory>

namespace {

// The open dialog's filter for document databases. It is written out here so
// the database layer does not depend on the project reader's file types.
const QString kDatabaseNameFilter = QStringLiteral("Zobrin Database (*.zobrin)");

void show(const QString& text) { MessageBoxes::current().ShowMessage(text); }

// SQLite's own message for SQLITE_FULL, which a failed statement carries.
const QString kSQLiteFullDisk = QStringLiteral("database or disk is full");

}  // namespace

namespace DB_Routines {

bool VerifyDatabaseFileMatchesCurrentStructure() {
  const QString chosen = FileDialogs::current().ChooseFileToOpen(QString(), kDatabaseNameFilter);
  if (chosen.isEmpty()) {
    show(QStringLiteral("No database file selected."));
    return false;
  }
  const FileLocation file(chosen);
  // A path typed or chosen can name a folder or a file that has gone, so both are turned away
  // before anything is opened.
  if (!file.exists() || file.isFolder()) {
    show(QStringLiteral("Couldn't open selected database file."));
    return false;
  }

  // Handlers are tried from the top, so the general RuntimeException stays last, where it takes
  // what the more specific ones left.
  try {
    // Opening an existing file only reads its version row.
    auto chosenDatabase = std::make_unique<zobDatabase>(zobDatabase::OpenExisting, file);
    // Creating this one in memory yields the tables of the running version, with no file to clean
    // up afterwards.
    auto reference = std::make_unique<zobDatabase>(zobDatabase::MemoryOnly);

    const kova_SQLiteDBInfo referenceStructure(*reference);
    const kova_SQLiteDBInfo chosenStructure(*chosenDatabase);
    const QString differences = referenceStructure.Compare(chosenStructure);

    const bool matches = differences.isEmpty();
    if (!matches) show("Mismatched: " + differences);

    // An exception skips these two calls; the databases are then destroyed with their pointers as
    // the stack unwinds.
    reference->Close();
    chosenDatabase->Close();
    return matches;
  } catch (const zobDatabaseVersionTooNewException& e) {
    show(
        "The database selected was created with a newer version of Zobrin, and is not compatible. "
        "The minimum version that can open it is: " +
        TextFitForMessage(e.MinAppVersion()));
  } catch (const zobDatabaseException& e) {
    show(OpenFailureMessage(e));
  } catch (const kova_SQLiteDBInfoException& e) {
    // Names the table that did not read, so the user knows where to look.
    show(e.Message().isEmpty() ? QStringLiteral("Exception while comparing.")
                               : "Exception while comparing. The table \"" + TextFitForMessage(e.Message()) +
                                     "\" could not be read.");
  } catch (const RuntimeException&) {
    show(QStringLiteral("Exception while comparing."));
  }
  // Reached after a handler has shown its message; the try block returns by itself.
  return false;
}

QString VersionTooNewMessage(const QString& minAppVersion) {
  return QStringLiteral(
             "The database selected was created with a newer version of Zobrin, and is not compatible. "
             "The minimum version that can open it is: ") +
         minAppVersion;
}

QString OpenFailureMessage(const zobDatabaseException& e) {
  switch (e.SpecificProblem()) {
    case zobDatabaseException::BadFile:
      return QStringLiteral("There was an unknown problem trying to open the database (2).");
    case zobDatabaseException::CreationFailed:
      return QStringLiteral("There was an unknown problem trying to open the database (3).");
    case zobDatabaseException::BadFormat:
      return QStringLiteral("There was a problem with the format of the database.");
    case zobDatabaseException::InUse:
      return DatabaseInUse::Message(DatabaseInUse::kNotOpened);
  }
  // A problem without a case above comes here. The number in brackets tells the otherwise equal
  // texts apart.
  return QStringLiteral("There was an unknown problem trying to open the database (1).");
}

QString CreateFailureMessage(const zobDatabaseException& e) {
  switch (e.SpecificProblem()) {
    case zobDatabaseException::BadFile:
      return QStringLiteral("There was an unknown problem trying to create the database (2).");
    case zobDatabaseException::CreationFailed:
      return QStringLiteral("There was an unknown problem trying to create the database (3).");
    // BadFormat and InUse have their own texts when opening, but share the general one with (1)
    // here.
    default:
      break;
  }
  return QStringLiteral("There was an unknown problem trying to create the database (1).");
}

QString CreateFailureCause(const QString& path, const zobDatabaseException& e) {
  const QString way = WhyNoNewFile(path);
  if (!way.isEmpty()) return way;
  // The text is searched for anywhere in the message, so "insert failed: Database or disk is full"
  // would match too. The path's own cause was asked first and wins over this one.
  if (e.Message().contains(kSQLiteFullDisk, Qt::CaseInsensitive)) return SystemCause(ENOSPC);
  return QString();
}

}  // namespace DB_Routines
