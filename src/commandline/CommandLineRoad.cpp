/*
 * Stands in for the person at the window while a rescan or a build runs: questions are answered at
 * once, and what happened becomes lines on standard error. To keep the log of a repeated rescan
 * short, items and duplicates that were known before are counted and the new ones listed, unless
 * the command is verbose. The two reports find out what is new in different ways: items from the
 * changes of this scan, duplicates from the `seenBefore` mark of their rows.
 */
#include "commandline/CommandLineRoad.h"

#include "commandline/CommandLineReport.h"
#include "commandline/WriteAccess.h"
#include "database/DatabaseInUse.h"
#include "database/zobDatabase.h"
#include "model/NotDocumentedItem.h"
#include "model/records/eChangeType.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "platform/KillableThread.h"
#include "platform/TextCase.h"
#include "projectreader/xojoProject_Core.h"
#include "workflows/RescanAndStore.h"
#include "workflows/SeenDuplicates.h"

#include <QSet>

namespace {

using CommandLineReport::Line;

// A line for each duplicate that is new since the last stored scan, every
// one when verbose, and one line that counts the others.
void ReportDuplicates(const QString& source, const QList<SeenDuplicates::Row>& rows) {
  const bool verbose = CommandLineReport::Verbose();
  qsizetype seen = 0;
  for (const SeenDuplicates::Row& row : rows) {
    // With 5 rows of which 3 were seen before, 2 are written here and the line after the loop says
    // 3; when verbose, `seen` stays 0 and no count follows.
    if (row.seenBefore && !verbose) {
      ++seen;
      continue;
    }
    Line(QStringLiteral("%1: duplicate %2 left out: %3").arg(source, row.type, row.fullName));
  }
  if (seen == 1)
    Line(QStringLiteral("%1: 1 duplicate already reported by the last scan; --verbose lists it.").arg(source));
  else if (seen > 1)
    Line(QStringLiteral("%1: %2 duplicates already reported by the last scan; --verbose lists them.")
             .arg(source)
             .arg(seen));
}

// A line for each item not documented that is new to the stored list or
// listed for another reason than before, every one when verbose; when
// there is none, one line counts the items, so that a rescan does not
// repeat them all.
void ReportNotDocumented(const QString& source, const kova_XojoProjectProcessing::xojoProject_Core& project,
                         const zob_DB_SourceChanges& changes) {
  QSet<QString> reported;
  // Info changes are numbered from 1 to the count, both included.
  for (qint64 i = 1; i <= changes.CountInfoChanges(); ++i) {
    const InfoChangeRef change = changes.GetInfoChange(i);
    // Removed entries are passed over: an item that left the list is no news about what is still
    // undocumented, and counting it would suppress the summary line below.
    if (change && change->IsNotDocumentedItem() && change->GetType() != eChangeType::Removed)
      reported.insert(textKey(change->InfoName()));
  }
  const NotDocumentedItems& items = project.NotDocumented();
  const bool verbose = CommandLineReport::Verbose();
  for (const NotDocumentedItem& item : items) {
    // Both sides go through textKey, so a name from the project and one from the changes are
    // compared in the same form.
    if (!verbose && !reported.contains(textKey(item.Name()))) continue;
    if (item.IsExternalFormat())
      Line(QStringLiteral("Skipped external item (not supported): %1").arg(item.FileName()));
    else
      Line(QStringLiteral("%1: item not documented (%2, %3): %4").arg(source, item.Kind(), item.Reason(), item.Name()));
  }
  // Written just when nothing was listed above. With 5 items and 1 of them new, that one gets its
  // line and the other 4 go unmentioned; with none new, this line says 5.
  if (!verbose && reported.isEmpty() && !items.isEmpty())
    Line(items.size() == 1
             ? QStringLiteral("%1: 1 item of the project is not documented (none new since the last rescan).").arg(source)
             : QStringLiteral("%1: %2 items of the project are not documented (none new since the last rescan).")
                   .arg(source)
                   .arg(items.size()));
}

}  // namespace

// Waiting right after the start means the worker has ended when this returns, so the caller can
// read its results straight away.
void CommandLineRoad::RunWorker(const std::shared_ptr<KillableThread>& worker) {
  worker->start();
  worker->wait();
}

bool CommandLineRoad::MayWrite(zobDatabase& db) { return WriteAccess::WaitForWriteAccess(db); }

// The cause first, then what it came to, as a log reads.
void CommandLineRoad::Tell(const QString& message, const QString& cause) {
  // An empty cause, the default, writes nothing, since Line skips blank text.
  Line(cause);
  Line(message);
}

// The title is dropped; the info line introduces the list.
void CommandLineRoad::TellList(const QString&, const QString& info, const QStringList& lines) {
  Line(info);
  for (const QString& line : lines) Line(line);
}

void CommandLineRoad::ScanFailed(int code, const QStringList& errors) {
  Line(QStringLiteral("Error loading changes (%1).").arg(code));
  for (const QString& error : errors) Line(error);
}

bool CommandLineRoad::ContinuePastProblems(const QString& problems) {
  Line(problems);
  return true;
}

// Dereferences the scan's project and changes, so both must be set when this is called.
void CommandLineRoad::ReportLeftOut(const ScannedSource& scan) {
  ReportNotDocumented(scan.name, *scan.project, *scan.changes);
  ReportDuplicates(scan.name, SeenDuplicates::Rows(pDB, scan));
}

void CommandLineRoad::NoChanges(const ScannedSource& scan) {
  // The duplicates were listed already.
  if (!scan.changes->FoundDuplicateSubElements()) Line(QStringLiteral("%1: No changes found.").arg(scan.name));
}

void CommandLineRoad::ChangedMeanwhile(const ScannedSource& scan) {
  Line(QStringLiteral("%1: the database was changed by another program during the rescan; nothing was stored.")
           .arg(scan.name));
}

void CommandLineRoad::Stored(const ScannedSource& scan, const StoredRescan& stored) {
  if (stored.changes) Line(QStringLiteral("%1: changes applied.").arg(scan.name));
  // Independent of the line above: the changes can be stored and the details still fail, and then
  // both are reported.
  if (!stored.detailsFailed) return;
  // A lock gets its own message, apart from other failures, because it is another program's doing
  // and may pass.
  if (stored.locked)
    Tell(DatabaseInUse::Message(DatabaseInUse::kScanDetailsNotStored), stored.cause);
  else
    Tell(QStringLiteral("%1: the scan details could not be stored.").arg(scan.name), stored.cause);
}

void CommandLineRoad::NotMarkedBuilt(const QString& cause) {
  Line(QStringLiteral("The documentation was written, but the set could not be marked as built: %1").arg(cause));
}
