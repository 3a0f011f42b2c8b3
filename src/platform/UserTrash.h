#pragma once

#include <QString>

// The user's own trash: the XDG home trash, "Trash" in the user's data
// folder (where QFile::moveToTrash puts files of the home file system).
namespace UserTrash {

// The trash folder's path; the empty text when there is none.
QString Folder();

// Whether the file lies inside the user's trash folder. Linux file names
// respect case, so the paths are compared exactly; a folder whose name only
// begins with the trash folder's name ("Trash2") is not inside it.
bool IsInTrash(const QString& path);

}  // namespace UserTrash
