/*
 * Runs the command-line commands and turns their outcome into an exit status. Run first installs
 * process-wide state (message boxes, user folders, the lock notice), then parses the arguments and
 * dispatches on the parsed kind. Build and rescan are carried out here from shared steps, while
 * the commands that create documentation are passed to NewDocumentation. A step reports failure
 * either by its result, which ends the command at once, or by a RuntimeException, which Run
 * reports and turns into kStepFailed.
 */
#include "commandline/CommandLine.h"

#include "updateinfo/kova_AppVersionInfo.h"
#include "commandline/CommandLineArguments.h"
#include "commandline/CommandLineReport.h"
#include "commandline/CommandSteps.h"
#include "commandline/DocSetBuild.h"
#include "commandline/NewDocumentation.h"
#include "commandline/SourceRescan.h"
#include "database/zobDatabase.h"
#include "platform/AppIdentity.h"
#include "platform/RuntimeException.h"
#include "platform/UserFolders.h"

#include <QFileInfo>
#include <atomic>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

using CommandLineReport::Line;
using CommandLine::kBadArguments;
using CommandLine::kStepFailed;
using CommandLine::kSucceeded;

void Print(const QString& text) {
  // The temporary byte array lives until the end of this statement, so the pointer stays valid for
  // fputs.
  std::fputs(text.toUtf8().constData(), stdout);
  std::fflush(stdout);
}

// Every source of the database, or those of one set, in the order they are
// listed.
QList<qint64> SourceIDs(zobDatabase& db, std::optional<qint64> docSetID) {
  // A set can list a source more than once; grouping gives it once, at its smallest sortOrder.
  // Rows of source 4 at 1, source 7 at 2 and source 4 at 3 give 4, 7. Both queries call their
  // column "id", so one loop reads either.
  RowSetRef rows = docSetID
                       ? db.SelectWith(QStringLiteral("SELECT sourceID AS id FROM docSetSources WHERE docSetID=? "
                                                      "GROUP BY sourceID ORDER BY MIN(sortOrder), sourceID"),
                                       {*docSetID})
                       : db.SQLSelect(QStringLiteral("SELECT id FROM sources ORDER BY id"));
  QList<qint64> ids;
  // Without this check a failed query would look like a database without sources, and the command
  // would go on as if there were nothing to rescan.
  if (db.Error() || !rows) throw RuntimeException(db.ErrorMessage());
  for (; !rows->AtEnd(); rows->MoveNext()) ids.append(rows->Int64Column(QStringLiteral("id")));
  return ids;
}

bool RescanAll(zobDatabase& db, const QList<qint64>& sourceIDs) {
  // The first failure ends the loop. Sources after it are not scanned, and nothing here undoes the
  // ones before it. An empty list counts as success.
  for (qint64 sourceID : sourceIDs)
    if (!SourceRescan::Rescan(db, sourceID)) return false;
  return true;
}

// The order matters: the set is looked up before the output folder is touched, so a mistyped set
// name leaves that folder alone, and CanBuild is asked before the rescans, so a set that cannot be
// built does not cost a scan.
int RunBuild(const CommandLineArguments& arguments) {
  // The steps given this variable must set it when they fail. It starts as kSucceeded, so a
  // failure that left it unchanged would end the command with a success status.
  int failure = kSucceeded;
  const auto db = CommandSteps::OpenDatabase(arguments.database, failure);
  if (!db) return failure;
  const std::optional<qint64> docSetID = CommandSteps::FindDocSet(*db, arguments.docSet);
  if (!docSetID) return kBadArguments;
  // A relative folder is resolved against the current directory here, once, so the steps below all
  // get the same absolute path.
  const QString output = QFileInfo(arguments.output).absoluteFilePath();
  if (!CommandSteps::PrepareOutput(output, failure)) return failure;
  const BuildPreferences preferences = CommandSteps::StartEngine();
  if (!DocSetBuild::CanBuild(*db, *docSetID)) return kStepFailed;
  // A failed rescan ends the command before BuildInto, so the set is not built from sources that
  // are only partly up to date.
  if (!RescanAll(*db, SourceIDs(*db, docSetID))) return kStepFailed;
  return CommandSteps::BuildInto(*db, *docSetID, arguments.docSet, output, preferences) ? kSucceeded : kStepFailed;
}

int RunRescan(const CommandLineArguments& arguments) {
  int failure = kSucceeded;
  const auto db = CommandSteps::OpenDatabase(arguments.database, failure);
  if (!db) return failure;
  // No set is given, so SourceIDs lists every source in the database.
  return RescanAll(*db, SourceIDs(*db, std::nullopt)) ? kSucceeded : kStepFailed;
}

}  // namespace

namespace CommandLine {

QString HelpText() {
  // This text is written by hand, so a change to the parser's options or the exit statuses has to
  // be repeated here. The same goes for the 10 seconds, which the lock notice in Run works out
  // from kBusyTimeoutMs instead.
  return QStringLiteral(
      "Usage: zobrin [DATABASE]\n"
      "       zobrin --build DATABASE SET OUTPUT\n"
      "       zobrin --rescan DATABASE\n"
      "       zobrin --new DATABASE MANIFEST [SET] [--keep-earlier-output]\n"
      "       zobrin --document MANIFEST OUTPUT [--keep-earlier-output]\n"
      "       zobrin --help | -h | --version\n"
      "\n"
      "Without a command Zobrin opens its window, on DATABASE when one is given.\n"
      "The commands open no window and need no display; they run beside an open Zobrin.\n"
      "\n"
      "  --build DATABASE SET OUTPUT  rescan the sources of the documentation set SET,\n"
      "                               store their changes as the review's Update does,\n"
      "                               and build SET into the folder OUTPUT (made when\n"
      "                               missing); earlier output there is replaced in\n"
      "                               place when the set's option \"Replace Earlier\n"
      "                               Output\" is on, else renamed aside\n"
      "  --rescan DATABASE            rescan every source and store its changes\n"
      "  --new DATABASE MANIFEST [SET]\n"
      "                               create DATABASE, add the project MANIFEST (its\n"
      "                               .xojo_project file) as a source, scan and store\n"
      "                               it, and make the documentation set SET (named\n"
      "                               after MANIFEST when not given) of all of it,\n"
      "                               with the built-in template and its default style\n"
      "                               and \"Replace Earlier Output\" on\n"
      "  --document MANIFEST OUTPUT   build all of the project into the folder OUTPUT\n"
      "                               as --new and then --build would, in a temporary\n"
      "                               database that is removed afterwards; the\n"
      "                               output of an earlier run there is replaced in\n"
      "                               place: unchanged files are not rewritten, files\n"
      "                               no longer made are removed\n"
      "  --keep-earlier-output        with --new and --document: make the set without\n"
      "                               \"Replace Earlier Output\", so that its builds\n"
      "                               rename earlier output aside with a time stamp\n"
      "  --show-source-code           with --new or --document: the set shows each\n"
      "                               member's code and where each item is declared\n"
      "  --source-link=ADDRESS        with --new or --document: each file and line\n"
      "                               links to ADDRESS/path#Lline\n"
      "  --verbose                    with any of the four commands above: list every\n"
      "                               duplicate and item not documented that a rescan\n"
      "                               met before, not only the new ones\n"
      "  --help, -h                   show this text\n"
      "  --version                    show the version\n"
      "\n"
      "Progress and problems go to standard error, one line each. Problems the review\n"
      "lets you continue past (files that did not load, skipped items) do not fail a\n"
      "command. While another program writes the database, a command waits up to\n"
      "10 seconds, then stops without changing it and ends with 1.\n"
      "\n"
      "Exit status: 0 done; 1 a step failed (the database keeps the steps before it:\n"
      "a failed build leaves the stored rescan and the set marked for a rebuild; a\n"
      "failed --new leaves no database); 2 bad arguments (a DATABASE that --new finds\n"
      "already there, a MANIFEST that is not), a database that does not open, or an\n"
      "unknown set.\n");
}

QString VersionText() {
  const AppVersion version = AppIdentity::version();
  const kova_AppVersionInfo info(version.major, version.minor, version.bug, version.stageCode, version.nonRelease);
  // The line feed belongs to the text because Print adds none.
  return AppIdentity::displayName() + u' ' + info.VersionString() + u'\n';
}

int Run(const QStringList& arguments) {
  // setCurrent gets this object's address, and static storage keeps that valid after Run has
  // returned.
  static ReportedMessageBoxes messages;
  MessageBoxes::setCurrent(&messages);
  UserFolders::setCurrent(UserFolders::FromStandardPaths());
  // A wait for another program's lock is told once, so that a pause in a
  // script's log has its reason beside it.
  SQLiteDatabase::SetLockWaitNotice([] {
    static std::atomic<bool> told{false};
    // exchange returns the earlier value, so only the first wait prints the notice, even when two
    // threads meet a lock together.
    if (!told.exchange(true))
      Line(QStringLiteral("The database is in use by another program; waiting up to %1 seconds for it.")
               .arg(SQLiteDatabase::kBusyTimeoutMs / 1000));
  });

  const CommandLineArguments parsed = CommandLineArguments::Parse(arguments);
  // Set before any command runs, so that the flag holds for everything the command reports.
  CommandLineReport::SetVerbose(parsed.HasFlag(QStringLiteral("verbose")));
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
      case CommandLineArguments::Kind::New:
        return NewDocumentation::RunNew(parsed);
      case CommandLineArguments::Kind::Document:
        return NewDocumentation::RunDocument(parsed);
      case CommandLineArguments::Kind::OpenApplication:
      // Neither kind is a command to carry out here, so both leave the switch and end in the
      // message and kBadArguments below.
      case CommandLineArguments::Kind::Bad:
        break;
    }
  } catch (const RuntimeException& failure) {
    // An exception without a text gets a sentence of its own, so that no line ends in a bare
    // colon. Exceptions of types not derived from RuntimeException are not caught here and pass on
    // to the caller.
    Line(failure.Message().isEmpty() ? QStringLiteral("The command failed.")
                                     : QStringLiteral("The command failed: %1").arg(failure.Message()));
    return kStepFailed;
  }
  Line(QStringLiteral("%1 (see \u201Czobrin --help\u201D)").arg(parsed.problem));
  return kBadArguments;
}

int RefuseWithoutDisplay() {
  // The message names the commands because they open no window and so remain usable without a
  // display.
  Line(QStringLiteral("there is no display to open the window on; %1 (see \u201Czobrin --help\u201D)")
           .arg(CommandLineArguments::CommandNames()));
  return kBadArguments;
}

}  // namespace CommandLine
