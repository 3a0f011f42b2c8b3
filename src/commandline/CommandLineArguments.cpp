/*
 * Turns the argument list into one value without touching files or printing. A list with no dashed
 * argument comes back as OpenApplication, a well-formed command with its fields and flags filled,
 * and anything else as Bad with the reason in `problem`. Parse names the command first, then sorts
 * what follows into flags and plain values, and checks the number of values last. Flags are looked
 * up in a table by command, and that lookup has to come before the test for a second command,
 * since both begin with two dashes.
 */
#include "commandline/CommandLineArguments.h"

namespace {

bool IsOption(const QString& argument) { return argument.startsWith(QLatin1Char('-')); }

// After a command, a value may begin with one dash; two make it another
// command, as -h is.
bool IsAnotherCommand(const QString& argument) {
  return argument.startsWith(QLatin1String("--")) || argument == QLatin1String("-h");
}

// The flags each command takes: "--name" for a switch, "--name=value" where
// `takesValue`. A flag may stand anywhere after its command.
struct FlagRule {
  CommandLineArguments::Kind kind;
  QLatin1StringView name;
  bool takesValue;
};

using K = CommandLineArguments::Kind;
// A flag that two commands share needs a row for each of them; without its row, FindFlag returns
// null for that command and Parse refuses the flag.
constexpr FlagRule kFlagRules[] = {
    {K::Build, QLatin1StringView("verbose"), false},
    {K::Rescan, QLatin1StringView("verbose"), false},
    {K::New, QLatin1StringView("verbose"), false},
    {K::Document, QLatin1StringView("verbose"), false},
    {K::New, QLatin1StringView("keep-earlier-output"), false},
    {K::Document, QLatin1StringView("keep-earlier-output"), false},
    {K::New, QLatin1StringView("show-source-code"), false},
    {K::Document, QLatin1StringView("show-source-code"), false},
    {K::New, QLatin1StringView("source-link"), true},
    {K::Document, QLatin1StringView("source-link"), true},
};

const FlagRule* FindFlag(K kind, QStringView name) {
  for (const FlagRule& rule : kFlagRules)
    if (rule.kind == kind && name == rule.name) return &rule;
  return nullptr;
}

// Whether any command takes a flag of that name, so that a flag given to
// the wrong command is told as such and not as a second command.
bool AnyCommandTakes(QStringView name) {
  for (const FlagRule& rule : kFlagRules)
    if (name == rule.name) return true;
  return false;
}

// The command a first argument names; Bad for one that takes no flags.
K KindOf(const QString& command) {
  // Help, version and unknown commands come out as Bad, which has no row in the table, so "--help
  // --verbose" is refused as two commands and not as a misplaced flag.
  if (command == QLatin1String("--build")) return K::Build;
  if (command == QLatin1String("--rescan")) return K::Rescan;
  if (command == QLatin1String("--new")) return K::New;
  if (command == QLatin1String("--document")) return K::Document;
  return K::Bad;
}

CommandLineArguments Bad(const QString& problem) {
  CommandLineArguments parsed;
  parsed.kind = CommandLineArguments::Kind::Bad;
  parsed.problem = problem;
  return parsed;
}

}  // namespace

// Looks at the whole list, not just its start: "a.zobrin --rescan" counts as a command here, and
// Parse then refuses it because the command does not come first.
bool CommandLineArguments::IsCommand(const QStringList& arguments) {
  for (const QString& argument : arguments)
    if (IsOption(argument)) return true;
  return false;
}

QString CommandLineArguments::CommandNames() {
  return QStringLiteral("the commands are --build, --rescan, --new, --document, --help and --version");
}

CommandLineArguments CommandLineArguments::Parse(const QStringList& arguments) {
  CommandLineArguments parsed;
  // Past this line the list holds at least one argument, so first() below is valid.
  if (!IsCommand(arguments)) return parsed;
  const QString command = arguments.first();
  if (!IsOption(command)) return Bad(QStringLiteral("a command comes before its arguments, not after \u201C%1\u201D").arg(command));
  const Kind commandKind = KindOf(command);
  QStringList rest;
  for (const QString& argument : arguments.mid(1)) {
    if (argument.startsWith(QLatin1String("--")) && argument.size() > 2) {
      const qsizetype equals = argument.indexOf(QLatin1Char('='));
      // For "--source-link=a=b" the first "=" is at 13, so the name is the 11 characters from 2
      // and the value is "a=b". Without "=", the length -1 takes the rest of the argument.
      const QString name = argument.mid(2, equals < 0 ? -1 : equals - 2);
      if (const FlagRule* rule = FindFlag(commandKind, name)) {
        // Refuses "--source-link" without "=" and "--verbose=1" alike; "--source-link=" passes
        // with an empty value.
        if (rule->takesValue != (equals >= 0))
          return Bad(rule->takesValue ? QStringLiteral("the flag \u201C--%1\u201D takes a value: --%1=VALUE").arg(name)
                                      : QStringLiteral("the flag \u201C--%1\u201D takes no value").arg(name));
        // A flag given twice keeps its last value, as insert replaces the earlier one.
        parsed.flags.insert(name, equals < 0 ? QString() : argument.mid(equals + 1));
        continue;
      }
      if (commandKind != Kind::Bad && AnyCommandTakes(name))
        return Bad(QStringLiteral("%1 takes no flag \u201C--%2\u201D").arg(command, name));
    }
    // A value such as "-out" gets past this and is kept, while "-h" and a bare "--" are refused.
    if (IsAnotherCommand(argument))
      return Bad(QStringLiteral("one command at a time: \u201C%1\u201D follows %2").arg(argument, command));
    rest.append(argument);
  }

  // A command, the numbers of arguments it takes and the fields they fill.
  auto expect = [&](Kind kind, qsizetype least, const QList<QString CommandLineArguments::*>& fields,
                    const QString& usage) {
    // The fields listed set the upper limit: --new needs 2 values and lists 3 fields, so 2 or 3
    // are taken, and with 2 docSet stays empty.
    if (rest.size() < least || rest.size() > fields.size()) return Bad(QStringLiteral("usage: zobrin %1").arg(usage));
    for (const QString& argument : rest)
      if (argument.trimmed().isEmpty()) return Bad(QStringLiteral("usage: zobrin %1 (an argument is empty)").arg(usage));
    parsed.kind = kind;
    // Values fill the fields by position, so the order of the list passed in must match the order
    // in the usage text.
    for (qsizetype index = 0; index < rest.size(); ++index) parsed.*fields[index] = rest[index];
    return parsed;
  };
  using Self = CommandLineArguments;
  if (command == QLatin1String("--help") || command == QLatin1String("-h"))
    return expect(Kind::Help, 0, {}, command);
  if (command == QLatin1String("--version")) return expect(Kind::Version, 0, {}, QStringLiteral("--version"));
  if (command == QLatin1String("--build"))
    return expect(Kind::Build, 3, {&Self::database, &Self::docSet, &Self::output},
                  QStringLiteral("--build DATABASE SET OUTPUT"));
  if (command == QLatin1String("--rescan"))
    return expect(Kind::Rescan, 1, {&Self::database}, QStringLiteral("--rescan DATABASE"));
  if (command == QLatin1String("--new"))
    return expect(Kind::New, 2, {&Self::database, &Self::manifest, &Self::docSet},
                  QStringLiteral("--new DATABASE MANIFEST [SET]"));
  if (command == QLatin1String("--document"))
    return expect(Kind::Document, 2, {&Self::manifest, &Self::output}, QStringLiteral("--document MANIFEST OUTPUT"));
  return Bad(QStringLiteral("unknown command \u201C%1\u201D; %2").arg(command, CommandNames()));
}
