/*
 * Turns a failed opening or creation of a database into the text for the user. A file that is too
 * new gets its own sentence, ending with the minimum version; other failures take their wording
 * from DB_Routines.
 */
#include "app/DatabaseOpenMessages.h"

#include "database/DB_Routines.h"
#include "database/zobDatabaseException.h"

namespace DatabaseOpenMessages {

QString TooNew(const zobDatabaseVersionTooNewException& error) {
  return QStringLiteral(
             "The database you selected was created with a newer version of Zobrin, and is not "
             "compatible. The minimum version that can open it is: ") +
         error.MinAppVersion();
}

QString OpenProblem(const zobDatabaseException& error) { return DB_Routines::OpenFailureMessage(error); }

QString CreateProblem(const zobDatabaseException& error) { return DB_Routines::CreateFailureMessage(error); }

}  // namespace DatabaseOpenMessages
