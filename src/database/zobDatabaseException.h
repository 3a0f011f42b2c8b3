#pragma once

#include "platform/RuntimeException.h"

#include <QString>
#include <QtGlobal>

// A document database could not be opened, created or read; the code says
// which. The callers choose the message for each code. Where a statement
// failed, the message is SQLite's, for whoever looks into the failure.
class zobDatabaseException : public RuntimeException {
 public:
  enum eSpecificProblem : qint64 {
    BadFile = 1,         // no file, a folder, or (when opening) a file that does not exist
    CreationFailed = 2,  // no connection, no new file, or a statement failed
    BadFormat = 3,       // the file fails SQLite's check, or its version table is unreadable, empty,
                         // doubled, lacks a column or holds no version
    InUse = 4,           // another program kept the file locked for all of the connection's wait
  };

  explicit zobDatabaseException(eSpecificProblem problem, const QString& cause = QString())
      : RuntimeException(cause), pSpecificProblem(problem) {}

  eSpecificProblem SpecificProblem() const { return pSpecificProblem; }

 private:
  eSpecificProblem pSpecificProblem;
};

// The file was made by a newer version of the application; carries the lowest
// application version that can open it, as the file states it.
class zobDatabaseVersionTooNewException : public RuntimeException {
 public:
  explicit zobDatabaseVersionTooNewException(const QString& minAppVersion) : pMinAppVersion(minAppVersion) {}

  QString MinAppVersion() const { return pMinAppVersion; }

 private:
  QString pMinAppVersion;
};
