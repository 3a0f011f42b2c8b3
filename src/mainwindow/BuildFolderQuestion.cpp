/*
 * Words the question that asks where a documentation set is to be built. The set's options choose
 * between two notes, one for a single top-level folder and one for a folder per source, and each
 * note ends in one of two ways, depending on whether an earlier build is replaced or renamed
 * aside. The set's stored name serves both the title and, as a last resort, the folder name in the
 * note.
 */
#include "mainwindow/BuildFolderQuestion.h"

#include "database/DB_Routines.h"
#include "database/DocSetLastExport.h"
#include "database/DocSetRows.h"
#include "pages/OutputNames.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "selection/zobDocSetOptions.h"

namespace {

// The top-level folder's name as the build chooses it: the option, else the
// breadcrumb name, else the set's name.
QString TopLevelFolderName(const zobDocSetOptions& options, const QString& setName) {
  // The order of this list is the order of preference; an entry that is empty or only blanks is
  // passed over.
  for (const QString& name : {options.GetOption(zobDocSetOptions::kTopLevelFolderName),
                              options.GetOption(zobDocSetOptions::kTopLevelBreadcrumbName), setName}) {
    if (!name.trimmed().isEmpty()) return OutputFolderName(name.trimmed(), OutputFolderKind::TopLevel);
  }
  // Reached only when both options and the set's own name are blank.
  return QStringLiteral("Top");
}

}  // namespace

FileDialogs::FolderQuestion BuildFolderQuestion(SQLiteDatabase* db, qint64 docSetID, const QString& baseFolder) {
  FileDialogs::FolderQuestion question;
  // The database is dereferenced here, so it must not be null.
  const QString name = DocSetRows::Name(*db, docSetID);
  question.title = QStringLiteral("Build \u201C%1\u201D Into").arg(name);
  const zobDocSetOptions options(db, docSetID);
  const bool replace = options.IsOptionAsBooleanTrue(zobDocSetOptions::kReplaceEarlierOutput);
  if (options.IsOptionAsBooleanTrue(zobDocSetOptions::kUseTopLevelFolder)) {
    // The argument fills only this first sentence, which ends in a blank because the sentence
    // chosen below is joined straight onto it.
    question.note = QStringLiteral("The set's top-level folder \u201C%1\u201D is written into the chosen folder, with "
                                   "one folder per source inside it. ")
                        .arg(TopLevelFolderName(options, name)) +
                    (replace ? QStringLiteral("Its earlier build there is replaced in place: unchanged files are "
                                              "not rewritten and files no longer made are removed. A folder of "
                                              "that name holding other files is renamed aside with a time stamp.")
                             : QStringLiteral("A folder of that name already there is renamed aside with a time "
                                              "stamp."));
  } else {
    // The count is needed only for this wording, so it is not queried for a set with a top-level
    // folder.
    const qint64 sources = DB_Routines::CountSourcesForDocSet(db, docSetID);
    // One source reads "(1 folder)", while none or three read "(0 folders)" and "(3 folders)".
    question.note = QStringLiteral("One folder per source is written into the chosen folder (%1 %2). ")
                        .arg(sources)
                        .arg(sources == 1 ? QStringLiteral("folder") : QStringLiteral("folders")) +
                    (replace ? QStringLiteral("The earlier build there is replaced in place: unchanged files are "
                                              "not rewritten and files no longer made are removed. A folder of "
                                              "the same name holding other files is renamed aside with a time "
                                              "stamp.")
                             : QStringLiteral("Folders of the same names already there are renamed aside with a "
                                              "time stamp."));
  }
  question.startFolder = DocSetLastExport::Folder(db, docSetID, baseFolder);
  // The build makes a folder that is not there yet, as the command line does.
  question.mayBeNew = true;
  return question;
}
