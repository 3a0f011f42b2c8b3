#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// What the program's arguments ask for. An argument that begins with "-"
// makes the whole line a command; without one the arguments are documents
// for the desktop application, as they always were.
struct CommandLineArguments {
  enum class Kind {
    OpenApplication,  // no command: the window, on the files given
    Help,             // --help or -h
    Version,
    Build,     // --build DATABASE SET OUTPUT
    Rescan,    // --rescan DATABASE
    New,       // --new DATABASE MANIFEST [SET]
    Document,  // --document MANIFEST OUTPUT
    Bad,       // a command with the wrong arguments; `problem` says why
  };

  Kind kind = Kind::OpenApplication;
  QString database;
  QString manifest;  // the project file
  QString docSet;   // empty when --new names the set after the project
  QString output;
  QString problem;
  // The command's flags by name, without their dashes ("verbose"); a value
  // given as "--name=value", empty for a plain switch.
  QHash<QString, QString> flags;

  bool HasFlag(const QString& name) const { return flags.contains(name); }
  QString FlagValue(const QString& name) const { return flags.value(name); }

  // `arguments` without the program's own name.
  static CommandLineArguments Parse(const QStringList& arguments);
  static bool IsCommand(const QStringList& arguments);
  // The commands, as a line that tells someone who gave none of them.
  static QString CommandNames();
};
