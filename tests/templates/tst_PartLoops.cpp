/*
 * Renders loops over the parts of one item, such as note lines, interfaces, structure fields and
 * parameters, and compares the text with what each data row expects. A row names an item, a
 * directive body and the expected text; parts() builds the four items from fixed strings, picks
 * the named one and renders the parsed body against it. The expected texts in parts_data() depend
 * on those strings and on the type links set in parts(), so the two must change together.
 */
#include "LoopTestItems.h"
#include "PagesTestDoubles.h"
#include "TemplateRunSupport.h"
#include "model/rbProperty.h"
#include "support/TestRegistry.h"

#include <QtTest>

namespace {

class NotedClass : public LoopClass {
 public:
  NotedClass(const QString& note, const QString& interfaces) : LoopClass(1, "Host") {
    pNote = note;
    pInterfaces = interfaces;
    // Must come after pNote is set, since it splits that text: Hi then belongs to NOTELINES[Intro]
    // and no longer shows up in plain NOTELINES.
    ExtractNoteSections();
  }
};

class FieldStructure : public LoopStructure {
 public:
  explicit FieldStructure(const QString& fields) : LoopStructure(2, "Pair", "", "Host") { pValue = fields; }
};

class ParameterMethod : public LoopMethod {
 public:
  explicit ParameterMethod(const QString& parameters) : LoopMethod(3, "Run", "", "Host") {
    SetParameters(parameters, true);
  }
};

using LoopProperty = LoopMember<rbProperty>;

}  // namespace

class PartLoopsTest : public QObject {
  Q_OBJECT

 private slots:
  void parts_data();
  void parts();
};

// A body leaves out the opening of its first directive and the end of its last one, because
// parts() puts both round it.
void PartLoopsTest::parts_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("body");
  QTest::addColumn<QString>("page");

  // Prints 0: only in the pass numbered 0. The expected text has it once, before the first line,
  // so note lines count from 0.
  const QString zeroMark = "<!--ZOB:IF:LOOPPASS=0-->0:<!--ZOB:ENDIF:LOOPPASS=0-->";
  QTest::newRow("note lines from pass 0, CR kept, last empty line")
      << "class" << "LOOP:NOTELINES-->" + zeroMark + "[<!--ZOB:ITEM_DATA:NOTELINE-->]<!--ZOB:ENDLOOP:NOTELINES"
      << "0:[a\r][b &lt;c&gt;][]";
  QTest::newRow("note section by secondary name")
      << "class" << "LOOP:NOTELINES[Intro]-->[<!--ZOB:ITEM_DATA:NOTELINE-->]<!--ZOB:ENDLOOP:NOTELINES[Intro]"
      << "[Hi]";
  QTest::newRow("interfaces trimmed, empty pieces kept")
      << "class"
      << "LOOP:INTERFACES-->[<!--ZOB:ITEM_DATA:INTERFACE-->=<!--ZOB:ITEM_DATA:TYPE_LINK-->]<!--ZOB:ENDLOOP:INTERFACES"
      << "[A=L-A][B=][=][C=]";
  // Of the four tab-separated fields, "bad" has no " as " and "a as b as c" has two, so both give
  // a pass with empty data. "AS" splits like "As".
  QTest::newRow("structure fields: one \" as \" or nothing")
      << "structure"
      << "LOOP:VALUES-->[<!--ZOB:ITEM_DATA:VALUENAME-->|<!--ZOB:ITEM_DATA:VALUETYPE-->|"
         "<!--ZOB:ITEM_DATA:TYPE_LINK-->]<!--ZOB:ENDLOOP:VALUES"
      << "[x|Integer|L-Integer][||][||][y|Integer|L-Integer]";
  QTest::newRow("layout options and blocks change no part loop")
      << "structure"
      << "LOOP:VALUES:COLUMNS(3):STAGGER--><!--ZOB:StartRowPrefix-->R<!--ZOB:EndRowPrefix-->"
         "<!--ZOB:StartColumnPrefix-->C<!--ZOB:EndColumnPrefix-->[<!--ZOB:ITEM_DATA:VALUENAME-->]"
         "<!--ZOB:ENDLOOP:VALUES:COLUMNS(3):STAGGER"
      << "[x][][][y]";
  QTest::newRow("parameters, and TYPE_LINK back afterwards")
      << "method"
      << "LOOP:PARAMETERS-->[<!--ZOB:ITEM_DATA:PARAMETERNAME-->=<!--ZOB:ITEM_DATA:TYPE_LINK-->]"
         "<!--ZOB:ENDLOOP:PARAMETERS--><!--ZOB:ITEM_DATA:TYPE_LINK"
      << "[a=L-Integer][b=]outer";
  QTest::newRow("shared note lines on a property") << "property"
                                                  << "LOOP:SHARED_NOTE_PART_LINES-->x<!--ZOB:ENDLOOP:SHARED_NOTE_PART_LINES"
                                                  << "";
  QTest::newRow("no comment lines") << "method" << "LOOP:COMMENTLINES-->x<!--ZOB:ENDLOOP:COMMENTLINES" << "";
}

void PartLoopsTest::parts() {
  QFETCH(QString, item);
  QFETCH(QString, body);
  QFETCH(QString, page);
  const NotedClass element("a\r\nb <c>\n[ZOB:SECTION:Intro]\nHi", " A , B,,C");
  const FieldStructure structure("x As Integer\tbad\ta as b as c\ty AS Integer");
  const ParameterMethod method("a As Integer, b As Unknown");
  const LoopProperty property(4, "Size", "Integer", "Host");
  // The casts give all branches one common type, which ?: needs. Any name but the first three
  // picks the property.
  const rbCore* current = item == "class"       ? static_cast<const rbCore*>(&element)
                          : item == "structure" ? static_cast<const rbCore*>(&structure)
                          : item == "method"    ? static_cast<const rbCore*>(&method)
                                                : static_cast<const rbCore*>(&property);
  StandInBuild build;
  // Types without an entry here, such as B or Unknown, are expected to render an empty TYPE_LINK.
  build.links.insert("A", "L-A");
  build.links.insert("Integer", "L-Integer");
  StubSourceContents contents;
  ItemInfo info;
  info.insert("TYPE_LINK", "outer");
  QCOMPARE(Parse("<!--ZOB:" + body + "-->")->ProcessSubnodes(current, &contents, 7, info, nullptr, build), page);
  QCOMPARE(info.value("TYPE_LINK"), QString("outer"));
}

ZOB_REGISTER_TEST(PartLoopsTest)
#include "tst_PartLoops.moc"
