#pragma once

#include <QString>
#include <QStringList>

// The program's commands for scripts and continuous integration, run on a
// QCoreApplication: no window, no display, and no part in the
// single-instance guard, so they run beside an open Zobrin. Progress and
// problems go to standard error, one line each.
//
//   --build DATABASE SET OUTPUT   rescan the set's sources, store their
//                                 changes and build the set into OUTPUT
//   --rescan DATABASE             rescan every source and store the changes
//   --new, --document             start from a project (NewDocumentation)
//   --help (-h), --version        on standard output
//
// The exit status is 0 when the command did all it was asked, 1 when a step
// failed (the database keeps the steps before it and none of the failed
// one), 2 for bad arguments, a database that does not open or an unknown
// set; and 2, with one line that names the commands, when there is no
// display for the window.
namespace CommandLine {

constexpr int kSucceeded = 0;
constexpr int kStepFailed = 1;
constexpr int kBadArguments = 2;

QString HelpText();
QString VersionText();

// Runs the command of `arguments` (without the program's name), which
// CommandLineArguments::IsCommand says are one.
int Run(const QStringList& arguments);

// Says that the window cannot open without a display and names the
// commands; the exit status.
int RefuseWithoutDisplay();

}  // namespace CommandLine
