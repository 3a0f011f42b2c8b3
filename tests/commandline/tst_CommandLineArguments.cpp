// Which arguments are a command, and what each command line asks for.

#include "commandline/CommandLineArguments.h"
#include "support/TestRegistry.h"

#include <QTest>

using Kind = CommandLineArguments::Kind;
// Makes Kind known to QVariant, which carries the column values: addColumn<Kind> and QFETCH(Kind,
// ...) need it. It specialises a template, so it stands at file scope and before its first use.
Q_DECLARE_METATYPE(CommandLineArguments::Kind)

class CommandLineArgumentsTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test pairs this with parse() by the _data suffix and runs parse() once for each row. A row
  // for a good line needs four entries in "fields", empty ones included, since the whole list is
  // compared; a Bad row needs only the first.
  void parse_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("fields");  // database, manifest, set, output; or the problem's start
    QTest::newRow("nothing: the window") << QStringList() << Kind::OpenApplication << QStringList({"", "", "", ""});
    // The named file does not show up in the expected database field: that field belongs to the
    // commands, and a line that opens the window leaves all four empty.
    QTest::newRow("a database: the window on it")
        << QStringList({"Docs.zobrin"}) << Kind::OpenApplication << QStringList({"", "", "", ""});
    // One leading dash is enough in first place to be read as a command. This row spells out the
    // whole list of commands, so a change to that list changes the expected text here.
    QTest::newRow("a file named with one dash is no command")
        << QStringList({"-notes.zobrin"}) << Kind::Bad
        << QStringList({"unknown command \u201C-notes.zobrin\u201D; the commands are --build, --rescan, --new, "
                        "--document, --help and --version"});
    QTest::newRow("a lone dash") << QStringList({"-"}) << Kind::Bad << QStringList({"unknown command \u201C-\u201D"});
    QTest::newRow("help") << QStringList({"--help"}) << Kind::Help << QStringList({"", "", "", ""});
    QTest::newRow("-h is help") << QStringList({"-h"}) << Kind::Help << QStringList({"", "", "", ""});
    // The usage line repeats the spelling that was typed, -h here and --help in the row for the
    // long form.
    QTest::newRow("-h takes nothing either") << QStringList({"-h", "Docs.zobrin"}) << Kind::Bad
                                             << QStringList({"usage: zobrin -h"});
    QTest::newRow("new") << QStringList({"--new", "Docs.zobrin", "src/App.xojo_project"}) << Kind::New
                         << QStringList({"Docs.zobrin", "src/App.xojo_project", "", ""});
    QTest::newRow("new with its set") << QStringList({"--new", "Docs.zobrin", "App.xojo_project", "My Manual"})
                                      << Kind::New << QStringList({"Docs.zobrin", "App.xojo_project", "My Manual", ""});
    QTest::newRow("new without its project") << QStringList({"--new", "Docs.zobrin"}) << Kind::Bad
                                             << QStringList({"usage: zobrin --new DATABASE MANIFEST [SET]"});
    QTest::newRow("new with one too many") << QStringList({"--new", "a", "b", "c", "d"}) << Kind::Bad
                                           << QStringList({"usage: zobrin --new"});
    // An empty set name is not the same as one left out: three arguments with an empty last one
    // are refused, while two arguments are accepted and leave the set empty.
    QTest::newRow("new with an empty set name") << QStringList({"--new", "a", "b", ""}) << Kind::Bad
                                                << QStringList({"usage: zobrin --new"});
    // After a command, a single leading dash does not make an argument a command, so "-draft-"
    // lands in the set field.
    QTest::newRow("a value may begin with a dash")
        << QStringList({"--new", "Docs.zobrin", "App.xojo_project", "-draft-"}) << Kind::New
        << QStringList({"Docs.zobrin", "App.xojo_project", "-draft-", ""});
    // The same place means a different field for each command: the second argument is the output
    // here but the manifest for --new. The database stays empty because this command is given
    // none.
    QTest::newRow("document") << QStringList({"--document", "App.xojo_project", "out/html"}) << Kind::Document
                              << QStringList({"", "App.xojo_project", "", "out/html"});
    QTest::newRow("document without its output") << QStringList({"--document", "App.xojo_project"}) << Kind::Bad
                                                 << QStringList({"usage: zobrin --document MANIFEST OUTPUT"});
    // The exception to values with one dash: exactly -h is still a command name, so it is not
    // taken as the database to rescan.
    QTest::newRow("-h after a command") << QStringList({"--rescan", "-h"}) << Kind::Bad
                                        << QStringList({"one command at a time"});
    QTest::newRow("version") << QStringList({"--version"}) << Kind::Version << QStringList({"", "", "", ""});
    QTest::newRow("build") << QStringList({"--build", "Docs.zobrin", "My Manual", "out/html"}) << Kind::Build
                           << QStringList({"Docs.zobrin", "", "My Manual", "out/html"});
    QTest::newRow("rescan") << QStringList({"--rescan", "Docs.zobrin"}) << Kind::Rescan
                            << QStringList({"Docs.zobrin", "", "", ""});
    QTest::newRow("build without its output") << QStringList({"--build", "Docs.zobrin", "Manual"}) << Kind::Bad
                                              << QStringList({"usage: zobrin --build DATABASE SET OUTPUT"});
    QTest::newRow("build with one too many") << QStringList({"--build", "a", "b", "c", "d"}) << Kind::Bad
                                             << QStringList({"usage: zobrin --build"});
    // The name is a single space, so a name of nothing but white space counts as empty too.
    QTest::newRow("build with an empty set name") << QStringList({"--build", "Docs.zobrin", " ", "out"}) << Kind::Bad
                                                  << QStringList({"usage: zobrin --build"});
    QTest::newRow("rescan without its database") << QStringList({"--rescan"}) << Kind::Bad
                                                 << QStringList({"usage: zobrin --rescan DATABASE"});
    QTest::newRow("help takes nothing") << QStringList({"--help", "Docs.zobrin"}) << Kind::Bad
                                        << QStringList({"usage: zobrin --help"});
    QTest::newRow("an unknown command") << QStringList({"--bulid", "Docs.zobrin"}) << Kind::Bad
                                        << QStringList({"unknown command \u201C--bulid\u201D"});
    // The first argument alone would open the window. The later command makes the line Bad, and
    // IsCommand must then be true, so it cannot decide by the first argument alone.
    QTest::newRow("a command after a file") << QStringList({"Docs.zobrin", "--rescan"}) << Kind::Bad
                                            << QStringList({"a command comes before its arguments"});
    QTest::newRow("two commands") << QStringList({"--rescan", "--help"}) << Kind::Bad
                                  << QStringList({"one command at a time"});
    QTest::newRow("command names are exact") << QStringList({"--Help"}) << Kind::Bad
                                             << QStringList({"unknown command"});
  }
  void parse() {
    QFETCH(QStringList, arguments);
    QFETCH(Kind, kind);
    QFETCH(QStringList, fields);
    const CommandLineArguments parsed = CommandLineArguments::Parse(arguments);
    QCOMPARE(parsed.kind, kind);
    // A Bad line counts as a command too, so only the lines that open the window give false.
    QCOMPARE(CommandLineArguments::IsCommand(arguments), kind != Kind::OpenApplication);
    // For a Bad line the row's first entry is the start of the problem, not a database, so the
    // comparison of the four fields below must not be reached.
    if (kind == Kind::Bad) {
      QVERIFY2(parsed.problem.startsWith(fields.first()), qPrintable(parsed.problem));
      return;
    }
    QCOMPARE(parsed.problem, QString());
    QCOMPARE(QStringList({parsed.database, parsed.manifest, parsed.docSet, parsed.output}), fields);
  }

  // Flags stand anywhere after their command and leave the places of the
  // other arguments as they were.
  void flags_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("flags");  // the names taken
    QTest::addColumn<QString>("problem");    // the start of the problem; empty for a good line
    QTest::addColumn<QString>("database");
    QTest::newRow("a switch after the arguments") << QStringList({"--rescan", "Docs.zobrin", "--verbose"})
                                                  << QStringList({"verbose"}) << QString() << QString("Docs.zobrin");
    QTest::newRow("a switch before them") << QStringList({"--build", "--verbose", "Docs.zobrin", "Set", "out"})
                                          << QStringList({"verbose"}) << QString() << QString("Docs.zobrin");
    // The database was already given when the flag is refused, yet a failed parse is expected to
    // hand back neither flags nor database.
    QTest::newRow("a switch given a value")
        << QStringList({"--rescan", "Docs.zobrin", "--verbose=yes"}) << QStringList()
        << QString("the flag \u201C--verbose\u201D takes no value") << QString();
    QTest::newRow("a flag of no command is still a second command")
        << QStringList({"--rescan", "Docs.zobrin", "--verbos"}) << QStringList() << QString("one command at a time")
        << QString();
    // Were the flag counted, this line would have its one argument and "--verbose" would pass as
    // the database.
    QTest::newRow("a flag does not count as an argument") << QStringList({"--rescan", "--verbose"}) << QStringList()
                                                          << QString("usage: zobrin --rescan DATABASE") << QString();
    // One flag stands before the arguments and one after, and the database is still found. The
    // name taken ends at the equals sign: "source-link", without its value.
    QTest::newRow("the source code flags of a new set")
        << QStringList({"--new", "--show-source-code", "Docs.zobrin", "P.xojo_project", "--source-link=https://x/y"})
        << QStringList({"show-source-code", "source-link"}) << QString() << QString("Docs.zobrin");
    // A flag that another command knows gets a message naming this command and the flag; a name no
    // command knows, such as --verbos above, is reported as a second command.
    QTest::newRow("the source code flags are no flags of a build")
        << QStringList({"--build", "Docs.zobrin", "Set", "out", "--show-source-code"}) << QStringList()
        << QString("--build takes no flag \u201C--show-source-code\u201D") << QString();
    QTest::newRow("help takes no flag") << QStringList({"--help", "--verbose"}) << QStringList()
                                        << QString("one command at a time") << QString();
  }
  void flags() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, flags);
    QFETCH(QString, problem);
    QFETCH(QString, database);
    const CommandLineArguments parsed = CommandLineArguments::Parse(arguments);
    // Every string starts with the empty string, so a good line needs the exact comparison: the
    // prefix check would pass whatever the problem said.
    if (problem.isEmpty())
      QCOMPARE(parsed.problem, QString());
    else
      QVERIFY2(parsed.problem.startsWith(problem), qPrintable(parsed.problem));
    QStringList taken = parsed.flags.keys();
    // Sorting frees the comparison from the order in which the container gives its keys; rows with
    // several flags must therefore list them in alphabetical order.
    taken.sort();
    QCOMPARE(taken, flags);
    QCOMPARE(parsed.database, database);
  }
};

ZOB_REGISTER_TEST(CommandLineArgumentsTest)
#include "tst_CommandLineArguments.moc"
