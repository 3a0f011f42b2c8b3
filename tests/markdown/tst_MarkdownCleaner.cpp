#include "markdown/ConversionMemo.h"
#include "markdown/MarkdownCleaner.h"
#include "markdown/mmd.h"
#include "platform/BundleResources.h"
#include "support/TestRegistry.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

// The cleaning of the converter's HTML: what documentation needs passes
// byte for byte, everything else loses its markup or goes, and whatever
// the cleaner writes is closed and cleaned already.
class tst_MarkdownCleaner : public QObject {
  Q_OBJECT

 private slots:
  void ordinaryMarkdownPassesUnchanged_data();
  void ordinaryMarkdownPassesUnchanged();
  void cleansByRule_data();
  void cleansByRule();
  void idsArePrefixedPerText();
  void phraseForSummaries_data();
  void phraseForSummaries();
  void everyConversionIsCleaned();
  void deepNestingKeepsItsText();

 private:
  bool useRealConverter();
};

namespace {

const QString kPrefix = QStringLiteral("t-");

QString Clean(const QString& html) { return mmd::CleanConvertedHtml(html, kPrefix); }

}  // namespace

bool tst_MarkdownCleaner::useRealConverter() {
  const QString resources = QStringLiteral(ZOBRIN_RESOURCES_DIR);
  if (!QFileInfo::exists(resources + "/multimarkdown")) return false;
  BundleResources::setResourcesFolderForTesting(resources);
  return true;
}

// Markdown of every kind notes hold, without headings, footnotes or images
// (whose ids take the prefix): the converter's HTML comes back as it was.
void tst_MarkdownCleaner::ordinaryMarkdownPassesUnchanged_data() {
  QTest::addColumn<QString>("markdown");
  QTest::newRow("emphasis, code, links, entities")
      << "A *b* **c** `d` and [e](http://x.org/ \"T\") <http://y.org> AT&T 4 < 5 &copy; &amp;";
  QTest::newRow("lists") << "- one\n- two\n    1. nested\n    2. more\n\n3. three\n4. four";
  QTest::newRow("quote, code block, rule, line break")
      << "> quote\n> more\n\n    code block\n    <b>a & b</b>\n\n---\n\nline  \nbreak";
  QTest::newRow("definition list") << "Term\n:   Definition\n\nOther\n:   More";
  QTest::newRow("table") << "| a | b |\n|---|---|\n| 1 | `2` |\n";
  QTest::newRow("e-mail address, scrambled") << "Mail <me@x.org>";
  QTest::newRow("relative and anchored links") << "[a](page.html) [b](../up/x.html#m) [c](#elsewhere)";
  QTest::newRow("raw HTML of the allowed kinds") << "<b>bold</b> <kbd>Ctrl</kbd> H<sub>2</sub>O <q>quoted</q>";
  QTest::newRow("non-ASCII text") << "Grüße, «quotes» — ‽ 日本";
}

void tst_MarkdownCleaner::ordinaryMarkdownPassesUnchanged() {
  QFETCH(QString, markdown);
  if (!useRealConverter()) QSKIP("the converter is not in the bundle's Resources folder");
  const QString html = mmd::MultimarkdownByCommand("\n" + markdown);
  QVERIFY(html.contains('<'));
  QCOMPARE(Clean(html), html);
}

// Fragments as the converter passes them through, by rule, and what the
// cleaner makes of them. Every answer is its own cleaned form.
void tst_MarkdownCleaner::cleansByRule_data() {
  QTest::addColumn<QString>("html");
  QTest::addColumn<QString>("expected");
  const auto row = [](const char* rule, const char* html, const char* expected) {
    QTest::addRow("%s: %s", rule, html) << QString::fromUtf8(html) << QString::fromUtf8(expected);
  };
  // Script and style go with their content, in any case and any namespace.
  row("script", "<p>a<script>alert(1)</script>b</p>", "<p>ab</p>");
  row("script", "<SCRIPT SRC=x.js></SCRIPT>c", "c");
  row("script", "<svg><script>alert(1)</script><text>s</text></svg>", "s");
  row("style", "<style>p { color: red }</style><p>x</p>", "<p>x</p>");
  // Other elements that are not allowed lose their tags, not their text.
  row("not allowed", "<font color=red>x</font>", "x");
  row("not allowed", "<iframe src=\"javascript:alert(1)\">fallback</iframe>", "fallback");
  row("not allowed", "<form action=x><input name=a>t<button>b</button></form>", "tb");
  row("not allowed", "<object data=x.swf>o</object><embed src=x.swf>", "o");
  row("not allowed", "<textarea><b>x</b></textarea>", "&lt;b&gt;x&lt;/b&gt;");
  row("not allowed", "<base href=\"http://evil/\"><meta http-equiv=refresh><link rel=stylesheet>x", "x");
  row("not allowed", "<svg><a href=\"javascript:alert(1)\">s</a></svg>", "s");
  row("not allowed", "a<!-- hidden -->b", "ab");
  // Event handlers and every other attribute outside the allow-list go.
  row("attributes", "<b onclick=\"alert(1)\">x</b>", "<b>x</b>");
  row("attributes", "<p style=\"position:fixed\" class=\"banner\" data-x=1>y</p>", "<p>y</p>");
  row("attributes", "<img src=\"a.png\" onerror=\"alert(1)\" alt=\"a\" width=9>", "<img src=\"a.png\" alt=\"a\">");
  row("attributes", "<img src=a.png>", "<img src=\"a.png\" alt=\"\">");
  row("attributes", "<a href='x.html' title='T' target=_blank>x</a>", "<a href='x.html' title='T'>x</a>");
  row("attributes", "<a class=\"footnote glossary\">1</a><a class=\"footnote button\">2</a>",
      "<a class=\"footnote glossary\">1</a><a>2</a>");
  row("attributes", "<td colspan=\"2\" rowspan=x>c</td>", "c");
  row("attributes", "<table><tr><td colspan=\"2\" rowspan=x align=\"right\">c</td></tr></table>",
      "<table><tr><td colspan=\"2\" style=\"text-align: right;\">c</td></tr></table>");
  row("attributes", "<ol start=\"3\" type=\"a\"><li>c</li></ol>", "<ol start=\"3\"><li>c</li></ol>");
  // Addresses: http, https, mailto and relative ones only, as a browser
  // reads the scheme.
  row("addresses", "<a href=\"javascript:alert(1)\">x</a>", "<a>x</a>");
  row("addresses", "<a href=\" JaVaScRiPt:alert(1)\">x</a>", "<a>x</a>");
  row("addresses", "<a href=\"java&#x09;script:alert(1)\">x</a>", "<a>x</a>");
  row("addresses", "<a href=\"&#106;avascript:alert(1)\">x</a>", "<a>x</a>");
  row("addresses", "<a href=\"data:text/html,<script>alert(1)</script>\">x</a>", "<a>x</a>");
  row("addresses", "<a href=\"vbscript:x\">x</a><a href=\"file:///etc/passwd\">y</a>", "<a>x</a><a>y</a>");
  row("addresses", "<a href=\"HTTPS://x.org/a:b\">a</a> <a href=\"mailto:me@x.org\">b</a>",
      "<a href=\"HTTPS://x.org/a:b\">a</a> <a href=\"mailto:me@x.org\">b</a>");
  row("addresses", "<a href=\"../a.html?q=1:2#m\">a</a> <a href=\"//x.org/\">b</a> <a href=\"a/b:c\">c</a>",
      "<a href=\"../a.html?q=1:2#m\">a</a> <a href=\"//x.org/\">b</a> <a href=\"a/b:c\">c</a>");
  row("addresses", "<img src=\"data:image/png;base64,AAAA\" alt=\"a <chart>\">", "a &lt;chart&gt;");
  row("addresses", "<img src=\"javascript:alert(1)\">", "");
  // Whatever the fragment leaves open is closed inside it; what it closes
  // that it never opened is dropped.
  row("closing", "<p><b>bold", "<p><b>bold</b></p>");
  row("closing", "<div><em>x", "<div><em>x</em></div>");
  row("closing", "<b><i>x</b>y</i>", "<b><i>x</i></b><i>y</i>");
  row("closing", "a</div></td></body></html>b", "ab");
  row("closing", "<p>a</p></p>", "<p>a</p>");
  row("closing", "<ul><li>one<li>two</ul>", "<ul><li>one</li><li>two</li></ul>");
  row("closing", "<table><tr><td>1<td>2</table>", "<table><tr><td>1</td><td>2</td></tr></table>");
  row("closing", "<p><table><tr><td>1</td></tr></table></p>", "<table><tr><td>1</td></tr></table>");
  row("closing", "<p>text<dl><dt>t</dt><dd>d</dd></dl></p>", "<p>text</p><dl><dt>t</dt><dd>d</dd></dl>");
  row("closing", "<table><tr><td>x</td></tr>stray</table>", "stray<table><tr><td>x</td></tr></table>");
  // An element of phrases only that holds a block keeps its content but
  // not its tags.
  row("phrases only", "<b>bold <div>block</div></b>", "bold <div>block</div>");
  row("phrases only", "<p><b>bold</p><div>block</div>", "<p><b>bold</b></p><div><b>block</b></div>");
  row("phrases only", "<h2>T<ul><li>x</li></ul></h2>", "T<ul><li>x</li></ul>");
  row("phrases only", "<a href=\"x.html\"><p>para</p></a>", "<p>para</p>");
  row("phrases only", "<b>a<br>b</b>", "<b>a<br>b</b>");
  // "<" and a letter in prose is prose, not a tag that swallows the rest.
  row("prose", "<p>a<b and c.</p>\n\n<p>next</p>", "<p>a&lt;b and c.</p>\n\n<p>next</p>");
  row("prose", "<p>if a<b</p>", "<p>if a&lt;b</p>");
  row("prose", "<p>a<b & c>d</p>", "<p>a&lt;b & c>d</p>");
  row("prose", "<p>Array<Integer> and Dictionary<String, Integer></p>",
      "<p>Array&lt;Integer> and Dictionary&lt;String, Integer></p>");
  row("prose", "<p>x<y <b>bold</b> z</p>", "<p>x&lt;y <b>bold</b> z</p>");
  // Text is written as the converter wrote it, entities and all; text the
  // parser read literally is encoded.
  row("text", "<p>AT&amp;T &#xA9; &copy; &#160;&#8617; 4 &lt; 5 &gt; 3</p>",
      "<p>AT&amp;T &#xA9; &copy; &#160;&#8617; 4 &lt; 5 &gt; 3</p>");
  row("text", "a < b", "a &lt; b");
  row("text", "<pre>\n\nindented</pre>", "<pre>\n\nindented</pre>");
  row("text", "<xmp><b>x</b></xmp>", "&lt;b&gt;x&lt;/b&gt;");
  row("text", "<plaintext><p>the rest", "&lt;p&gt;the rest");
  // Ids take the prefix of their text; links to them follow.
  row("ids", "<h1 id=\"classes\">Classes</h1><a href=\"#classes\">c</a> <a href=\"#other\">o</a>",
      "<h1 id=\"t-classes\">Classes</h1><a href=\"#t-classes\">c</a> <a href=\"#other\">o</a>");
  row("ids", "<a href=\"#fn:1\" id=\"fnref:1\" class=\"footnote\">1</a><li id=\"fn:1\">n</li>",
      "<a href=\"#t-fn:1\" id=\"t-fnref:1\" class=\"footnote\">1</a><li id=\"t-fn:1\">n</li>");
  row("ids", "<h2 id=\"usage\">Usage</h2><h2 id=\"usage\">Usage</h2>",
      "<h2 id=\"t-usage\">Usage</h2><h2 id=\"t-usage-2\">Usage</h2>");
  row("ids", "<p id=\"a b\">x</p><p id=\"\">y</p>", "<p>x</p><p>y</p>");
}

void tst_MarkdownCleaner::cleansByRule() {
  QFETCH(QString, html);
  QFETCH(QString, expected);
  const QString clean = Clean(html);
  QCOMPARE(clean, expected);
  // Cleaning again (with no prefix to add) changes nothing.
  QCOMPARE(mmd::CleanConvertedHtml(clean, QString()), clean);
}

void tst_MarkdownCleaner::idsArePrefixedPerText() {
  const QString prefix = mmd::ConvertedIdPrefix("\n# Classes");
  QVERIFY2(QRegularExpression("^md[0-9a-f]{8}-$").match(prefix).hasMatch(), qPrintable(prefix));
  // The same in every build, and another for another text.
  QCOMPARE(mmd::ConvertedIdPrefix("\n# Classes"), prefix);
  QVERIFY(mmd::ConvertedIdPrefix("\n# Classes ") != prefix);
  const QString html = "<h1 id=\"classes\">Classes</h1>\n";
  QCOMPARE(mmd::CleanConversion("\n# Classes", html), "<h1 id=\"" + prefix + "classes\">Classes</h1>\n");
  QCOMPARE(mmd::CleanConversion("\n# Classes", QString()), QString());
}

void tst_MarkdownCleaner::phraseForSummaries_data() {
  QTest::addColumn<QString>("cleaned");
  QTest::addColumn<QString>("phrase");
  QTest::newRow("one paragraph") << "<p>Uses <em>x</em> and <code>y</code>.</p>\n"
                                 << "Uses <em>x</em> and <code>y</code>.";
  QTest::newRow("blocks parted by a blank")
      << "<h1 id=\"t-a\">A</h1>\n\n<ul>\n<li>one</li>\n<li>two</li>\n</ul>\n<p>end</p>" << "A one two end";
  QTest::newRow("footnotes left out")
      << "<p>See<a href=\"#t-fn:1\" id=\"t-fnref:1\" class=\"footnote\">1</a>.</p>\n\n<div class=\"footnotes\">\n"
         "<hr />\n<ol>\n\n<li id=\"t-fn:1\"><p>Note.</p></li>\n\n</ol>\n</div>"
      << "See.";
  QTest::newRow("links and pictures stay") << "<p><a href=\"x.html\">x</a> <img src=\"p.png\" alt=\"p\" id=\"t-p\" /></p>"
                                           << "<a href=\"x.html\">x</a> <img src=\"p.png\" alt=\"p\" />";
  QTest::newRow("code block on one line") << "<pre><code>a\n  b\n</code></pre>" << "<code>a b </code>";
  QTest::newRow("empty") << "" << "";
}

void tst_MarkdownCleaner::phraseForSummaries() {
  QFETCH(QString, cleaned);
  QFETCH(QString, phrase);
  QCOMPARE(mmd::ConvertedPhrase(cleaned), phrase);
}

// The conversion answers cleaned HTML on every road: the command alone,
// the memo asked one text at a time, and the memo converting ahead.
void tst_MarkdownCleaner::everyConversionIsCleaned() {
  if (!useRealConverter()) QSKIP("the converter is not in the bundle's Resources folder");
  const QString markdown = "\n# Classes\n\nText <script>alert(1)</script><b onclick=\"alert(2)\">bold</b>\n";
  const QString expected = mmd::CleanConversion(markdown, mmd::MultimarkdownByCommand(markdown));
  QVERIFY(!expected.contains("script"));
  QVERIFY(!expected.contains("onclick"));
  QVERIFY(expected.contains("<b>bold</b>"));
  QVERIFY(expected.contains("id=\"" + mmd::ConvertedIdPrefix(markdown) + "classes\""));
  QCOMPARE(mmd::Multimarkdown(markdown), expected);
  {
    mmd::ScopedConversionMemo memo;
    QCOMPARE(mmd::Multimarkdown(markdown), expected);
    QCOMPARE(mmd::Multimarkdown(markdown), expected);
  }
  {
    mmd::ScopedConversionMemo memo;
    memo.Memo().ConvertAhead({markdown});
    QCOMPARE(memo.Memo().Conversions(), 1);
    QCOMPARE(mmd::Multimarkdown(markdown), expected);
  }
}

// A fragment nested far deeper than any note keeps its text, and the walk
// does not run out of stack.
void tst_MarkdownCleaner::deepNestingKeepsItsText() {
  const QString html = QString("<div>").repeated(5000) + "deep <b>text</b>";
  const QString clean = Clean(html);
  QVERIFY(clean.contains("deep text"));
  QVERIFY(clean.startsWith("<div><div>"));
  QCOMPARE(clean.count("<div>"), clean.count("</div>"));
}

ZOB_REGISTER_TEST(tst_MarkdownCleaner)
#include "tst_MarkdownCleaner.moc"
