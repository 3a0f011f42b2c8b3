/*
 * Takes a documentation set from its checks to its mark in separate calls, whose results the
 * caller passes on. CheckBuild comes first, and ContentsToBuild then has to run before RunBuild,
 * because MarkBuilt compares that earlier stamp with what the database holds after the build.
 * Messages go out through the face, and the return value tells the caller whether to take the next
 * step.
 */
#include "workflows/BuildAndMarkBuilt.h"

#include "database/DB_Routines.h"
#include "database/DocSetLastExport.h"
#include "database/zobDatabase.h"
#include "docbuild/BuildDocFilesThread.h"
#include "markdown/ConversionMemo.h"
#include "templates/DB_Routines_TemplateCheck.h"
#include "workflows/EngineStartup.h"
#include "workflows/RoadFace.h"

namespace BuildAndMarkBuilt {

bool CheckBuild(SQLiteDatabase* db, qint64 docSetID, RoadFace& face) {
  const QStringList problems = DB_Routines::MissingTemplateInfoForDocSet(db, docSetID);
  if (!problems.isEmpty()) {
    face.TellList(QStringLiteral("Error: Template Problems"),
                  QStringLiteral("The following Documentation Sets have template issues:"), problems);
    return false;
  }
  if (DB_Routines::CountSourcesForDocSet(db, docSetID) < 1) {
    face.Tell(QStringLiteral("This Documentation Set has no sources to document."));
    return false;
  }
  return true;
}

std::optional<DocSetContentsStamp> ContentsToBuild(SQLiteDatabase* db, qint64 docSetID, RoadFace& face) {
  std::optional<DocSetContentsStamp> contents = db ? DocSetContentsStamp::Read(*db, docSetID) : std::nullopt;
  // Without a connection the stamp stays empty as well, and the message then goes out with an
  // empty cause.
  if (!contents) face.Tell(kNotCreated, db ? db->ErrorMessage() : QString());
  return contents;
}

End RunBuild(const std::shared_ptr<BuildDocFilesThread>& thread, RoadFace& face) {
  face.RunWorker(thread);
  thread->wait();
  if (thread->WasKilled()) return End::Cancelled;
  const QString unconverted = mmd::UnconvertedMessage(thread->UnconvertedMarkdown());
  // Told before the result is looked at, so a build that ends as Failed reports its unconverted
  // Markdown too.
  if (!unconverted.isEmpty()) face.Tell(unconverted);
  return thread->FinishedSuccessfully() ? End::Built : End::Failed;
}

bool MarkBuilt(zobDatabase& db, qint64 docSetID, const QString& folder, const DocSetContentsStamp& built,
               RoadFace& face) {
  if (!face.MayWrite(db)) return false;
  switch (DocSetLastExport::MarkBuilt(&db, docSetID, folder, EngineStartup::SavedLocationBaseFolder(), built)) {
    case DocSetLastExport::Mark::Built:
      return true;
    case DocSetLastExport::Mark::ContentsChanged:
      face.Tell(kChangedWhileBuilt);
      return false;
    case DocSetLastExport::Mark::Failed:
      // Only this case leaves the switch, so the report below stands for a failed mark and not for
      // changed contents.
      break;
  }
  face.NotMarkedBuilt(db.ErrorMessage());
  return false;
}

}  // namespace BuildAndMarkBuilt
