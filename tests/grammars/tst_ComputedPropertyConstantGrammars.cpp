/*
 * Feeds block texts to the computed property and constant parsers and compares each answer with
 * the entries a row expects. Rows expecting "nil" hold texts that have to be refused as a whole;
 * the parsers give no partial result. The texts are written with visible marks, which block
 * resolves before parsing. Many rows differ from an accepted text in a single detail, so together
 * they trace where the grammar is lenient, as with letter case, and where it is strict, as with
 * order and blanks.
 */
#include "GrammarTestSupport.h"
#include "support/TestRegistry.h"

#include <QtTest>

using grammartest::block;
using grammartest::fields;
using namespace rbElementGrammars;

// Computed properties and constants.
class TestComputedPropertyConstantGrammars : public QObject {
  Q_OBJECT

 private slots:
  void computedProperty_data();
  void computedProperty();
  void constant_data();
  void constant();
  void constantInstanceLimit();
};

namespace {

const char* const kGetter = "→→#tag Getter⏎→→→Get⏎→→→→Return mTotal⏎→→→End Get⏎→→#tag EndGetter⏎";
const char* const kSetter = "→→#tag Setter⏎→→→Set⏎→→→→mTotal = value⏎→→→End Set⏎→→#tag EndSetter⏎";

// Wraps a declaration in the parts that stay the same from row to row: the Flags entry, then the
// getter, then the setter, in the order the grammar demands. The declaration has to bring its own
// line end.
QString computed(const char* declaration) {
  return block(" Flags = &h0⏎") + block(kGetter) + block(kSetter) + block(declaration);
}

}  // namespace

void TestComputedPropertyConstantGrammars::computedProperty_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("expected");

  // A nested block's value starts after the line feed of its opening tag and runs up to the "#tag"
  // of its end line, so the two tabs that indent the end tag belong to the value.
  const char* getter = "Getter=→→→Get⏎→→→→Return mTotal⏎→→→End Get⏎→→";
  const char* setter = "Setter=→→→Set⏎→→→→mTotal = value⏎→→→End Set⏎→→";

  QTest::newRow("note, getter and setter")
      << block(" Flags = &h0⏎→→#tag Note⏎→→→The total.⏎→→#tag EndNote⏎") + block(kGetter) + block(kSetter) +
             block("→→Total As Integer⏎→")
      << fields({"Flags=&h0", "Notes=→→→The total.⏎→→", getter, setter, "Scope=", "Shared=", "Name=Total",
                 "Type=Integer"});
  // Blocks and words that are not there still give their keys, with empty values. Attributes is
  // different: its key appears only when the declaration has the clause.
  QTest::newRow("no nested blocks") << block(" Flags = &h0⏎→→Total As Integer⏎→")
                                    << fields({"Flags=&h0", "Notes=", "Getter=", "Setter=", "Scope=", "Shared=",
                                               "Name=Total", "Type=Integer"});
  QTest::newRow("shared") << computed("→→Shared Total As Integer⏎→")
                          << fields({"Flags=&h0", "Notes=", getter, setter, "Scope=", "Shared=Shared", "Name=Total",
                                     "Type=Integer"});
  QTest::newRow("scope and shared, trailing blank lines")
      << computed("→→Private Shared Total As Integer⏎⏎→→⏎→")
      << fields({"Flags=&h0", "Notes=", getter, setter, "Scope=Private", "Shared=Shared", "Name=Total",
                 "Type=Integer"});
  // Keywords are recognised in lower case but reported in one spelling: "protected shared" comes
  // back as Protected and Shared. The name and type keep the spelling of the text.
  QTest::newRow("words in any case")
      << block(" Flags = &h0⏎→→#TAG GETTER⏎→→→Get⏎→→→End Get⏎→→#TAG ENDGETTER⏎→→protected shared Total as Integer⏎→")
      << fields({"Flags=&h0", "Notes=", "Getter=→→→Get⏎→→→End Get⏎→→", "Setter=", "Scope=Protected",
                 "Shared=Shared", "Name=Total", "Type=Integer"});
  QTest::newRow("brackets stay in the name") << block(" Flags = &h0⏎→→Items() As String⏎→")
                                             << fields({"Flags=&h0", "Notes=", "Getter=", "Setter=", "Scope=",
                                                        "Shared=", "Name=Items()", "Type=String"});
  // Shared counts as a keyword only as a whole word; otherwise this would give a shared property
  // named Count.
  QTest::newRow("names beginning with a keyword are read whole")
      << block(" Flags = &h0⏎→→SharedCount As Integer⏎→")
      << fields({"Flags=&h0", "Notes=", "Getter=", "Setter=", "Scope=", "Shared=", "Name=SharedCount",
                 "Type=Integer"});
  // The same rule for a scope word: after Protected has been taken, PrivateKey must not be split
  // into a second scope and the name Key.
  QTest::newRow("PrivateKey after Protected")
      << block(" Flags = &h0⏎→→Protected PrivateKey As String⏎→")
      << fields({"Flags=&h0", "Notes=", "Getter=", "Setter=", "Scope=Protected", "Shared=", "Name=PrivateKey",
                 "Type=String"});
  // The blanks inside the brackets are not part of the value, so "( Hidden )" gives Hidden.
  QTest::newRow("attribute clause before the declaration")
      << computed("→→Attributes( Hidden ) Total As Integer⏎→")
      << fields({"Attributes=Hidden", "Flags=&h0", "Notes=", getter, setter, "Scope=", "Shared=", "Name=Total",
                 "Type=Integer"});

  // From here on the texts must be refused. The declaration itself is well formed, but the Flags
  // entry before it is not optional.
  QTest::newRow("no Flags entry") << block("→→Total As Integer⏎→") << fields({"nil"});
  // The note tag has to stand alone on its line; this text matches the accepted note form except
  // for the extra attribute.
  QTest::newRow("attributes on the note tag")
      << block(" Flags = &h0⏎→→#tag Note, Name = x⏎→→→Text⏎→→#tag EndNote⏎→→Total As Integer⏎→") << fields({"nil"});
  QTest::newRow("getter without its end") << block(" Flags = &h0⏎→→#tag Getter⏎→→→Get⏎→→→End Get⏎→→Total As Integer⏎→")
                                          << fields({"nil"});
  // Both blocks are complete, so the order alone makes the difference: a getter is accepted only
  // ahead of the setter.
  QTest::newRow("setter before getter")
      << block(" Flags = &h0⏎") + block(kSetter) + block(kGetter) + block("→→Total As Integer⏎→") << fields({"nil"});
  // Exactly one blank separates the name from As. The marks make the second blank here, and the
  // tab in the next row, visible.
  QTest::newRow("two blanks before As") << block(" Flags = &h0⏎→→Total␣␣As Integer⏎→") << fields({"nil"});
  QTest::newRow("tab before As") << block(" Flags = &h0⏎→→Total→As Integer⏎→") << fields({"nil"});
  // Only blank lines may follow the declaration, as in the row with trailing blank lines; other
  // text makes the whole block fail.
  QTest::newRow("a comment after the declaration") << block(" Flags = &h0⏎→→Total As Integer⏎→→' sum⏎→")
                                                   << fields({"nil"});
  // Identical to the row without nested blocks except for the ending, so the line feed after the
  // type is required.
  QTest::newRow("no line end after the type") << block(" Flags = &h0⏎→→Total As Integer") << fields({"nil"});
}

void TestComputedPropertyConstantGrammars::computedProperty() {
  QFETCH(QString, text);
  QFETCH(QStringList, expected);
  // The macro sorts both sides, so the rows may list their entries in any order, but an extra or
  // absent key still fails.
  ZOB_COMPARE_DECLARATION(ParseComputedPropertyWithScanningParser(text), expected);
}

void TestComputedPropertyConstantGrammars::constant_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("expected");

  // Without instance lines the key is still there and holds an empty pass list, which describe
  // writes as "[]".
  QTest::newRow("no instances") << block(" Name = kX, Type = Number, Dynamic = False, Default = 3, Scope = Protected⏎→")
                                << fields({"Name=kX", "Type=Number", "Dynamic=False", "Default=3",
                                           "Scope=Protected", "ConstantInstances=[]"});
  // After C++ escaping, the file text reads \"Hello": a backslash and quote open a text and a
  // plain quote closes it, and both stay in the value. Definition is the last attribute of its
  // line, so the comma in "Hi, there" does not end it. The tag word is matched in any case.
  QTest::newRow("two instances in file order, a comma in a definition")
      << block(" Name = kGreeting, Type = String, Dynamic = True, Default = \\\"Hello\", Scope = Public⏎"
               "→→#Tag Instance, Platform = Any, Language = de, Definition  = \\\"Hallo\"⏎"
               "→→#TAG Instance, Platform = Mac OS, Language = Default, Definition  = \\\"Hi, there\"⏎→")
      << fields({"Name=kGreeting", "Type=String", "Dynamic=True", "Default=\\\"Hello\"", "Scope=Public",
                 "ConstantInstances=[{Platform=Any|Language=de|Definition=\\\"Hallo\"}"
                 "{Platform=Mac OS|Language=Default|Definition=\\\"Hi, there\"}]"});
  // A value runs right up to its comma, so the blank after kX is kept. Description may follow
  // Scope but leaves no entry.
  QTest::newRow("blanks before a comma stay, attributes after Scope are dropped")
      << block(" Name = kX , Type = Number, Dynamic = False, Default = 3, Scope = Public, Description = 4B⏎→")
      << fields({"Name=kX␣", "Type=Number", "Dynamic=False", "Default=3", "Scope=Public",
                 "ConstantInstances=[]"});
  // One blank after the equals sign belongs to the syntax and the rest to the value, so two blanks
  // before 12 give a value of one blank and 12.
  QTest::newRow("further blanks after the instance equals sign belong to the value")
      << block(" Name = kX, Type = Number, Dynamic = False, Default = 3, Scope = Public⏎"
               "→→#tag Instance, Platform = Any, Language = Default, Definition =␣␣12⏎→")
      << fields({"Name=kX", "Type=Number", "Dynamic=False", "Default=3", "Scope=Public",
                 "ConstantInstances=[{Platform=Any|Language=Default|Definition=␣12}]"});

  QTest::newRow("commas in a text default")
      << block(" Name = kX, Type = String, Dynamic = False, Default = \\\"a, b, c\", Scope = Public⏎→")
      << fields({"Name=kX", "Type=String", "Dynamic=False", "Default=\\\"a, b, c\"", "Scope=Public",
                 "ConstantInstances=[]"});
  // The Default value: a text runs to its closing quote, anything else to the
  // next comma; blanks, tabs or nothing may stand before Scope.
  QTest::newRow("no blank before Scope")
      << block(" Name = kX, Type = Number, Dynamic = False, Default = 3,Scope = Public⏎→")
      << fields({"Name=kX", "Type=Number", "Dynamic=False", "Default=3", "Scope=Public", "ConstantInstances=[]"});
  // For a value that is not a text, the blank before the comma is kept, giving "3" and a blank;
  // the tab after the comma belongs to neither value.
  QTest::newRow("blank before the comma stays, tab before Scope")
      << block(" Name = kX, Type = Number, Dynamic = False, Default = 3 ,→Scope = Public⏎→")
      << fields({"Name=kX", "Type=Number", "Dynamic=False", "Default=3␣", "Scope=Public", "ConstantInstances=[]"});
  QTest::newRow("a comma and the word scope in a text")
      << block(" Name = kX, Type = String, Dynamic = False, "
               "Default = \\\"Pick a range, scope or unit\", Scope = Private⏎→")
      << fields({"Name=kX", "Type=String", "Dynamic=False", "Default=\\\"Pick a range, scope or unit\"",
                 "Scope=Private", "ConstantInstances=[]"});
  // The closing quote decides where the text ends. Searching for the first ", Scope = " instead
  // would cut the default short after the a and take b as the scope.
  QTest::newRow("a whole Scope attribute in a text")
      << block(" Name = kX, Type = String, Dynamic = False, Default = \\\"a, Scope = b\", Scope = Public⏎→")
      << fields({"Name=kX", "Type=String", "Dynamic=False", "Default=\\\"a, Scope = b\"", "Scope=Public",
                 "ConstantInstances=[]"});
  // A backslash and quote inside the text do not close it, and sequences such as \x2C are passed
  // on as they stand, without being decoded into a comma.
  QTest::newRow("escaped quotes, comma and equals sign in a text")
      << block(" Name = kX, Type = String, Dynamic = False, "
               "Default = \\\"var foo\\x3D [\\\"a\\\"\\x2C \\\"b\\\"];\", Scope = Private⏎→")
      << fields({"Name=kX", "Type=String", "Dynamic=False",
                 "Default=\\\"var foo\\x3D [\\\"a\\\"\\x2C \\\"b\\\"];\"", "Scope=Private",
                 "ConstantInstances=[]"});
  QTest::newRow("a text with attributes after Scope")
      << block(" Name = kX, Type = String, Dynamic = False, Default = \\\"Hi\", Scope = Public, Description = 4D79⏎→")
      << fields({"Name=kX", "Type=String", "Dynamic=False", "Default=\\\"Hi\"", "Scope=Public",
                 "ConstantInstances=[]"});
  // Blanks and tabs after the closing quote are dropped, unlike those after a plain value, which
  // stay part of it.
  QTest::newRow("blanks and a tab between a text and its comma")
      << block(" Name = kX, Type = String, Dynamic = False, Default = \\\"Hi\"␣→, Scope = Public⏎→")
      << fields({"Name=kX", "Type=String", "Dynamic=False", "Default=\\\"Hi\"", "Scope=Public",
                 "ConstantInstances=[]"});
  // The file text is \"C:\\" with two backslashes before the last quote. They form one escaped
  // backslash, so the quote does close the text; looking only at the character before the quote
  // would take it for an escaped one.
  QTest::newRow("an escaped backslash before the closing quote")
      << block(" Name = kX, Type = String, Dynamic = False, Default = \\\"C:\\\\\", Scope = Public⏎→")
      << fields({"Name=kX", "Type=String", "Dynamic=False", "Default=\\\"C:\\\\\"", "Scope=Public",
                 "ConstantInstances=[]"});
  // The closing quote follows the opening one directly. The value is then the bare pair of
  // delimiters, not an empty entry.
  QTest::newRow("the empty text")
      << block(" Name = kX, Type = String, Dynamic = False, Default = \\\"\", Scope = Public⏎→")
      << fields({"Name=kX", "Type=String", "Dynamic=False", "Default=\\\"\"", "Scope=Public",
                 "ConstantInstances=[]"});

  // A plain value ends at its first comma, so the default would be 1, and the 5 then stands where
  // Scope is expected.
  QTest::newRow("a comma in a default that is no text")
      << block(" Name = kX, Type = Number, Dynamic = False, Default = 1,5, Scope = Public⏎→") << fields({"nil"});
  // The next line does contain a plain quote, but a text has to close before its own line ends.
  QTest::newRow("a text that does not close on its line")
      << block(" Name = kX, Type = String, Dynamic = False, Default = \\\"open, Scope = Public⏎"
               "→→#tag Instance, Platform = Any, Language = Default, Definition = \\\"x\"⏎→")
      << fields({"nil"});
  // Only blanks and tabs may come between the closing quote and the comma; the b is neither.
  QTest::newRow("more text between a text and its comma")
      << block(" Name = kX, Type = String, Dynamic = False, Default = \\\"a\"b, Scope = Public⏎→") << fields({"nil"});
  // The five attributes are read in a set order: Name, Type, Dynamic, Default, Scope.
  QTest::newRow("attributes out of order")
      << block(" Name = kX, Dynamic = False, Type = Number, Default = 3, Scope = Public⏎→") << fields({"nil"});
  // The blank after an instance's equals sign is required; further ones would belong to the value,
  // as shown above.
  QTest::newRow("no blank after an instance equals sign")
      << block(" Name = kX, Type = Number, Dynamic = False, Default = 3, Scope = Public⏎"
               "→→#tag Instance, Platform =Any, Language = Default, Definition = 12⏎→")
      << fields({"nil"});
  // The comma has to follow the word Instance directly, even though a blank before a comma is
  // accepted after an attribute's value.
  QTest::newRow("a blank before the comma of Instance")
      << block(" Name = kX, Type = Number, Dynamic = False, Default = 3, Scope = Public⏎"
               "→→#tag Instance , Platform = Any, Language = Default, Definition = 12⏎→")
      << fields({"nil"});
  QTest::newRow("no blank between #tag and Instance")
      << block(" Name = kX, Type = Number, Dynamic = False, Default = 3, Scope = Public⏎"
               "→→#tagInstance, Platform = Any, Language = Default, Definition = 12⏎→")
      << fields({"nil"});
  // Whatever is left once the instance lines have been read makes the whole constant fail, and the
  // limit test below relies on this.
  QTest::newRow("text after the instances") << block(" Name = kX, Type = Number, Dynamic = False, Default = 3, "
                                                     "Scope = Public⏎→→Junk⏎→")
                                            << fields({"nil"});
}

void TestComputedPropertyConstantGrammars::constant() {
  QFETCH(QString, text);
  QFETCH(QStringList, expected);
  ZOB_COMPARE_DECLARATION(ParseConstantWithScanningParser(text), expected);
}

// A sequence stops after 5000 passes; a further instance line is left over.
void TestComputedPropertyConstantGrammars::constantInstanceLimit() {
  const QString attributes = block(" Name = kX, Type = Number, Dynamic = False, Default = 3, Scope = Public⏎");
  const QString line = block("→→#tag Instance, Platform = Any, Language = Default, Definition = 1⏎");
  // The final tab stands for the indentation before the end tag, as in the rows above, so the two
  // texts of this test differ only in their number of instance lines.
  const QString at5000 = attributes + line.repeated(5000) + block("→");

  const Declaration accepted = ParseConstantWithScanningParser(at5000);
  // Checked before the value is read, since there are no entries to look into when the parser
  // refuses the text.
  QVERIFY(accepted.has_value());
  QCOMPARE(accepted->value("ConstantInstances").passes().size(), 5000);
  // The reader takes 5000 of the 5001 lines, and the one left over is text after the instances, so
  // the answer is no declaration at all and not a shortened list.
  QVERIFY(!ParseConstantWithScanningParser(attributes + line.repeated(5001) + block("→")).has_value());
}

ZOB_REGISTER_TEST(TestComputedPropertyConstantGrammars)
#include "tst_ComputedPropertyConstantGrammars.moc"
