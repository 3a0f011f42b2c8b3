#pragma once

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
// the database it created; --document always removes its own.
namespace NewDocumentation {

int RunNew(const CommandLineArguments& arguments);
int RunDocument(const CommandLineArguments& arguments);

}  // namespace NewDocumentation
