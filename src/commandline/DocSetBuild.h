#pragma once

#include "docbuild/LanguageReferenceLinks.h"

#include <QString>
#include <QtGlobal>

class zobDatabase;

// A documentation set's build without a window: the build thread into the
// output folder, then the set marked as built (its needs-rebuild flag
// cleared and the folder kept for the next build) in one transaction,
// unless another program changed the set's contents meanwhile.
namespace DocSetBuild {

// The template problems of the set and the sets it references, and a set
// without sources: reported; true when the set can be built.
bool CanBuild(zobDatabase& db, qint64 docSetID);

// Builds into `output`, an existing folder, the built-in types linked as
// `referenceLinks` says. False, reported, when nothing was written through,
// the set changed while it was built or it could not be marked; the
// database then holds no mark of the build.
bool Build(zobDatabase& db, qint64 docSetID, const QString& output, const LanguageReferenceLinks& referenceLinks);

}  // namespace DocSetBuild
