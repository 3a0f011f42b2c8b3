/*
 * Looks up the project file of one stored source, and if it is there scans it and stores the
 * result in the given database, reporting on the way.
 */
#include "commandline/SourceRescan.h"

#include "changes/BuildChangeListThread.h"
#include "commandline/CommandLineReport.h"
#include "commandline/CommandLineRoad.h"
#include "database/SourceProjectFile.h"
#include "database/zobDatabase.h"
#include "workflows/EngineStartup.h"
#include "workflows/RescanAndStore.h"

#include <QFileInfo>

namespace SourceRescan {

bool Rescan(zobDatabase& db, qint64 sourceID) {
  // From the folder the application resolves sources from, so a command
  // finds what the window finds.
  const SourceProjectFile source = SourceProjectFile::Find(db, sourceID, EngineStartup::SavedLocationBaseFolder())
                                       .value_or(SourceProjectFile{});
  // A source that Find does not answer becomes a default record, so a lookup that failed ends here
  // too. A folder at the path is refused as well.
  if (source.path.isEmpty() || !QFileInfo(source.path).isFile()) {
    CommandLineReport::Line(
        QStringLiteral("The project file of the source \u201C%1\u201D cannot be found.").arg(source.name));
    return false;
  }
  CommandLineReport::Line(QStringLiteral("Rescanning \u201C%1\u201D (%2)").arg(source.name, source.path));
  const FileLocation manifest(source.path);
  CommandLineRoad face(&db);
  // Stopped is the one end that counts as failure; any other end answers true.
  return RescanAndStore::Run(db, sourceID, source.name, manifest, RescanAndStore::NewScan(db, manifest, sourceID),
                             face) != RescanAndStore::End::Stopped;
}

}  // namespace SourceRescan
