#pragma once

#include <QString>

class rbCore;

// The mark of an item that is not part of the public face of its owner: a
// label of its scope that the pages show by its name whatever else the set
// shows of scopes.
namespace ScopeMarks {

// Whether the scope is one the pages mark ("Private" or "Protected").
bool IsMarked(const QString& scope);

// "Private" or "Protected" for an item of that scope, else empty. A merged
// member set stands for one name: it is marked when none of its members is
// unmarked, with their scopes each once, in order, joined by ", ".
QString Label(const rbCore& item);

}  // namespace ScopeMarks
