#include "commandline/NewDocumentation.h"

#include "commandline/CommandLine.h"
#include "commandline/CommandLineArguments.h"
#include "commandline/CommandLineReport.h"
#include "commandline/CommandSteps.h"
#include "commandline/DocSetBuild.h"
#include "commandline/SourceRescan.h"
#include "database/DB_Routines.h"
#include "database/zobDatabase.h"
#include "platform/SystemCause.h"
#include "projectreader/kova_StringExtensions.h"
#include "selection/DocSetOptionsSave.h"
#include "selection/ItemAdditions.h"
#include "selection/zobDocSetOptions.h"
#include "templates/NewDocSetOptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>
#include <optional>

namespace {

using CommandLine::kBadArguments;
using CommandLine::kStepFailed;
using CommandLine::kSucceeded;
using CommandLineReport::Line;

// The project file as the window's open dialog would give it: a link
// stands for its target. None, reported, when there is no such file.
std::optional<QFileInfo> ProjectFile(const QString& path) {
  QFileInfo file(path);
  if (file.isSymLink()) file = QFileInfo(file.canonicalFilePath());
  if (!file.exists() || file.filePath().isEmpty()) {
    Line(QStringLiteral("The project file \u201C%1\u201D does not exist.").arg(path));
    return std::nullopt;
  }
  if (!file.isFile()) {
    Line(QStringLiteral("The project file \u201C%1\u201D is not a file.").arg(path));
    return std::nullopt;
  }
  return QFileInfo(file.absoluteFilePath());
}

// A database made from one project: its connection and its one set.
struct MadeDatabase {
  std::unique_ptr<zobDatabase> db;
  qint64 docSetID = 0;
  QString docSetName;
};

// Creates the database at `path`, adds the project as a source, scans and
// stores it and makes the set `name` of all of it, which replaces its
// earlier output in place unless the command's flag keeps it. The exit
// status; on success `made` holds the open database. A temporary database,
// removed when the command ends, is not synced to the disk at each commit.
int MakeDatabase(const QString& path, const QFileInfo& project, const QString& name, bool temporary,
                 const CommandLineArguments& arguments, MadeDatabase& made) {
  try {
    made.db = std::make_unique<zobDatabase>(zobDatabase::CreateNewFile, FileLocation(path));
  } catch (const zobDatabaseException& error) {
    const QString shown = QDir::toNativeSeparators(path);
    const QString cause = DB_Routines::CreateFailureCause(path, error);
    if (cause.isEmpty())
      Line(QStringLiteral("The database \u201C%1\u201D could not be created. %2")
               .arg(shown, DB_Routines::CreateFailureMessage(error)));
    else
      Line(QStringLiteral("The database \u201C%1\u201D could not be created: %2.").arg(shown, cause));
    return kStepFailed;
  }
  zobDatabase& db = *made.db;
  if (temporary) db.SQLExecute(QStringLiteral("PRAGMA synchronous=OFF"));
  QString code;
  const qint64 sourceID = ItemAdditions::AddSource(db, project, code);
  if (sourceID == 0) {
    Line(QStringLiteral("There was a problem adding the source file (code=%1).").arg(code));
    return kStepFailed;
  }
  if (!SourceRescan::Rescan(db, sourceID)) return kStepFailed;

  made.docSetName = ItemAdditions::UniqueName(name, {});
  made.docSetID = made.docSetName.isEmpty() ? 0 : ItemAdditions::AddDocSet(db, made.docSetName, code);
  if (made.docSetID == 0) {
    Line(QStringLiteral("There was a problem creating a Documentation Set with that name."));
    return kStepFailed;
  }
  if (!ItemAdditions::AddDocSetSource(db, made.docSetID, sourceID, true, code)) {
    Line(QStringLiteral("There was a problem adding the source to the documentation set (code=%1).").arg(code));
    return kStepFailed;
  }
  // What the set's panel stores when it is left as it first shows, with
  // the options the flags set as the panel would store them.
  const bool replace = !arguments.HasFlag(NewDocumentation::kKeepEarlierOutput);
  const std::shared_ptr<zobDocSetOptions> options = NewDocSetOptions(replace);
  if (arguments.HasFlag(QStringLiteral("show-source-code")))
    options->AddOption(zobDocSetOptions::kShowSourceCode, QStringLiteral("1"));
  if (const QString link = arguments.FlagValue(QStringLiteral("source-link")).trimmed(); !link.isEmpty())
    options->AddOption(zobDocSetOptions::kSourceLinkAddress, link);
  if (!SaveDocSetOptions(db, made.docSetID, *options, true, code)) {
    Line(QStringLiteral("There was a problem saving the changes (code=%1).").arg(code));
    return kStepFailed;
  }
  Line(QStringLiteral("Made the documentation set \u201C%1\u201D of all of \u201C%2\u201D.")
           .arg(made.docSetName, project.fileName()));
  return kSucceeded;
}

// The set's name when the command names none: the project file's name
// without its extension, as the window's matching set is named.
QString NameAfter(const QFileInfo& project) { return kova_StringExtensions::RemoveFileExtension_KOVA(project.fileName()); }

}  // namespace

namespace NewDocumentation {

int RunNew(const CommandLineArguments& arguments) {
  const QFileInfo database(arguments.database);
  if (database.isDir()) {
    Line(QStringLiteral("The database \u201C%1\u201D could not be created: %2.")
             .arg(arguments.database, WhyNoNewFile(arguments.database)));
    return kBadArguments;
  }
  if (database.exists() || database.isSymLink()) {
    Line(QStringLiteral("The database \u201C%1\u201D already exists.").arg(arguments.database));
    return kBadArguments;
  }
  const std::optional<QFileInfo> project = ProjectFile(arguments.manifest);
  if (!project) return kBadArguments;

  const QString path = database.absoluteFilePath();
  CommandSteps::StartEngine();
  MadeDatabase made;
  // Nothing was there before, so what is there after a failure is what
  // this command made; it goes, so that the command can simply be run again.
  struct RemoveUnlessKept {
    const QString& path;
    MadeDatabase& made;
    bool keep = false;
    ~RemoveUnlessKept() {
      made.db.reset();
      if (!keep) QFile::remove(path);
    }
  } created{path, made};
  const QString name = arguments.docSet.isEmpty() ? NameAfter(*project) : arguments.docSet;
  const int status = MakeDatabase(path, *project, name, false, arguments, made);
  created.keep = status == kSucceeded;
  return status;
}

int RunDocument(const CommandLineArguments& arguments) {
  const std::optional<QFileInfo> project = ProjectFile(arguments.manifest);
  if (!project) return kBadArguments;
  const QString output = QFileInfo(arguments.output).absoluteFilePath();
  int failure = kSucceeded;
  if (!CommandSteps::PrepareOutput(output, failure)) return failure;

  // Removed with everything in it when the command ends, whatever the end.
  const QTemporaryDir folder(QDir(QDir::tempPath()).filePath(QStringLiteral("zobrin-XXXXXX")));
  if (!folder.isValid()) {
    QString cause = WhyNoNewFile(QDir(QDir::tempPath()).filePath(QStringLiteral("zobrin-new")));
    if (cause.isEmpty()) cause = folder.errorString();
    Line(QStringLiteral("A temporary database could not be made in \u201C%1\u201D: %2.")
             .arg(QDir::toNativeSeparators(QDir::tempPath()), cause));
    return kStepFailed;
  }
  const BuildPreferences preferences = CommandSteps::StartEngine();
  MadeDatabase made;
  const QString name = NameAfter(*project);
  const int status =
      MakeDatabase(folder.filePath(name + QStringLiteral(".zobrin")), *project, name, true, arguments, made);
  if (status != kSucceeded) return status;
  if (!DocSetBuild::CanBuild(*made.db, made.docSetID)) return kStepFailed;
  return CommandSteps::BuildInto(*made.db, made.docSetID, made.docSetName, output, preferences) ? kSucceeded
                                                                                                : kStepFailed;
}

}  // namespace NewDocumentation
