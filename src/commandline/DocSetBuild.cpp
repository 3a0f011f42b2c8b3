/*
 * Runs the shared build workflow with the command line's answers, then reports the index pages
 * written and the documentation coverage. The set's contents are taken before the build and handed
 * to MarkBuilt after it, so that a change made in between can be noticed.
 */
#include "commandline/DocSetBuild.h"

#include "commandline/CommandLineReport.h"
#include "commandline/CommandLineRoad.h"
#include "database/zobDatabase.h"
#include "docbuild/BuildDocFilesThread.h"
#include "templates/MemberCoverage.h"
#include "workflows/BuildAndMarkBuilt.h"

namespace DocSetBuild {

bool CanBuild(zobDatabase& db, qint64 docSetID) {
  CommandLineRoad face;
  return BuildAndMarkBuilt::CheckBuild(&db, docSetID, face);
}

bool Build(zobDatabase& db, qint64 docSetID, const QString& output, const LanguageReferenceLinks& referenceLinks) {
  CommandLineRoad face;
  // Must come before the build thread runs; contents read afterwards would hide a change made
  // during the build.
  const auto contents = BuildAndMarkBuilt::ContentsToBuild(&db, docSetID, face);
  if (!contents) return false;
  const auto thread = std::make_shared<BuildDocFilesThread>(&db, docSetID, FileLocation(output), false, referenceLinks);
  if (BuildAndMarkBuilt::RunBuild(thread, face) != BuildAndMarkBuilt::End::Built) {
    face.Tell(BuildAndMarkBuilt::kNotCreated, thread->FailureCause());
    return false;
  }
  // Index files are numbered from 1, and one that is none is skipped.
  for (qint64 index = 1; index <= thread->CountPrimaryIndexFiles(); ++index) {
    const FileLocation page = thread->PrimaryIndexFile(index);
    if (!page.isNone()) CommandLineReport::Line(QStringLiteral("Wrote %1").arg(page.nativePath()));
  }
  // One line a job can follow; a set of several sources names each.
  const auto& coverage = thread->Coverage();
  for (const BuildDocFilesThread::SourceCoverage& source : coverage) {
    const QString line = MemberCoverage::Line({source.documented, source.total});
    CommandLineReport::Line(coverage.size() > 1 ? source.source + QStringLiteral(": ") + line : line);
  }
  // Last, so a failed build returns before it and leaves the set unmarked.
  return BuildAndMarkBuilt::MarkBuilt(db, docSetID, output, *contents, face);
}

}  // namespace DocSetBuild
