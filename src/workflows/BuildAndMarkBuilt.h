#pragma once

#include "database/DocSetContentsStamp.h"

#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

class BuildDocFilesThread;
class RoadFace;
class SQLiteDatabase;
class zobDatabase;

// Checking, building and marking a documentation set built, for the window
// and the command line alike: the checks before a build and their
// messages, the build thread run through the face, and the set marked built
// (its needs-rebuild flag cleared and the folder kept for the next build)
// in one transaction, only over the contents the build read: what another
// program stores meanwhile (a rescan, an edit in a window) leaves the set
// marked for a rebuild.
namespace BuildAndMarkBuilt {

// The message of a build that wrote nothing or was cancelled.
inline const QString kNotCreated = QStringLiteral("The documentation files could not be created.");
// The message of a build whose set was changed by another program while
// it ran: the pages may show the contents before that change.
inline const QString kChangedWhileBuilt =
    QStringLiteral("The documentation set changed while it was built; build it again.");

// The template problems of the set and the sets it references, and a set
// without sources, told through the face; true when the set can be built.
bool CheckBuild(SQLiteDatabase* db, qint64 docSetID, RoadFace& face);

// The set's contents as its build is about to read them, noted before the
// build thread starts, for MarkBuilt. None when they cannot be read, told
// through the face as a build that could not be made (kNotCreated with the
// connection's error): then nothing is built.
std::optional<DocSetContentsStamp> ContentsToBuild(SQLiteDatabase* db, qint64 docSetID, RoadFace& face);

enum class End { Cancelled, Failed, Built };

// Runs the build thread through the face and tells the Markdown it left
// unconverted (not after a cancel). The caller tells a failure (kNotCreated
// with the thread's FailureCause) where its face does.
End RunBuild(const std::shared_ptr<BuildDocFilesThread>& thread, RoadFace& face);

// Marks the set built into `folder` once the face may write, when its
// contents are still `built` (ContentsToBuild before the build). False,
// told through the face, when they are not (kChangedWhileBuilt) or the
// mark's transaction failed: the set then still awaits a rebuild.
bool MarkBuilt(zobDatabase& db, qint64 docSetID, const QString& folder, const DocSetContentsStamp& built,
               RoadFace& face);

}  // namespace BuildAndMarkBuilt
