#include "commandline/DocSetBuild.h"

#include "commandline/CommandLineReport.h"
#include "commandline/WriteAccess.h"
#include "database/DB_Routines.h"
#include "database/DocSetLastExport.h"
#include "database/zobDatabase.h"
#include "docbuild/BuildDocFilesThread.h"
#include "markdown/ConversionMemo.h"
#include "templates/DB_Routines_TemplateCheck.h"

#include <QCoreApplication>

namespace {

using CommandLineReport::Line;

const QString kNotCreated = QStringLiteral("The documentation files could not be created.");

}  // namespace

namespace DocSetBuild {

bool CanBuild(zobDatabase& db, qint64 docSetID) {
  const QStringList problems = DB_Routines::MissingTemplateInfoForDocSet(&db, docSetID);
  if (!problems.isEmpty()) {
    Line(QStringLiteral("The following Documentation Sets have template issues:"));
    for (const QString& problem : problems) Line(problem);
    return false;
  }
  if (DB_Routines::CountSourcesForDocSet(&db, docSetID) < 1) {
    Line(QStringLiteral("This Documentation Set has no sources to document."));
    return false;
  }
  return true;
}

bool Build(zobDatabase& db, qint64 docSetID, const QString& output, const LanguageReferenceLinks& referenceLinks) {
  BuildDocFilesThread thread(&db, docSetID, FileLocation(output), false, referenceLinks);
  thread.start();
  thread.wait();
  const QString unconverted = mmd::UnconvertedMessage(thread.UnconvertedMarkdown());
  if (!unconverted.isEmpty()) Line(unconverted);
  if (!thread.FinishedSuccessfully()) {
    Line(thread.FailureCause());
    Line(kNotCreated);
    return false;
  }
  for (qint64 index = 1; index <= thread.CountPrimaryIndexFiles(); ++index) {
    const FileLocation page = thread.PrimaryIndexFile(index);
    if (!page.isNone()) Line(QStringLiteral("Wrote %1").arg(page.nativePath()));
  }
  if (!WriteAccess::WaitForWriteAccess(db)) return false;
  if (!DocSetLastExport::MarkBuilt(&db, docSetID, output, QCoreApplication::applicationDirPath())) {
    Line(QStringLiteral("The documentation was written, but the set could not be marked as built: %1")
             .arg(db.ErrorMessage()));
    return false;
  }
  return true;
}

}  // namespace DocSetBuild
