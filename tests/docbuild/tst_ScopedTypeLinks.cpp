// Type names found as the language finds them from where they are written:
// the walk over the enclosing scopes, and the processor's answers for the
// shape library, beside its answers by full name, which stay as they were.
#include "docbuild/DocBuildTestSupport.h"
#include "docbuild/DocSetProcessor.h"
#include "pages/ScopedNames.h"
#include "selection/SelectionTestSupport.h"
#include "support/DocBuildFixture.h"
#include "support/TestRegistry.h"

#include <QSet>
#include <QtTest>
#include <memory>

using namespace DocBuildTestSupport;

// Checks name resolution on two levels that share the same rules. The ScopedNames functions are
// run without a database, against lists of known full names that each row brings along. The
// processor is then asked about a stored shape library, once with a scope and once by full name
// alone. That processor and its fixture are built once before the tests and shared by them, so the
// tests only ask questions of it. Most checks are rows of a table: a _data slot fills the columns,
// and the slot of the same name fetches them and compares.
class ScopedTypeLinksTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest finds these slots by name: this one runs before the tests, cleanupTestCase after them,
  // and a _data slot feeds the slot whose name it extends. Renaming one of a pair leaves the test
  // without its rows.
  void initTestCase();
  void cleanupTestCase();
  void resolveInEnclosingScopes_data();
  void resolveInEnclosingScopes();
  void scopesAreAskedInnermostFirst();
  void resolveInInheritedScopes_data();
  void resolveInInheritedScopes();
  void withoutArrayMarker_data();
  void withoutArrayMarker();
  void processorFindsShapeLibraryTypes_data();
  void processorFindsShapeLibraryTypes();
  void keysByFullNameStayAsTheyWere();

 private:
  // Declared before the processor, which is built on this fixture's database: members are
  // destroyed in reverse order, so the processor goes first even if cleanupTestCase has not run.
  std::unique_ptr<DocBuildFixture> pFixture;
  std::unique_ptr<DocSetProcessor> pProcessor;
};

void ScopedTypeLinksTest::initTestCase() {
  UseTestTemplates();
  // The shape library through a template that writes no pages: only the
  // type tables the processor seeds from the source are asked.
  pFixture = std::make_unique<DocBuildFixture>("Literal", "plain");
  // The ids returned here and on the next line tie the rest together: the selection, the source
  // entry, the options and the processor all refer to them.
  const qint64 source = SelectionTestSupport::storeFixtureProject(pFixture->database.db(), "ShapeLibrary");
  const qint64 docSet = SelectionTestSupport::addDocSet(pFixture->database.db(), "Shapes Library");
  SelectionTestSupport::selectWholeSource(pFixture->database.db(), source, docSet);
  pFixture->AddSource(docSet, source, "shapes", "Shape Library");
  pFixture->SetOptions(docSet, {});
  pProcessor = std::make_unique<DocSetProcessor>(pFixture->db(), docSet, false, false);
  // One source was added, so one output is expected. A failure in initTestCase makes QtTest skip
  // the test functions, so they do not run on a half-built set.
  QCOMPARE(pProcessor->CountSourceDocOutputs(), 1);
}

void ScopedTypeLinksTest::cleanupTestCase() {
  // The processor is released before the fixture whose database it was given.
  pProcessor.reset();
  pFixture.reset();
}

// In each row, known lists the full names that exist, and found is the expected answer, empty when
// nothing may be found. For scope Geometry.Shape and name Kind the candidates are
// Geometry.Shape.Kind, Geometry.Kind and Kind, in that order; the first row knows all three and so
// expects the first.
void ScopedTypeLinksTest::resolveInEnclosingScopes_data() {
  QTest::addColumn<QString>("scope");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QStringList>("known");
  QTest::addColumn<QString>("found");
  QTest::newRow("the element's own type shadows its module's and a global one")
      << "Geometry.Shape" << "Kind" << QStringList{"Kind", "Geometry.Kind", "Geometry.Shape.Kind"}
      << "Geometry.Shape.Kind";
  // Geometry.Circle.Circle is the first candidate and is unknown; the next one out,
  // Geometry.Circle, matches before the bare Circle is reached.
  QTest::newRow("the module's type shadows a global one")
      << "Geometry.Circle" << "Circle" << QStringList{"Circle", "Geometry.Circle"} << "Geometry.Circle";
  QTest::newRow("the innermost module first")
      << "Outer.Inner.Gear" << "Part" << QStringList{"Outer.Part", "Outer.Inner.Part"} << "Outer.Inner.Part";
  QTest::newRow("an outer module when the inner has none")
      << "Outer.Inner.Gear" << "Part" << QStringList{"Outer.Part", "Part"} << "Outer.Part";
  QTest::newRow("a global name last") << "Geometry.Shape" << "Graphics" << QStringList{"Graphics"} << "Graphics";
  // The written name is appended whole, dots included: Geometry.Drawable.Shape.Kind fails, then
  // Geometry.Shape.Kind matches.
  QTest::newRow("a name qualified by its class")
      << "Geometry.Drawable" << "Shape.Kind" << QStringList{"Geometry.Shape.Kind"} << "Geometry.Shape.Kind";
  QTest::newRow("a name qualified by a nested module")
      << "Geometry.Circle" << "Units.Length" << QStringList{"Geometry.Units.Length"} << "Geometry.Units.Length";
  QTest::newRow("a full name from outside") << "Canvas" << "Geometry.Circle" << QStringList{"Geometry.Circle"}
                                            << "Geometry.Circle";
  // The walk only goes outward. Geometry.Circle.Length, Geometry.Length and Length are candidates;
  // the nested module Units is not entered.
  QTest::newRow("a type of another module is not in scope")
      << "Geometry.Circle" << "Length" << QStringList{"Geometry.Units.Length"} << "";
  // Scopes are shortened at dots, not at characters, so neither Geo.Kind nor Geometry.ShapeKind is
  // a candidate.
  QTest::newRow("a part of a scope's name is no scope")
      << "Geometry.Shape" << "Kind" << QStringList{"Geo.Kind", "Geometry.ShapeKind"} << "";
  QTest::newRow("no scope: the global name only") << "" << "Kind" << QStringList{"Kind"} << "Kind";
  QTest::newRow("no scope, no global name") << "" << "Kind" << QStringList{"Geometry.Kind"} << "";
  // The result is the candidate as put together from scope and name, so it keeps their spelling
  // and not that of the known name.
  QTest::newRow("case ignored as the tables ignore it")
      << "geometry.shape" << "KIND" << QStringList{"Geometry.Shape.Kind"} << "geometry.shape.KIND";
}

void ScopedTypeLinksTest::resolveInEnclosingScopes() {
  QFETCH(QString, scope);
  QFETCH(QString, name);
  QFETCH(QStringList, known);
  // Compares whole names without regard to case; a known name that merely contains the candidate
  // does not count.
  const auto isKnown = [&](const QString& candidate) { return known.contains(candidate, Qt::CaseInsensitive); };
  QTEST(ScopedNames::ResolveInEnclosingScopes(scope, name, isKnown), "found");
}

void ScopedTypeLinksTest::scopesAreAskedInnermostFirst() {
  QStringList asked;
  // Turns every candidate down, so the walk has to go on to its end and the list shows the full
  // order.
  const auto record = [&](const QString& candidate) {
    asked.append(candidate);
    return false;
  };
  QCOMPARE(ScopedNames::ResolveInEnclosingScopes("Outer.Inner.Gear", "Part", record), QString());
  QCOMPARE(asked, QStringList({"Outer.Inner.Gear.Part", "Outer.Inner.Part", "Outer.Part", "Part"}));
  asked.clear();
  // An empty name must give an empty result without a single question, even though there is a
  // scope to walk.
  QCOMPARE(ScopedNames::ResolveInEnclosingScopes("Outer", "", record), QString());
  QVERIFY(asked.isEmpty());
}

namespace {

// A set's scopes as a table: the inherited scopes of a few classes, and
// one Global element of a module.
class StandInWorld : public ScopedNames::ScopeWorld {
 public:
  // The keys are in lower case because the look-up lowers the name first; a key with capitals
  // would never match. The order of each list matters, as the rows expect the nearest scope to
  // win. An element not listed gets an empty list.
  QStringList InheritedScopes(const QString& elementFullName) const override {
    static const QHash<QString, QStringList> scopes{
        {"downloadpool", {"M.ThreadPool", "M.Runnable"}},
        {"c3", {"C2", "C1"}},
        {"finesketch", {"Sketch"}},
    };
    return scopes.value(elementFullName.toLower());
  }
  // Knows a single Global element and returns its full name in fixed spelling, whatever the case
  // asked for. Other names, such as Worker, give an empty string.
  QString GlobalElement(const QString& shortName) const override {
    return shortName.compare("ThreadPool", Qt::CaseInsensitive) == 0 ? QStringLiteral("M.ThreadPool") : QString();
  }
};

}  // namespace

void ScopedTypeLinksTest::resolveInInheritedScopes_data() {
  QTest::addColumn<QString>("scope");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QStringList>("known");
  QTest::addColumn<QString>("found");
  QTest::newRow("a superclass's enumeration")
      << "DownloadPool" << "States" << QStringList{"M.ThreadPool.States"} << "M.ThreadPool.States";
  // C1.Kind stands first among the known names, but the table lists C2 before C1 for C3, so the
  // order of the scopes decides and not that of the known names.
  QTest::newRow("the nearest superclass first") << "C3" << "Kind" << QStringList{"C1.Kind", "C2.Kind"} << "C2.Kind";
  QTest::newRow("an interface after the superclasses")
      << "DownloadPool" << "Job" << QStringList{"M.Runnable.Job"} << "M.Runnable.Job";
  QTest::newRow("a Global element of a module by its short name")
      << "" << "ThreadPool" << QStringList{"M.ThreadPool"} << "M.ThreadPool";
  QTest::newRow("the same after \"Global.\"")
      << "DownloadPool" << "Global.ThreadPool" << QStringList{"M.ThreadPool"} << "M.ThreadPool";
  // M.ThreadPool.States could be reached through DownloadPool's superclass, yet the prefix
  // restricts the search to Global elements, and States is not one.
  QTest::newRow("\"Global.\" leaves the inherited scopes out")
      << "DownloadPool" << "Global.States" << QStringList{"M.ThreadPool.States"} << "";
  QTest::newRow("qualified by a Global element's short name")
      << "" << "ThreadPool.States" << QStringList{"M.ThreadPool.States"} << "M.ThreadPool.States";
  // The qualifier's own inherited scopes are used: FineSketch leads to Sketch, which gives
  // Sketch.DrawMode. The scope Studio has no entry in the table and adds nothing.
  QTest::newRow("qualified by a subclass of the declaring class")
      << "Studio" << "FineSketch.DrawMode" << QStringList{"Sketch.DrawMode"} << "Sketch.DrawMode";
  QTest::newRow("a subclass's types are not inherited upward")
      << "Sketch" << "Extra" << QStringList{"FineSketch.Extra"} << "";
  QTest::newRow("a module's Public element is no Global one")
      << "" << "Worker" << QStringList{"M.Worker"} << "";
  // The answer mixes spellings: M.ThreadPool comes from the table, STATES from the name as
  // written.
  QTest::newRow("case ignored") << "downloadpool" << "STATES" << QStringList{"M.ThreadPool.States"}
                                << "M.ThreadPool.STATES";
  QTest::newRow("nothing written") << "DownloadPool" << " " << QStringList{"M.ThreadPool"} << "";
}

void ScopedTypeLinksTest::resolveInInheritedScopes() {
  QFETCH(QString, scope);
  QFETCH(QString, name);
  QFETCH(QStringList, known);
  const auto isKnown = [&](const QString& candidate) { return known.contains(candidate, Qt::CaseInsensitive); };
  QTEST(ScopedNames::ResolveInInheritedScopes(scope, name, StandInWorld(), isKnown), "found");
}

void ScopedTypeLinksTest::withoutArrayMarker_data() {
  QTest::addColumn<QString>("type");
  QTest::addColumn<QString>("name");
  QTest::newRow("plain") << "Circle" << "Circle";
  QTest::newRow("one dimension") << "Circle()" << "Circle";
  QTest::newRow("two dimensions") << "Integer(,)" << "Integer";
  QTest::newRow("blanks around and inside") << "  Units.Length( , ) " << "Units.Length";
  QTest::newRow("an array of arrays") << "Circle()()" << "Circle";
  // Only empty parentheses, or ones holding just commas and blanks, are a marker; with a number
  // inside, the text stays whole.
  QTest::newRow("a bound is no marker") << "String(5)" << "String(5)";
  QTest::newRow("a fixed length") << "String*32" << "String";
  QTest::newRow("a fixed length, blanks around") << " String * 8 " << "String";
  QTest::newRow("a star without a length") << "String*" << "String*";
  // Both endings have to go: without the parentheses the text is String*8, and without the length
  // it is String.
  QTest::newRow("an array of fixed-length strings") << "String*8()" << "String";
  QTest::newRow("nothing") << "  " << "";
}

void ScopedTypeLinksTest::withoutArrayMarker() {
  QFETCH(QString, type);
  QTEST(ScopedNames::WithoutArrayMarker(type), "name");
}

// Written where, the name as written, the type whose page it links to
// (empty: a name of the language; none: no link at all).
void ScopedTypeLinksTest::processorFindsShapeLibraryTypes_data() {
  QTest::addColumn<QString>("scope");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("type");
  QTest::newRow("Shape's own enumeration") << "Geometry.Shape" << "Kind" << "Geometry.Shape.Kind";
  QTest::newRow("Shape's own structure") << "Geometry.Shape" << "Corner" << "Geometry.Shape.Corner";
  QTest::newRow("a class of the same module") << "Geometry.Circle" << "Circle" << "Geometry.Circle";
  QTest::newRow("a class of a nested module") << "Geometry.Circle" << "Units.Length" << "Geometry.Units.Length";
  QTest::newRow("an enumeration through its class") << "Geometry.Drawable" << "Shape.Kind" << "Geometry.Shape.Kind";
  // The marker is dropped before the search, so Shape() is looked up as Shape and found as
  // Geometry.Shape.
  QTest::newRow("an array, from the module's own member") << "Geometry" << "Shape()" << "Geometry.Shape";
  QTest::newRow("a full name from a global class") << "Canvas" << "Geometry.Drawable" << "Geometry.Drawable";
  QTest::newRow("a type of the language") << "Canvas" << "Graphics" << "";
  QTest::newRow("a two-dimensional array of the language's type") << "Geometry.Shape" << "Integer(,)" << "";
  // Kind belongs to Geometry.Shape, and from Canvas only Canvas.Kind and Kind are in reach.
  QTest::newRow("an enumeration outside its class") << "Canvas" << "Kind" << "none";
  QTest::newRow("a class of a module not around it") << "Geometry.Circle" << "Length" << "none";
  QTest::newRow("no such type") << "Geometry.Shape" << "Triangle" << "none";
}

void ScopedTypeLinksTest::processorFindsShapeLibraryTypes() {
  QFETCH(QString, scope);
  QFETCH(QString, name);
  QFETCH(QString, type);
  // The name comes first and the scope second, the reverse of the ScopedNames functions. Both are
  // strings, so a swap would still compile.
  const QString link = pProcessor->BuildScopedTypeLinkText(name, scope);
  // The word none is a marker in the table, not a type name. For a type of the language the
  // expected link is taken from the built-in table, with the array marker removed first:
  // Integer(,) is looked up as Integer.
  if (type == "none")
    QCOMPARE(link, QString());
  else if (type.isEmpty())
    QCOMPARE(link, BuiltInXojoTypeTable::Shared().LookupBuiltInXojoTypeURL(ScopedNames::WithoutArrayMarker(name)));
  else
    QCOMPARE(link, "[[ZOB:LINKTARGET:" + type + "]]");
  // Whichever branch ran, a link target without a name is never an acceptable answer.
  QVERIFY(!link.startsWith("[[ZOB:LINKTARGET:]]"));
}

// The look-up by name alone keeps its keys: a class in a module is known by
// its full name only, and a member type of a class by its class's name.
void ScopedTypeLinksTest::keysByFullNameStayAsTheyWere() {
  for (const char* name : {"Geometry.Shape", "Geometry.Circle", "Geometry.Units.Length", "Geometry.Shape.Kind",
                           "Geometry.Drawable", "Canvas"}) {
    // The name is passed as the message too, so a failure inside the loop tells which entry it
    // was.
    QVERIFY2(pProcessor->HasItemType(name), name);
    QCOMPARE(pProcessor->BuildTypeLinkText(name), QString("[[ZOB:LINKTARGET:%1]]").arg(name));
  }
  // Shape.Kind is found when asked from Geometry.Drawable, but has no key of its own here.
  // Geometry and Units are modules, and they give no item type or link either.
  for (const char* name : {"Shape", "Circle", "Kind", "Units.Length", "Shape.Kind", "Length", "Geometry", "Units"}) {
    QVERIFY2(!pProcessor->HasItemType(name), name);
    QCOMPARE(pProcessor->BuildTypeLinkText(name), QString());
  }
}

ZOB_REGISTER_TEST(ScopedTypeLinksTest)
#include "tst_ScopedTypeLinks.moc"
