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

QString CreateProblem(const zobDatabaseException& error) {
  switch (error.SpecificProblem()) {
    case zobDatabaseException::BadFile:
      return QStringLiteral("There was an unknown problem trying to create the database (2).");
    case zobDatabaseException::CreationFailed:
      return QStringLiteral("There was an unknown problem trying to create the database (3).");
    default:
      break;
  }
  return QStringLiteral("There was an unknown problem trying to create the database (1).");
}

}  // namespace DatabaseOpenMessages
