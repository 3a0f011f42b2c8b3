#include "commandline/CommandLineArguments.h"

namespace {

bool IsOption(const QString& argument) { return argument.startsWith(QLatin1String("--")); }

CommandLineArguments Bad(const QString& problem) {
  CommandLineArguments parsed;
  parsed.kind = CommandLineArguments::Kind::Bad;
  parsed.problem = problem;
  return parsed;
}

}  // namespace

bool CommandLineArguments::IsCommand(const QStringList& arguments) {
  for (const QString& argument : arguments)
    if (IsOption(argument)) return true;
  return false;
}

CommandLineArguments CommandLineArguments::Parse(const QStringList& arguments) {
  CommandLineArguments parsed;
  if (!IsCommand(arguments)) return parsed;
  const QString command = arguments.first();
  if (!IsOption(command)) return Bad(QStringLiteral("a command comes before its arguments, not after \u201C%1\u201D").arg(command));
  const QStringList rest = arguments.mid(1);
  for (const QString& argument : rest)
    if (IsOption(argument)) return Bad(QStringLiteral("one command at a time: \u201C%1\u201D follows %2").arg(argument, command));

  // A command and the number of arguments it takes.
  auto expect = [&](Kind kind, qsizetype count, const QString& usage) {
    if (rest.size() != count) return Bad(QStringLiteral("usage: zobrin %1").arg(usage));
    for (const QString& argument : rest)
      if (argument.trimmed().isEmpty()) return Bad(QStringLiteral("usage: zobrin %1 (an argument is empty)").arg(usage));
    parsed.kind = kind;
    if (count > 0) parsed.database = rest[0];
    if (count > 1) parsed.docSet = rest[1];
    if (count > 2) parsed.output = rest[2];
    return parsed;
  };
  if (command == QLatin1String("--help")) return expect(Kind::Help, 0, QStringLiteral("--help"));
  if (command == QLatin1String("--version")) return expect(Kind::Version, 0, QStringLiteral("--version"));
  if (command == QLatin1String("--build")) return expect(Kind::Build, 3, QStringLiteral("--build DATABASE SET OUTPUT"));
  if (command == QLatin1String("--rescan")) return expect(Kind::Rescan, 1, QStringLiteral("--rescan DATABASE"));
  return Bad(QStringLiteral("unknown command \u201C%1\u201D").arg(command));
}
