#include "commandline/CommandLine.h"

#include "about/updateinfo/kova_AppVersionInfo.h"
#include "commandline/CommandLineArguments.h"
#include "commandline/CommandLineReport.h"
#include "commandline/DocSetBuild.h"
#include "commandline/SourceRescan.h"
#include "commandline/WriteAccess.h"
#include "database/DB_Routines.h"
#include "database/zobDatabase.h"
#include "platform/AppIdentity.h"
#include "platform/RuntimeException.h"
#include "platform/UserFolders.h"
#include "settings/Zobrin_Prefs.h"
#include "workflows/EngineStartup.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

using CommandLineReport::Line;
using CommandLine::kBadArguments;
using CommandLine::kStepFailed;
using CommandLine::kSucceeded;

void Print(const QString& text) {
  std::fputs(text.toUtf8().constData(), stdout);
  std::fflush(stdout);
}

// The database as the window opens it, or none (reported).
std::unique_ptr<zobDatabase> OpenDatabase(const QString& path) {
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
  }
  Line(QStringLiteral("The database \u201C%1\u201D could not be opened. %2").arg(path, problem));
  return nullptr;
}

// The row id of the set of that name, or none (reported).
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

// Every source of the database, or those of one set, in the order they are
// listed.
QList<qint64> SourceIDs(zobDatabase& db, std::optional<qint64> docSetID) {
  RowSetRef rows = docSetID
                       ? db.SelectWith(QStringLiteral("SELECT sourceID AS id FROM docSetSources WHERE docSetID=? "
                                                      "GROUP BY sourceID ORDER BY MIN(sortOrder), sourceID"),
                                       {*docSetID})
                       : db.SQLSelect(QStringLiteral("SELECT id FROM sources ORDER BY id"));
  QList<qint64> ids;
  if (db.Error() || !rows) throw RuntimeException(db.ErrorMessage());
  for (; !rows->AtEnd(); rows->MoveNext()) ids.append(rows->Int64Column(QStringLiteral("id")));
  return ids;
}

bool RescanAll(zobDatabase& db, const QList<qint64>& sourceIDs) {
  for (qint64 sourceID : sourceIDs)
    if (!SourceRescan::Rescan(db, sourceID)) return false;
  return true;
}

// The engine as a build needs it: the template sets the application knows
// (the built-in ones and those of the custom templates folder of the
// preferences) and the built-in types. The preferences read are those a
// build takes.
BuildPreferences StartEngine() {
  const auto prefs = Zobrin_Prefs::MakeForApplication();
  const BuildPreferences preferences = BuildPreferences::Read(prefs.get());
  EngineStartup::Start(preferences);
  return preferences;
}

// The output folder, made when it is not there yet; none (reported) when it
// names a file or cannot be made.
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

int RunBuild(const CommandLineArguments& arguments) {
  const auto db = OpenDatabase(arguments.database);
  if (!db) return kBadArguments;
  const std::optional<qint64> docSetID = FindDocSet(*db, arguments.docSet);
  if (!docSetID) return kBadArguments;
  const QString output = QFileInfo(arguments.output).absoluteFilePath();
  int failure = kSucceeded;
  if (!PrepareOutput(output, failure)) return failure;
  const LanguageReferenceLinks referenceLinks(StartEngine().languageReferenceURL);
  if (!DocSetBuild::CanBuild(*db, *docSetID)) return kStepFailed;
  if (!RescanAll(*db, SourceIDs(*db, docSetID))) return kStepFailed;
  Line(QStringLiteral("Building \u201C%1\u201D into %2").arg(arguments.docSet, QDir::toNativeSeparators(output)));
  if (!DocSetBuild::Build(*db, *docSetID, output, referenceLinks)) return kStepFailed;
  Line(QStringLiteral("Built \u201C%1\u201D.").arg(arguments.docSet));
  return kSucceeded;
}

int RunRescan(const CommandLineArguments& arguments) {
  const auto db = OpenDatabase(arguments.database);
  if (!db) return kBadArguments;
  return RescanAll(*db, SourceIDs(*db, std::nullopt)) ? kSucceeded : kStepFailed;
}

}  // namespace

namespace CommandLine {

QString HelpText() {
  return QStringLiteral(
      "Usage: zobrin [DATABASE]\n"
      "       zobrin --build DATABASE SET OUTPUT\n"
      "       zobrin --rescan DATABASE\n"
      "       zobrin --help | --version\n"
      "\n"
      "Without a command Zobrin opens its window, on DATABASE when one is given.\n"
      "The commands open no window and need no display; they run beside an open Zobrin.\n"
      "\n"
      "  --build DATABASE SET OUTPUT  rescan the sources of the documentation set SET,\n"
      "                               store their changes as the review's Update does,\n"
      "                               and build SET into the folder OUTPUT (made when\n"
      "                               missing); earlier output there is renamed aside\n"
      "  --rescan DATABASE            rescan every source and store its changes\n"
      "  --help                       show this text\n"
      "  --version                    show the version\n"
      "\n"
      "Progress and problems go to standard error, one line each. Problems the review\n"
      "lets you continue past (files that did not load, skipped items) do not fail a\n"
      "command. While another program writes the database, a command waits up to\n"
      "10 seconds, then stops without changing it.\n"
      "\n"
      "Exit status: 0 done; 1 a step failed (the database keeps the steps before it:\n"
      "a failed build leaves the stored rescan and the set marked for a rebuild);\n"
      "2 bad arguments, a database that does not open, or an unknown set.\n");
}

QString VersionText() {
  const AppVersion version = AppIdentity::version();
  const kova_AppVersionInfo info(version.major, version.minor, version.bug, version.stageCode, version.nonRelease);
  return AppIdentity::displayName() + u' ' + info.VersionString() + u'\n';
}

int Run(const QStringList& arguments) {
  static ReportedMessageBoxes messages;
  MessageBoxes::setCurrent(&messages);
  UserFolders::setCurrent(UserFolders::FromStandardPaths());
  SQLiteDatabase::SetBusyTimeoutForNewConnections(WriteAccess::kBusyTimeoutMs);

  const CommandLineArguments parsed = CommandLineArguments::Parse(arguments);
  try {
    switch (parsed.kind) {
      case CommandLineArguments::Kind::Help:
        Print(HelpText());
        return kSucceeded;
      case CommandLineArguments::Kind::Version:
        Print(VersionText());
        return kSucceeded;
      case CommandLineArguments::Kind::Build:
        return RunBuild(parsed);
      case CommandLineArguments::Kind::Rescan:
        return RunRescan(parsed);
      case CommandLineArguments::Kind::OpenApplication:
      case CommandLineArguments::Kind::Bad:
        break;
    }
  } catch (const RuntimeException& failure) {
    Line(failure.Message().isEmpty() ? QStringLiteral("The command failed.")
                                     : QStringLiteral("The command failed: %1").arg(failure.Message()));
    return kStepFailed;
  }
  Line(QStringLiteral("%1 (see \u201Czobrin --help\u201D)").arg(parsed.problem));
  return kBadArguments;
}

}  // namespace CommandLine
