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
#include <QRegularExpression>
#include <QtTest>
#include <memory>

// The tables of the built-in template's pages over the shape library: the
// member table that opens a long element page, the columns a table leaves
// out when they would be empty, and tables that keep their words whole on a
// phone's screen.
class tst_MemberTables : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void longPageOpensWithItsMemberTable();
  void memberTableRowsLinkToTheirMembersPages();
  void memberTableShowsScopesOnlyWhenTheSetDoes();
  void shortPagesHaveNoMemberTable_data();
  void shortPagesHaveNoMemberTable();
  void tablesLeaveOutEmptyColumns_data();
  void tablesLeaveOutEmptyColumns();
  void localLinksReachWrittenPages();
  void pagesAreValidHtml();
  void tableWordsStayWholeOnANarrowScreen();

 private:
  QString Page(const QString& root, const QString& page) const;

  std::unique_ptr<QTemporaryDir> pOut;
  std::unique_ptr<DocBuildFixture> pFixture;
  QString pPlain;   // the library without scopes
  QString pScoped;  // and with them
  QStringList pPages;
};

namespace {

const QString kCheckerDir = QStringLiteral(ZOBRIN_HTMLCHECK_DIR);

}  // namespace

QString tst_MemberTables::Page(const QString& root, const QString& page) const {
  return RawPageText(FolderHolding(root, page) + "/" + page);
}

void tst_MemberTables::initTestCase() {
  UseBundledTemplatesAndTypes();
  pOut = NewPagesFolder();
  QVERIFY(pOut->isValid());
  pFixture = std::make_unique<DocBuildFixture>(QStringLiteral("Default Template"), QStringLiteral("Default"), false);
  zobDatabase& store = pFixture->database.db();
  const qint64 library = SelectionTestSupport::storeFixtureProject(store, "ShapeLibrary");
  const qint64 plain = SelectionTestSupport::addDocSet(store, "Library");
  const qint64 scoped = SelectionTestSupport::addDocSet(store, "Library Scoped");
  for (const qint64 set : {plain, scoped}) {
    const auto all = zobElementSet::Load(pFixture->db(), library, 0, zobElementSet::AllOfSource, false);
    QVERIFY(StoreDocSetSelection(pFixture->db(), library, set, *all));
    pFixture->AddSource(set, library, "library", "Shape Library");
  }
  pFixture->SetOptions(plain, {});
  pFixture->SetOptions(scoped, {{zobDocSetOptions::kShowScope, "1"}});
  pPlain = BuildDocSetInto(pFixture->db(), plain, pOut->filePath("Plain"));
  pScoped = BuildDocSetInto(pFixture->db(), scoped, pOut->filePath("Scoped"));
  QVERIFY(!pPlain.isEmpty());
  QVERIFY(!pScoped.isEmpty());
  QDirIterator it(pOut->path(), {"*.html"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) pPages << it.next();
  pPages.sort();
}

void tst_MemberTables::cleanupTestCase() {
  pFixture.reset();
  ForgetBundledTemplates();
}

// The class of 18 members opens its content with one row per member, the
// overloads of a name in one, kind by kind in the order of the sections
// below, each with its kind and the first line of its documentation.
void tst_MemberTables::longPageOpensWithItsMemberTable() {
  const QString html = Page(pPlain, "Geometry.Palette.html");
  QVERIFY(!html.isEmpty());
  const QString contentTag = R"(<div class="content">)";
  const qsizetype content = html.indexOf(contentTag) + contentTag.size();
  const qsizetype table = html.indexOf(R"(<section class="member-table")");
  QVERIFY(content >= contentTag.size() && table >= content);
  QVERIFY2(!html.mid(content, table - content).contains("<div"), "the table is not the first thing of the content");
  QVERIFY(table < html.indexOf(R"(<div class="note">)"));
  const QStringList expected{
      "Add|Method|Adds a colour under a name.",
      "Blend|Method|Mixes two colours.",
      "Find|Method|The position of the named swatch, -1 when there is none.",
      "Remove|Method|Takes the named swatch out.",
      "ReplaceEverySwatchBetween|Method|Replaces a run of swatches with one.",
      "FromDescription|SharedMethod|Reads a palette from its written description, a line per swatch.",
      "Standard|SharedMethod|",
      "Accent|Property|The colour that stands out.",
      "mSwatches() Private|Property|",
      "Name|Property|",
      "Count|ComputedProperty|How many swatches the palette holds.",
      "DefaultSize|SharedProperty|",
      "kMaxSwatches|Constant|",
      "Harmony|Enum|How the colours of a palette relate.",
      "Swatch|Structure|",
      "SwatchFilter|DelegateDeclaration|",
      "Changed|Event Definition|",
  };
  QCOMPARE(TableRows(html), expected);
  const QList<Cells> tables = TablesOf(html);
  QCOMPARE(tables.first().headers, (QStringList{"Name", "Kind", "Summary"}));
}

// Every row links to the page written for its member, whose heading names
// it: the link is not only to some page but to the member's own.
void tst_MemberTables::memberTableRowsLinkToTheirMembersPages() {
  const QString folder = FolderHolding(pPlain, "Geometry.Palette.html");
  QStringList links;
  const QStringList rows = TableRows(RawPageText(folder + "/Geometry.Palette.html"), &links);
  QCOMPARE(links.size(), rows.size());
  QVERIFY(!links.isEmpty());
  static const QRegularExpression heading(R"re(<h1><code>([^<]*)</code></h1>)re");
  for (qsizetype i = 0; i < links.size(); ++i) {
    // The name, without the label of its scope that a private member has.
    const QString name = rows[i].section('|', 0, 0).section(' ', 0, 0);
    QVERIFY2(!links[i].contains("LinkNotFound") && !links[i].contains("LINKTARGET"),
             qPrintable(name + " links to " + links[i]));
    const QString target = folder + "/" + QUrl::fromPercentEncoding(links[i].toUtf8());
    QVERIFY2(QFile::exists(target), qPrintable(name + ": no page " + links[i]));
    QCOMPARE(heading.match(RawPageText(target)).captured(1), name);
  }
}

// The scope column appears with the set's option, each member's scope in
// it, and the head and every row keep the same number of cells.
void tst_MemberTables::memberTableShowsScopesOnlyWhenTheSetDoes() {
  const QString plain = Page(pPlain, "Geometry.Palette.html");
  const QString scoped = Page(pScoped, "Geometry.Palette.html");
  QVERIFY(!TablesOf(plain).first().headers.contains("Scope"));
  const QList<Cells> tables = TablesOf(scoped);
  QCOMPARE(tables.first().headers, (QStringList{"Name", "Kind", "Summary", "Scope"}));
  const QStringList rows = TableRows(scoped);
  QVERIFY(rows.contains("mSwatches() Private|Property||Private"));
  QVERIFY(rows.contains("Add|Method|Adds a colour under a name.|Public"));
  // An event definition has no scope of its own: its cell stays empty.
  QVERIFY(rows.contains("Changed|Event Definition||"));
  for (const QStringList& row : tables.first().rows) QCOMPARE(row.size(), 4);
}

void tst_MemberTables::shortPagesHaveNoMemberTable_data() {
  QTest::addColumn<QString>("page");
  // Shape has 7 members, the module none of its own, Ring one.
  for (const char* page : {"Geometry.Shape.html", "Geometry.html", "Geometry.Ring.html", "Canvas.html"})
    QTest::newRow(page) << page;
}

void tst_MemberTables::shortPagesHaveNoMemberTable() {
  QFETCH(QString, page);
  for (const QString& root : {pPlain, pScoped}) {
    const QString html = Page(root, page);
    QVERIFY2(!html.isEmpty(), qPrintable(page + " was not written"));
    QVERIFY2(!html.contains("member-table"), qPrintable(page));
  }
}

// Page, then each table's header cells joined by "|"; every row of a table
// holds as many cells as its head.
void tst_MemberTables::tablesLeaveOutEmptyColumns_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QStringList>("heads");
  QTest::newRow("no parameter has a default") << "Geometry.Palette.Find.html" << QStringList{"Name|Type"};
  QTest::newRow("one parameter has") << "Geometry.Palette.Blend.html" << QStringList{"Name|Type|Default"};
  // Overloads on one page decide each for themselves.
  QTest::newRow("an overload each way") << "Geometry.Palette.Add.html"
                                        << QStringList{"Name|Type", "Name|Type|Default"};
  QTest::newRow("a delegate's parameters") << "Geometry.Palette.SwatchFilter.html" << QStringList{"Name|Type"};
  QTest::newRow("a value described") << "Geometry.Palette.Harmony.html" << QStringList{"Value|Description"};
  QTest::newRow("no value described") << "Geometry.Shape.Kind.html" << QStringList{"Value"};
  QTest::newRow("no field described") << "Geometry.Palette.Swatch.html" << QStringList{"Name|Type"};
}

void tst_MemberTables::tablesLeaveOutEmptyColumns() {
  QFETCH(QString, page);
  QFETCH(QStringList, heads);
  const QString html = Page(pPlain, page);
  QVERIFY2(!html.isEmpty(), qPrintable(page + " was not written"));
  QStringList found;
  for (const Cells& table : TablesOf(html)) {
    found << table.headers.join('|');
    for (const QStringList& row : table.rows)
      QVERIFY2(row.size() == table.headers.size(), qPrintable(page + ": " + row.join('|')));
  }
  QCOMPARE(found, heads);
  if (heads.last().endsWith("Default")) QVERIFY(html.contains("<code>0.5</code>") || html.contains("<code>-1</code>"));
}

void tst_MemberTables::localLinksReachWrittenPages() {
  const QStringList broken = BrokenLocalLinks(pPages);
  QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
}

void tst_MemberTables::pagesAreValidHtml() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  const RunResult result = ValidateHtml(checker, pPages);
  QVERIFY2(result.exitCode == 0, qPrintable(result.output));
}

// At 390 pixels no word of a table cell wraps inside itself and no page is
// wider than the screen. Photographed narrow and wide, light and dark: the
// long page, a member page with a long parameter type, and overloads with
// and without defaults.
void tst_MemberTables::tableWordsStayWholeOnANarrowScreen() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("CHROMIUM_PATH", checker.browser);
  const QString folder = FolderHolding(pScoped, "Geometry.Palette.html");
  const RunResult words =
      RunTool(checker.node, QStringList{checker.folder + "/check-table-words.js"} + pPages, 400000, environment);
  QVERIFY2(words.exitCode == 0, qPrintable(words.output));
  qInfo("%s", qPrintable(words.output.trimmed().section('\n', -1)));

  const QString shots = QStringLiteral(ZOBRIN_SCREENSHOTS_DIR "/membertable");
  const RunResult result = RenderInChromium(
      checker,
      {"--screenshots", shots, "--shot", "member-table=" + folder + "/Geometry.Palette.html", "--shot",
       "parameters=" + folder + "/Geometry.Palette.ReplaceEverySwatchBetween.html", "--shot",
       "parameter-defaults=" + folder + "/Geometry.Palette.Add.html"},
      {folder + "/Geometry.Palette.html"});
  QVERIFY2(result.exitCode == 0, qPrintable(result.output));
  for (const char* shot : {"member-table", "parameters", "parameter-defaults"})
    for (const char* variant : {"narrow-light", "narrow-dark", "wide-light", "wide-dark"})
      QVERIFY(QFile::exists(shots + QStringLiteral("/%1-%2.png").arg(shot, variant)));
}

ZOB_REGISTER_TEST(tst_MemberTables)
#include "tst_MemberTables.moc"
