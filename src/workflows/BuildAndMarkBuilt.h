#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

class BuildDocFilesThread;
class RoadFace;
class SQLiteDatabase;
class zobDatabase;

// Checking, building and marking a documentation set built, for the window
// and the command line alike: the checks before a build and their
// messages, the build thread run through the face, and the set marked built
// (its needs-rebuild flag cleared and the folder kept for the next build)
// in one transaction.
namespace BuildAndMarkBuilt {

// The message of a build that wrote nothing or was cancelled.
inline const QString kNotCreated = QStringLiteral("The documentation files could not be created.");

// The template problems of the set and the sets it references, and a set
// without sources, told through the face; true when the set can be built.
bool CheckBuild(SQLiteDatabase* db, qint64 docSetID, RoadFace& face);

enum class End { Cancelled, Failed, Built };

// Runs the build thread through the face and tells the Markdown it left
// unconverted (not after a cancel). The caller tells a failure (kNotCreated
// with the thread's FailureCause) where its face does.
End RunBuild(const std::shared_ptr<BuildDocFilesThread>& thread, RoadFace& face);

// Marks the set built into `folder` once the face may write; false, told
// through the face, when the mark's transaction failed: the set then still
// awaits a rebuild.
bool MarkBuilt(zobDatabase& db, qint64 docSetID, const QString& folder, RoadFace& face);

}  // namespace BuildAndMarkBuilt
