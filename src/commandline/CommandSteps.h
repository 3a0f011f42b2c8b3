#pragma once

#include "workflows/EngineStartup.h"

#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

class zobDatabase;

// The steps the commands share, each reporting its own problems on
// standard error.
namespace CommandSteps {

// The database as the window opens it, or none: `failure` is then
// CommandLine::kStepFailed when another program kept it locked for all of
// the wait (running again later may succeed), else kBadArguments.
std::unique_ptr<zobDatabase> OpenDatabase(const QString& path, int& failure);

// The row id of the set of that name, or none.
std::optional<qint64> FindDocSet(zobDatabase& db, const QString& name);

// The engine as a build needs it: the template sets the application knows
// (the built-in ones and those of the custom templates folder of the
// preferences) and the built-in types. Answers the preferences read, those a
// build takes.
BuildPreferences StartEngine();

// The output folder, made when it is not there yet. False, reported with
// the cause, when it names a file (`failure` is then
// CommandLine::kBadArguments), cannot be made or does not take new entries
// (kStepFailed).
bool PrepareOutput(const QString& output, int& failure);

// Builds the set into `output`, a folder PrepareOutput made ready, as the
// preferences say, and marks it built, saying so before and after.
bool BuildInto(zobDatabase& db, qint64 docSetID, const QString& name, const QString& output,
               const BuildPreferences& preferences);

}  // namespace CommandSteps
