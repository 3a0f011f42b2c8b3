#include "commandline/SourceRescan.h"

#include "changes/BuildChangeListThread.h"
#include "commandline/CommandLineReport.h"
#include "commandline/WriteAccess.h"
#include "database/RescanStore.h"
#include "database/SourceSubFiles.h"
#include "database/zobDatabase.h"
#include "model/records/DuplicateDescriptionSink.h"
#include "model/NotDocumentedItem.h"
#include "model/records/eChangeType.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "platform/Base64Lines.h"
#include "platform/SavedLocation.h"
#include "platform/TextCase.h"
#include "platform/sqlite/Transaction.h"
#include "projectreader/xojoProject_Core.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>

namespace {

using CommandLineReport::Line;

class ReportedDuplicates : public DuplicateDescriptionSink {
 public:
  explicit ReportedDuplicates(const QString& source) : pSource(source) {}
  void AddRow(const QString& type, const QString& fullName) override {
    Line(QStringLiteral("%1: duplicate %2 left out: %3").arg(pSource, type, fullName));
  }

 private:
  QString pSource;
};

struct SourceRow {
  QString name;
  QString path;  // the project file as it can be found now; empty when it cannot
};

SourceRow ReadSource(zobDatabase& db, qint64 sourceID) {
  SourceRow source;
  RowSetRef row = db.SelectWith(QStringLiteral("SELECT name, saveinfo FROM sources WHERE id=?"), {sourceID});
  if (db.Error() || !row || row->AtEnd()) return source;
  source.name = row->TextColumn(QStringLiteral("name"));
  // From the folder the application resolves sources from, so a command
  // finds what the window finds.
  source.path = SavedLocation::FromData(DecodeBase64Lines(row->TextColumn(QStringLiteral("saveinfo"))))
                    .Resolve(QCoreApplication::applicationDirPath());
  return source;
}

// A line for each item not documented that is new to the stored list or
// listed for another reason than before; when there is none, one line
// counts the items, so that a rescan does not repeat them all.
void ReportNotDocumented(const QString& source, const kova_XojoProjectProcessing::xojoProject_Core& project,
                         const zob_DB_SourceChanges& changes) {
  QSet<QString> reported;
  for (qint64 i = 1; i <= changes.CountInfoChanges(); ++i) {
    const InfoChangeRef change = changes.GetInfoChange(i);
    if (change && change->IsNotDocumentedItem() && change->GetType() != eChangeType::Removed)
      reported.insert(textKey(change->InfoName()));
  }
  const NotDocumentedItems& items = project.NotDocumented();
  for (const NotDocumentedItem& item : items) {
    if (!reported.contains(textKey(item.Name()))) continue;
    if (item.IsExternalFormat())
      Line(QStringLiteral("Skipped external item (not supported): %1").arg(item.FileName()));
    else
      Line(QStringLiteral("%1: item not documented (%2, %3): %4").arg(source, item.Kind(), item.Reason(), item.Name()));
  }
  if (reported.isEmpty() && !items.isEmpty())
    Line(items.size() == 1
             ? QStringLiteral("%1: 1 item of the project is not documented (none new since the last rescan).").arg(source)
             : QStringLiteral("%1: %2 items of the project are not documented (none new since the last rescan).")
                   .arg(source)
                   .arg(items.size()));
}

}  // namespace

namespace SourceRescan {

bool Rescan(zobDatabase& db, qint64 sourceID) {
  const SourceRow source = ReadSource(db, sourceID);
  if (source.path.isEmpty() || !QFileInfo(source.path).isFile()) {
    Line(QStringLiteral("The project file of the source \u201C%1\u201D cannot be found.").arg(source.name));
    return false;
  }
  Line(QStringLiteral("Rescanning \u201C%1\u201D (%2)").arg(source.name, source.path));

  // The thread shares the connection without owning it, and runs to its end.
  const qint64 versionAtScan = RescanStore::DataVersion(db);
  BuildChangeListThread thread(FileLocation(source.path), sourceID, std::shared_ptr<zobDatabase>(&db, [](zobDatabase*) {}));
  thread.start();
  thread.wait();
  const auto project = thread.Project();
  const auto changes = thread.GetChangeList();
  if (!project || !changes) {
    Line(QStringLiteral("Error loading changes (%1).").arg(project ? 2 : 1));
    for (const QString& error : thread.Errors()) Line(error);
    return false;
  }
  if (project->HadProcessingError()) Line(project->ProcessingErrors(QStringLiteral("\n")));
  ReportNotDocumented(source.name, *project, *changes);
  if (changes->FoundDuplicateSubElements()) {
    ReportedDuplicates duplicates(source.name);
    changes->AddDuplicateSubElementDescriptionsToListBox(duplicates);
  }

  std::optional<RescanStore::ScanDetails> details;
  const QFileInfo manifest(source.path);
  if (manifest.exists()) details = RescanStore::ScanDetails{manifest.lastModified(), static_cast<quint64>(manifest.size())};

  if (!WriteAccess::WaitForWriteAccess(db)) return false;
  if (!changes->HasChanges()) {
    if (!changes->FoundDuplicateSubElements()) Line(QStringLiteral("%1: No changes found.").arg(source.name));
    if (details && !SourceSubFiles::StoreUnchangedScan(&db, sourceID, project->ReadItemFiles(), details->modification,
                                                       details->size)) {
      Line(QStringLiteral("%1: the scan details could not be stored.").arg(source.name));
      return false;
    }
    return true;
  }
  const RescanStore::Outcome stored = RescanStore::Save(db, sourceID, project.get(), *changes, details, versionAtScan);
  if (stored.changedMeanwhile) {
    Line(QStringLiteral("%1: the database was changed by another program during the rescan; nothing was stored.")
             .arg(source.name));
    return false;
  }
  if (!stored.saved) {
    const QString step = stored.failedStep;
    Line(QStringLiteral("There was a problem trying to save the changes (code: %1). Please contact tech support.")
             .arg(step == Transaction::kCommitStep || step.isEmpty() ? QStringLiteral("cm") : step));
    return false;
  }
  Line(QStringLiteral("%1: changes applied.").arg(source.name));
  return true;
}

}  // namespace SourceRescan
