// Which arguments are a command, and what each command line asks for.

#include "commandline/CommandLineArguments.h"
#include "support/TestRegistry.h"

#include <QTest>

using Kind = CommandLineArguments::Kind;
Q_DECLARE_METATYPE(CommandLineArguments::Kind)

class CommandLineArgumentsTest : public QObject {
  Q_OBJECT

 private slots:
  void parse_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("fields");  // database, set, output; or the problem's start
    QTest::newRow("nothing: the window") << QStringList() << Kind::OpenApplication << QStringList({"", "", ""});
    QTest::newRow("a database: the window on it")
        << QStringList({"Docs.zobrin"}) << Kind::OpenApplication << QStringList({"", "", ""});
    QTest::newRow("a file named with one dash") << QStringList({"-notes.zobrin"}) << Kind::OpenApplication
                                                << QStringList({"", "", ""});
    QTest::newRow("help") << QStringList({"--help"}) << Kind::Help << QStringList({"", "", ""});
    QTest::newRow("version") << QStringList({"--version"}) << Kind::Version << QStringList({"", "", ""});
    QTest::newRow("build") << QStringList({"--build", "Docs.zobrin", "My Manual", "out/html"}) << Kind::Build
                           << QStringList({"Docs.zobrin", "My Manual", "out/html"});
    QTest::newRow("rescan") << QStringList({"--rescan", "Docs.zobrin"}) << Kind::Rescan
                            << QStringList({"Docs.zobrin", "", ""});
    QTest::newRow("build without its output") << QStringList({"--build", "Docs.zobrin", "Manual"}) << Kind::Bad
                                              << QStringList({"usage: zobrin --build DATABASE SET OUTPUT"});
    QTest::newRow("build with one too many") << QStringList({"--build", "a", "b", "c", "d"}) << Kind::Bad
                                             << QStringList({"usage: zobrin --build"});
    QTest::newRow("build with an empty set name") << QStringList({"--build", "Docs.zobrin", " ", "out"}) << Kind::Bad
                                                  << QStringList({"usage: zobrin --build"});
    QTest::newRow("rescan without its database") << QStringList({"--rescan"}) << Kind::Bad
                                                 << QStringList({"usage: zobrin --rescan DATABASE"});
    QTest::newRow("help takes nothing") << QStringList({"--help", "Docs.zobrin"}) << Kind::Bad
                                        << QStringList({"usage: zobrin --help"});
    QTest::newRow("an unknown command") << QStringList({"--bulid", "Docs.zobrin"}) << Kind::Bad
                                        << QStringList({"unknown command \u201C--bulid\u201D"});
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
    QCOMPARE(CommandLineArguments::IsCommand(arguments), kind != Kind::OpenApplication);
    if (kind == Kind::Bad) {
      QVERIFY2(parsed.problem.startsWith(fields.first()), qPrintable(parsed.problem));
      return;
    }
    QCOMPARE(parsed.problem, QString());
    QCOMPARE(QStringList({parsed.database, parsed.docSet, parsed.output}), fields);
  }
};

ZOB_REGISTER_TEST(CommandLineArgumentsTest)
#include "tst_CommandLineArguments.moc"
