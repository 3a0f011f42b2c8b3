#include "selection/SelectionTestSupport.h"
#include "selection/zobDocSetOptions.h"
#include "support/DocBuildFixture.h"
#include "support/PageChecker.h"
#include "support/TestRegistry.h"
#include "WrittenPages.h"

#include <QRegularExpression>
#include <QtTest>
#include <memory>

// A drawing kit whose painter has private, protected and hidden members
// and whose geometry module holds a private class, built with the built-in
// template with "Show Item Scope" off and on: what is not public carries a
// label of its scope by its name either way, the option keeps the scope
// text it shows, a hidden member says so, and the label above a page's
// name reads as words.
class tst_ScopeMarks : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void marksByTheName_data();
  void marksByTheName();
  void memberTableRowsCarryTheirMarks_data();
  void memberTableRowsCarryTheirMarks();
  void showScopeKeepsTheScopeItShows();
  void hiddenMembersSayHiddenByTheirName();
  void eyebrowsReadAsWords_data();
  void eyebrowsReadAsWords();
  void pagesAreValidHtml();
  void pagesRenderCleanlyInChromium();

 private:
  QString Folder(bool showScope) const { return showScope ? pShown : pPlain; }

  std::unique_ptr<QTemporaryDir> pOut;
  std::unique_ptr<DocBuildFixture> pFixture;
  QString pPlain;  // the source folder built with "Show Item Scope" off
  QString pShown;  // and on
};

namespace {

const QString kCheckerDir = QStringLiteral(ZOBRIN_HTMLCHECK_DIR);

// The texts of the scope labels on the page, in page order.
QStringList ScopeMarksOf(const QString& html) {
  static const QRegularExpression mark(R"re(<span class="badge[^"]*\bscope-mark\b[^"]*">([^<]*)</span>)re");
  QStringList marks;
  for (auto match = mark.globalMatch(html); match.hasNext();) marks << match.next().captured(1);
  return marks;
}

}  // namespace

void tst_ScopeMarks::initTestCase() {
  UseBundledTemplatesAndTypes();
  pOut = NewPagesFolder();
  QVERIFY(pOut->isValid());
  pFixture = std::make_unique<DocBuildFixture>(QStringLiteral("Default Template"), QStringLiteral("Default"), false);
  zobDatabase& store = pFixture->database.db();
  const qint64 source = SelectionTestSupport::storeFixtureProject(store, "DrawingKit");
  QVERIFY(source > 0);
  for (const bool showScope : {false, true}) {
    const QString name = showScope ? QStringLiteral("Shown") : QStringLiteral("Plain");
    const qint64 set = SelectionTestSupport::addDocSet(store, name);
    SelectionTestSupport::selectWholeSource(store, source, set);
    pFixture->AddSource(set, source, "kit", "Drawing Kit");
    pFixture->SetOptions(set, showScope ? DocBuildFixture::Options{{zobDocSetOptions::kShowScope, "1"}}
                                        : DocBuildFixture::Options{});
    const QString root = BuildDocSetInto(pFixture->db(), set, pOut->filePath(name));
    QVERIFY(!root.isEmpty());
    (showScope ? pShown : pPlain) = FolderHolding(root, "Painter.html");
  }
  QVERIFY(!pPlain.isEmpty());
  QVERIFY(!pShown.isEmpty());
}

void tst_ScopeMarks::cleanupTestCase() {
  pFixture.reset();
  ForgetBundledTemplates();
}

// Every scope label of a page, with the option off and on: a member's page
// labels the member, an element's page the element and each member or
// nested element it lists. Public and global items carry none.
void tst_ScopeMarks::marksByTheName_data() {
  QTest::addColumn<bool>("showScope");
  QTest::addColumn<QString>("page");
  QTest::addColumn<QStringList>("marks");
  for (const bool showScope : {false, true}) {
    const auto row = [&](const char* page, const QStringList& marks) {
      QTest::addRow("%s, scope %s", page, showScope ? "shown" : "not shown") << showScope << page << marks;
    };
    row("Painter.ResetPen.html", {"Private"});
    row("Painter.FlushStrokes.html", {"Protected"});
    row("Painter.mStrokes.html", {"Private"});
    row("Painter.kMaxWidth.html", {"Protected"});
    row("Geometry.Circle.Squared.html", {"Private"});
    row("Geometry.CircleCache.html", {"Private"});
    row("Painter.DrawArc.html", {});
    row("Painter.DumpStrokes.html", {});
    row("Geometry.Circle.Area.html", {});
    // The class lists its private method; the module its private class.
    row("Geometry.Circle.html", {"Private"});
    row("Geometry.html", {"Private"});
    // Its table and its lists: two protected and two private members, twice.
    row("Painter.html", {"Private", "Private", "Private", "Private", "Protected", "Protected", "Protected", "Protected"});
  }
}

void tst_ScopeMarks::marksByTheName() {
  QFETCH(bool, showScope);
  QFETCH(QString, page);
  QFETCH(QStringList, marks);
  const QString html = RawPageText(Folder(showScope) + '/' + page);
  QVERIFY2(!html.isEmpty(), qPrintable(page));
  QStringList found = ScopeMarksOf(html);
  found.sort();
  QCOMPARE(found, marks);
}

// The member table's name cells: a label of its scope by a member that is
// not public, "Hidden" by the one its author hid, nothing by the others.
void tst_ScopeMarks::memberTableRowsCarryTheirMarks_data() {
  QTest::addColumn<bool>("showScope");
  QTest::addColumn<QString>("member");
  QTest::addColumn<QString>("cell");
  for (const bool showScope : {false, true}) {
    const auto row = [&](const char* member, const char* cell) {
      QTest::addRow("%s, scope %s", member, showScope ? "shown" : "not shown") << showScope << member << cell;
    };
    row("ResetPen", "ResetPen Private");
    row("FlushStrokes", "FlushStrokes Protected");
    row("mStrokes", "mStrokes Private");
    row("kMaxWidth", "kMaxWidth Protected");
    row("DumpStrokes", "DumpStrokes Hidden");
    row("DrawArc", "DrawArc");
    row("StrokeCount", "StrokeCount");
  }
}

void tst_ScopeMarks::memberTableRowsCarryTheirMarks() {
  QFETCH(bool, showScope);
  QFETCH(QString, member);
  QFETCH(QString, cell);
  const QStringList rows = TableRows(RawPageText(Folder(showScope) + "/Painter.html"));
  QVERIFY2(rows.size() == 14, qPrintable(rows.join('\n')));
  QStringList cells;
  for (const QString& row : rows)
    if (row.section('|', 0, 0).section(' ', 0, 0) == member) cells << row.section('|', 0, 0).simplified();
  QCOMPARE(cells, QStringList{cell});
}

// With the option on, every member still shows its scope as it did, public
// ones too, and the table has its scope column; with it off neither shows.
void tst_ScopeMarks::showScopeKeepsTheScopeItShows() {
  const QString publicBadge = QStringLiteral(R"(<span class="badge scope">Public</span>)");
  QVERIFY(RawPageText(pShown + "/Painter.DrawArc.html").contains(publicBadge));
  QVERIFY(!RawPageText(pPlain + "/Painter.DrawArc.html").contains(publicBadge));
  QVERIFY(RawPageText(pShown + "/Painter.ResetPen.html").contains(R"(<span class="badge scope scope-mark">Private</span>)"));
  QVERIFY(RawPageText(pPlain + "/Painter.ResetPen.html").contains(R"(<span class="badge scope-mark">Private</span>)"));
  QVERIFY(RawPageText(pShown + "/Painter.html").contains(R"(<th scope="col">Scope</th>)"));
  QVERIFY(!RawPageText(pPlain + "/Painter.html").contains(R"(<th scope="col">Scope</th>)"));
}

// The member its author hid says so on its page and in its element's list,
// and is labelled nothing else.
void tst_ScopeMarks::hiddenMembersSayHiddenByTheirName() {
  const QString hidden = QStringLiteral(R"(<span class="badge attribute">Hidden</span>)");
  QCOMPARE(RawPageText(pPlain + "/Painter.DumpStrokes.html").count(hidden), 1);
  // The table's row and the methods' list.
  QCOMPARE(RawPageText(pPlain + "/Painter.html").count(hidden), 2);
  QCOMPARE(RawPageText(pPlain + "/Painter.DrawArc.html").count(hidden), 0);
}

void tst_ScopeMarks::eyebrowsReadAsWords_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("words");
  QTest::newRow("class") << "Painter.html" << "Class";
  QTest::newRow("module") << "Geometry.html" << "Module";
  QTest::newRow("method") << "Painter.DrawArc.html" << "Method";
  QTest::newRow("shared method") << "Painter.Standard.html" << "Shared method";
  QTest::newRow("computed property") << "Painter.StrokeCount.html" << "Computed property";
  QTest::newRow("property") << "Painter.PenWidth.html" << "Property";
  QTest::newRow("event definition") << "Painter.Painted.html" << "Event definition";
  QTest::newRow("constant") << "Painter.kMaxWidth.html" << "Constant";
}

void tst_ScopeMarks::eyebrowsReadAsWords() {
  QFETCH(QString, page);
  QFETCH(QString, words);
  static const QRegularExpression eyebrow(R"re(<p class="eyebrow">([^<]*)</p>)re");
  QCOMPARE(eyebrow.match(RawPageText(pPlain + '/' + page)).captured(1), words);
}

void tst_ScopeMarks::pagesAreValidHtml() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  const QStringList pages = PagesUnder(pPlain) + PagesUnder(pShown);
  const RunResult result = ValidateHtml(checker, pages);
  QVERIFY2(result.exitCode == 0, qPrintable(result.output));
  const QStringList broken = BrokenLocalLinks(pages);
  QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
}

void tst_ScopeMarks::pagesRenderCleanlyInChromium() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  const QStringList shots{"--screenshots", QStringLiteral(ZOBRIN_SCREENSHOTS_DIR),
                          "--shot", "scope-marks-class=" + pPlain + "/Painter.html",
                          "--shot", "scope-marks-member=" + pPlain + "/Painter.ResetPen.html"};
  const RunResult result = RenderInChromium(checker, shots, PagesUnder(pPlain));
  QVERIFY2(result.exitCode == 0, qPrintable(result.output));
  for (const char* shot : {"scope-marks-class", "scope-marks-member"})
    for (const char* variant : {"narrow-light", "narrow-dark", "wide-light", "wide-dark"})
      QVERIFY(QFile::exists(QStringLiteral(ZOBRIN_SCREENSHOTS_DIR "/%1-%2.png").arg(shot, variant)));
}

ZOB_REGISTER_TEST(tst_ScopeMarks)
#include "tst_ScopeMarks.moc"
