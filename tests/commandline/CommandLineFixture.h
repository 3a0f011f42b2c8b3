#pragma once

#include "database/zobDatabase.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A folder of its own for one test: a home, copies of the two fixture
// projects and a database whose sources point at those copies, with the
// sets "Manual" (all of Shapes, Easel of Drawing) and "Extra" stored as the
// program stores them, on the built-in template.
class CommandLineFixture {
 public:
  CommandLineFixture();

  QString Path(const QString& relative) const { return pFolder.filePath(relative); }
  QString Database() const { return Path(QStringLiteral("Docs.zobrin")); }
  QString Output() const { return Path(QStringLiteral("Output")); }
  // A fixture project file, as the command's source reads it.
  QString ProjectFile(const QString& relative) const { return Path(QStringLiteral("Projects/") + relative); }

  // Puts a database file that an earlier version stored (under
  // tests/fixtures/StoredDatabases) in the place of Database(), with a copy
  // of the fixture project it was stored from (tests/fixtures/<project>),
  // and points its one source at that copy.
  void UseStoredDatabase(const QString& storedFile, const QString& project) const;

  // Replaces the first `before` in the copied project file by `after`.
  void Edit(const QString& relative, const QString& before, const QString& after) const;

  // The environment of every process: the home above (its temporary folder
  // home/tmp too), no display.
  QProcessEnvironment Environment() const;
  // Starts zobrin with the arguments; the caller waits.
  std::unique_ptr<QProcess> Start(const QStringList& arguments) const;

  // Runs zobrin to its end (60 s at most).
  struct Run {
    int exitCode = -1;
    QStringList errorLines;  // standard error
    QString output;          // standard output
  };
  Run Command(const QStringList& arguments) const;

  // A connection to the database as the command left it.
  std::unique_ptr<zobDatabase> Open() const;
  qint64 manualID = 0;

 private:
  QTemporaryDir pFolder;
};
