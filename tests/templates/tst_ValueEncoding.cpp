/*
 * Fills items of several kinds with text that would break a page and checks that their values
 * arrive encoded exactly once. The page text functions are first tested alone with a table, then
 * through directives and loops that Run executes over one item from HostileItems. Expected values
 * are put together from kEncoded and kEncodedNote, which have to change together with kHostile and
 * kHostileNote. Two results stay unencoded on purpose: link addresses supplied by the build, and
 * the markup of converted Markdown, where placeholders and control characters are still made
 * inert.
 */
#include "LoopTestItems.h"
#include "PagesTestDoubles.h"
#include "TemplateRunSupport.h"
#include "model/rbConstant.h"
#include "model/rbEnum.h"
#include "model/rbExternalMethod.h"
#include "model/rbProperty.h"
#include "model/zobConstantInstance.h"
#include "support/TestRegistry.h"
#include "templates/PageText.h"

#include <QtTest>

namespace {

// Markup, both quotes, an ampersand, a placeholder and a control character;
// and the same as a page must hold it, encoded once.
const QString kHostile = QStringLiteral("<b a='1'>\"x\" & y</b>[[ZOB:LINKTARGET:T]]\x01");
// In [[ZOB: the bracket next to the word becomes &#91; and the outer one stays. The control
// character turns into four visible characters, a backslash and x01. A second encoding would show
// as &amp;lt; in place of &lt;.
const QString kEncoded =
    QStringLiteral("&lt;b a=&apos;1&apos;&gt;&quot;x&quot; &amp; y&lt;/b&gt;[&#91;ZOB:LINKTARGET:T]]\\x01");
// Notes split at every "[ZOB:", so a note's text holds none.
const QString kHostileNote = QStringLiteral("<b a='1'>\"x\" & y</b>\x01");
const QString kEncodedNote = QStringLiteral("&lt;b a=&apos;1&apos;&gt;&quot;x&quot; &amp; y&lt;/b&gt;\\x01");

// A member with every field a key reads set to the hostile text.
class HostileMember : public rbExternalMethod {
 public:
  HostileMember() {
    // The two ids appear in the anchor name as parent, then own id: 1_2_ followed by the full
    // name.
    pDBID = 2;
    pParentElementDBID = 1;
    pName = kHostile;
    pParentFullName = kHostile;
    pScope = kHostile;
    pValue = kHostile;
    pValueType = kHostile;
    // Two equal lines, so COMMENTS has a line break to keep and the COMMENTLINES loop has two
    // passes.
    pRegularComments = kHostile + "\n" + kHostile;
    pReturnDocInfo = kHostile;
    pLib = kHostile;
    pAlias = kHostile;
    pSharedNote = kHostile;
    pParamDocInfos.append(ParamDocInfo(kHostile, kHostile, kHostile));
    // The declaration is read as one parameter with the qualifier ByRef, the name a, the type T
    // and the quoted hostile text as its default. The quotes inside the default must not end it
    // early.
    const QString parameters = "ByRef a As T = \"" + kHostile + "\"";
    SetParameters(parameters, true);
  }
};

class HostileProperty : public rbProperty {
 public:
  HostileProperty() {
    pName = kHostile;
    pValueType = kHostile;
  }
};

class HostileClass : public LoopClass {
 public:
  HostileClass() : LoopClass(1, kHostile, kHostile) {
    // The comma separates the interfaces. The hostile text holds none, so exactly two come out.
    pInterfaces = kHostile + "," + kHostile;
    // The first copy is the leading part that plain NOTE gives, and the second belongs to the
    // section Usage.
    pNote = kHostileNote + "\n[ZOB:SECTION:Usage]\n" + kHostileNote;
    ExtractNoteSections();
  }
};

class HostileEnum : public rbEnum {
 public:
  HostileEnum() {
    pName = kHostile;
    // A component note is found by a value's name, which cannot hold "]".
    pValue = "Red\t" + kHostile;
    // Red is the first of the two values, which a tab separates. The second value has no component
    // note, so its description is empty.
    pNote = "[ZOB:COMPONENT:Red]\n" + kHostileNote;
    ExtractNoteSections();
  }
};

class HostileConstant : public rbConstant {
 public:
  HostileConstant() {
    pName = kHostile;
    pInstances.append(std::make_shared<zobConstantInstance>(zobConstantInstance{kHostile, kHostile, kHostile}));
  }
};

// One hostile item of each kind, by the name the tables give it.
struct HostileItems {
  // A kind other than the four compared here gives the constant. The result refers into this
  // object, so the HostileItems must live until the run is over.
  const rbCore& Named(const QString& kind) const {
    if (kind == "member") return member;
    if (kind == "property") return property;
    if (kind == "class") return element;
    if (kind == "enum") return enumeration;
    return constant;
  }
  HostileMember member;
  HostileProperty property;
  HostileClass element;
  HostileEnum enumeration;
  HostileConstant constant;
};

// The body run once over the item: every value it inserts.
QString Run(const rbCore& item, const QString& body) {
  StandInBuild build;
  build.links.insert(kHostile, "T.html?a&b");  // a link address the engine made: kept as it is
  StubSourceContents contents;
  ItemInfo info;
  // The parsed root is a temporary that lasts until the end of this statement, which covers the
  // whole run.
  return Parse(body)->ProcessSubnodes(&item, &contents, 1, info, nullptr, build);
}

}  // namespace

class ValueEncodingTest : public QObject {
  Q_OBJECT

 private slots:
  void pageText_data();
  void pageText();
  void itemValuesEncodedOnce_data();
  void itemValuesEncodedOnce();
  void loopEntriesEncodedOnce_data();
  void loopEntriesEncodedOnce();
  void markdownKeepsItsMarkup();
};

// FromText encodes markup and FromMarkup keeps it. The expected columns differ in the first row
// alone; controls, noncharacters and placeholders are treated alike by both.
void ValueEncodingTest::pageText_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("asText");
  QTest::addColumn<QString>("asMarkup");
  QTest::newRow("markup") << "<a href=\"x\">&amp;</a>" << "&lt;a href=&quot;x&quot;&gt;&amp;amp;&lt;/a&gt;"
                          << "<a href=\"x\">&amp;</a>";
  QTest::newRow("tab, line feed and return kept") << "a\tb\nc\r\n" << "a\tb\nc\r\n" << "a\tb\nc\r\n";
  // The length of 7 is needed because the text starts with a zero byte, where a search for the end
  // of the string would stop at once.
  QTest::newRow("C0 controls and DEL as byte escapes")
      << QString::fromUtf8("\x00\x01\x0B\x0C\x1B\x1F\x7F", 7) << "\\x00\\x01\\x0B\\x0C\\x1B\\x1F\\x7F"
      << "\\x00\\x01\\x0B\\x0C\\x1B\\x1F\\x7F";
  // U+0085 is C2 85 in UTF-8, and each byte gets its own escape.
  QTest::newRow("C1 control as its two UTF-8 bytes") << QString(QChar(0x85)) << "\\xC2\\x85" << "\\xC2\\x85";
  // U+1FFFF takes two units in a QString. The pair has to be read as one character to give the
  // four bytes F0 9F BF BF.
  QTest::newRow("noncharacters") << QString(QChar(0xFFFE)) + QString::fromUcs4(U"\U0001FFFF")
                                 << "\\xEF\\xBF\\xBE\\xF0\\x9F\\xBF\\xBF" << "\\xEF\\xBF\\xBE\\xF0\\x9F\\xBF\\xBF";
  QTest::newRow("letters beyond ASCII kept") << QString::fromUtf8("é 😀 \u00A0") << QString::fromUtf8("é 😀 \u00A0")
                                             << QString::fromUtf8("é 😀 \u00A0");
  QTest::newRow("placeholder in any case") << "[[ZOB:LINKTARGET:x]] [[zob:linktarget:y]]"
                                           << "[&#91;ZOB:LINKTARGET:x]] [&#91;zob:linktarget:y]]"
                                           << "[&#91;ZOB:LINKTARGET:x]] [&#91;zob:linktarget:y]]";
  QTest::newRow("a single bracket before the word too") << "[ZOB:x" << "&#91;ZOB:x" << "&#91;ZOB:x";
  // Without the colon after the word, or with another word, a bracket is ordinary text.
  QTest::newRow("other brackets kept") << "[ZOB] [[Z]] a[i] [" << "[ZOB] [[Z]] a[i] [" << "[ZOB] [[Z]] a[i] [";
  QTest::newRow("empty") << "" << "" << "";
}

void ValueEncodingTest::pageText() {
  QFETCH(QString, text);
  QFETCH(QString, asText);
  QFETCH(QString, asMarkup);
  QCOMPARE(PageText::FromText(text), asText);
  QCOMPARE(PageText::FromMarkup(text), asMarkup);
  // What a page holds is changed no further.
  QCOMPARE(PageText::FromMarkup(asMarkup), asMarkup);
}

// Item, key, what the page holds. Values the item encodes itself (COMMENTS,
// VALUE) are not encoded a second time.
void ValueEncodingTest::itemValuesEncodedOnce_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("expected");
  const QString e = kEncoded;
  // Each of these keys reads a single field, so the expected value is the encoded text alone.
  for (const char* key : {"NAME", "TYPE", "RETURN_INFO", "LIB", "ALIAS", "ACCESSSCOPE", "VALUE"})
    QTest::addRow("member %s", key) << "member" << key << e;
  QTest::newRow("member FULLNAME") << "member" << "FULLNAME" << e + "." + e;
  QTest::newRow("member COMMENTS") << "member" << "COMMENTS" << e + "\n" + e;
  QTest::newRow("member ANCHORNAME") << "member" << "ANCHORNAME" << "1_2_" + e + "." + e;
  // The default's surrounding quotes belong to the declaration and are encoded as well.
  const QString params = "ByRef a As T = &quot;" + e + "&quot;";
  QTest::newRow("member PARAMS") << "member" << "PARAMS" << params;
  QTest::newRow("member FUNC") << "member" << "FUNC" << e + "(" + params + ") as " + e;
  QTest::newRow("property FULLTEXT") << "property" << "FULLTEXT" << e + " as " + e;
  QTest::newRow("class SUPERCLASS") << "class" << "SUPERCLASS" << e;
  // The interfaces are stored with a bare comma and joined on the page with a comma and a space.
  QTest::newRow("class INTERFACES") << "class" << "INTERFACES" << e + ", " + e;
  QTest::newRow("class FULLNAME") << "class" << "FULLNAME" << e;
  // The line break before the section mark belongs to the leading part. The section itself ends
  // the note and has none.
  QTest::newRow("class NOTE") << "class" << "NOTE" << kEncodedNote + "\n";
  QTest::newRow("class NOTE of a section") << "class" << "NOTE[Usage]" << kEncodedNote;
  QTest::newRow("enum NOTE of a component") << "enum" << "NOTE[Red]" << kEncodedNote;
}

void ValueEncodingTest::itemValuesEncodedOnce() {
  QFETCH(QString, item);
  QFETCH(QString, key);
  QFETCH(QString, expected);
  const HostileItems items;
  QCOMPARE(Run(items.Named(item), "<!--ZOB:ITEM_DATA:" + key + "-->"), expected);
}

// Item, loop body, what the page holds: every entry of the part loops is
// encoded once, the type link the build made is not.
void ValueEncodingTest::loopEntriesEncodedOnce_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("loop");
  QTest::addColumn<QStringList>("entries");
  QTest::addColumn<QString>("expected");
  const QString e = kEncoded;
  // The lambda's declared parameter types let the rows pass braced lists, which the stream
  // operator could not turn into a QStringList by itself.
  const auto row = [](const char* name, const char* item, const char* loop, const QStringList& entries,
                      const QString& expected) { QTest::newRow(name) << item << loop << entries << expected; };
  // The build holds no link for T, so TYPE_LINK is empty and the row ends in two bars.
  row("parameters", "member", "PARAMETERS",
      {"PARAMETERQUALIFIERS", "PARAMETERNAME", "PARAMETERTYPE", "PARAMETERDEFAULT", "TYPE_LINK"},
      "ByRef |a|T|&quot;" + e + "&quot;||");
  // The link is stored under the raw hostile text, so it is found only if the lookup uses the type
  // name before encoding. Its own & stays as it is.
  row("parameter documentation", "member", "PARAMETER_INFO",
      {"PARAMETER_NAME", "PARAMETER_TYPE", "PARAMETER_COMMENT", "TYPE_LINK"}, e + "|" + e + "|" + e + "|T.html?a&b|");
  row("comment lines", "member", "COMMENTLINES", {"COMMENTLINE"}, e + "|" + e + "|");
  row("shared note lines", "member", "SHARED_NOTE_PART_LINES", {"SHARED_NOTE_PART_LINE"}, e + "|");
  // The leading part ends with a line break, which makes a second, empty line: the note, a bar,
  // nothing, a bar.
  row("note lines", "class", "NOTELINES", {"NOTELINE"}, kEncodedNote + "||");
  row("interfaces", "class", "INTERFACES", {"INTERFACE", "TYPE_LINK"}, e + "|T.html?a&b|" + e + "|T.html?a&b|");
  // Red has its component note as description. The hostile value follows with an empty one, hence
  // the two bars.
  row("enumeration values", "enum", "VALUES", {"VALUE", "DESCRIPTION"}, "Red|" + kEncodedNote + "|" + e + "||");
  row("constant instances", "constant", "INSTANCES", {"PLATFORM", "LANGUAGE", "DEFINITION"},
      e + "|" + e + "|" + e + "|");
}

void ValueEncodingTest::loopEntriesEncodedOnce() {
  QFETCH(QString, item);
  QFETCH(QString, loop);
  QFETCH(QStringList, entries);
  QFETCH(QString, expected);
  QString body = "<!--ZOB:LOOP:" + loop + "-->";
  // A bar after each entry keeps empty values visible and shows how many passes the loop made.
  for (const QString& entry : entries) body += "<!--ZOB:ITEM_DATA:" + entry + "-->|";
  body += "<!--ZOB:ENDLOOP:" + loop + "-->";
  const HostileItems items;
  QCOMPARE(Run(items.Named(item), body), expected);
}

// The converter's HTML is kept, but a placeholder or a control character
// the author's text brought along is made inert there too.
void ValueEncodingTest::markdownKeepsItsMarkup() {
  RecordingConverter converter;
  mmd::ScopedConversionHook hook(&converter);
  const HostileItems items;
  const QString converted = "<md>\n<b a='1'>\"x\" & y</b>[&#91;ZOB:LINKTARGET:T]]\\x01";
  // Both comment lines go through one conversion, so there is a single <md> pair around them.
  // mid(5) cuts the <md> and its line break from the second copy.
  QCOMPARE(Run(items.member, "<!--ZOB:ITEM_DATA:MMD_COMMENTS-->"), converted + "\n" + converted.mid(5) + "</md>");
  QCOMPARE(Run(items.member, "<!--ZOB:ITEM_DATA:MMD_SHARED_NOTE_PART-->"), converted + "</md>");
  QCOMPARE(Run(items.element, "<!--ZOB:ITEM_DATA:MMD_NOTE[Usage]-->"), "<md>\n<b a='1'>\"x\" & y</b>\\x01</md>");
}

ZOB_REGISTER_TEST(ValueEncodingTest)
#include "tst_ValueEncoding.moc"
