#include "commandline/CommandSteps.h"

#include "commandline/CommandLine.h"
#include "commandline/CommandLineReport.h"
#include "commandline/DocSetBuild.h"
#include "database/DB_Routines.h"
#include "database/zobDatabase.h"
#include "settings/Zobrin_Prefs.h"

#include <QDir>
#include <QFileInfo>

namespace CommandSteps {

using CommandLine::kBadArguments;
using CommandLine::kStepFailed;
using CommandLineReport::Line;

std::unique_ptr<zobDatabase> OpenDatabase(const QString& path, int& failure) {
  failure = kBadArguments;
  const QFileInfo file(path);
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
  if (db.Error() || !rows) {
    Line(QStringLiteral("The documentation sets could not be read: %1").arg(db.ErrorMessage()));
    return std::nullopt;
  }
  if (rows->RowCount() == 1) return rows->Int64Column(QStringLiteral("id"));
  if (rows->RowCount() == 0) {
    Line(QStringLiteral("There is no documentation set named \u201C%1\u201D in the database.").arg(name));
  } else {
    Line(QStringLiteral("More than one documentation set is named \u201C%1\u201D; rename one in Zobrin.").arg(name));
  }
  return std::nullopt;
}

BuildPreferences StartEngine() {
  const auto prefs = Zobrin_Prefs::MakeForApplication();
  const BuildPreferences preferences = BuildPreferences::Read(prefs.get());
  EngineStartup::Start(preferences);
  return preferences;
}

bool PrepareOutput(const QString& output, int& failure) {
  const QFileInfo folder(output);
  if (folder.exists() && !folder.isDir()) {
    Line(QStringLiteral("The output \u201C%1\u201D is not a folder.").arg(output));
    failure = kBadArguments;
    return false;
  }
  if (!folder.exists() && !QDir().mkpath(output)) {
    Line(QStringLiteral("The output folder \u201C%1\u201D could not be made.").arg(output));
    failure = kStepFailed;
    return false;
  }
  return true;
}

bool BuildInto(zobDatabase& db, qint64 docSetID, const QString& name, const QString& output,
               const BuildPreferences& preferences) {
  Line(QStringLiteral("Building \u201C%1\u201D into %2").arg(name, QDir::toNativeSeparators(output)));
  if (!DocSetBuild::Build(db, docSetID, output, LanguageReferenceLinks(preferences.languageReferenceURL))) return false;
  Line(QStringLiteral("Built \u201C%1\u201D.").arg(name));
  return true;
}

}  // namespace CommandSteps
