#pragma once

#include <QString>

struct CommandLineArguments;

// The commands that start from a project rather than from a database:
//
//   --new DATABASE MANIFEST [SET]  creates the database, adds the project as
//                                  a source, scans and stores it, and makes a
//                                  set that takes the whole source, as the
//                                  window's add dialog does with both of its
//                                  options on
//   --document MANIFEST OUTPUT     the same in a temporary database, then the
//                                  set built into OUTPUT
//
// Both answer with the exit statuses of CommandLine. A failed --new removes
// the database it created; --document always removes its own. The set made
// replaces its earlier output in place when built, unless the flag
// --keep-earlier-output makes it without that option: the earlier output
// is then renamed aside.
namespace NewDocumentation {

inline const QString kKeepEarlierOutput = QStringLiteral("keep-earlier-output");

int RunNew(const CommandLineArguments& arguments);
int RunDocument(const CommandLineArguments& arguments);

}  // namespace NewDocumentation
