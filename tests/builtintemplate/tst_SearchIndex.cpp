#include "docbuild/SearchIndex.h"
#include "selection/SelectionStores.h"
#include "selection/SelectionTestSupport.h"
#include "selection/zobDocSetOptions.h"
#include "selection/zobElementSet.h"
#include "support/DocBuildFixture.h"
#include "support/PageChecker.h"
#include "support/TestRegistry.h"
#include "WrittenPages.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <memory>

// The search index the built-in template asks for on every page, built
// through the real build thread: what it lists and links to, that it reads
// back exactly whatever the names hold, and the search box driven in
// headless Chromium over it, on the shape library, on a drawing kit with
// members of every scope, and on a generated project of 2,000 elements of
// 25 members: names found by their qualified name, by words in any order,
// with a slip of a letter or two and by their descriptions, ranked.
class tst_SearchIndex : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void stringLiteralsReadBackExactly_data();
  void stringLiteralsReadBackExactly();
  void summariesArePlainAndShort_data();
  void summariesArePlainAndShort();
  void indexListsItsItemsWithKindAndOwner_data();
  void indexListsItsItemsWithKindAndOwner();
  void indexLinksReachEveryWrittenPage_data();
  void indexLinksReachEveryWrittenPage();
  void indexCarriesSummariesAndMarks_data();
  void indexCarriesSummariesAndMarks();
  void awkwardNamesReadBackAndLinkToTheirPages();
  void indexesOfOneSetNameEachOther();
  void pagesWithTheBoxAreValidHtml();
  void searchIsDrivenByTheKeyboard();
  void searchFindsItsMemberAmongTheFirstThree_data();
  void searchFindsItsMemberAmongTheFirstThree();
  void searchOnALargeProjectFindsItsMemberAmongTheFirstThree_data();
  void searchOnALargeProjectFindsItsMemberAmongTheFirstThree();
  void keystrokesOnALargeProject();

 private:
  struct Item {
    QString name, kind, owner, link, summary;
    int marks = 0;
  };
  // The index of a source folder as the file gives it back when run.
  QJsonObject ReadIndex(const QString& sourceFolder) const;
  QList<Item> Items(const QJsonObject& index) const;
  QString BuildSet(const QString& project, const QString& folderName);
  // The source folder of the generated project, built on first use.
  QString LargeFolder();
  // The first three hits of each query of the table on the page, asked of
  // the browser once per page; a query's hits as the driver prints them.
  QJsonArray FirstHits(const QString& page, const QStringList& queries, const QString& query);
  void CompareFirstHits(const QString& page, const QStringList& queries);

  std::unique_ptr<QTemporaryDir> pOut;
  std::unique_ptr<DocBuildFixture> pFixture;
  QString pShapes;   // the source folder of the shape library
  QString pAwkward;  // and of the project with awkward names
  QString pDocumented;  // and of one with overloaded methods
  QString pManual;   // the fixture's set of two sources
  QString pKit;      // and of the drawing kit, with members of every scope
  QString pLarge;    // and of the generated project, once built
  QHash<QString, QHash<QString, QJsonArray>> pHits;  // per page, each query's first hits
};

namespace {

const QString kCheckerDir = QStringLiteral(ZOBRIN_HTMLCHECK_DIR);
const QString kIndexName = QStringLiteral("Zobrin_search_index.js");

RunResult RunDriver(const Checker& checker, const QStringList& arguments, int timeoutMs = 300000) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("CHROMIUM_PATH", checker.browser);
  return RunTool(checker.node, QStringList{checker.folder + "/drive-search.js"} + arguments, timeoutMs, environment);
}

// The queries of the search tables: what is typed, and the member that must
// be among the first three hits, with its kind in words, its owner and its
// marks, joined by ", ".
struct SearchCase {
  const char* query;
  const char* name;
  const char* kind;
  const char* owner;
  const char* marks;
};

const SearchCase kKitCases[] = {
    {"DrawArc", "DrawArc", "Method", "Painter", ""},
    {"drawa", "DrawArc", "Method", "Painter", ""},
    {"Painter.DrawArc", "DrawArc", "Method", "Painter", ""},
    {"painter.drawa", "DrawArc", "Method", "Painter", ""},
    {"Geometry.Circle.Area", "Area", "Method", "Geometry.Circle", ""},
    {"Circle.Area", "Area", "Method", "Geometry.Circle", ""},
    {"painter drawarc", "DrawArc", "Method", "Painter", ""},
    {"drawarc painter", "DrawArc", "Method", "Painter", ""},
    {"area circle", "Area", "Method", "Geometry.Circle", ""},
    {"DrawArk", "DrawArc", "Method", "Painter", ""},
    {"DrwaArc", "DrawArc", "Method", "Painter", ""},
    {"DrwArk", "DrawArc", "Method", "Painter", ""},
    {"wipes surface", "Clear", "Method", "Painter", ""},
    {"surface clean", "Clear", "Method", "Painter", ""},
    {"standard", "Standard", "Shared method", "Painter", ""},
    {"strokecount", "StrokeCount", "Computed property", "Painter", ""},
    {"painted", "Painted", "Event definition", "Painter", ""},
    {"resetpen", "ResetPen", "Method", "Painter", "Private"},
    {"flushstrokes", "FlushStrokes", "Method", "Painter", "Protected"},
    {"dumpstrokes", "DumpStrokes", "Method", "Painter", "Hidden"},
    {"circlecache", "CircleCache", "Class", "Geometry", "Private"},
    {"kmaxwidth", "kMaxWidth", "Constant", "Painter", "Protected"},
};

// Names of the generated project (its default seed): members whose name
// many elements share are found through their owner.
const SearchCase kLargeCases[] = {
    {"PreviousLayoutStore", "PreviousLayoutStore", "Class", "", ""},
    {"SymbolStore.CompareField", "CompareField", "Method", "SymbolStore", ""},
    {"symbolstore comparefield", "CompareField", "Method", "SymbolStore", ""},
    {"comparefield symbolstore", "CompareField", "Method", "SymbolStore", ""},
    {"PreviousLayoutStor", "PreviousLayoutStore", "Class", "", ""},
    {"PrevoiusLayoutStore", "PreviousLayoutStore", "Class", "", ""},
    {"PreviusLayutStore", "PreviousLayoutStore", "Class", "", ""},
    {"AmountCore.CachedOwnerView.BuildAmount", "BuildAmount", "Method", "AmountCore.CachedOwnerView", ""},
    {"CachedOwnerView.BuildAm", "BuildAmount", "Method", "AmountCore.CachedOwnerView", ""},
    {"cachedownerview buildamount", "BuildAmount", "Method", "AmountCore.CachedOwnerView", ""},
    {"AccountBuilder.ExportSelection", "ExportSelection", "Method", "AccountBuilder", "Protected"},
    {"sends the stack of the client", "AccountBuilder", "Class", "", ""},
};

QStringList QueriesOf(const SearchCase* begin, const SearchCase* end) {
  QStringList queries;
  for (auto it = begin; it != end; ++it) queries << it->query;
  return queries;
}

void AddSearchRows(const SearchCase* begin, const SearchCase* end) {
  QTest::addColumn<QString>("query");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("owner");
  QTest::addColumn<QString>("marks");
  for (auto it = begin; it != end; ++it)
    if (*it->name) QTest::newRow(it->query) << it->query << it->name << it->kind << it->owner << it->marks;
}

QStringList PagesIn(const QString& folder) {
  QStringList pages;
  for (const QString& name : QDir(folder).entryList({"*.html"}, QDir::Files)) pages << folder + '/' + name;
  return pages;
}

}  // namespace

QString tst_SearchIndex::BuildSet(const QString& project, const QString& folderName) {
  zobDatabase& store = pFixture->database.db();
  const qint64 source = SelectionTestSupport::storeFixtureProject(store, project);
  const qint64 set = SelectionTestSupport::addDocSet(store, folderName);
  const auto all = zobElementSet::Load(pFixture->db(), source, 0, zobElementSet::AllOfSource, false);
  if (!StoreDocSetSelection(pFixture->db(), source, set, *all)) return QString();
  pFixture->AddSource(set, source, project, project);
  pFixture->SetOptions(set, {});
  const QString folder = BuildDocSetInto(pFixture->db(), set, pOut->filePath(folderName));
  return folder.isEmpty() ? QString() : FolderHolding(folder, kIndexName);
}

void tst_SearchIndex::initTestCase() {
  UseBundledTemplatesAndTypes();
  pOut = NewPagesFolder();
  QVERIFY(pOut->isValid());
  pFixture = std::make_unique<DocBuildFixture>(QStringLiteral("Default Template"), QStringLiteral("Default"), false);
  pShapes = BuildSet("ShapeLibrary", "Shapes");
  pAwkward = BuildSet("AwkwardNames", "Awkward");
  pDocumented = BuildSet("DocumentedProject", "Documented");
  pManual = BuildDocSetInto(pFixture->db(), pFixture->manualID, pOut->filePath("Manual"));
  pKit = BuildSet("DrawingKit", "Kit");
  QVERIFY(!pKit.isEmpty());
  QVERIFY(!pShapes.isEmpty());
  QVERIFY(!pAwkward.isEmpty());
  QVERIFY(!pDocumented.isEmpty());
  QVERIFY(!pManual.isEmpty());
}

void tst_SearchIndex::cleanupTestCase() {
  pFixture.reset();
  ForgetBundledTemplates();
}

QJsonObject tst_SearchIndex::ReadIndex(const QString& sourceFolder) const {
  const Checker checker = FindChecker(kCheckerDir);
  if (checker.node.isEmpty()) return QJsonObject();
  const RunResult run = RunTool(checker.node, {checker.folder + "/drive-search.js", "read",
                                               sourceFolder + '/' + kIndexName}, 60000);
  const QJsonArray added = QJsonDocument::fromJson(run.output.toUtf8()).array();
  return run.exitCode == 0 && added.size() == 1 ? added[0].toObject() : QJsonObject();
}

QList<tst_SearchIndex::Item> tst_SearchIndex::Items(const QJsonObject& index) const {
  const QJsonArray kinds = index["kinds"].toArray();
  const QJsonArray owners = index["owners"].toArray();
  QList<Item> items;
  for (const QJsonValue& value : index["items"].toArray()) {
    const QJsonArray item = value.toArray();
    items.append({item[0].toString(), kinds[item[1].toInt()].toArray()[0].toString(),
                  owners[item[2].toInt()].toString(), item[3].toString(), item[4].toString(), item[5].toInt()});
  }
  return items;
}

// Texts that would end a literal, a script or a line of it, or read
// differently in another encoding, come back exactly as they went in.
void tst_SearchIndex::stringLiteralsReadBackExactly_data() {
  QTest::addColumn<QString>("text");
  QTest::newRow("quotes and backslashes") << QString(R"(Say"Hi" 'x' \n \\ \")");
  QTest::newRow("end of a script") << QString("</script><script>alert(1)</script><!--");
  QTest::newRow("line and paragraph separators") << QString::fromUtf16(u"a\u2028b\u2029c");
  QTest::newRow("control characters") << QString::fromUtf16(u"\u0000\u0001\t\n\r\u001f\u007f end");
  QTest::newRow("beyond ASCII") << QString::fromUtf16(u"Gr\u00f6\u00dfe \u5f62 \U0001F600");
  QTest::newRow("a lone surrogate") << QString(QChar(0xd800)) + "x";
}

void tst_SearchIndex::stringLiteralsReadBackExactly() {
  QFETCH(QString, text);
  const Checker checker = FindChecker(kCheckerDir);
  if (checker.node.isEmpty()) QSKIP("node is missing");
  QByteArray literal;
  SearchIndex::AppendStringLiteral(literal, text);
  for (const char byte : literal) QVERIFY2(byte >= 0x20 && byte < 0x7f && byte != '<', literal.constData());
  // Read back as code points, so that a lone surrogate survives the trip
  // through the tool's output.
  const RunResult run = RunTool(checker.node, {"-e", "const s = " + QString::fromLatin1(literal) +
                                                     "; process.stdout.write(Array.from({length: s.length}, "
                                                     "(_, i) => s.charCodeAt(i)).join(','))"},
                                60000);
  QCOMPARE(run.exitCode, 0);
  QStringList expected;
  for (const QChar c : text) expected << QString::number(c.unicode());
  QCOMPARE(run.output, expected.join(','));
}

// Markdown's marks come off, blanks run together, and a long line is cut
// at a word with an ellipsis.
void tst_SearchIndex::summariesArePlainAndShort_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("summary");
  const QString words = QString("word ").repeated(30);
  QTest::newRow("code and emphasis") << "Calls `ClearOrder` **first**, *then* _waits_." << "Calls ClearOrder first, then waits.";
  QTest::newRow("a link and a picture") << "See [the guide](http://x.test/a_(b)) ![logo](logo.png)." << "See the guide logo.";
  QTest::newRow("underscores inside names stay") << "Sets snake_case_name." << "Sets snake_case_name.";
  QTest::newRow("blanks and tabs") << "  many   blanks\tand tabs " << "many blanks and tabs";
  QTest::newRow("short enough") << QString("x").repeated(SearchIndex::kSummaryLength)
                                 << QString("x").repeated(SearchIndex::kSummaryLength);
  QTest::newRow("cut at a word") << words << QString("word ").repeated(19) + "word" + QChar(0x2026);
  QTest::newRow("one long word") << QString("y").repeated(150) << QString("y").repeated(SearchIndex::kSummaryLength) + QChar(0x2026);
  QTest::newRow("empty") << QString() << QString();
}

void tst_SearchIndex::summariesArePlainAndShort() {
  QFETCH(QString, line);
  QFETCH(QString, summary);
  QCOMPARE(SearchIndex::PlainSummary(line), summary);
}

// Name, kind in words, owner and link of items of every kind
// the library has: global and nested elements, members of each kind.
void tst_SearchIndex::indexListsItsItemsWithKindAndOwner_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("owner");
  QTest::addColumn<QString>("link");
  const auto row = [](const char* name, const char* kind, const char* owner, const char* link) {
    QTest::addRow("%s %s of %s", kind, name, owner) << name << kind << owner << link;
  };
  row("Canvas", "Class", "", "Canvas.html");
  row("Geometry", "Module", "", "Geometry.html");
  row("Units", "Module", "Geometry", "Geometry.Units.html");
  row("Length", "Class", "Geometry.Units", "Geometry.Units.Length.html");
  row("Drawable", "Interface", "Geometry", "Geometry.Drawable.html");
  row("Circle", "Class", "Geometry", "Geometry.Circle.html");
  row("Overlaps", "Method", "Geometry.Circle", "Geometry.Circle.Overlaps.html");
  row("Kind", "Enumeration", "Geometry.Shape", "Geometry.Shape.Kind.html");
  row("Corner", "Structure", "Geometry.Shape", "Geometry.Shape.Corner.html");
}

void tst_SearchIndex::indexListsItsItemsWithKindAndOwner() {
  QFETCH(QString, name);
  QFETCH(QString, kind);
  QFETCH(QString, owner);
  QFETCH(QString, link);
  const QJsonObject index = ReadIndex(pShapes);
  if (index.isEmpty() && FindChecker(kCheckerDir).node.isEmpty()) QSKIP("node is missing");
  QCOMPARE(index["source"].toString(), QString("ShapeLibrary"));
  QStringList found;
  for (const Item& item : Items(index))
    if (item.name == name) found << item.kind + " | " + item.owner + " | " + item.link;
  QCOMPARE(found, QStringList{kind + " | " + owner + " | " + link});
}

void tst_SearchIndex::indexLinksReachEveryWrittenPage_data() {
  QTest::addColumn<QString>("folder");
  QTest::newRow("shape library") << pShapes;
  QTest::newRow("overloaded methods") << pDocumented;
}

// In the built-in template every element and member has a page, overloads
// one together: the links of the index are exactly the written pages but
// the main page and the overview pages, each once.
void tst_SearchIndex::indexLinksReachEveryWrittenPage() {
  QFETCH(QString, folder);
  const QJsonObject index = ReadIndex(folder);
  if (index.isEmpty() && FindChecker(kCheckerDir).node.isEmpty()) QSKIP("node is missing");
  QStringList links;
  for (const Item& item : Items(index)) links << QUrl::fromPercentEncoding(item.link.toUtf8());
  QStringList pages = QDir(folder).entryList({"*.html"}, QDir::Files);
  pages.removeOne("index.html");
  pages = pages.filter(QRegularExpression("^(?!Zobrin_)"));
  links.sort();
  pages.sort();
  QCOMPARE(links, pages);
  QVERIFY(index["others"].toArray().isEmpty());
}

// Each item's one-line description and its marks: 1 Private, 2 Protected,
// 4 Hidden; an element's description is the first line of its note.
void tst_SearchIndex::indexCarriesSummariesAndMarks_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("summary");
  QTest::addColumn<int>("marks");
  QTest::newRow("public method") << "DrawArc" << "Strokes part of a circle around a point, between two angles." << 0;
  QTest::newRow("private method") << "ResetPen" << "Puts the pen back to the width it had at the start." << 1;
  QTest::newRow("protected method") << "FlushStrokes" << "Hands the strokes drawn so far to the surface." << 2;
  QTest::newRow("hidden method") << "DumpStrokes" << "Writes every stroke to the debug log." << 4;
  QTest::newRow("protected constant") << "kMaxWidth" << "" << 2;
  QTest::newRow("private property") << "mStrokes" << "" << 1;
  QTest::newRow("private class") << "CircleCache" << "" << 1;
  QTest::newRow("class") << "Painter" << "Draws lines, arcs and rectangles on a surface." << 0;
  QTest::newRow("module") << "Geometry" << "Circles and the shapes made of them." << 0;
  QTest::newRow("event definition") << "Painted" << "Raised once the painter has handed its strokes on." << 0;
}

void tst_SearchIndex::indexCarriesSummariesAndMarks() {
  QFETCH(QString, name);
  QFETCH(QString, summary);
  QFETCH(int, marks);
  const QJsonObject index = ReadIndex(pKit);
  if (index.isEmpty() && FindChecker(kCheckerDir).node.isEmpty()) QSKIP("node is missing");
  QStringList found;
  for (const Item& item : Items(index))
    if (item.name == name) found << item.summary + " | " + QString::number(item.marks);
  QCOMPARE(found, QStringList{summary + " | " + QString::number(marks)});
}

// Names holding quotes, "&", "#", "%", "?" and dots read back as written,
// and their percent-encoded links reach their pages.
void tst_SearchIndex::awkwardNamesReadBackAndLinkToTheirPages() {
  const QJsonObject index = ReadIndex(pAwkward);
  if (index.isEmpty() && FindChecker(kCheckerDir).node.isEmpty()) QSKIP("node is missing");
  QSet<QString> names;
  for (const Item& item : Items(index)) {
    names.insert(item.name);
    const QString file = QUrl::fromPercentEncoding(item.link.section('#', 0, 0).toUtf8());
    QVERIFY2(QFile::exists(pAwkward + '/' + file), qPrintable(item.name + " links to " + item.link));
  }
  for (const char* name : {"Fish&Chips", "Tag#1", "100%", "What?", "Say\"Hi\"", "a%20b", ".", "..", "...", "Inner"})
    QVERIFY2(names.contains(name), name);
  const QByteArray raw = [&] {
    QFile file(pAwkward + '/' + kIndexName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }();
  QVERIFY(!raw.contains("Say\"Hi\""));
  QVERIFY(raw.contains(R"("Say\"Hi\"")"));
}

// Each source of a set with two names the other's index, by a link from its
// own folder that reaches the file.
void tst_SearchIndex::indexesOfOneSetNameEachOther() {
  const QStringList folders = QDir(pManual).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  QCOMPARE(folders.size(), 2);
  for (const QString& folder : folders) {
    const QJsonObject index = ReadIndex(pManual + '/' + folder);
    if (index.isEmpty() && FindChecker(kCheckerDir).node.isEmpty()) QSKIP("node is missing");
    const QJsonArray others = index["others"].toArray();
    QCOMPARE(others.size(), 1);
    const QString other = others[0].toString();
    QVERIFY2(other.startsWith("../") && !other.contains(folder + '/'), qPrintable(other));
    QVERIFY2(QFile::exists(QDir::cleanPath(pManual + '/' + folder + '/' + QUrl::fromPercentEncoding(other.toUtf8()))),
             qPrintable(other));
  }
}

void tst_SearchIndex::pagesWithTheBoxAreValidHtml() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  const QStringList pages = PagesIn(pShapes) + PagesIn(pAwkward);
  for (const QString& page : pages) QVERIFY2(RawPageText(page).contains("data-search-index=\"" + kIndexName), qPrintable(page));
  const RunResult result = ValidateHtml(checker, pages);
  QVERIFY2(result.exitCode == 0, qPrintable(result.output));
  const QStringList broken = BrokenLocalLinks(pages);
  QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
}

// From a class page: "/" and "s" focus the box, part of a member's name
// lists it, the arrows move the selection and Return opens the page.
void tst_SearchIndex::searchIsDrivenByTheKeyboard() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  const QString shots = QStringLiteral(ZOBRIN_SCREENSHOTS_DIR "/search");
  const RunResult run = RunDriver(checker, {"check", pShapes + "/Geometry.Shape.html", "overl", "Overlaps",
                                            "Geometry.Circle", "Geometry.Circle.Overlaps.html", "--screenshots",
                                            shots, "--shot", "search", "--shot-query", "s"});
  QVERIFY2(run.exitCode == 0, qPrintable(run.output));
  // A name typed with a slip: its hits, then the page of the first.
  const RunResult fuzzy = RunDriver(checker, {"check", pKit + "/Painter.html", "DrawArk", "DrawArc", "Painter",
                                              "Painter.DrawArc.html", "--screenshots", shots, "--shot", "search-fuzzy"});
  QVERIFY2(fuzzy.exitCode == 0, qPrintable(fuzzy.output));
  // A private member's hit, and hits with the labels of their scope.
  const RunResult marked = RunDriver(checker, {"check", pKit + "/Painter.html", "resetp", "ResetPen", "Painter",
                                               "Painter.ResetPen.html", "--screenshots", shots, "--shot",
                                               "search-marks", "--shot-query", "strokes"});
  QVERIFY2(marked.exitCode == 0, qPrintable(marked.output));
  for (const char* shot : {"search", "search-fuzzy", "search-marks"})
    for (const char* variant : {"narrow-light", "narrow-dark", "wide-light", "wide-dark"})
      QVERIFY(QFile::exists(shots + '/' + shot + '-' + variant + ".png"));
}

QJsonArray tst_SearchIndex::FirstHits(const QString& page, const QStringList& queries, const QString& query) {
  if (!pHits.contains(page)) {
    QHash<QString, QJsonArray>& hits = pHits[page];
    const RunResult run = RunDriver(FindChecker(kCheckerDir), QStringList{"rank", page} + queries);
    if (run.exitCode != 0) qWarning("%s", qPrintable(run.output));
    for (const QString& line : run.output.split('\n'))
      if (line.startsWith("RANK ")) {
        const QJsonObject ranked = QJsonDocument::fromJson(line.mid(5).toUtf8()).object();
        hits.insert(ranked["query"].toString(), ranked["hits"].toArray());
      }
  }
  return pHits[page].value(query);
}

// The hit that must be among the first three, as name | kind | owner |
// marks, against the first three.
void tst_SearchIndex::CompareFirstHits(const QString& page, const QStringList& queries) {
  QFETCH(QString, query);
  QFETCH(QString, name);
  QFETCH(QString, kind);
  QFETCH(QString, owner);
  QFETCH(QString, marks);
  QStringList first;
  for (const QJsonValue& value : FirstHits(page, queries, query)) {
    const QJsonObject hit = value.toObject();
    QStringList hitMarks;
    for (const QJsonValue& mark : hit["marks"].toArray()) hitMarks << mark.toString();
    first << QStringList{hit["name"].toString(), hit["kind"].toString(), hit["owner"].toString(), hitMarks.join(", ")}
                 .join(" | ");
  }
  const QString wanted = QStringList{name, kind, owner, marks}.join(" | ");
  QVERIFY2(first.contains(wanted), qPrintable(wanted + " is not among\n" + first.join('\n')));
  qInfo("%s: hit %lld of the first three", qPrintable(query), first.indexOf(wanted) + 1);
}

void tst_SearchIndex::searchFindsItsMemberAmongTheFirstThree_data() {
  AddSearchRows(std::begin(kKitCases), std::end(kKitCases));
}

// Exact and begun names, qualified names whole or begun, words in any
// order, slips of one and two letters, words of a description; each hit
// with its kind in words, its owner and its marks.
void tst_SearchIndex::searchFindsItsMemberAmongTheFirstThree() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  CompareFirstHits(pKit + "/Painter.html", QueriesOf(std::begin(kKitCases), std::end(kKitCases)));
}

void tst_SearchIndex::searchOnALargeProjectFindsItsMemberAmongTheFirstThree_data() {
  AddSearchRows(std::begin(kLargeCases), std::end(kLargeCases));
}

void tst_SearchIndex::searchOnALargeProjectFindsItsMemberAmongTheFirstThree() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  const QString folder = LargeFolder();
  if (folder.isEmpty()) QSKIP("the project generator is missing or failed");
  CompareFirstHits(folder + "/index.html", QueriesOf(std::begin(kLargeCases), std::end(kLargeCases)));
}

QString tst_SearchIndex::LargeFolder() {
  if (!pLarge.isEmpty()) return pLarge;
  const QString generator = QStringLiteral(ZOBRIN_GENPROJECT_SCRIPT);
  const QString python = QStandardPaths::findExecutable("python3");
  if (!QFile::exists(generator) || python.isEmpty()) return QString();
  const QString project = pOut->filePath("LargeProject");
  const RunResult generated =
      RunTool(python, {generator, "--elements", "2000", "--members", "25", "--out", project, "--quiet"}, 300000);
  if (generated.exitCode != 0) {
    qWarning("%s", qPrintable(generated.output));
    return QString();
  }
  zobDatabase& store = pFixture->database.db();
  const qint64 source = SelectionTestSupport::storeProject(store, project + "/Bench.xojo_project");
  const qint64 set = SelectionTestSupport::addDocSet(store, "Large");
  SelectionTestSupport::selectWholeSource(store, source, set);
  pFixture->AddSource(set, source, "large", "Large");
  pFixture->SetOptions(set, {});
  QElapsedTimer timer;
  timer.start();
  const QString out = BuildDocSetInto(pFixture->db(), set, pOut->filePath("Large"));
  if (out.isEmpty()) return QString();
  qInfo("the build of 2,000 elements of 25 members took %lld ms", timer.elapsed());
  pLarge = FolderHolding(out, kIndexName);
  qInfo("the index file holds %lld bytes", QFileInfo(pLarge + '/' + kIndexName).size());
  return pLarge;
}

// A generated project of 2,000 elements of 25 members: the time from a key
// press to its hits, a figure for the reader of the output, not a limit.
// Typed are a name, a qualified name, two words and a name with slips.
void tst_SearchIndex::keystrokesOnALargeProject() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  const QString folder = LargeFolder();
  if (folder.isEmpty()) QSKIP("the project generator is missing or failed");
  const RunResult run = RunDriver(checker, {"time", folder + "/index.html", "PreviousLayoutStore",
                                            "SymbolStore.CompareField", "symbolstore comparefield",
                                            "PrevoiusLayutStore", "e"});
  QVERIFY2(run.exitCode == 0, qPrintable(run.output));
  const QStringList lines = run.output.split('\n', Qt::SkipEmptyParts);
  for (const QString& line : lines.filter(QRegularExpression("^TIME "))) qInfo("%s", qPrintable(line));
  QVERIFY2(!lines.filter(QRegularExpression("^TIME per key")).isEmpty(), qPrintable(run.output));
}

ZOB_REGISTER_TEST(tst_SearchIndex)
#include "tst_SearchIndex.moc"
