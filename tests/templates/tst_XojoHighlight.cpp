/*
 * Gives short pieces of code to XojoHighlight::ToMarkup and compares the complete result, so a
 * wrong span, a missing encoding and a lost line break all fail. The expected text is built with
 * Span, whose input must already be encoded. Text outside a token is written plainly, but encoded
 * too.
 */
#include "support/TestRegistry.h"
#include "templates/XojoHighlight.h"

#include <QtTest>

// Xojo code as coloured page text: each token kind in its span, everything
// the code holds encoded, so that no character of it becomes markup.
class tst_XojoHighlight : public QObject {
  Q_OBJECT

 private slots:
  void tokensTakeTheirKind_data();
  void tokensTakeTheirKind();
};

namespace {

QString Span(const char* kind, const QString& text) {
  // Both places are filled in one step, so a percent sign in the text is not taken for a place to
  // fill.
  return QStringLiteral("<span class=\"code-%1\">%2</span>").arg(QLatin1String(kind), text);
}

}  // namespace

void tst_XojoHighlight::tokensTakeTheirKind_data() {
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("markup");
  QTest::newRow("keywords, any case, not inside names")
      << "dim Sub1 As integer" << Span("keyword", "dim") + " Sub1 " + Span("keyword", "As") + " integer";
  // A doubled quote stands for one quote and does not end the string. Of the three quotes at the
  // end, two form such a pair and the third closes.
  QTest::newRow("string with doubled quotes")
      << "s = \"say \"\"hi\"\"\" + t"
      << "s = " + Span("string", "&quot;say &quot;&quot;hi&quot;&quot;&quot;") + " + t";
  // The next line starts afresh, so its 1 is a number again.
  QTest::newRow("unclosed string runs to the line end") << "x = \"open\ny = 1"
                                                        << "x = " + Span("string", "&quot;open") + "\ny = " +
                                                               Span("number", "1");
  QTest::newRow("comment markers inside a string stay string")
      << "s = \"it's // here\"" << "s = " + Span("string", "&quot;it&apos;s // here&quot;");
  // The minus of 2e-3 belongs to the number, and the ampersand of a base prefix is encoded inside
  // the span.
  QTest::newRow("numbers of every base")
      << "n = 12 + 1.5 + 2e-3 + &hFF + &b101 + &o17 + &c00FF00"
      << "n = " + Span("number", "12") + " + " + Span("number", "1.5") + " + " + Span("number", "2e-3") + " + " +
             Span("number", "&amp;hFF") + " + " + Span("number", "&amp;b101") + " + " + Span("number", "&amp;o17") +
             " + " + Span("number", "&amp;c00FF00");
  QTest::newRow("an ampersand that is no number") << "a & b &z" << "a &amp; b &amp;z";
  QTest::newRow("apostrophe comment") << "Return x ' <b>done</b>"
                                      << Span("keyword", "Return") + " x " +
                                             Span("comment", "&apos; &lt;b&gt;done&lt;/b&gt;");
  QTest::newRow("slash comment") << "x = 1 // note" << "x = " + Span("number", "1") + " " + Span("comment", "// note");
  // Remove begins with the same letters but is a longer word, so it stays plain.
  QTest::newRow("Rem comment, only as a word")
      << "Remove(1)\nrem <script>alert(1)</script>"
      << "Remove(" + Span("number", "1") + ")\n" + Span("comment", "rem &lt;script&gt;alert(1)&lt;/script&gt;");
  // The span starts after the indentation and runs to the line's end as one token: Then gets no
  // keyword span of its own.
  QTest::newRow("preprocessor lines keep their indentation")
      << "\t#If TargetWindows Then\n  #Pragma DisableBackgroundTasks\n#EndIf"
      << "\t" + Span("preprocessor", "#If TargetWindows Then") + "\n  " +
             Span("preprocessor", "#Pragma DisableBackgroundTasks") + "\n" + Span("preprocessor", "#EndIf");
  QTest::newRow("markup outside tokens is encoded") << "a < b > c" << "a &lt; b &gt; c";
  QTest::newRow("a placeholder the build resolves stays text")
      << "x = a[[ZOB:LINKTARGET:Foo]]" << "x = a[&#91;ZOB:LINKTARGET:Foo]]";
  QTest::newRow("empty lines and an empty text") << "\n\n" << "\n\n";
}

void tst_XojoHighlight::tokensTakeTheirKind() {
  QFETCH(QString, code);
  QFETCH(QString, markup);
  QCOMPARE(XojoHighlight::ToMarkup(code), markup);
}

ZOB_REGISTER_TEST(tst_XojoHighlight)
#include "tst_XojoHighlight.moc"
