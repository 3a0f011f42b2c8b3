/*
 * Checks what a command was given and prepares what it needs, writing a line for each problem
 * found on the way. Failure comes back as null, an empty optional or false, and where the exit
 * status depends on the cause, `failure` carries it. A command starts the engine and prepares the
 * output folder before BuildInto, which takes the preferences that StartEngine answers.
 */
#include "commandline/CommandSteps.h"

#include "commandline/CommandLine.h"
#include "commandline/CommandLineReport.h"
#include "commandline/DocSetBuild.h"
#include "database/DB_Routines.h"
#include "database/DocSetRows.h"
#include "database/zobDatabase.h"
#include "settings/Zobrin_Prefs.h"
#include "workflows/OutputFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The sets a name may be chosen from, for the message of a name that is none
// of them.
QString SetsOfTheDatabase(zobDatabase& db) {
  // An empty list gets its own sentence, so the message does not end in "Its sets: ." with nothing
  // named.
  QStringList names;
  for (const DocSetRows::Entry& set : DocSetRows::ListByName(db)) names << u'\u201C' + set.name + u'\u201D';
  if (names.isEmpty()) return QStringLiteral("It has no documentation sets.");
  return QStringLiteral("Its sets: %1.").arg(names.join(QStringLiteral(", ")));
}

}  // namespace

namespace CommandSteps {

using CommandLine::kBadArguments;
using CommandLine::kStepFailed;
using CommandLineReport::Line;

std::unique_ptr<zobDatabase> OpenDatabase(const QString& path, int& failure) {
  // Set before anything is tried, so it holds bad arguments even after a success; read it just
  // when no database comes back.
  failure = kBadArguments;
  const QFileInfo file(path);
  // Tested before isFile, which is false for a folder too and would report an existing folder as
  // missing.
  if (file.isDir()) {
    Line(QStringLiteral("The database \u201C%1\u201D is a folder, not a database file.").arg(path));
    return nullptr;
  }
  if (!file.isFile()) {
    Line(QStringLiteral("The database \u201C%1\u201D does not exist.").arg(path));
    return nullptr;
  }
  QString problem;
  try {
    return std::make_unique<zobDatabase>(zobDatabase::OpenExisting, FileLocation(file.absoluteFilePath()));
  } catch (const zobDatabaseVersionTooNewException& error) {
    problem = DB_Routines::VersionTooNewMessage(error.MinAppVersion());
  } catch (const zobDatabaseException& error) {
    problem = DB_Routines::OpenFailureMessage(error);
    // A database in use is the one case where the same arguments may work later, hence the other
    // status. Its own message is written first, and the general line below still follows.
    if (error.SpecificProblem() == zobDatabaseException::InUse) {
      failure = kStepFailed;
      Line(error.Message());
    }
  }
  Line(QStringLiteral("The database \u201C%1\u201D could not be opened. %2").arg(path, problem));
  return nullptr;
}

std::optional<qint64> FindDocSet(zobDatabase& db, const QString& name) {
  RowSetRef rows = db.SelectWith(QStringLiteral("SELECT id FROM docSets WHERE name=? ORDER BY id"), {name});
  // Comes before the row count is read, because `rows` may be null after a failed query.
  if (db.Error() || !rows) {
    Line(QStringLiteral("The documentation sets could not be read: %1").arg(db.ErrorMessage()));
    return std::nullopt;
  }
  // Just one match is accepted. With two sets of the same name neither is picked, since building
  // the wrong one would go unnoticed.
  if (rows->RowCount() == 1) return rows->Int64Column(QStringLiteral("id"));
  if (rows->RowCount() == 0) {
    Line(QStringLiteral("There is no documentation set named \u201C%1\u201D in the database. %2")
             .arg(name, SetsOfTheDatabase(db)));
  } else {
    Line(QStringLiteral("More than one documentation set is named \u201C%1\u201D; rename one in Zobrin.").arg(name));
  }
  return std::nullopt;
}

BuildPreferences StartEngine() {
  const auto prefs = Zobrin_Prefs::MakeForApplication();
  // The preferences are read first because the engine is started from them, and the same values
  // are handed back for the build.
  const BuildPreferences preferences = BuildPreferences::Read(prefs.get());
  EngineStartup::Start(preferences);
  return preferences;
}

bool PrepareOutput(const QString& output, int& failure) {
  QString message;
  const OutputFolder::Ready ready = OutputFolder::Prepare(output, message);
  if (ready == OutputFolder::Ready::Yes) return true;
  Line(message);
  // A path that names a file is a wrong argument; the other failures depend on the state of the
  // disk and count as a failed step.
  failure = ready == OutputFolder::Ready::NotAFolder ? kBadArguments : kStepFailed;
  return false;
}

bool BuildInto(zobDatabase& db, qint64 docSetID, const QString& name, const QString& output,
               const BuildPreferences& preferences) {
  Line(QStringLiteral("Building \u201C%1\u201D into %2").arg(name, QDir::toNativeSeparators(output)));
  // Returns without a line of its own, as Build has already reported the cause.
  if (!DocSetBuild::Build(db, docSetID, output, LanguageReferenceLinks(preferences.languageReferenceURL))) return false;
  Line(QStringLiteral("Built \u201C%1\u201D.").arg(name));
  return true;
}

}  // namespace CommandSteps
