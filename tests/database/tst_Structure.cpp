/*
 * Checks how table structures are read from CREATE TABLE texts, how two databases are compared by
 * them, and how a database file picked in a dialog is judged against the current structure. The
 * tests climb from the search for an unquoted character, through cutting one table's text into
 * fields and comparing whole databases, to the full check with its dialog and messages. The lower
 * ones call kova_SQLiteDBInfo on bare texts or on short-lived databases; the upper ones call
 * DB_Routines on files in temporary folders. Dialogs, message boxes and the connection hook are
 * shared by the whole process, so init() and cleanup() set and reset them around each test row.
 */
#include "support/TestRegistry.h"
#include "database/DB_Routines.h"
#include "database/kova_SQLiteDBInfo.h"
#include "database/zobDatabase.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScriptedFileDialogs.h"
#include "support/sqlite/DatabaseInspection.h"
#include "support/UnopenableFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Logs the database's own message on failure, because the QVERIFY in the caller would otherwise
// report only that some setup step was false.
bool runAll(SQLiteDatabase& database, const QStringList& statements) {
  if (database.ExecuteAll(statements)) return true;
  qWarning() << database.ErrorMessage();
  return false;
}

// Connects without setting a database file, then runs the statements. Gives null when connecting
// or a statement fails, so callers test the pointer before they use it. The caller owns the
// database and must keep it while reading from it.
std::unique_ptr<SQLiteDatabase> memoryDatabase(const QStringList& statements) {
  auto database = std::make_unique<SQLiteDatabase>();
  if (!database->Connect() || !runAll(*database, statements)) return nullptr;
  return database;
}

// A document database file of the current version, then the given
// statements run on it through a plain connection.
bool makeDocumentDatabase(const QString& path, const QStringList& afterwards) {
  { zobDatabase created(zobDatabase::CreateNewFile, FileLocation(path)); }
  // The inner block above has already destroyed the zobDatabase, so its connection and this one
  // are not open on the file together.
  auto plain = DatabaseInspection::openPlain(FileLocation(path));
  return plain->IsConnected() && runAll(*plain, afterwards);
}

// What a write to a file or its folder would change.
struct FileSnapshot {
  // Stays empty when the file cannot be opened, so a comparison of two snapshots means something
  // only for a readable file.
  QByteArray bytes;
  QDateTime modified;
  QStringList folderEntries;

  static FileSnapshot of(const QString& path) {
    FileSnapshot snapshot;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) snapshot.bytes = file.readAll();
    // Catches a write that puts back the same bytes.
    snapshot.modified = QFileInfo(path).lastModified();
    // Hidden entries are listed too, so that a journal or other side file left next to the
    // database shows as a difference.
    snapshot.folderEntries = QFileInfo(path).dir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    return snapshot;
  }
};

// What the user's choice in the file dialog leads to in a row of verify_data(). The switch in
// verify() prepares the file for each value, so a new value needs both a row there and a case
// here.
enum class Fixture {
  Cancelled,
  Missing,
  Folder,
  CurrentVersion,
  CurrentVersionAnalysed,
  TwoTablesWithExtraField,
  NewerVersion,
  NoVersionTable,
  Unopenable,
  OneCharacterField,
  TwoSizeArguments,
  NewerVersionDamagedText,
};

// The message ends with the file's own minAppVersion, which the rows append to this text.
const QString kVersionTooNew = QStringLiteral(
    "The database selected was created with a newer version of Zobrin, and is not compatible. "
    "The minimum version that can open it is: ");

}  // namespace

// Lets QTest carry a Fixture through a data column and QFETCH. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Fixture)

class StructureTest : public QObject {
  Q_OBJECT

 private:
  // The process-wide settings point at these two members while a test runs. They are reset by
  // assignment, so their addresses stay valid from one row to the next.
  ScriptedFileDialogs pDialogs;
  RecordingMessageBoxes pMessages;

 private slots:
  // QtTest runs this before every data row, on the same test object. Without the fresh values, the
  // answer and the messages of one row would carry over into the next.
  void init() {
    pDialogs = ScriptedFileDialogs();
    pMessages = RecordingMessageBoxes();
    FileDialogs::setCurrent(&pDialogs);
    MessageBoxes::setCurrent(&pMessages);
  }

  // Runs after a failed row as well, so a test that returns early at a QCOMPARE leaves no throwing
  // hook and no pointer to this object behind.
  void cleanup() {
    FileDialogs::setCurrent(nullptr);
    MessageBoxes::setCurrent(nullptr);
    SQLiteDatabase::SetConnectionOpenedHookForTesting({});
  }

  // Positions count from 1 and 0 means not found. The result counts from the beginning of the
  // text, not from start: in "a,b,c" a search from 3 answers 4.
  void positionOfUnquotedChar_data() {
    QTest::addColumn<qint64>("start");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("character");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("plain") << qint64(1) << "ab,c" << "," << qint64(3);
    QTest::newRow("absent") << qint64(1) << "abc" << "," << qint64(0);
    QTest::newRow("from the start on") << qint64(3) << "a,b,c" << "," << qint64(4);
    // The character at start itself counts as a match.
    QTest::newRow("at the start") << qint64(2) << "a,b" << "," << qint64(2);
    QTest::newRow("quoted section skipped") << qint64(1) << "\"a,b\",c" << "," << qint64(6);
    // The first quoted section covers positions 1 to 4, x stands at 5, and the second section
    // covers 6 to 9. The commas at 3 and 8 are therefore skipped, and the one at 10 is found.
    QTest::newRow("two quoted sections") << qint64(1) << "\"a,\"x\"b,\",c" << "," << qint64(10);
    // A doubled quote closes the section and opens it again at once, so the comma at 6 still lies
    // inside. The section ends at 8 and the answer is 9.
    QTest::newRow("doubled quote inside") << qint64(1) << "\"a\"\"b,c\",d" << "," << qint64(9);
    QTest::newRow("only inside quotes, quote last") << qint64(1) << "a\"b,c\"" << "," << qint64(0);
    QTest::newRow("only inside quotes, text after") << qint64(1) << "\"b,c\"de" << "," << qint64(0);
    // The search stops at the comma and does not reach the quote that is never closed. When the
    // search has to run into such a quote, it throws, as the last row of the refusals shows.
    QTest::newRow("found before an unclosed quote") << qint64(1) << "a,\"b" << "," << qint64(2);
    QTest::newRow("blank after quoted name") << qint64(1) << "\"a b\" text" << " " << qint64(6);
  }

  void positionOfUnquotedChar() {
    QFETCH(qint64, start);
    QFETCH(QString, text);
    QFETCH(QString, character);
    QFETCH(qint64, expected);
    QCOMPARE(kova_SQLiteDBInfo::PositionOfUnquotedChar(start, text, character), expected);
  }

  // A start is valid from 1 to the length of the text: 4 is refused for "abc", and an empty text
  // has no valid start. The character must be exactly one and not the double quote, since that one
  // marks the sections.
  void positionOfUnquotedCharRefuses_data() {
    QTest::addColumn<qint64>("start");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("character");

    QTest::newRow("start 0") << qint64(0) << "abc" << ",";
    QTest::newRow("start past the end") << qint64(4) << "abc" << ",";
    QTest::newRow("empty text") << qint64(1) << "" << ",";
    QTest::newRow("no character") << qint64(1) << "abc" << "";
    QTest::newRow("two characters") << qint64(1) << "a,,b" << ",,";
    QTest::newRow("the double quote") << qint64(1) << "a\"b\"" << "\"";
    QTest::newRow("unclosed quote") << qint64(1) << "\"a,b" << ",";
  }

  void positionOfUnquotedCharRefuses() {
    QFETCH(qint64, start);
    QFETCH(QString, text);
    QFETCH(QString, character);
    QVERIFY_THROWS_EXCEPTION(kova_SQLiteDBInfoException,
                             kova_SQLiteDBInfo::PositionOfUnquotedChar(start, text, character));
  }

  // The expected entries join a field's name and its type text with "=". The type text is
  // everything after the name, constraints included, in the spelling of the statement.
  void cutsFields_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("createText");
    QTest::addColumn<QStringList>("fields");  // "name=type text", in order

    QTest::newRow("constraints kept")
        << "sources"
        << "CREATE TABLE sources(id integer PRIMARY KEY AUTOINCREMENT, name text, sortOrder INTEGER NOT NULL DEFAULT 0)"
        << QStringList{"id=integer PRIMARY KEY AUTOINCREMENT", "name=text", "sortOrder=INTEGER NOT NULL DEFAULT 0"};
    QTest::newRow("blank before list, none after commas")
        << "subelements" << "CREATE TABLE subelements (id integer PRIMARY KEY AUTOINCREMENT, sourceID integer,elementID integer)"
        << QStringList{"id=integer PRIMARY KEY AUTOINCREMENT", "sourceID=integer", "elementID=integer"};
    // The table is asked for by its bare name while the text quotes it. Quotes around field names
    // go as well, and so do the blanks around a type: the last field, "qq" with two blanks before
    // int and one after, reads as "qq=int".
    QTest::newRow("quoted names with blanks, commas, parentheses")
        << "my (odd), table" << "CREATE TABLE \"my (odd), table\"(\"a field, (x)\" text NOT NULL, \"qq\"  int )"
        << QStringList{"a field, (x)=text NOT NULL", "qq=int"};
    // A name of one character is accepted in quotes; without them it is refused, as
    // refusesTableText_data() shows.
    QTest::newRow("one-character quoted name") << "t" << "CREATE TABLE t(\"a\" int)" << QStringList{"a=int"};
    QTest::newRow("lines and indents") << "u" << "CREATE TABLE u(\n  ab int,\n  cd text\n)"
                                       << QStringList{"ab=int", "cd=text"};
    QTest::newRow("names without regard to case") << "Things" << "create table THINGS(ab int)" << QStringList{"ab=int"};
    // Commas inside parentheses and quoted texts end nothing.
    QTest::newRow("two size arguments") << "t" << "CREATE TABLE t(ab decimal(10,2))" << QStringList{"ab=decimal(10,2)"};
    QTest::newRow("comma in single quotes") << "t" << "CREATE TABLE t(ab text DEFAULT 'x, y')"
                                            << QStringList{"ab=text DEFAULT 'x, y'"};
    QTest::newRow("CHECK clause") << "t" << "CREATE TABLE t(ab int CHECK (ab IN (1, 2)), cd text)"
                                  << QStringList{"ab=int CHECK (ab IN (1, 2))", "cd=text"};
    QTest::newRow("every quote style") << "my t" << "CREATE TABLE [my t]([a b] int, `c d` text, 'e f' real, \"g\" blob)"
                                       << QStringList{"a b=int", "c d=text", "e f=real", "g=blob"};
    // A quote mark written twice inside a name of its own style stands for one mark, both in the
    // table's name and in the fields'.
    QTest::newRow("doubled quotes inside names") << "a\"b" << "CREATE TABLE \"a\"\"b\"(`c``d` int, 'it''s' text)"
                                                 << QStringList{"c`d=int", "it's=text"};
    // A table constraint becomes an entry whose name is the whole clause and whose type text is
    // empty, hence the "=" at the end. The two CHECK clauses can stand side by side because their
    // texts differ; equal ones are refused.
    QTest::newRow("table constraints kept whole")
        << "t"
        << "CREATE TABLE t(ab int, cd int, PRIMARY KEY (ab, cd), unique(cd), CHECK (ab > 0), CHECK (cd > 0), "
           "CONSTRAINT fk FOREIGN KEY (cd) REFERENCES other(x))"
        << QStringList{"ab=int", "cd=int", "PRIMARY KEY (ab, cd)=", "unique(cd)=", "CHECK (ab > 0)=", "CHECK (cd > 0)=",
                       "CONSTRAINT fk FOREIGN KEY (cd) REFERENCES other(x)="};
    QTest::newRow("IF NOT EXISTS, lower case") << "t" << "create table if not exists t(ab integer primary key, cd text)"
                                               << QStringList{"ab=integer primary key", "cd=text"};
    // The commas in "the id, first" and "a, b" belong to comments and must not cut a field.
    QTest::newRow("comments left out")
        << "t" << "CREATE TABLE t( -- the id, first\n ab int, /* a, b */ cd text -- end\n)"
                                       << QStringList{"ab=int", "cd=text"};
    // The opposite case: inside a quoted text the two marks begin no comment, and the text after
    // them still belongs to the statement.
    QTest::newRow("comment marks inside quotes") << "t" << "CREATE TABLE t(ab text DEFAULT '--', cd text DEFAULT '/*')"
                                                 << QStringList{"ab=text DEFAULT '--'", "cd=text DEFAULT '/*'"};
    QTest::newRow("tab after the name") << "t" << "CREATE TABLE t(ab\tint)" << QStringList{"ab=int"};
  }

  // Comparing lists also checks that the dictionary is walked in the order of the statement:
  // sourceID comes before elementID in one row, which sorting by name would turn round.
  void cutsFields() {
    QFETCH(QString, table);
    QFETCH(QString, createText);
    QFETCH(QStringList, fields);
    const kova_SQLiteDBInfo::FieldDictionary read = kova_SQLiteDBInfo::BuildTableFieldInfo(table, createText);
    QStringList actual;
    for (const auto& [name, type] : read) actual.append(name + "=" + type);
    QCOMPARE(actual, fields);
  }

  // Each text is read as that of table "t", so apart from the row with another table name, the
  // refusal comes from the form of the statement.
  void refusesTableText_data() {
    QTest::addColumn<QString>("createText");

    QTest::newRow("not a table") << "CREATE VIEW t(ab) AS SELECT 1";
    QTest::newRow("virtual table") << "CREATE VIRTUAL TABLE t USING fts5(ab, cd)";
    QTest::newRow("table option after the list") << "CREATE TABLE t(ab int) WITHOUT ROWID";
    // The opening parenthesis lies inside the quoted name; only a closing one stands outside it.
    QTest::newRow("no unquoted parenthesis") << "CREATE TABLE \"t(ab int)\")";
    QTest::newRow("other table name") << "CREATE TABLE other(ab int)";
    QTest::newRow("empty field list") << "CREATE TABLE t()";
    QTest::newRow("empty field") << "CREATE TABLE t(ab int,,cd int)";
    QTest::newRow("one-character field name") << "CREATE TABLE t(ab int, c int)";
    QTest::newRow("field without type") << "CREATE TABLE t(ab int, cd)";
    // Field names clash without regard to case, as they do in SQLite.
    QTest::newRow("field twice, other case") << "CREATE TABLE t(ab int, AB text)";
    QTest::newRow("unclosed quote") << "CREATE TABLE t(\"ab int, cd int)";
    QTest::newRow("unclosed bracket") << "CREATE TABLE t([ab int, cd int)";
    QTest::newRow("same constraint twice") << "CREATE TABLE t(ab int, CHECK (ab > 0), CHECK (ab > 0))";
  }

  void refusesTableText() {
    QFETCH(QString, createText);
    QVERIFY_THROWS_EXCEPTION(kova_SQLiteDBInfoException, kova_SQLiteDBInfo::BuildTableFieldInfo("t", createText));
  }

  void readingFailsWithoutTables() {
    SQLiteDatabase notConnected;
    // The braces matter: with parentheses the macro's statement would declare a variable called
    // notConnected instead of reading the database.
    QVERIFY_THROWS_EXCEPTION(kova_SQLiteDBInfoException, kova_SQLiteDBInfo{notConnected});

    // Connected but without a table. This is refused too, so an empty database cannot pass as a
    // structure to compare with.
    auto empty = memoryDatabase({});
    QVERIFY(empty);
    QVERIFY_THROWS_EXCEPTION(kova_SQLiteDBInfoException, kova_SQLiteDBInfo{*empty});
  }

  // Tables created through SQLite in the forms a user's file may hold read
  // as the same fields as their plain spelling, as SQLite keeps their texts.
  void readsTablesAsSQLiteKeepsThem_data() {
    // Both texts run through SQLite and are read back from there, so the rows cover the text
    // SQLite stores and not only the one typed.
    QTest::addColumn<QString>("created");
    QTest::addColumn<QString>("plain");

    QTest::newRow("quotes of every style")
        << "CREATE TABLE [my t]([a b] integer, `c d` text, 'e f' real, \"g\"\"h\" blob)"
        << "CREATE TABLE \"my t\"(\"a b\" integer, \"c d\" text, \"e f\" real, \"g\"\"h\" blob)";
    QTest::newRow("constraints and CHECK clauses")
        << "CREATE TABLE t(ab integer NOT NULL CHECK (ab IN (1, 2)), cd decimal(10, 2) DEFAULT 0, "
           "PRIMARY KEY (ab, cd), CHECK (cd >= 0), UNIQUE (cd))"
        << "CREATE TABLE t(ab integer NOT NULL CHECK (ab IN (1, 2)), cd decimal(10, 2) DEFAULT 0, "
           "PRIMARY KEY (ab, cd), CHECK (cd >= 0), UNIQUE (cd))";
    QTest::newRow("DEFAULT texts with commas") << "CREATE TABLE t(ab text DEFAULT 'a, b', cd text DEFAULT ',')"
                                               << "CREATE TABLE t(ab text DEFAULT 'a, b', cd text DEFAULT ',')";
    QTest::newRow("IF NOT EXISTS, lower case keywords")
        << "create table if not exists t(ab integer primary key autoincrement, cd text not null default 0)"
        << "CREATE TABLE t(ab integer primary key autoincrement, cd text not null default 0)";
    QTest::newRow("comments") << "CREATE TABLE t( -- the key, first\n ab int, /* one, two */ cd text -- last\n)"
                              << "CREATE TABLE t(ab int, cd text)";
  }

  // The empty result of Compare means that no difference was found.
  void readsTablesAsSQLiteKeepsThem() {
    QFETCH(QString, created);
    QFETCH(QString, plain);
    auto createdDatabase = memoryDatabase({created});
    auto plainDatabase = memoryDatabase({plain});
    QVERIFY(createdDatabase && plainDatabase);
    const kova_SQLiteDBInfo createdInfo(*createdDatabase);
    QCOMPARE(kova_SQLiteDBInfo(*plainDatabase).Compare(createdInfo), QString());
  }

  // A table that does not read is named; the others would have read.
  void refusalNamesTheTable() {
    auto database = memoryDatabase({"CREATE TABLE good(ab int)", "CREATE TABLE \"odd one\"(a int)"});
    QVERIFY(database);
    try {
      kova_SQLiteDBInfo info(*database);
      QFAIL("read a field name of one character");
    } catch (const kova_SQLiteDBInfoException& e) {
      // The message is the bare table name. The check of a chosen file builds its sentence about
      // an unreadable table from such a name, as the row "one-character field" in verify_data()
      // expects.
      QCOMPARE(e.Message(), QString("odd one"));
    }
  }

  // Tables are paired by place, and then the fields of each pair, also by place. Differences are
  // listed one per line, the receiver's side first.
  void compare_data() {
    QTest::addColumn<QStringList>("receiver");
    QTest::addColumn<QStringList>("argument");
    QTest::addColumn<QString>("expected");

    QTest::newRow("equal without regard to case")
        << QStringList{"CREATE TABLE Things(id integer PRIMARY KEY, Name text)",
                       "CREATE TABLE other(ab INTEGER NOT NULL DEFAULT 0)"}
        << QStringList{"CREATE TABLE things(ID INTEGER primary key, name TEXT)",
                       "CREATE TABLE OTHER(AB integer not null default 0)"}
        << "";
    // The type of alpha.ab differs as well, yet only the count is reported: with unequal numbers
    // of tables the comparison ends there.
    QTest::newRow("one table more, nothing else compared")
        << QStringList{"CREATE TABLE alpha(ab int)", "CREATE TABLE beta(ab int)"}
        << QStringList{"CREATE TABLE alpha(ab text)", "CREATE TABLE beta(ab int)", "CREATE TABLE gamma(ab int)"}
        << "Different Number of Tables.";
    // Place two pairs beta with gamma and place three gamma with zeta, so one renamed table gives
    // two lines. The extra field in the argument's gamma goes unreported, because tables with
    // different names are not compared field by field.
    QTest::newRow("renamed table shifts later places")
        << QStringList{"CREATE TABLE alpha(ab int)", "CREATE TABLE beta(ab int)", "CREATE TABLE gamma(ab int)"}
        << QStringList{"CREATE TABLE alpha(ab int)", "CREATE TABLE gamma(ab int, cd int)", "CREATE TABLE zeta(ab int)"}
        << "Table names do not match: beta  -  gamma\n"
           "Table names do not match: gamma  -  zeta";
    // For alpha, 2 fields against 1 ends the comparison of that table, so its differing type is
    // not named. The comparison goes on with beta all the same.
    QTest::newRow("field count, then the next table")
        << QStringList{"CREATE TABLE alpha(ab int, cd int)", "CREATE TABLE beta(ab int)"}
        << QStringList{"CREATE TABLE alpha(ab text)", "CREATE TABLE beta(ab text)"}
        << "Different Number of Fields (alpha)\n"
           "Field types do not match (beta.ab): int  -  text";
    // As with tables, each place is judged alone: cd meets ef, then ef meets zz, although ef
    // exists on both sides.
    QTest::newRow("renamed field shifts later places")
        << QStringList{"CREATE TABLE t(ab int, cd int, ef int)"} << QStringList{"CREATE TABLE t(ab int, ef int, zz int)"}
        << "Field names do not match (t): cd  -  ef\n"
           "Field names do not match (t): ef  -  zz";
    // The path "Things.Name" takes its spelling from the receiver; the argument writes both names
    // in lower case.
    QTest::newRow("added constraint, receiver's spelling")
        << QStringList{"CREATE TABLE Things(id integer PRIMARY KEY, Name integer)"}
        << QStringList{"CREATE TABLE things(ID integer PRIMARY KEY, name integer NOT NULL)"}
        << "Field types do not match (Things.Name): integer  -  integer NOT NULL";
  }

  void compare() {
    QFETCH(QStringList, receiver);
    QFETCH(QStringList, argument);
    QFETCH(QString, expected);
    auto receiverDatabase = memoryDatabase(receiver);
    auto argumentDatabase = memoryDatabase(argument);
    QVERIFY(receiverDatabase && argumentDatabase);
    const kova_SQLiteDBInfo receiverInfo(*receiverDatabase);
    const kova_SQLiteDBInfo argumentInfo(*argumentDatabase);
    QCOMPARE(receiverInfo.Compare(argumentInfo), expected);
  }

  // The messages are the full list of boxes shown, so an empty list also demands silence. Each
  // refusal gives exactly one box.
  void verify_data() {
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("cancelled") << Fixture::Cancelled << false << QStringList{"No database file selected."};
    QTest::newRow("missing") << Fixture::Missing << false << QStringList{"Couldn't open selected database file."};
    QTest::newRow("folder") << Fixture::Folder << false << QStringList{"Couldn't open selected database file."};
    QTest::newRow("current version") << Fixture::CurrentVersion << true << QStringList{};
    // ANALYZE makes SQLite add a table of its own to the file. It must not count as a table of the
    // document, or the number of tables would differ.
    QTest::newRow("SQLite's statistics table") << Fixture::CurrentVersionAnalysed << true << QStringList{};
    // Both differences arrive in one box, joined by a line break.
    QTest::newRow("two differences")
        << Fixture::TwoTablesWithExtraField << false
        << QStringList{"Mismatched: Different Number of Fields (docSets)\nDifferent Number of Fields (filters)"};
    // This file also has an extra field in filters. Only the version is reported, so the version
    // is judged before the structure is compared.
    QTest::newRow("newer version") << Fixture::NewerVersion << false << QStringList{kVersionTooNew + "3.1b2"};
    QTest::newRow("no version table")
        << Fixture::NoVersionTable << false << QStringList{"There was a problem with the format of the database."};
    // The number in brackets belongs to the message and is not the exception's code;
    // verifyReportsOpenFailures_data() shows how the two relate.
    QTest::newRow("cannot connect") << Fixture::Unopenable << false
                                    << QStringList{"There was an unknown problem trying to open the database (3)."};
    QTest::newRow("one-character field")
        << Fixture::OneCharacterField << false
        << QStringList{"Exception while comparing. The table \"extra\" could not be read."};
    // A type with two arguments is read without trouble, so the added table shows as a plain
    // difference in the number of tables.
    QTest::newRow("two size arguments") << Fixture::TwoSizeArguments << false
                                        << QStringList{"Mismatched: Different Number of Tables."};
    // The stored version text is cut after 40 characters, and the line end and the NUL are each
    // replaced by U+FFFD: 3 for "3.1", 2 replacements, 2 for "b2" and 33 of the x's make 40,
    // followed by "...".
    QTest::newRow("newer version, damaged text")
        << Fixture::NewerVersionDamagedText << false
        << QStringList{kVersionTooNew + "3.1\uFFFD\uFFFDb2" + QString(33, 'x') + "..."};
  }

  // Prepares the chosen path for the fixture, runs the check once, and compares the answer, the
  // boxes shown and the dialog's filter. Where the path is a regular file, it also checks that
  // judging the file left it and its folder untouched.
  void verify() {
    QFETCH(Fixture, fixture);
    QFETCH(bool, expected);
    QFETCH(QStringList, messages);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("chosen.zobrin");
    // Declared outside the switch so that the object still exists when the check runs.
    std::unique_ptr<UnopenableFile> socket;
    const QString extraFields = "ALTER TABLE filters ADD COLUMN extra text";
    switch (fixture) {
      case Fixture::Cancelled:
      case Fixture::Missing:
        break;
      case Fixture::Folder:
        QVERIFY(QDir().mkdir(path));
        break;
      case Fixture::CurrentVersion:
        QVERIFY(makeDocumentDatabase(path, {}));
        break;
      case Fixture::CurrentVersionAnalysed:
        QVERIFY(makeDocumentDatabase(path, {"INSERT INTO filters(name) VALUES('f')", "ANALYZE"}));
        break;
      case Fixture::TwoTablesWithExtraField:
        QVERIFY(makeDocumentDatabase(path, {extraFields, "ALTER TABLE docSets ADD COLUMN extra text"}));
        break;
      case Fixture::NewerVersion:
        QVERIFY(makeDocumentDatabase(path, {"UPDATE zobVersion SET dbFileVersion=2, minAppVersion='3.1b2'", extraFields}));
        break;
      case Fixture::NoVersionTable: {
        // A valid SQLite file made without zobDatabase, so it lacks the zobVersion table that the
        // check reads.
        SQLiteDatabase plain;
        plain.SetDatabaseFile(FileLocation(path));
        QVERIFY(plain.CreateDatabaseFile() && runAll(plain, {"CREATE TABLE other(ab int)"}));
        break;
      }
      case Fixture::Unopenable:
        socket = std::make_unique<UnopenableFile>(path);
        break;
      case Fixture::OneCharacterField:
        QVERIFY(makeDocumentDatabase(path, {"CREATE TABLE extra(a int)"}));
        break;
      case Fixture::TwoSizeArguments:
        QVERIFY(makeDocumentDatabase(path, {"CREATE TABLE extra(ab decimal(10,2))"}));
        break;
      case Fixture::NewerVersionDamagedText:
        // A line end and a NUL among 500 characters.
        QVERIFY(makeDocumentDatabase(
            path, {"UPDATE zobVersion SET dbFileVersion=2, minAppVersion='3.1' || char(10) || char(0) || 'b2' || "
                   "replace(hex(zeroblob(497)), '00', 'x')"}));
        break;
    }
    // Cancelling is the dialog's state after init(), with no answer set. The missing file does get
    // a path, one where nothing was created.
    if (fixture != Fixture::Cancelled) pDialogs.answer = path;

    // Taken after the fixture is complete and before the check, so the snapshot holds the setup's
    // own writes and a later difference comes from the check.
    const bool checkUnchanged = QFileInfo(path).isFile();
    const FileSnapshot before = FileSnapshot::of(path);

    QCOMPARE(DB_Routines::VerifyDatabaseFileMatchesCurrentStructure(), expected);
    QCOMPARE(pMessages.shown, messages);
    // The dialog is asked exactly once, with this one filter, even when the user cancels.
    QCOMPARE(pDialogs.filtersAsked, QStringList{"Zobrin Database (*.zobrin)"});

    if (checkUnchanged) {
      const FileSnapshot after = FileSnapshot::of(path);
      QCOMPARE(after.bytes, before.bytes);
      QCOMPARE(after.modified, before.modified);
      QCOMPARE(after.folderEntries, before.folderEntries);
    }
  }

  // Failures the chosen file cannot be made to cause, raised while its
  // connection opens.
  void verifyReportsOpenFailures_data() {
    // A failure of 0 makes the hook throw a plain RuntimeException; other numbers are cast to the
    // code of a zobDatabaseException. An int column lets a row pass a code such as 9.
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("message");

    // The bracketed number differs from the code thrown: code 1 gives (2), code 2 gives (3), and a
    // code without a message of its own, like 9, gives (1).
    QTest::newRow("bad file") << 1 << "There was an unknown problem trying to open the database (2).";
    QTest::newRow("creation failed") << 2 << "There was an unknown problem trying to open the database (3).";
    QTest::newRow("bad format") << 3 << "There was a problem with the format of the database.";
    QTest::newRow("other code") << 9 << "There was an unknown problem trying to open the database (1).";
    // No table is named here, unlike the row for the unreadable table, because the failure comes
    // before any table is read.
    QTest::newRow("other runtime error") << 0 << "Exception while comparing.";
  }

  void verifyReportsOpenFailures() {
    QFETCH(int, failure);
    QFETCH(QString, message);

    QTemporaryDir folder;
    const QString path = folder.filePath("chosen.zobrin");
    QVERIFY(makeDocumentDatabase(path, {}));
    pDialogs.answer = path;
    // Set only once the file exists, because making it opens connections too and would run into
    // the throwing hook.
    SQLiteDatabase::SetConnectionOpenedHookForTesting([failure](SQLiteDatabase&) {
      if (failure == 0) throw RuntimeException(QStringLiteral("any"));
      throw zobDatabaseException(static_cast<zobDatabaseException::eSpecificProblem>(failure));
    });

    QCOMPARE(DB_Routines::VerifyDatabaseFileMatchesCurrentStructure(), false);
    QCOMPARE(pMessages.shown, QStringList{message});
  }

  // The exceptions that end a thread or the program must reach the caller. Turned into a message
  // like other errors, they would let the work go on after it was told to stop.
  void verifyLetsTerminationErrorsPass() {
    QTemporaryDir folder;
    const QString path = folder.filePath("chosen.zobrin");
    QVERIFY(makeDocumentDatabase(path, {}));
    pDialogs.answer = path;

    SQLiteDatabase::SetConnectionOpenedHookForTesting([](SQLiteDatabase&) { throw ThreadEndException(); });
    QVERIFY_THROWS_EXCEPTION(ThreadEndException, DB_Routines::VerifyDatabaseFileMatchesCurrentStructure());
    SQLiteDatabase::SetConnectionOpenedHookForTesting([](SQLiteDatabase&) { throw EndException(3); });
    QVERIFY_THROWS_EXCEPTION(EndException, DB_Routines::VerifyDatabaseFileMatchesCurrentStructure());
    QVERIFY(pMessages.shown.isEmpty());
  }

  // Takes away what init() installed. Without a dialog to ask, the check answers false as if
  // cancelled, and it must get by without a message box object too.
  void verifyWithoutDialogsCancels() {
    FileDialogs::setCurrent(nullptr);
    MessageBoxes::setCurrent(nullptr);
    QCOMPARE(DB_Routines::VerifyDatabaseFileMatchesCurrentStructure(), false);
    QVERIFY(pMessages.shown.isEmpty());
  }
};

ZOB_REGISTER_TEST(StructureTest)

#include "tst_Structure.moc"
