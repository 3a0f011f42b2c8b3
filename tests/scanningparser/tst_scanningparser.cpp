/*
 * Runs small parsers over short texts and checks what each component matched, what text is left
 * over and which errors are thrown. Components are added to a Processor or to a Sequence, Process
 * then runs them in list order, and the outcome is read through Results or from the component
 * itself. Components keep their state between texts, so several tests process twice with the same
 * objects to see what is replaced and what stays. Table-driven tests take their rows from the slot
 * of the same name ending in _data. Expected failures are checked as exceptions, with FailedMatch
 * as the ordinary one for input that does not fit.
 */
#include "platform/KillableThread.h"
#include "platform/RuntimeException.h"
#include "scanningparser/CharactersInSet.h"
#include "scanningparser/Choice.h"
#include "scanningparser/Enclosure.h"
#include "scanningparser/Exceptions.h"
#include "scanningparser/Match.h"
#include "scanningparser/Processor.h"
#include "scanningparser/Sequence.h"
#include "scanningparser/ThroughMatch.h"
#include "scanningparser/ThroughWhitespace.h"
#include "scanningparser/Whitespace.h"

#include <QtTest>
#include <functional>
#include <memory>

using namespace kova_ScanningParser;
using namespace kova_ScanningParser::Components;
namespace Errors = kova_ScanningParser::Exceptions;

namespace {

// Zero sets neither flag: such a component always gets its turn, and a miss leaves the text as it
// was and lets the run go on.
constexpr qint64 kOptional = 0;
constexpr qint64 kRequired = Core::Required;
constexpr qint64 kDependent = Core::Dependent;

// The two helpers differ in their defaults: match() is optional, through() is required. A
// through() whose terminator may be absent must therefore be given kOptional, as the Tail
// component in failedPassIsRolledBack is.
std::shared_ptr<Core> match(const QString& id, const QString& text, qint64 q = kOptional) {
  return std::make_shared<Match>(id, text, q);
}

// The fixed true is the consume flag, so the terminator is taken from the text but left out of the
// contents: with ";" the text "1;x" gives "1" and leaves "x".
std::shared_ptr<Core> through(const QString& id, const QString& terminator, qint64 q = kRequired) {
  return std::make_shared<ThroughMatch>(id, terminator, true, q);
}

// A leaf component described by a data row: its kind, its text argument and
// its Boolean argument (sameLineOnly or the consume flag).
std::shared_ptr<Core> makeLeaf(const QString& kind, const QString& arg, bool flag) {
  // Each leaf is made optional, so a miss shows in WasMatched() and the returned text and does not
  // raise FailedMatch. Kinds without a Boolean argument ignore the flag.
  if (kind == "CharactersInSet") return std::make_shared<CharactersInSet>("c", arg, kOptional);
  if (kind == "Whitespace") return std::make_shared<Whitespace>("c", flag, kOptional);
  if (kind == "Match") return std::make_shared<Match>("c", arg, kOptional);
  // split() keeps empty parts, so "Sub||Function" becomes three entries with an empty one in the
  // middle, which badComponent relies on.
  if (kind == "Choice") return std::make_shared<Choice>("c", arg.split('|'), kOptional);
  if (kind == "ThroughMatch") return std::make_shared<ThroughMatch>("c", arg, flag, kOptional);
  if (kind == "ThroughWhitespace") return std::make_shared<ThroughWhitespace>("c", flag, kOptional);
  if (kind == "Enclosure") return std::make_shared<Enclosure>("c", arg, kOptional);
  // qFatal ends the program, so a mistyped kind in a data row cannot reach the end of the function
  // without a return value.
  qFatal("unknown component kind");
}

// Runs a callback when processed; lets a test raise any error from inside a
// run.
class Raising : public Core {
 public:
  // The empty identifier keeps the component out of the results and clear of the duplicate name
  // check.
  explicit Raising(std::function<void()> raise) : Core(QString(), kOptional), pRaise(std::move(raise)) {}
  QStringView Process(QStringView text) override {
    // The base call comes first, so the component has gone through the ordinary start of
    // processing when the callback throws. If the callback returns normally, the text is handed on
    // with nothing consumed.
    Core::Process(text);
    pRaise();
    return text;
  }

 private:
  std::function<void()> pRaise;
};

// "K=<value>;" lines, optionally preceded by whitespace, one per pass.
std::shared_ptr<Sequence> keyValueLines(qint64 min, qint64 max, qint64 q) {
  // Only the leading whitespace may be missing. A text without "K", "=" or a closing ";" fails the
  // pass, and that is what ends the repetition: "K=1;K=2;x" gives two passes with the values 1 and
  // 2 and leaves "x".
  auto seq = std::make_shared<Sequence>("Lines", min, max, q);
  seq->AddComponent(std::make_shared<Whitespace>("", false, kOptional));
  seq->AddComponent(match("", "K", kRequired));
  seq->AddComponent(match("", "=", kRequired));
  seq->AddComponent(through("Value", ";"));
  return seq;
}

// The pass index counts from zero, so pass 1 of "K=1;K=2;" holds "2". The pass must exist; callers
// check the number of passes first.
QString passValue(const ScanResults& results, const QString& seqKey, qsizetype pass, const QString& key) {
  return results.value(seqKey).passes().at(pass).value(key);
}

// Runs one Process call on a thread of its own. The processor is borrowed, not owned: it must be
// set before start() and outlive the thread.
class ProcessorWorker : public KillableThread {
 public:
  Processor* processor = nullptr;
  QString text;

 protected:
  void Work() override { processor->Process(text); }
};

}  // namespace

// Qt Test calls the private slots by itself, so a new test only has to be declared here and
// defined below. A slot ending in _data is called before its partner and fills the table the
// partner reads with QFETCH.
class ScanningParserTest : public QObject {
  Q_OBJECT

 private slots:
  // Processor and qualifiers
  void emptyProcessorKeepsText();
  void qualifiers_data();
  void qualifiers();
  void failedMatchStopsAndLeavesLaterState();
  void secondTextReplacesFirst();
  void resultsKeys();
  void addComponentRefusals();
  void componentWithIdentifier();

  // Leaf components
  void leafProcess_data();
  void leafProcess();
  void leafOnEmptyTextAfterMatch_data();
  void leafOnEmptyTextAfterMatch();
  void badComponent_data();
  void badComponent();
  void characterSets();
  void skipInnerEnclosures_data();
  void skipInnerEnclosures();

  // Sequences
  void sequenceLimits_data();
  void sequenceLimits();
  void failedPassIsRolledBack();
  void passLimit();
  void passDictionaries();
  void nestedSequenceFlattens();
  void dependentFirstSubComponent_data();
  void dependentFirstSubComponent();
  void compoundAccess();
  void sequenceRefusals();
  void errorsOtherThanFailedMatchPassThrough();
  void resultsSurviveTheNextText();
  void killedWorkerStopsInsideProcess();
};

// ---- Processor and qualifiers ----

void ScanningParserTest::emptyProcessorKeepsText() {
  // With no components there is nothing to consume, so the whole text comes back as the rest.
  Processor p;
  QCOMPARE(p.Process("any text"), QString("any text"));
  QVERIFY(p.Results().isEmpty());
}

void ScanningParserTest::qualifiers_data() {
  QTest::addColumn<qint64>("qa");
  QTest::addColumn<qint64>("qb");
  QTest::addColumn<qint64>("qc");
  QTest::addColumn<QString>("input");
  QTest::addColumn<bool>("fails");
  QTest::addColumn<QString>("abc");  // contents of a, b and c joined by '|'
  QTest::addColumn<QString>("rest");

  // A dependent component runs only if the one before it matched, and a skipped component counts
  // as unmatched, so a chain of them is skipped together. With "BC", a misses, b is skipped and c
  // is skipped in turn. The required flag only has an effect once a component runs, which is why
  // "AB" fails at c while "BC" does not fail at all.
  const qint64 o = kOptional, r = kRequired, d = kDependent, rd = kRequired | kDependent;
  QTest::newRow("optional tail entered") << o << rd << rd << "ABCx" << false << "A|B|C" << "x";
  QTest::newRow("tail skipped as a whole") << o << rd << rd << "BC" << false << "||" << "BC";
  QTest::newRow("tail begun must finish") << o << rd << rd << "AB" << true << "" << "";
  // After A matches, b runs and misses without failing because it is not required. That miss then
  // skips c, although the remaining text starts with "C".
  QTest::newRow("dependent may miss, then skips") << o << d << rd << "AC" << false << "A||" << "C";
  QTest::newRow("required missing") << r << o << o << "BC" << true << "" << "";
  // The first component has no predecessor that could have matched, so it is skipped even though
  // the text starts with "A". The next row adds the required flag, which changes nothing for a
  // component that never runs.
  QTest::newRow("dependent first never runs") << d << o << o << "ABC" << false << "||" << "ABC";
  QTest::newRow("required dependent first never fails") << rd << o << o << "x" << false << "||" << "x";
  // Only the two lowest bits count: 5 is 4 + 1 and acts as required, 6 is 4 + 2 and acts as
  // dependent, and a bare 4 acts as optional.
  QTest::newRow("bits above 2 ignored: 5 is required") << qint64(5) << o << o << "x" << true << "" << "";
  QTest::newRow("bits above 2 ignored: 6 is dependent") << o << qint64(6) << o << "BC" << false << "||" << "BC";
  QTest::newRow("bits above 2 ignored: 4 is optional") << qint64(4) << o << o << "x" << false << "||" << "x";
}

void ScanningParserTest::qualifiers() {
  QFETCH(qint64, qa);
  QFETCH(qint64, qb);
  QFETCH(qint64, qc);
  QFETCH(QString, input);
  QFETCH(bool, fails);
  QFETCH(QString, abc);
  QFETCH(QString, rest);

  Processor p;
  p.AddComponent(match("a", "A", qa));
  p.AddComponent(match("b", "B", qb));
  p.AddComponent(match("c", "C", qc));
  // Process throws in these rows and returns no rest, so their last two columns are left empty and
  // are not compared.
  if (fails) {
    QVERIFY_THROWS_EXCEPTION(Errors::FailedMatch, p.Process(input));
    return;
  }
  QCOMPARE(p.Process(input), rest);
  const ScanResults results = p.Results();
  // Joining with '|' keeps the three positions apart, so three empty contents read "||" and a lone
  // match of a reads "A||".
  const QString got = QStringList{results.value("a").text(), results.value("b").text(),
                                  results.value("c").text()}.join('|');
  QCOMPARE(got, abc);
}

void ScanningParserTest::failedMatchStopsAndLeavesLaterState() {
  Processor p;
  auto first = through("First", ",");
  auto second = match("Second", "=", kRequired);
  auto third = through("Third", ";");
  p.AddComponent(first);
  p.AddComponent(second);
  p.AddComponent(third);

  // The first text fills all three components. The second then stops at "x", where "=" is
  // required, so the third component is never reached.
  QCOMPARE(p.Process("one,=two;"), QString());
  QVERIFY_THROWS_EXCEPTION(Errors::FailedMatch, p.Process("uno,x;"));

  // The components that ran hold the new text; the one after the failure
  // still holds the old.
  QCOMPARE(first->Contents(), QString("uno"));
  QVERIFY(!second->WasMatched());
  QCOMPARE(third->Contents(), QString("two"));
  QVERIFY(third->WasMatched());
}

void ScanningParserTest::secondTextReplacesFirst() {
  Processor p;
  p.AddComponent(match("Scope", "Private"));
  p.AddComponent(std::make_shared<Whitespace>("", true, kOptional));
  p.AddComponent(through("Name", " "));
  p.AddComponent(match("", "("));
  p.AddComponent(through("Params", ")", kRequired | kDependent));

  // The space after "private" goes to the whitespace component. Name takes "Total" together with
  // the space that ends it, "(" matches, and Params runs because of that match and consumes the
  // ")".
  QCOMPARE(p.Process("private Total (a)x"), QString("x"));
  ScanResults results = p.Results();
  QCOMPARE(results.value("Scope").text(), QString("Private"));
  QCOMPARE(results.value("Name").text(), QString("Total"));
  QCOMPARE(results.value("Params").text(), QString("a"));

  // Unmatched and skipped components report nothing of the first text.
  QCOMPARE(p.Process("Count y)"), QString("y)"));
  results = p.Results();
  QCOMPARE(results.value("Scope").text(), QString());
  QCOMPARE(results.value("Name").text(), QString("Count"));
  QCOMPARE(results.value("Params").text(), QString());
}

void ScanningParserTest::resultsKeys() {
  Processor p;
  p.AddComponent(std::make_shared<Whitespace>("", false, kOptional));
  p.AddComponent(match("Shared", "Shared"));
  p.AddComponent(match("", "#", kOptional));
  p.AddComponent(match("Skipped", "x", kDependent | kRequired));
  p.AddComponent(keyValueLines(0, 0, kOptional));
  p.AddComponent(std::make_shared<Choice>("Kind", QStringList{"Sub", "Function"}, kOptional));

  // "#" misses, so the dependent Skipped is passed over without failing despite its required flag.
  // Lines is not dependent and still runs: its whitespace takes the space before "K=1;", and its
  // third pass fails at "function", which is left for the Choice.
  QCOMPARE(p.Process(" SHARED K=1;K=2;function"), QString());
  const ScanResults results = p.Results();

  // Named components only, in list order, each spelled as declared; the
  // sequence's sub-components have no entries of their own.
  QCOMPARE(results.keys(), (QStringList{"Shared", "Skipped", "Lines", "Kind"}));
  // Lookups ignore case while keys() keeps the declared spelling. A skipped component still has an
  // entry, with empty text, so callers need not test for the key first.
  QCOMPARE(results.value("shared").text(), QString("Shared"));
  QCOMPARE(results.value("SKIPPED").text(), QString());
  QVERIFY(!results.value("Skipped").isPassList());
  QCOMPARE(results.value("Kind").text(), QString("Function"));
  QVERIFY(results.value("lines").isPassList());
  QCOMPARE(results.value("Lines").passes().size(), 2);
  QCOMPARE(passValue(results, "Lines", 1, "value"), QString("2"));
  QVERIFY(!results.hasKey("Value"));
}

void ScanningParserTest::addComponentRefusals() {
  Processor p;
  QVERIFY_THROWS_EXCEPTION(Errors::NilComponent, p.AddComponent(nullptr));

  p.AddComponent(match("Name", "a"));
  QVERIFY_THROWS_EXCEPTION(Errors::DuplicateComponentIdentifier, p.AddComponent(match("NAME", "b")));

  // A sub-component of an appended sequence, at any depth, takes its name.
  auto outer = std::make_shared<Sequence>("Outer", 0, 0, kOptional);
  // Inner is reached only through Outer, yet both its own name and that of its sub-component are
  // taken once Outer is in the processor, as the two refusals below show.
  auto inner = std::make_shared<Sequence>("Inner", 0, 0, kOptional);
  inner->AddComponent(match("Deep", "d", kRequired));
  outer->AddComponent(inner);
  p.AddComponent(outer);
  QVERIFY_THROWS_EXCEPTION(Errors::DuplicateComponentIdentifier, p.AddComponent(match("deep", "x")));
  QVERIFY_THROWS_EXCEPTION(Errors::DuplicateComponentIdentifier, p.AddComponent(match("inner", "x")));

  // A sequence is tested on its own name only.
  auto late = std::make_shared<Sequence>("Late", 0, 1, kOptional);
  // "name" repeats the processor's own "Name", but only "Late" is compared when the sequence is
  // appended, so it is accepted. Names hidden inside a new sequence can therefore repeat names
  // already in the list.
  late->AddComponent(match("name", "n"));
  p.AddComponent(late);

  // Refusals leave the list unchanged; unnamed components repeat freely, and
  // the same one twice runs twice.
  Processor q;
  auto hash = match("", "#", kRequired);
  q.AddComponent(hash);
  q.AddComponent(hash);
  q.AddComponent(match("", "!"));
  QVERIFY_THROWS_EXCEPTION(Errors::NilComponent, q.AddComponent(nullptr));
  // Both "#" are needed because the one component stands in the list twice. With "#!x" its second
  // run meets "!" and fails, which shows that the second entry was not dropped.
  QCOMPARE(q.Process("##!x"), QString("x"));
  QVERIFY_THROWS_EXCEPTION(Errors::FailedMatch, q.Process("#!x"));
}

void ScanningParserTest::componentWithIdentifier() {
  Processor p;
  // An empty identifier is an error, while a name that is not found gives a null pointer. Callers
  // have to test the result before using it.
  QVERIFY_THROWS_EXCEPTION(Errors::BadComponentIdentifier, p.ComponentWithIdentifier(QString()));
  QVERIFY(p.ComponentWithIdentifier("missing") == nullptr);

  auto name = match("Name", "n");
  auto alias = std::make_shared<Sequence>("Alias", 0, 1, kOptional);
  auto aliasText = through("Alias", "\"");
  auto inner = std::make_shared<Sequence>("Inner", 0, 0, kOptional);
  auto deep = match("Deep", "d");
  inner->AddComponent(deep);
  alias->AddComponent(aliasText);
  alias->AddComponent(inner);
  p.AddComponent(name);
  p.AddComponent(alias);

  // Shared pointers compare by address, so these checks ask for the very component that was added,
  // not for one with the same name.
  QCOMPARE(p.ComponentWithIdentifier("NAME"), name);
  QCOMPARE(p.ComponentWithIdentifier("deep"), std::static_pointer_cast<Core>(deep));
  // Where one name stands at two levels, the sequence's own comes first.
  QCOMPARE(p.ComponentWithIdentifier("alias"), std::static_pointer_cast<Core>(alias));
  // Asked directly, the sequence searches only below itself, so the same name now finds the
  // sub-component that the processor's lookup passed over in favour of the sequence.
  QCOMPARE(alias->ComponentWithIdentifier("alias"), aliasText);
  QVERIFY_THROWS_EXCEPTION(Errors::BadComponentIdentifier, alias->ComponentWithIdentifier(""));
}

// ---- Leaf components ----

void ScanningParserTest::leafProcess_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("arg");
  QTest::addColumn<bool>("flag");
  QTest::addColumn<QString>("input");
  QTest::addColumn<bool>("matched");
  QTest::addColumn<QString>("contents");
  QTest::addColumn<QString>("rest");

  // The flag limits whitespace to spaces and tabs, so the line feed ends the match and stays in
  // the rest. Without it, carriage return and line feed are taken as well.
  QTest::newRow("whitespace, same line, stops at LF")
      << "Whitespace" << "" << true << " \t\nX" << true << " \t" << "\nX";
  QTest::newRow("whitespace with line ends") << "Whitespace" << "" << false << " \t\r\nX" << true << " \t\r\n" << "X";
  QTest::newRow("whitespace, none") << "Whitespace" << "" << false << "X " << false << "" << "X ";
  QTest::newRow("set ignores case") << "CharactersInSet" << "ab" << false << "AbBa-a" << true << "AbBa" << "-a";
  QTest::newRow("match ignores case, reports its own") << "Match" << "As" << false << "as Integer" << true << "As" << " Integer";
  QTest::newRow("match has no word boundary") << "Match" << "As" << false << "Ask" << true << "As" << "k";
  QTest::newRow("match on shorter text") << "Match" << "As" << false << "A" << false << "" << "A";
  QTest::newRow("choice reports configured") << "Choice" << "Protected|Private" << false << "private Sub" << true << "Private" << " Sub";
  // Entries are tried in the order given, not by length. An entry that begins with another one
  // must come before it to be found: here "Sub" wins and leaves "routine".
  QTest::newRow("choice: first fitting wins") << "Choice" << "Sub|Subroutine" << false << "Subroutine" << true << "Sub" << "routine";
  QTest::newRow("choice, none fits") << "Choice" << "Sub|Function" << false << "Event x" << false << "" << "Event x";
  QTest::newRow("through match leaves terminator") << "ThroughMatch" << "(" << false << "Foo(x)" << true << "Foo" << "(x)";
  // The contents are empty here although the component matched, so only WasMatched() tells this
  // case from a miss.
  QTest::newRow("through match at first position") << "ThroughMatch" << "(" << false << "(x)" << true << "" << "(x)";
  QTest::newRow("through match consumes, ignores case")
      << "ThroughMatch" << "#tag EndNote" << true << "a\n#TAG ENDNOTE\nb" << true << "a\n" << "\nb";
  QTest::newRow("through match, first occurrence") << "ThroughMatch" << "," << true << "a,b,c" << true << "a" << "b,c";
  QTest::newRow("through match, absent") << "ThroughMatch" << ";" << true << "a,b" << false << "" << "a,b";
  QTest::newRow("through whitespace at start") << "ThroughWhitespace" << "" << true << " x" << true << "" << " x";
  QTest::newRow("through whitespace, none") << "ThroughWhitespace" << "" << false << "abc" << false << "" << "abc";
  // With the flag set a line feed is no stopping point, so the contents run over it as far as the
  // tab. In the row after next, without the flag, the line feed is the nearest stop and ends them
  // at "ab".
  QTest::newRow("through whitespace, same line skips LF")
      << "ThroughWhitespace" << "" << true << "ab\ncd\tef" << true << "ab\ncd" << "\tef";
  QTest::newRow("through whitespace, nearest kind") << "ThroughWhitespace" << "" << false << "ab\ncd ef" << true << "ab" << "\ncd ef";
  QTest::newRow("enclosure, empty pair") << "Enclosure" << "()" << false << "()" << true << "" << "";
  QTest::newRow("enclosure, first group only") << "Enclosure" << "()" << false << "(a)(b)" << true << "a" << "(b)";
  QTest::newRow("enclosure must start the text") << "Enclosure" << "()" << false << "x(a)" << false << "" << "x(a)";
  // The closing mark sought is the one that balances the first opening mark: the first ")" belongs
  // to "(b", so the contents run on to the second and keep the inner pair, marks included.
  QTest::newRow("enclosure, one inner pair") << "Enclosure" << "()" << false << "(a(b)c)d" << true << "a(b)c" << "d";
  QTest::newRow("enclosure, nested pairs") << "Enclosure" << "()" << false << "(a(b(c)d)e)f" << true << "a(b(c)d)e" << "f";
  QTest::newRow("enclosure, siblings inside") << "Enclosure" << "()" << false << "(a() As X, b() As Y) As Z" << true << "a() As X, b() As Y" << " As Z";
  QTest::newRow("enclosure, unbalanced") << "Enclosure" << "()" << false << "(a(b)c" << false << "" << "(a(b)c";
  QTest::newRow("enclosure, inner never closes") << "Enclosure" << "()" << false << "((a)" << false << "" << "((a)";
  QTest::newRow("enclosure, extra closing mark") << "Enclosure" << "()" << false << "(a))" << true << "a" << ")";
  // Marks inside quotes count like others, so the quoted ")" closes the enclosure and the contents
  // end just after the opening quote.
  QTest::newRow("enclosure, quotes ignored") << "Enclosure" << "()" << false << "(s = \")\") x" << true << "s = \"" << "\") x";
  // "A" opens, "a" opens an inner pair, "B" closes that one and "b" closes the outer, leaving "z".
  QTest::newRow("enclosure, marks ignore case") << "Enclosure" << "ab" << false << "AxayBbz" << true << "xayB" << "z";
  // When both marks are the same character, nothing can nest: the second quote closes the
  // enclosure and the rest keeps the third.
  QTest::newRow("enclosure, same marks close at next") << "Enclosure" << "\"\"" << false << "\"a\"b\"" << true << "a" << "b\"";
}

void ScanningParserTest::leafProcess() {
  QFETCH(QString, kind);
  QFETCH(QString, arg);
  QFETCH(bool, flag);
  QFETCH(QString, input);
  QFETCH(bool, matched);
  QFETCH(QString, contents);
  QFETCH(QString, rest);

  auto component = makeLeaf(kind, arg, flag);
  // Process returns a view, which is turned into a string for the comparison.
  QCOMPARE(component->Process(input).toString(), rest);
  QCOMPARE(component->WasMatched(), matched);
  QCOMPARE(component->Contents(), contents);
}

void ScanningParserTest::leafOnEmptyTextAfterMatch_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("arg");
  QTest::addColumn<bool>("flag");
  QTest::addColumn<QString>("matchingInput");

  // Each input has to give contents that are not empty, or the check before the second run would
  // fail. That is why the enclosure row uses "(a)" and not "()", and ThroughWhitespace gets "a b".
  QTest::newRow("CharactersInSet") << "CharactersInSet" << "x" << false << "xx";
  QTest::newRow("Whitespace") << "Whitespace" << "" << false << " ";
  QTest::newRow("Match") << "Match" << "As" << false << "As";
  QTest::newRow("Choice") << "Choice" << "A|B" << false << "B";
  QTest::newRow("ThroughMatch") << "ThroughMatch" << ";" << true << "a;";
  QTest::newRow("ThroughWhitespace") << "ThroughWhitespace" << "" << true << "a b";
  QTest::newRow("Enclosure") << "Enclosure" << "()" << false << "(a)";
}

// Nothing of an earlier match survives: the empty text is unmatched for every
// kind and leaves empty contents.
void ScanningParserTest::leafOnEmptyTextAfterMatch() {
  QFETCH(QString, kind);
  QFETCH(QString, arg);
  QFETCH(bool, flag);
  QFETCH(QString, matchingInput);

  auto component = makeLeaf(kind, arg, flag);
  component->Process(matchingInput);
  QVERIFY(component->WasMatched());
  QVERIFY(!component->Contents().isEmpty());

  // The same object is run again, so leftovers of the first match would show here. Null and empty
  // strings compare equal in Qt, so the check does not tell one from the other.
  QCOMPARE(component->Process(QString()).toString(), QString());
  QVERIFY(!component->WasMatched());
  QCOMPARE(component->Contents(), QString());
}

void ScanningParserTest::badComponent_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("arg");

  QTest::newRow("empty set") << "CharactersInSet" << "";
  QTest::newRow("empty match") << "Match" << "";
  QTest::newRow("empty choice entry") << "Choice" << "Sub||Function";
  QTest::newRow("empty terminator") << "ThroughMatch" << "";
  QTest::newRow("empty pair") << "Enclosure" << "";
  QTest::newRow("one-character pair") << "Enclosure" << "(";
  QTest::newRow("three-character pair") << "Enclosure" << "(()";
}

void ScanningParserTest::badComponent() {
  QFETCH(QString, kind);
  QFETCH(QString, arg);
  // The error comes out of the constructor, before a component exists, so no text is processed
  // here.
  QVERIFY_THROWS_EXCEPTION(Errors::BadComponent, makeLeaf(kind, arg, false));
}

void ScanningParserTest::characterSets() {
  // Repeated characters are reduced to one, and case does not count: "aAb" becomes "ab".
  QCOMPARE(CharactersInSet("", "  \t", kOptional).MatchingCharacters(), QString(" \t"));
  QCOMPARE(CharactersInSet("", "aAb", kOptional).MatchingCharacters(), QString("ab"));
  QCOMPARE(Whitespace("", true, kOptional).MatchingCharacters(), QString(" \t"));
  QCOMPARE(Whitespace("", false, kOptional).MatchingCharacters(), QString(" \t\r\n"));
  // The empty list is checked here because makeLeaf cannot build one: splitting even an empty
  // string gives one entry.
  QVERIFY_THROWS_EXCEPTION(Errors::BadComponent, Choice("", QStringList(), kOptional));
  // The library's errors are runtime errors.
  QVERIFY_THROWS_EXCEPTION(RuntimeException, Match("", "", kOptional));
}

void ScanningParserTest::skipInnerEnclosures_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<qsizetype>("position");

  // Zero means there is nothing to skip before the enclosure's own closing mark. In "(a)(b)" the
  // second pair lies beyond that mark and does not count as an inner one.
  QTest::newRow("no inner pair") << "(ab)c" << qsizetype(0);
  QTest::newRow("inner pair after the closing mark") << "(a)(b)" << qsizetype(0);
  QTest::newRow("one inner pair") << "(a(b)c)d" << qsizetype(6);
  QTest::newRow("nested inner pairs") << "(a(b(c)d)e)f" << qsizetype(10);
  // A single call passes over both inner pairs, not just the first, and in the row above it passes
  // over a pair together with the one nested in it.
  QTest::newRow("two inner pairs") << "(a(b)c(d)e)" << qsizetype(10);
}

void ScanningParserTest::skipInnerEnclosures() {
  QFETCH(QString, text);
  QFETCH(qsizetype, position);
  Enclosure parens("", "()", kOptional);
  QCOMPARE(parens.SkipInnerEnclosuresOfSameType(text, 2), position);
}

// ---- Sequences ----

void ScanningParserTest::sequenceLimits_data() {
  QTest::addColumn<qint64>("min");
  QTest::addColumn<qint64>("max");
  QTest::addColumn<qint64>("qualifier");
  QTest::addColumn<QString>("input");
  QTest::addColumn<bool>("fails");
  QTest::addColumn<int>("passes");
  QTest::addColumn<QString>("rest");

  // Zero or a negative number means no limit on either side. An optional sequence may end with no
  // passes, but a positive minimum applies even then: one pass where two are needed fails.
  // Exceeding the maximum is also a failure, not a place to stop, so "K=1;K=2;" with a maximum of
  // 1 throws.
  QTest::newRow("optional, first pass fails") << qint64(0) << qint64(-1) << kOptional << "abc" << false << 0 << "abc";
  QTest::newRow("required, first pass fails") << qint64(0) << qint64(-1) << kRequired << "abc" << true << 0 << "";
  QTest::newRow("required, one pass") << qint64(0) << qint64(-1) << kRequired << "K=1;x" << false << 1 << "x";
  QTest::newRow("minimum 2, one pass, optional") << qint64(2) << qint64(0) << kOptional << "K=1;x" << true << 0 << "";
  QTest::newRow("minimum 2, two passes") << qint64(2) << qint64(0) << kOptional << "K=1;K=2;x" << false << 2 << "x";
  QTest::newRow("maximum 1, one pass") << qint64(0) << qint64(1) << kOptional << "K=1;x" << false << 1 << "x";
  QTest::newRow("maximum 1, two passes") << qint64(0) << qint64(1) << kOptional << "K=1;K=2;" << true << 0 << "";
  QTest::newRow("maximum 0, minimum -1: no limits") << qint64(-1) << qint64(0) << kOptional << "K=1;K=2;K=3;" << false << 3 << "";
  // A negative minimum does not cancel the required flag: without a single complete pass the
  // sequence still fails.
  QTest::newRow("minimum -1 with required") << qint64(-1) << qint64(0) << kRequired << "" << true << 0 << "";
}

void ScanningParserTest::sequenceLimits() {
  QFETCH(qint64, min);
  QFETCH(qint64, max);
  QFETCH(qint64, qualifier);
  QFETCH(QString, input);
  QFETCH(bool, fails);
  QFETCH(int, passes);
  QFETCH(QString, rest);

  Processor p;
  p.AddComponent(keyValueLines(min, max, qualifier));
  if (fails) {
    QVERIFY_THROWS_EXCEPTION(Errors::FailedMatch, p.Process(input));
    return;
  }
  QCOMPARE(p.Process(input), rest);
  QCOMPARE(p.Results().value("Lines").passes().size(), passes);
}

void ScanningParserTest::failedPassIsRolledBack() {
  Processor p;
  p.AddComponent(keyValueLines(0, -1, kOptional));
  // Takes the line feed that the dropped pass gave back. Without it, Tail would begin with that
  // line feed.
  p.AddComponent(std::make_shared<Whitespace>("", false, kOptional));
  p.AddComponent(through("Tail", "!", kOptional));

  // The fourth line starts like the others but has no ';': its pass is
  // dropped, the line feed its whitespace took included, and the components
  // after the sequence read on from the end of the third line.
  const QString rest = p.Process("K=1;\nK=2;\n  K=3;\nK=4\n!");
  QCOMPARE(rest, QString());
  const ScanResults results = p.Results();
  QCOMPARE(results.value("Lines").passes().size(), 3);
  QCOMPARE(passValue(results, "Lines", 0, "Value"), QString("1"));
  QCOMPARE(passValue(results, "Lines", 2, "Value"), QString("3"));
  QCOMPARE(results.value("Tail").text(), QString("K=4\n"));
}

void ScanningParserTest::passLimit() {
  // Passes that consume nothing still count, up to the limit.
  auto idle = std::make_shared<Sequence>("Idle", 0, 0, kOptional);
  idle->AddComponent(match("X", "x"));
  // "x" is optional and misses at "a", so each pass completes without moving forward and nothing
  // in the text can end the repetition. Only the built-in limit of 5000 does, and the sequence
  // still counts as matched.
  QCOMPARE(idle->Process(QStringLiteral("abc")).toString(), QString("abc"));
  QCOMPARE(idle->ContentsArray().size(), 5000);
  QCOMPARE(idle->ContentsArray().last().value("X"), QString());
  QVERIFY(idle->WasMatched());

  // The limit does not lower the sequence's own maximum: the empty passes go beyond 4999, which is
  // a failure like any other excess.
  auto capped = std::make_shared<Sequence>("Capped", 0, 4999, kOptional);
  capped->AddComponent(match("X", "x"));
  QVERIFY_THROWS_EXCEPTION(Errors::FailedMatch, capped->Process(QStringLiteral("abc")));

  // 5000 passes complete, not 4999: of 5001 'x' one is left.
  auto eater = std::make_shared<Sequence>("Eater", 0, 5000, kOptional);
  eater->AddComponent(match("X", "x", kRequired));
  const QString many(5001, 'x');
  QCOMPARE(eater->Process(many).toString(), QString("x"));
  QCOMPARE(eater->ContentsArray().size(), 5000);
}

void ScanningParserTest::passDictionaries() {
  auto seq = std::make_shared<Sequence>("Instances", 0, 0, kOptional);
  seq->AddComponent(std::make_shared<Whitespace>("", false, kOptional));
  seq->AddComponent(match("", "#tag", kRequired));
  seq->AddComponent(std::make_shared<Whitespace>("", false, kRequired));
  seq->AddComponent(match("Shared", "Shared"));
  seq->AddComponent(match("", "!", kOptional));
  seq->AddComponent(match("Bang", "?", kDependent));
  seq->AddComponent(through("Definition", "\n"));

  Processor p;
  p.AddComponent(seq);
  // In the second pass Shared misses at "!", the "!" then matches, and so Bang runs and takes "?".
  // In the first pass "!" misses at "?", Bang is skipped and the "?" becomes part of Definition.
  QCOMPARE(p.Process("#TAG shared?a\n  #Tag !?b\n#tag c\n"), QString());
  const ScanResults results = p.Results();
  const PassList passes = results.value("Instances").passes();
  QCOMPARE(passes.size(), 3);

  // Every named sub-component has its key in every pass, matched or not.
  for (const PassDictionary& pass : passes)
    QCOMPARE(pass.keys(), (QStringList{"Shared", "Bang", "Definition"}));
  QCOMPARE(passes[0].value("shared"), QString("Shared"));  // as configured
  QCOMPARE(passes[0].value("Bang"), QString());             // skipped: "!" missed
  QCOMPARE(passes[0].value("Definition"), QString("?a"));
  QCOMPARE(passes[1].value("Shared"), QString());
  QCOMPARE(passes[1].value("Bang"), QString("?"));
  QCOMPARE(passes[2].value("Definition"), QString("c"));
}

void ScanningParserTest::nestedSequenceFlattens() {
  auto inner = std::make_shared<Sequence>("Inner", 0, 0, kOptional);
  inner->AddComponent(match("B", "b", kRequired));
  inner->AddComponent(match("a", ";", kRequired));  // shares a name with the outer "A"
  auto outer = std::make_shared<Sequence>("Outer", 0, 0, kOptional);
  outer->AddComponent(match("A", "a", kRequired));
  outer->AddComponent(inner);
  outer->AddComponent(through("Rest", "."));

  Processor p;
  p.AddComponent(outer);
  // The inner sequence completes "b;", then takes "b" again and fails at "!". That pass is rolled
  // back, so Rest starts at the second "b" and gets "b!". The outer sequence ends when its next
  // pass fails at "x".
  QCOMPARE(p.Process("ab;b!.x"), QString("x"));
  const PassList passes = p.Results().value("Outer").passes();
  QCOMPARE(passes.size(), 1);
  // The reference points into the local list above, which has to stay alive as long as it is used.
  const PassDictionary& pass = passes[0];

  // The nested sequence gives its sub-components, not its passes or its own
  // name; the first in list order keeps a shared name. "B" holds what the
  // inner sequence's failed second pass left.
  QCOMPARE(pass.keys(), (QStringList{"A", "B", "Rest"}));
  QCOMPARE(pass.value("a"), QString("a"));
  QCOMPARE(pass.value("B"), QString("b"));
  QCOMPARE(pass.value("Rest"), QString("b!"));
  // The outer sequence's second pass fails at A and never reaches the inner one, so the record of
  // its single complete pass is still there.
  QCOMPARE(inner->ContentsArray().size(), 1);
}

void ScanningParserTest::dependentFirstSubComponent_data() {
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("passes");  // "D/X" per pass, joined by ','
  QTest::addColumn<QString>("rest");

  // The first pass has no earlier component to depend on, so D is skipped and the required X fails
  // at "D": no pass completes and nothing is consumed.
  QTest::newRow("skipped in the first pass") << "Dx" << "" << "Dx";
  // From the second pass on, D depends on the X that ended the pass before. It takes "D" in the
  // second pass and misses in the third, and a fourth fails at the end of the text.
  QTest::newRow("runs after a matched last one") << "xDxx" << "/x,D/x,/x" << "";
}

void ScanningParserTest::dependentFirstSubComponent() {
  QFETCH(QString, input);
  QFETCH(QString, passes);
  QFETCH(QString, rest);

  auto seq = std::make_shared<Sequence>("S", 0, 0, kOptional);
  seq->AddComponent(match("D", "D", kDependent));
  seq->AddComponent(match("X", "x", kRequired));
  QCOMPARE(seq->Process(input).toString(), rest);
  QStringList got;
  for (const PassDictionary& pass : seq->ContentsArray()) got << pass.value("D") + '/' + pass.value("X");
  QCOMPARE(got.join(','), passes);
}

void ScanningParserTest::compoundAccess() {
  Sequence seq("S", 0, 0, kOptional);
  QCOMPARE(seq.CountComponents(), 0);
  QVERIFY(seq.GetComponent(1) == nullptr);
  auto first = match("A", "a");
  seq.AddComponent(first);
  seq.AddComponent(match("B", "b"));
  QCOMPARE(seq.CountComponents(), 2);
  // Positions count from one, so 0 and, with two components, 3 are both out of range and give a
  // null pointer, not an error.
  QCOMPARE(seq.GetComponent(1), first);
  QVERIFY(seq.GetComponent(0) == nullptr);
  QVERIFY(seq.GetComponent(3) == nullptr);
  QCOMPARE(seq.Contents(), QString());
}

void ScanningParserTest::sequenceRefusals() {
  auto alias = std::make_shared<Sequence>("Alias", 0, 1, kOptional);
  alias->AddComponent(through("Alias", "\""));  // its own name inside is fine
  QVERIFY_THROWS_EXCEPTION(Errors::NilComponent, alias->AddComponent(nullptr));
  QVERIFY_THROWS_EXCEPTION(Errors::DuplicateComponentIdentifier, alias->AddComponent(match("ALIAS", "x")));

  auto inner = std::make_shared<Sequence>("Inner", 0, 0, kOptional);
  inner->AddComponent(match("Deep", "d"));
  alias->AddComponent(inner);
  QVERIFY_THROWS_EXCEPTION(Errors::DuplicateComponentIdentifier, alias->AddComponent(match("deep", "x")));
  // Only the text component and Inner are counted; the three refused additions left the list as it
  // was.
  QCOMPARE(alias->CountComponents(), 2);

  // Only the sequence's own sub-components count, not the processor's
  // components nor those of an enclosing sequence.
  Processor p;
  p.AddComponent(match("Name", "n"));
  auto seq = std::make_shared<Sequence>("S", 0, 0, kOptional);
  // The sequence joins the processor while still empty, so "Name" is added to it afterwards. The
  // same order is used for the nested sequence below, which takes "name" although its parent
  // already has one.
  p.AddComponent(seq);
  seq->AddComponent(match("Name", "m"));
  auto nested = std::make_shared<Sequence>("T", 0, 0, kOptional);
  seq->AddComponent(nested);
  nested->AddComponent(match("name", "o"));
  QCOMPARE(seq->CountComponents(), 2);
  QCOMPARE(nested->CountComponents(), 1);
}

void ScanningParserTest::errorsOtherThanFailedMatchPassThrough() {
  auto seq = std::make_shared<Sequence>("S", 0, 0, kOptional);
  seq->AddComponent(match("", "x", kRequired));
  // A sequence treats FailedMatch as the end of its repetition. This error is of another kind and
  // must reach the caller, not be taken for a pass that did not fit.
  seq->AddComponent(std::make_shared<Raising>([] { throw Errors::BadComponent(); }));
  Processor p;
  p.AddComponent(seq);
  QVERIFY_THROWS_EXCEPTION(Errors::BadComponent, p.Process("xx"));

  auto ending = std::make_shared<Sequence>("E", 0, 0, kOptional);
  // The exception that ends a thread has to get through as well; a sequence that caught it would
  // keep a killed worker running.
  ending->AddComponent(std::make_shared<Raising>([] { throw ThreadEndException(); }));
  QVERIFY_THROWS_EXCEPTION(ThreadEndException, ending->Process(QStringLiteral("x")));
}

void ScanningParserTest::resultsSurviveTheNextText() {
  Processor p;
  p.AddComponent(keyValueLines(0, 0, kOptional));
  p.Process("K=1;K=2;");
  // Kept across the second Process call to show that results already handed out do not change with
  // the next text, while a new call to Results() gives the new passes.
  const ScanResults first = p.Results();
  p.Process("K=3;");
  QCOMPARE(first.value("Lines").passes().size(), 2);
  QCOMPARE(passValue(first, "Lines", 1, "Value"), QString("2"));
  QCOMPARE(p.Results().value("Lines").passes().size(), 1);
}

void ScanningParserTest::killedWorkerStopsInsideProcess() {
  // Declared before the worker, so it is destroyed after it and the borrowed pointer stays valid
  // for the worker's lifetime.
  Processor p;
  p.AddComponent(keyValueLines(0, 0, kOptional));
  ProcessorWorker worker;
  worker.processor = &p;
  worker.text = "K=1;";
  // The kill is requested before the start, so the outcome does not depend on timing: a text this
  // short could be finished before a later request arrived.
  worker.Kill();
  worker.start();
  // The wait is bounded, so a worker that never stops fails the test and does not hang it. The
  // next check tells an end by kill from a normal return.
  QVERIFY(worker.wait(10000));
  QVERIFY(worker.EndedByKill());
}

// Supplies a main() without a GUI application, since nothing here needs a display. The moc output
// is included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(ScanningParserTest)
#include "tst_scanningparser.moc"
