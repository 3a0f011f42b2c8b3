/*
 * Runs short templates of value directives over hand-filled items, source contents and page
 * output, and compares the exact text they give. Parse builds a node tree from a template string,
 * and ProcessSubnodes runs the children of its root with the item, the contents, the loop pass,
 * the item info, the output and the build. A value can come from the item info, the item, the
 * breadcrumb chain or the source contents, and the tests pin down which source wins and what a
 * missing value gives. Slots ending in _data supply the rows for the slot of the same name, which
 * Qt runs once per row.
 */
#include "TemplateRunSupport.h"
#include "PagesTestDoubles.h"
#include "elements/rbClass.h"
#include "model/rbEnum.h"
#include "model/rbNote.h"
#include "platform/RuntimeException.h"
#include "support/TestRegistry.h"

#include <QtTest>

namespace {

class NotedClass : public rbClass {
 public:
  // ExtractNoteSections takes no argument and works on the stored note, so pNote has to be set
  // before the call. Without the call the NOTE[...] lookups would have no sections to find.
  NotedClass(const QString& name, const QString& note) {
    pName = name;
    pNote = note;
    ExtractNoteSections();
  }
};

class NotedEnum : public rbEnum {
 public:
  // Same order as in NotedClass: first the note, then its extraction. The enumeration rows look up
  // components where the class rows look up sections.
  NotedEnum(const QString& name, const QString& note) {
    pName = name;
    pNote = note;
    ExtractNoteSections();
  }
};

}  // namespace

class ValueDirectivesTest : public QObject {
  Q_OBJECT

 private slots:
  void commentsEchoedAroundEachChild_data();
  void commentsEchoedAroundEachChild();
  void entriesSavedAndRestored();
  void itemData_data();
  void itemData();
  void markdownOnlyForNonEmptySections();
  void infoFieldIsEncoded();
  void infoNoteRunsOnceOverItsNote();
};

void ValueDirectivesTest::commentsEchoedAroundEachChild_data() {
  QTest::addColumn<bool>("include");
  QTest::addColumn<QString>("page");
  // With comments on, a directive's own comment stands before its value, and a block has its
  // opening and closing comments around its body: the ITEM_DATA comment, then S, then the plain
  // <b>, then the note's comments around [F].
  QTest::newRow("echoed") << true
                          << "a<!--ZOB:ITEM_DATA:SOURCE_NAME-->S<b>"
                             "<!--ZOB:INFO_NOTE:n-->[<!--ZOB:VAR:f-->F]<!--ZOB:END_INFO_NOTE:n-->";
  QTest::newRow("not echoed") << false << "aS<b>[F]";
}

void ValueDirectivesTest::commentsEchoedAroundEachChild() {
  QFETCH(bool, include);
  QFETCH(QString, page);
  const auto root = Parse("a<!--ZOB:ITEM_DATA:SOURCE_NAME--><b><!--ZOB:INFO_NOTE:n-->[<!--ZOB:VAR:f-->]"
                          "<!--ZOB:END_INFO_NOTE:n-->");
  StubSourceContents contents;
  // The contents hold the field f but no note called n. The body of the INFO_NOTE block runs all
  // the same, which is why [F] is expected in both rows.
  contents.fields.insert("f", "F");
  ItemInfo info;
  info.insert("SOURCE_NAME", "S");
  StandInBuild build;
  build.includeComments = include;
  // The null item and null output do no harm here, because the three directives read just the item
  // info and the contents.
  QCOMPARE(root->ProcessSubnodes(nullptr, &contents, 0, info, nullptr, build), page);
  // The base run of a node with children gives nothing.
  QCOMPARE(root->Process(nullptr, &contents, 0, info, nullptr, build), QString());
}

void ValueDirectivesTest::entriesSavedAndRestored() {
  ItemInfo info;
  // The save returns the old value, which is empty for a missing entry. Keys ignore case: "link"
  // is stored here and read back as "LINK".
  QCOMPARE(TemplateNode::SaveAndReplaceItemInfoEntry(info, "link", "a.html"), QString());
  QCOMPARE(info.value("LINK"), QString("a.html"));
  // Restoring an empty string removes the entry instead of storing an empty one, so a key that was
  // absent before the save is absent again.
  TemplateNode::RestoreItemInfoEntry(info, "LINK", QString());
  QVERIFY(!info.hasKey("link"));

  info.insert("Empty", QString());
  // The inner save runs first, as its result is an argument of the restore. It returns the empty
  // old value, which looks the same as a missing entry, so the restore drops "Empty" although it
  // existed before.
  TemplateNode::RestoreItemInfoEntry(info, "EMPTY", TemplateNode::SaveAndReplaceItemInfoEntry(info, "empty", "x"));
  QVERIFY(!info.hasKey("Empty"));

  info.insert("Kept", "old");
  QCOMPARE(TemplateNode::SaveAndReplaceItemInfoEntry(info, "KEPT", "new"), QString("old"));
  TemplateNode::RestoreItemInfoEntry(info, "kept", "old");
  QCOMPARE(info.value("Kept"), QString("old"));
  // Kept, KEPT and kept are one key, and the two earlier entries were removed, so a single entry
  // is left.
  QCOMPARE(info.count(), qsizetype(1));

  // A run of children puts LINK back as it found it.
  const auto root = Parse("x");
  StandInBuild build;
  // A value that differs from what the run might store makes a forgotten restore visible.
  info.insert("LINK", "before.html");
  root->ProcessSubnodes(nullptr, nullptr, 0, info, nullptr, build);
  QCOMPARE(info.value("LINK"), QString("before.html"));
}

// The pass counts from 1 inside loops and is 0 outside them. For the breadcrumb names it picks the
// link of the chain: pass 2 gives the second of two pairs, Circle, while 0 and 3 fall outside and
// give an empty value.
void ValueDirectivesTest::itemData_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("directive");
  QTest::addColumn<qint64>("pass");
  QTest::addColumn<QString>("value");

  // The names of the first two rows are also switches: itemData compares the row's tag with them
  // to add an extra entry, so a renamed row loses its entry.
  QTest::newRow("entry first") << "class" << "NAME" << qint64(0) << "from entry";
  // The entry is stored under plain NOTE, yet it answers note[Usage]. The part in brackets takes
  // no part in the search of the item info.
  QTest::newRow("entry shadows the note") << "class" << "note[Usage]" << qint64(0) << "shadow";
  QTest::newRow("source name at the top") << "none" << "SOURCE_NAME" << qint64(0) << "Src";
  QTest::newRow("other names at the top") << "none" << "FULLNAME" << qint64(0) << "";
  QTest::newRow("breadcrumb name, pass 2") << "none" << "BREADCRUMB_NAME" << qint64(2) << "Circle";
  QTest::newRow("breadcrumb link, pass 1") << "class" << "breadcrumb_link" << qint64(1) << "index.html";
  QTest::newRow("breadcrumb outside loops") << "none" << "BREADCRUMB_NAME" << qint64(0) << "";
  QTest::newRow("breadcrumb past the end") << "none" << "BREADCRUMB_LINK" << qint64(3) << "";
  // The value starts after the line that holds the section mark and keeps the line break in front
  // of the next mark.
  QTest::newRow("class section, encoded") << "class" << "NOTE[Usage]" << qint64(0) << "Call &lt;it&gt; &amp; go.\n";
  QTest::newRow("class leading part") << "class" << "NOTE" << qint64(0) << "Intro\n";
  QTest::newRow("class missing section") << "class" << "NOTE[Missing]" << qint64(0) << "";
  // A class searches its sections and an enumeration its components. The name exists in the note
  // in both mismatch rows, but as the other kind, so the result is empty.
  QTest::newRow("class component is no section") << "class" << "NOTE[Red]" << qint64(0) << "";
  QTest::newRow("class value") << "class" << "NAME" << qint64(0) << "Circle";
  QTest::newRow("secondary name ignored") << "class" << "NAME[x]" << qint64(0) << "Circle";
  QTest::newRow("enum component") << "enum" << "NOTE[Red]" << qint64(0) << "The red one.\n";
  QTest::newRow("enum section is no component") << "enum" << "NOTE[Usage]" << qint64(0) << "";
  QTest::newRow("enum value") << "enum" << "NAME" << qint64(0) << "Colour";
}

void ValueDirectivesTest::itemData() {
  QFETCH(QString, item);
  QFETCH(QString, directive);
  QFETCH(qint64, pass);
  QFETCH(QString, value);

  // Each note holds both kinds of mark, with the text "no" under the kind that must not be found.
  // A lookup in the wrong place would therefore show "no" and not pass as empty.
  NotedClass circle("Circle", "Intro\n[ZOB:SECTION:Usage]\nCall <it> & go.\n[ZOB:COMPONENT:Red]\nno");
  NotedEnum colour("Colour", "Colours\n[ZOB:COMPONENT:Red]\nThe red one.\n[ZOB:SECTION:Usage]\nno");
  // The casts give the branches one common pointer type, since the two item classes are not
  // convertible to each other. "none" leads to the null item, which stands for the top level.
  const rbCore* current = item == "class" ? static_cast<const rbCore*>(&circle)
                          : item == "enum" ? static_cast<const rbCore*>(&colour)
                                           : nullptr;
  ItemInfo info;
  info.insert("SOURCE_NAME", "Src");
  // currentDataTag returns a plain character pointer. Comparing it with a QByteArray compares the
  // text and not the addresses.
  if (QTest::currentDataTag() == QByteArray("entry first")) info.insert("name", "from entry");
  if (QTest::currentDataTag() == QByteArray("entry shadows the note")) info.insert("NOTE", "shadow");
  StubPageOutput output;
  output.chain = {{"Src", "index.html"}, {"Circle", "Circle.html"}};
  StandInBuild build;

  const auto root = Parse("<!--ZOB:ITEM_DATA:" + directive + "-->");
  QCOMPARE(root->ProcessSubnodes(current, nullptr, pass, info, &output, build), value);
  // LVAR is the same directive.
  const auto alias = Parse("<!--ZOB:LVAR:" + directive + "-->");
  QCOMPARE(alias->ProcessSubnodes(current, nullptr, pass, info, &output, build), value);
}

void ValueDirectivesTest::markdownOnlyForNonEmptySections() {
  RecordingConverter converter;
  // The converter is declared before the hook, so it is destroyed after it and outlives the hook's
  // pointer to it.
  mmd::ScopedConversionHook hook(&converter);
  // The Empty section is followed directly by the next mark, so it exists but has no text. Usage
  // comes last and so has no line break at its end.
  NotedClass circle("Circle", "[ZOB:SECTION:Empty]\n[ZOB:SECTION:Usage]\nCall *it*.");
  NotedEnum colour("Colour", "[ZOB:COMPONENT:Red]\nRed *one*");
  ItemInfo info;
  StandInBuild build;
  const auto root = Parse("<!--ZOB:ITEM_DATA:MMD_NOTE[Usage]-->|<!--ZOB:ITEM_DATA:MMD_NOTE[Empty]-->|"
                          "<!--ZOB:ITEM_DATA:MMD_NOTE[Red]-->");
  // The class fills the first place and leaves Red empty, as that is no section of it; the
  // enumeration does the reverse. The bars keep the empty places apart.
  QCOMPARE(root->ProcessSubnodes(&circle, nullptr, 0, info, nullptr, build), QString("<md>\nCall *it*.</md>||"));
  QCOMPARE(root->ProcessSubnodes(&colour, nullptr, 0, info, nullptr, build), QString("||<md>\nRed *one*</md>"));
  // Six directives ran but two texts arrived: an empty or missing section is not handed to the
  // converter. The texts carry a leading line break that plain NOTE does not give.
  QCOMPARE(converter.texts, QStringList({"\nCall *it*.", "\nRed *one*"}));
}

void ValueDirectivesTest::infoFieldIsEncoded() {
  StubSourceContents contents;
  contents.fields.insert("Author", "<b>Tom & Co</b> 'x' \"y\"");
  ItemInfo info;
  StandInBuild build;
  // The field is stored as Author and asked for as author, so the lookup ignores case. A missing
  // field gives empty text, which is why the expected string ends with the bar.
  const auto root = Parse("<!--ZOB:INFO_FIELD:author-->|<!--ZOB:VAR:Author-->|<!--ZOB:VAR:Missing-->");
  QCOMPARE(root->ProcessSubnodes(nullptr, &contents, 0, info, nullptr, build),
           QString("&lt;b&gt;Tom &amp; Co&lt;/b&gt; &apos;x&apos; &quot;y&quot;|"
                   "&lt;b&gt;Tom &amp; Co&lt;/b&gt; &apos;x&apos; &quot;y&quot;|"));
  // Null contents are accepted by templates that do not read them, but a field directive throws.
  QVERIFY_THROWS_EXCEPTION(NilObjectException, root->ProcessSubnodes(nullptr, nullptr, 0, info, nullptr, build));
}

void ValueDirectivesTest::infoNoteRunsOnceOverItsNote() {
  RecordingConverter converter;
  mmd::ScopedConversionHook hook(&converter);
  StubSourceContents contents;
  contents.notes.insert("Intro", "Hello <world>");
  ItemInfo info;
  // The block does not replace this entry with a pass of its own: PASS inside the body still gives
  // "outer".
  info.insert("Pass", "outer");
  StandInBuild build;
  const auto root = Parse("<!--ZOB:INFO_NOTE:intro-->[<!--ZOB:ITEM_DATA:MMD_NOTE--><!--ZOB:ITEM_DATA:PASS-->]"
                          "<!--ZOB:END_INFO_NOTE:intro--><!--ZOB:INFO_NOTE:None-->[<!--ZOB:ITEM_DATA:MMD_NOTE-->]"
                          "<!--ZOB:END_INFO_NOTE:None-->");
  // A note that is not found does not suppress its block. The second body runs once with an empty
  // MMD_NOTE and leaves [], and the converter sees just the first note.
  QCOMPARE(root->ProcessSubnodes(nullptr, &contents, 0, info, nullptr, build),
           QString("[<md>\nHello <world></md>outer][]"));
  QCOMPARE(converter.texts, QStringList{"\nHello <world>"});
}

ZOB_REGISTER_TEST(ValueDirectivesTest)
#include "tst_ValueDirectives.moc"
