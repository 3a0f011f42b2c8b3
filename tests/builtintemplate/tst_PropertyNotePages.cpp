#include "WrittenPages.h"
#include "selection/SelectionStores.h"
#include "selection/SelectionTestSupport.h"
#include "selection/zobDocSetOptions.h"
#include "selection/zobElementSet.h"
#include "support/DocBuildFixture.h"
#include "support/PageChecker.h"
#include "support/TestRegistry.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

// The pages of a class whose properties carry notes inside their blocks,
// built with the built-in template set with Markdown off and on: each
// property's own note shows after its comments on its page, in its
// element's lists and in the member table, escaped and in paragraphs when
// Markdown is off and converted when it is on; members without such a note
// show what they showed before.
class tst_PropertyNotePages : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void memberPageShowsTheNoteAfterTheComments_data();
  void memberPageShowsTheNoteAfterTheComments();
  void plainNoteIsEscapedInParagraphs();
  void markdownNoteIsConverted();
  void listsShowTheNoteAfterTheComments_data();
  void listsShowTheNoteAfterTheComments();
  void memberTableShowsTheNoteAfterTheComment();
  void pagesAreValidHtml();
  void pagesRenderInChromium();

 private:
  QString PagePath(bool markdown, const QString& page) const;

  std::unique_ptr<QTemporaryDir> pOut;
  std::unique_ptr<DocBuildFixture> pFixture;
  QString pPlain;
  QString pMarked;
};

namespace {

const QString kCheckerDir = QStringLiteral(ZOBRIN_HTMLCHECK_DIR);
const QString kWidthLine = QStringLiteral(R"(Zero draws *nothing*; 5 < 6 & 'single' "double" <b>bold</b>.)");

// The text of the list item of the class page whose member link names the
// member, each tag a blank, the entities decoded.
QString ListItemText(const QString& html, const QString& member) {
  const QRegularExpression item(
      R"re(<li><p class="member-sig"><a class="member-name" href="[^"]*"><code>)re" +
          QRegularExpression::escape(member) + R"re(</code></a>(.*?)</li>)re",
      QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression method(R"re(<li><a class="member-name" href="[^"]*"><code>([^<]*)</code></a>(.*?)</ul></li>)re",
                                         QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression tags(R"re(<[^>]*>)re");
  QString found = item.match(html).captured(1);
  if (found.isEmpty())
    for (auto m = method.globalMatch(html); m.hasNext();) {
      const QRegularExpressionMatch match = m.next();
      if (match.captured(1) == member) found = match.captured(2);
    }
  return Decoded(found.replace(tags, " ")).simplified();
}

}  // namespace

QString tst_PropertyNotePages::PagePath(bool markdown, const QString& page) const {
  const QString root = markdown ? pMarked : pPlain;
  return FolderHolding(root, page) + "/" + page;
}

void tst_PropertyNotePages::initTestCase() {
  UseBundledTemplatesAndTypes();
  pOut = NewPagesFolder();
  QVERIFY(pOut->isValid());
  pFixture = std::make_unique<DocBuildFixture>(QStringLiteral("Default Template"), QStringLiteral("Default"), false);
  const PlainAndMarked built = BuildPlainAndMarked(*pFixture, "PropertyNotes", "notes", "Property Notes", *pOut);
  pPlain = built.plain;
  pMarked = built.marked;
  QVERIFY(!pPlain.isEmpty());
  QVERIFY(!pMarked.isEmpty());
}

void tst_PropertyNotePages::cleanupTestCase() {
  pFixture.reset();
  ForgetBundledTemplates();
}

// The page, the comment it shows first (empty for none) and the note after
// it, with either setting of Markdown.
void tst_PropertyNotePages::memberPageShowsTheNoteAfterTheComments_data() {
  QTest::addColumn<bool>("markdown");
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("comment");
  QTest::addColumn<QString>("note");

  for (const bool markdown : {false, true}) {
    const char* mode = markdown ? "markdown" : "plain";
    QTest::addRow("%s: computed, mixed", mode) << markdown << "Pen.Count.html"
                                               << "The number of strokes drawn so far."
                                               << "Counted since the pen was made.";
    QTest::addRow("%s: shared, mixed", mode) << markdown << "Pen.Default.html" << "The width of a new pen."
                                             << "Set it before the first pen is made.";
    QTest::addRow("%s: the element's note first", mode) << markdown << "Pen.Tip.html" << ""
                                                        << "The tip the pen draws with.";
    QTest::addRow("%s: shared computed, plain", mode) << markdown << "Pen.Registry.html" << ""
                                                      << "Every pen made so far, counted once.";
  }
}

void tst_PropertyNotePages::memberPageShowsTheNoteAfterTheComments() {
  QFETCH(bool, markdown);
  QFETCH(QString, page);
  QFETCH(QString, comment);
  QFETCH(QString, note);
  const QString html = RawPageText(PagePath(markdown, page));
  QVERIFY2(!html.isEmpty(), qPrintable(page));
  QVERIFY(!html.contains("[ZOB:", Qt::CaseInsensitive));
  const qsizetype noteAt = html.indexOf(R"(<div class="note">)");
  QVERIFY2(noteAt > 0, "no note");
  QVERIFY(html.indexOf(note) > noteAt);
  if (!comment.isEmpty()) {
    const qsizetype commentsAt = html.indexOf(R"(<div class="comments">)");
    QVERIFY2(commentsAt > 0 && commentsAt < noteAt, "the comments do not come first");
    QVERIFY(html.indexOf(comment) > commentsAt && html.indexOf(comment) < noteAt);
  }
  if (page == "Pen.Tip.html") QVERIFY(html.indexOf("Round or") > html.indexOf(note));
}

// Every line as written, escaped; the empty line between the paragraphs
// kept, the blank lines around and the second of two dropped.
void tst_PropertyNotePages::plainNoteIsEscapedInParagraphs() {
  const QString html = RawPageText(PagePath(false, "Pen.Width.html"));
  const QString expected = "<div class=\"prose plain\"><p>The pen width in points.\n" +
                           QString(kWidthLine).toHtmlEscaped().replace("'", "&apos;") +
                           "\n</p><p>Widths below one are drawn as one.\n</p></div>";
  QVERIFY2(html.contains(expected), qPrintable(html));
  QVERIFY(!html.contains("<b>bold"));
  QVERIFY(!html.contains("<p></p>"));
}

void tst_PropertyNotePages::markdownNoteIsConverted() {
  const QString html = RawPageText(PagePath(true, "Pen.Width.html"));
  QVERIFY2(html.contains("<em>nothing</em>"), qPrintable(html));
  QVERIFY(html.contains("<b>bold</b>"));
  QVERIFY(html.contains("5 &lt; 6 &amp;"));
  QVERIFY(html.contains("<p>Widths below one are drawn as one.</p>"));
  QVERIFY(RawPageText(PagePath(true, "Pen.Tip.html")).contains("<em>square</em>"));
}

// The lists of the class page: a property's comments, then its own note; a
// member without one shows its comments alone, as before, although its
// element gives it a note. With Markdown on, both converted (each tag reads
// as a blank here).
void tst_PropertyNotePages::listsShowTheNoteAfterTheComments_data() {
  QTest::addColumn<QString>("member");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QString>("converted");
  const auto row = [](const char* name, const QString& member, const QString& shown, const QString& converted = {}) {
    QTest::newRow(name) << member << shown << (converted.isEmpty() ? shown : converted);
  };
  row("computed, mixed", "Count", "As Integer The number of strokes drawn so far. Counted since the pen was made.");
  row("shared, mixed", "Default", "As Double The width of a new pen. Set it before the first pen is made.");
  row("plain only", "Width", "As Double The pen width in points. " + kWidthLine + " Widths below one are drawn as one.",
      "As Double The pen width in points. Zero draws nothing ; 5 < 6 & 'single' \"double\" bold . Widths below one "
      "are drawn as one.");
  row("the element's note and its own", "Tip", "As String The tip the pen draws with. Round or *square*.",
      "As String The tip the pen draws with. Round or square .");
  row("comments and the element's note", "Cap", "As Integer The cap style.");
  row("a method with both", "Reset", "Reset() Sets every value back.");
  // A private member carries the label of its scope, note or none.
  row("nothing", "mStrokes", "As Integer Private");
}

void tst_PropertyNotePages::listsShowTheNoteAfterTheComments() {
  QFETCH(QString, member);
  QFETCH(QString, shown);
  QFETCH(QString, converted);
  QCOMPARE(ListItemText(RawPageText(PagePath(false, "Pen.html")), member), shown);
  QCOMPARE(ListItemText(RawPageText(PagePath(true, "Pen.html")), member), converted);
}

void tst_PropertyNotePages::memberTableShowsTheNoteAfterTheComment() {
  const QStringList rows = TableRows(RawPageText(PagePath(false, "Pen.html")));
  const QStringList expected{
      "Clear|Method|Clears the strokes.",
      "Lift|Method|Lifts the pen off the paper.",
      "Lower|Method|Puts the pen on the paper.",
      "Reset|Method|Sets every value back.",
      "Cap|Property|The cap style.",
      "Colour|Property|The colour strokes are drawn in.",
      "mStrokes Private|Property|",
      "Style|Property|The line style.",
      "Tip|Property|The tip the pen draws with.",
      "Width|Property|The pen width in points.",
      "Count|ComputedProperty|The number of strokes drawn so far. Counted since the pen was made.",
      "Default|SharedProperty|The width of a new pen. Set it before the first pen is made.",
      "Registry|SharedComputedProperty|Every pen made so far, counted once.",
  };
  QCOMPARE(rows, expected);
}

void tst_PropertyNotePages::pagesAreValidHtml() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  const RunResult result = ValidateHtml(checker, PagesUnder(pPlain) + PagesUnder(pMarked));
  QVERIFY2(result.exitCode == 0, qPrintable(result.output));
}

// Shots of the class page and of a property's page with either setting, for
// a person to look at; the browser finds no problem on any page.
void tst_PropertyNotePages::pagesRenderInChromium() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  const QStringList shots{"--screenshots", QStringLiteral(ZOBRIN_SCREENSHOTS_DIR),
                          "--shot", "property-notes-class=" + PagePath(false, "Pen.html"),
                          "--shot", "property-notes-plain=" + PagePath(false, "Pen.Width.html"),
                          "--shot", "property-notes-markdown=" + PagePath(true, "Pen.Width.html")};
  const RunResult result = RenderInChromium(checker, shots, PagesUnder(pPlain) + PagesUnder(pMarked));
  QVERIFY2(result.exitCode == 0, qPrintable(result.output));
}

ZOB_REGISTER_TEST(tst_PropertyNotePages)
#include "tst_PropertyNotePages.moc"
