#pragma once

#include <QString>

class zobDatabaseException;
class zobDatabaseVersionTooNewException;

// The messages for a document database that cannot be opened or created,
// one per problem code, shared by the database choice and the main window.
namespace DatabaseOpenMessages {

QString TooNew(const zobDatabaseVersionTooNewException& error);
QString OpenProblem(const zobDatabaseException& error);
QString CreateProblem(const zobDatabaseException& error);

}  // namespace DatabaseOpenMessages
