/*
 * Checks how a property list is turned into plist XML and how such XML is read back. The write
 * tests build a list with Add, take GetXMLString and compare the exact text, tabs and line breaks
 * included. The read tests pass text to the kova_PropertyList constructor and compare the short
 * form from DumpList, which shows the kind and value of entries, or count what was kept. Some
 * tests go both ways and check that the values survive. The tests share no mutable state, as each
 * list is built inside the test that uses it.
 */
#include "PlistDump.h"
#include "settings/kova_ArrayProperty.h"
#include "settings/kova_DataProperty.h"
#include "settings/kova_DateProperty.h"
#include "settings/kova_DictProperty.h"
#include "settings/kova_PropertyList.h"
#include "settings/XMLNode.h"
#include "settings/kova_StringProperty.h"
#include "support/TestRegistry.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <limits>

namespace {

const QString kHead = QStringLiteral(
    "<?xml version=\"1.0\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n");
// Starts with a line break because the root's closing tag is written without one, so writtenRoot
// gives text that ends in "</dict>".
const QString kTail = QStringLiteral("\n</plist>\n");
// Stands in the output without any indentation, whatever the depth, so the expected texts below
// put no tabs before it.
const QString kLoop =
    QStringLiteral("<!--ERROR: A loop was detected and avoided in the plist structure!-->");

// The root dictionary's element as written: the text between the "plist"
// tags, checked to be framed as every list is.
QString writtenRoot(const kova_PropertyList& list) {
  // A wrong frame is returned as text with a prefix instead of failing here. The caller's QCOMPARE
  // then fails and shows the whole output.
  const QString xml = list.GetXMLString();
  if (!xml.startsWith(kHead) || !xml.endsWith(kTail)) return QStringLiteral("bad frame: ") + xml;
  return xml.mid(kHead.size(), xml.size() - kHead.size() - kTail.size());
}

// The content is inserted as it stands, so callers must pass markup that is already escaped.
// Version 1.0 matters: with 2.0, or with no version, the reader gives an empty list.
QString inPlist(const QString& dictContent) {
  return QStringLiteral("<plist version=\"1.0\"><dict>") + dictContent + QStringLiteral("</dict></plist>");
}

std::shared_ptr<kova_DictProperty> dictWith(const QString& key, const std::shared_ptr<kova_PropertyCore>& value) {
  auto dict = std::make_shared<kova_DictProperty>();
  dict->Add(key, value);
  return dict;
}

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data runs first and supplies
// the rows for the slot of the same name, and QFETCH there must use the column names and types
// declared by addColumn.
class PropertyListXMLTest : public QObject {
  Q_OBJECT

 private slots:
  void writesAnEmptyList();
  void indentsEntriesByDepth();
  void cutsDataIntoLinesOf60_data();
  void cutsDataIntoLinesOf60();
  void writesDatesInTheListForm_data();
  void writesDatesInTheListForm();
  void writesLoopsAndSharedValuesOnce_data();
  void writesLoopsAndSharedValuesOnce();
  void dateWithoutADateStopsTheWrite();
  void readerTolerance_data();
  void readerTolerance();
  void unreadableTextGivesAnEmptyList_data();
  void unreadableTextGivesAnEmptyList();
  void nestingWithinTheLimitIsRead();
  void refusedDateRaisesFromTheReader();
  void roundTripKeepsEveryKind();
};

// An empty root is still an opening and a closing tag on separate lines, not a self-closed
// element.
void PropertyListXMLTest::writesAnEmptyList() {
  QCOMPARE(kova_PropertyList().GetXMLString(), kHead + "<dict>\n</dict>" + kTail);
}

// One tab is added for each level: entries of the root have one, items of the array have two. The
// empty inner array still takes two lines, both at the depth of an item.
void PropertyListXMLTest::indentsEntriesByDepth() {
  kova_PropertyList list;
  list.Add("Name", "x");
  auto array = std::make_shared<kova_ArrayProperty>();
  array->Append("y");
  array->Append(std::make_shared<kova_ArrayProperty>());
  list.Add("List", array);
  list.Add("On", true);
  QCOMPARE(writtenRoot(list),
           "<dict>\n"
           "\t<key>Name</key>\n\t<string>x</string>\n"
           "\t<key>List</key>\n\t<array>\n\t\t<string>y</string>\n\t\t<array>\n\t\t</array>\n\t</array>\n"
           "\t<key>On</key>\n\t<true/>\n"
           "</dict>");
}

void PropertyListXMLTest::cutsDataIntoLinesOf60_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<bool>("alreadyEncoded");
  QTest::addColumn<QString>("element");
  const QString a60(60, u'A');
  // With the flag true the text is taken as base64 already and is only cut: 130 characters give
  // lines of 60, 60 and 10.
  QTest::newRow("130") << QByteArray(130, 'A') << true
                       << "<data>\n\t\t" + a60 + "\n\t\t" + a60 + "\n\t\tAAAAAAAAAA\n\t</data>";
  // An exact multiple of 60 must not leave an empty third line before the closing tag.
  QTest::newRow("120") << QByteArray(120, 'A') << true << "<data>\n\t\t" + a60 + "\n\t\t" + a60 + "\n\t</data>";
  QTest::newRow("empty") << QByteArray() << true << "<data>\n\t</data>";
  // 102 bytes are 136 base64 characters, held in lines of 76.
  const QString encoded = QString::fromLatin1(QByteArray(102, '\xff').toBase64());
  // With the flag false the bytes are encoded first. The 136 characters are cut at 60 again,
  // giving lines of 60, 60 and 16.
  QTest::newRow("encoded bytes") << QByteArray(102, '\xff') << false
                                 << "<data>\n\t\t" + encoded.left(60) + "\n\t\t" + encoded.mid(60, 60) +
                                        "\n\t\t" + encoded.mid(120) + "\n\t</data>";
}

void PropertyListXMLTest::cutsDataIntoLinesOf60() {
  QFETCH(QByteArray, text);
  QFETCH(bool, alreadyEncoded);
  QFETCH(QString, element);
  kova_PropertyList list;
  list.Add("D", std::make_shared<kova_DataProperty>(text, alreadyEncoded));
  QCOMPARE(writtenRoot(list), "<dict>\n\t<key>D</key>\n\t" + element + "\n</dict>");
}

void PropertyListXMLTest::writesDatesInTheListForm_data() {
  QTest::addColumn<QDateTime>("date");
  QTest::addColumn<QString>("written");
  const QDate day(2024, 3, 5);
  const QTime time(9, 7, 3);
  QTest::newRow("utc") << QDateTime(day, time, QTimeZone::utc()) << "2024-03-05T09:07:03Z";
  QTest::newRow("local") << QDateTime(day, time) << "2024-03-05T09:07:03Z";
  // The zone is 19800 seconds, or five and a half hours, ahead of UTC. The clock time is written
  // unchanged with a "Z", not converted to 03:37:03.
  QTest::newRow("offset")
      << QDateTime(day, time, QTimeZone(5 * 3600 + 1800)) << "2024-03-05T09:07:03Z";
  // The year is padded to four digits, so 987 becomes "0987".
  QTest::newRow("year 987") << QDateTime(QDate(987, 1, 2), QTime(0, 0, 0), QTimeZone::utc())
                            << "0987-01-02T00:00:00Z";
}

void PropertyListXMLTest::writesDatesInTheListForm() {
  QFETCH(QDateTime, date);
  QFETCH(QString, written);
  kova_PropertyList list;
  list.Add("When", std::make_shared<QDateTime>(date));
  QCOMPARE(writtenRoot(list), "<dict>\n\t<key>When</key>\n\t<date>" + written + "</date>\n</dict>");
  // Read back with the same calendar fields, whatever the zone it was in.
  const kova_PropertyList read(list.GetXMLString());
  const auto value = std::dynamic_pointer_cast<kova_DateProperty>(read.GetItem("When"));
  QVERIFY(value);
  QCOMPARE(value->GetValue()->date(), date.date());
  QCOMPARE(value->GetValue()->time(), date.time());
}

void PropertyListXMLTest::writesLoopsAndSharedValuesOnce_data() {
  QTest::addColumn<QString>("shape");
  QTest::addColumn<QString>("written");
  // The inner dictionary is met a second time while it is still being written. Its tags appear
  // again, but the loop comment takes the place of its entries, which ends the recursion.
  QTest::newRow("dictionary holding itself")
      << "self"
      << "<dict>\n\t<key>D</key>\n\t<dict>\n\t\t<key>self</key>\n\t\t<dict>\n" + kLoop +
             "\n\t\t</dict>\n\t</dict>\n</dict>";
  // A value met twice counts as a loop even without a cycle. In the second dictionary the comment
  // replaces the whole entry, so the key "v" is missing there as well.
  QTest::newRow("string in two siblings")
      << "shared string"
      << "<dict>\n\t<key>A</key>\n\t<dict>\n\t\t<key>v</key>\n\t\t<string>x</string>\n\t</dict>\n"
         "\t<key>B</key>\n\t<dict>\n" + kLoop + "\n\t</dict>\n</dict>";
  const QString withEmpty = "\t<dict>\n\t\t<key>e</key>\n\t\t<dict>\n\t\t</dict>\n\t</dict>\n";
  // A shared dictionary without entries is the exception: it is written in full both times, with
  // no loop comment.
  QTest::newRow("empty dictionary in two siblings")
      << "shared empty" << "<dict>\n\t<key>A</key>\n" + withEmpty + "\t<key>B</key>\n" + withEmpty + "</dict>";
}

void PropertyListXMLTest::writesLoopsAndSharedValuesOnce() {
  QFETCH(QString, shape);
  QFETCH(QString, written);
  kova_PropertyList list;
  std::shared_ptr<kova_DictProperty> self;
  if (shape == "self") {
    self = std::make_shared<kova_DictProperty>();
    self->Add("self", self);
    list.Add("D", self);
  } else {
    // The first branch is converted by hand because shared pointers to a string and to a
    // dictionary have no common type for the conditional operator.
    const std::shared_ptr<kova_PropertyCore> shared =
        shape == "shared string" ? std::shared_ptr<kova_PropertyCore>(std::make_shared<kova_StringProperty>("x"))
                                 : std::make_shared<kova_DictProperty>();
    const QString key = shape == "shared string" ? "v" : "e";
    list.Add("A", dictWith(key, shared));
    list.Add("B", dictWith(key, shared));
  }
  QCOMPARE(writtenRoot(list), written);
  if (self) self->Clear();  // undo the self-reference
}

// Add accepts the empty pointer, and the exception comes only when the list is written. An
// exception from Add would fail the test, since that call is outside the macro.
void PropertyListXMLTest::dateWithoutADateStopsTheWrite() {
  kova_PropertyList list;
  list.Add("When", SharedDate());
  QVERIFY_THROWS_EXCEPTION(NilObjectException, list.GetXMLString());
}

void PropertyListXMLTest::readerTolerance_data() {
  QTest::addColumn<QString>("xml");
  QTest::addColumn<QString>("read");
  QTest::newRow("names in any case, attribute Version")
      << "<PLIST Version=\"1\"><DICT><KEY>a</KEY><String>x</String><key>b</key><TRUE/></DICT></PLIST>"
      << "{a=string:x, b=boolean:true}";
  QTest::newRow("version 2.0") << "<plist version=\"2.0\"><dict><key>a</key><string>x</string></dict></plist>"
                               << "{}";
  // The lower-case attribute alone would not do with the value 0, but the capitalised one beside
  // it is enough for the list to be read.
  QTest::newRow("version 0, Version 1.0")
      << "<plist version=\"0\" Version=\"1.0\"><dict><key>a</key><false/></dict></plist>"
      << "{a=boolean:false}";
  QTest::newRow("no version") << "<plist><dict><key>a</key><false/></dict></plist>" << "{}";
  QTest::newRow("array then dict")
      << "<plist version=\"1.0\"><array><string>no</string></array><dict><key>a</key><string>x</string></dict></plist>"
      << "{a=string:x}";
  QTest::newRow("top value not a dict") << "<plist version=\"1.0\"><array><string>x</string></array></plist>"
                                        << "{}";
  QTest::newRow("root not plist") << "<dict><key>a</key><string>x</string></dict>" << "{}";
  // While a key waits for its value, a further key is passed over: "a" stays pending, "b" is
  // dropped, and "x" goes to "a".
  QTest::newRow("key, key, value") << inPlist("<key>a</key><key>b</key><string>x</string>") << "{a=string:x}";
  QTest::newRow("key without text")
      << inPlist("<key/><string>lost</string><key>b</key><string>y</string>") << "{b=string:y}";
  QTest::newRow("key last") << inPlist("<key>a</key><string>x</string><key>b</key>") << "{a=string:x}";
  QTest::newRow("value without key") << inPlist("<string>x</string><key>a</key><integer>1</integer>")
                                     << "{a=integer:1}";
  // Unknown elements and comments leave the pending key in place, so the string after them still
  // belongs to "a".
  QTest::newRow("unknown element between key and value")
      << inPlist("<key>a</key><note>n</note><!--c--><string>x</string>") << "{a=string:x}";
  // Unlike an unknown element, an empty date uses up its key: "d" gets no entry and "b" is taken
  // as a new key.
  QTest::newRow("empty date") << inPlist("<key>d</key><date/><key>b</key><string>y</string>")
                              << "{b=string:y}";
  // Other empty leaves do give values: empty text, zero or empty data.
  QTest::newRow("empty leaves")
      << inPlist("<key>s</key><string/><key>i</key><integer></integer><key>r</key><real/><key>d</key><data/>")
      << "{s=string:, i=integer:0, r=real:0, d=data:}";
  // Fractions are cut towards zero, so -3.9 gives -3 and not -4, and reading stops at the first
  // character that doesn't fit.
  QTest::newRow("integers truncate")
      << inPlist("<key>a</key><integer>3.9</integer><key>b</key><integer>-3.9</integer><key>c</key><integer>12abc</integer>")
      << "{a=integer:3, b=integer:-3, c=integer:12}";
  QTest::newRow("real leniently") << inPlist("<key>r</key><real>2.5e3x</real><key>w</key><real>word</real>")
                                  << "{r=real:2500, w=real:0}";
  // The text and the comment are two nodes inside the string, so the entry for "a" is dropped
  // along with its key.
  QTest::newRow("two child nodes give no value")
      << inPlist("<key>a</key><string>x<!--c--></string><key>b</key><string>y</string>") << "{b=string:y}";
  // Keys are matched without regard to case. The second entry replaces the value 1 by 2 but keeps
  // the spelling "Size".
  QTest::newRow("later key wins, first spelling stays")
      << inPlist("<key>Size</key><integer>1</integer><key>size</key><integer>2</integer>") << "{Size=integer:2}";
  QTest::newRow("array passes over other nodes")
      << inPlist("<key>a</key><array>text<!--c--><string>x</string><note/><integer>2</integer></array>")
      << "{a=[string:x, integer:2]}";
  QTest::newRow("data with whitespace") << inPlist("<key>d</key><data>\n\tYWJj\n\tZA==\n</data>")
                                        << "{d=data:abcd}";
  // Entities and CDATA sections don't split the text into several nodes, so this string is kept,
  // unlike one that holds a comment.
  QTest::newRow("entities and CDATA join into one text")
      << inPlist("<key>s</key><string>a &amp; <![CDATA[<b>]]> &#13;c</string>") << "{s=string:a & <b> \rc}";
  QTest::newRow("date") << inPlist("<key>d</key><date>2019-03-04T05:06:07Z</date>")
                        << "{d=date:2019-03-04 05:06:07}";
  QTest::newRow("nested") << inPlist("<key>n</key><dict><key>l</key><array><dict/></array></dict>")
                          << "{n={l=[{}]}}";
}

void PropertyListXMLTest::readerTolerance() {
  QFETCH(QString, xml);
  QFETCH(QString, read);
  QCOMPARE(DumpList(kova_PropertyList(xml)), read);
}

void PropertyListXMLTest::unreadableTextGivesAnEmptyList_data() {
  QTest::addColumn<QByteArray>("xml");
  QTest::newRow("empty") << QByteArray();
  QTest::newRow("not XML") << QByteArray("just text");
  QTest::newRow("unclosed") << QByteArray("<plist version=\"1.0\"><dict><key>a</key><string>x</string>");
  QTest::newRow("undeclared entity") << QByteArray(inPlist("<key>a</key><string>&nope;</string>").toUtf8());
  // The tags are balanced, so the depth of 200000 arrays is the sole reason for refusing this
  // text. It must end in an empty list and not in a crash.
  QTest::newRow("nested beyond the stack")
      << "<plist version=\"1.0\"><dict><key>a</key>" + QByteArray(200000, 'x').replace("x", "<array>") +
             QByteArray(200000, 'x').replace("x", "</array>") + "</dict></plist>";
}

void PropertyListXMLTest::unreadableTextGivesAnEmptyList() {
  QFETCH(QByteArray, xml);
  const kova_PropertyList list(xml);
  QCOMPARE(list.Count(), 0);
  QCOMPARE(list.GetXMLString(), kova_PropertyList().GetXMLString());
}

void PropertyListXMLTest::nestingWithinTheLimitIsRead() {
  const auto nested = [](int levels) {
    return inPlist("<key>a</key>" + QString("<array>").repeated(levels) + QString("</array>").repeated(levels));
  };
  // The arrays and the two outer elements together reach the limit exactly: with a limit of 10,
  // that would be 8 arrays. One more level empties the whole list instead of cutting off the
  // deepest part.
  const int levels = XMLNode::kMaxDepth - 2;  // below "plist" and "dict"
  QCOMPARE(kova_PropertyList(nested(levels + 1)).Count(), 0);
  const kova_PropertyList list(nested(levels));
  auto value = list.GetItem("a");
  int depth = 0;
  while (auto array = std::dynamic_pointer_cast<kova_ArrayProperty>(value)) {
    ++depth;
    // Items are counted from 1. The innermost array is empty, so the cast then fails and the loop
    // ends with the number of arrays in depth.
    value = array->GetItem(1);
  }
  QCOMPARE(depth, levels);
  QCOMPARE(kova_PropertyList(list.GetXMLString()).GetXMLString(), list.GetXMLString());
}

// Malformed XML gives an empty list and an empty date is skipped, but date text that can't be
// parsed raises an exception out of the constructor. Callers that read foreign text must expect
// both outcomes.
void PropertyListXMLTest::refusedDateRaisesFromTheReader() {
  QVERIFY_THROWS_EXCEPTION(UnsupportedFormatException,
                           kova_PropertyList(inPlist("<key>d</key><date>yesterday</date>")));
}

void PropertyListXMLTest::roundTripKeepsEveryKind() {
  kova_PropertyList list;
  list.Add("yes", true);
  list.Add("no", false);
  list.Add("zero", 0);
  list.Add("negative", -5);
  list.Add("53 bits", qint64(1) << 53);
  list.Add("below 53 bits", -(qint64(1) << 53));
  // This is 9223372036854775807, which a double can't hold exactly, so passing integers through a
  // double on either side would change it.
  list.Add("largest", std::numeric_limits<qint64>::max());
  list.Add("smallest", std::numeric_limits<qint64>::min());
  list.Add("tenth", 0.1);
  list.Add("tiny", -2.5e-10);
  list.Add("huge", 1e300);
  // Must come back as a real and not as the integer 3. The dump puts the kind before the value, so
  // a change of kind shows up.
  list.Add("whole", 3.0);
  list.Add("empty", "");
  list.Add("markup", "<a href=\"x\">&amp; 'q'</a> ]]>");
  list.Add("unicode", QStringLiteral("Grüße – 日本語 🙂"));
  // XML parsers turn a literal carriage return into a line feed, so these survive only if they are
  // written as character references.
  list.Add("lines", "one\r\ntwo\nthree\r");
  list.Add("padded", "  both ends  ");
  QByteArray bytes;
  // Covers each byte value once, zero included. The 256 bytes encode to 344 characters, which the
  // writer cuts into five lines of 60 and one of 44.
  for (int i = 0; i < 256; ++i) bytes.append(char(i));
  list.Add("bytes", std::make_shared<kova_DataProperty>(bytes, false));
  list.Add("no bytes", std::make_shared<kova_DataProperty>(QByteArray(), false));
  list.Add("when", std::make_shared<QDateTime>(QDate(2019, 3, 4), QTime(5, 6, 7)));
  list.Add("long ago", std::make_shared<QDateTime>(QDate(987, 12, 31), QTime(23, 59, 59)));
  auto nested = std::make_shared<kova_ArrayProperty>();
  nested->Append("item");
  nested->Append(std::make_shared<kova_DictProperty>());
  nested->Append(dictWith("inner", std::make_shared<kova_ArrayProperty>()));
  list.Add("nested", nested);

  const QString xml = list.GetXMLString();
  const kova_PropertyList read(xml);
  QCOMPARE(DumpList(read), DumpList(list));
  const auto readBytes = std::dynamic_pointer_cast<kova_DataProperty>(read.GetItem("bytes"));
  QVERIFY(readBytes);
  // The bytes are also compared directly after decoding, so this check doesn't depend on how the
  // dump shows data.
  QCOMPARE(readBytes->GetDecodedValueAsString(), bytes);
  // Writing, reading and writing again must give the same text, so a list that has been read once
  // no longer changes.
  QCOMPARE(read.GetXMLString(), kova_PropertyList(read.GetXMLString()).GetXMLString());
}

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included below, after
// the class definition.
ZOB_REGISTER_TEST(PropertyListXMLTest)
#include "tst_PropertyListXML.moc"
