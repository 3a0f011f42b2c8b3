#pragma once

#include <QString>
#include <QStringList>

// What the program's arguments ask for. An argument that begins with "--"
// makes the whole line a command; without one the arguments are documents
// for the desktop application, as they always were.
struct CommandLineArguments {
  enum class Kind {
    OpenApplication,  // no command: the window, on the files given
    Help,
    Version,
    Build,   // --build DATABASE SET OUTPUT
    Rescan,  // --rescan DATABASE
    Bad,     // a command with the wrong arguments; `problem` says why
  };

  Kind kind = Kind::OpenApplication;
  QString database;
  QString docSet;
  QString output;
  QString problem;

  // `arguments` without the program's own name.
  static CommandLineArguments Parse(const QStringList& arguments);
  static bool IsCommand(const QStringList& arguments);
};
