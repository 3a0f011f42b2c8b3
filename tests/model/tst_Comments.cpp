/*
 * Checks which source lines count as documentation, how their text is gathered into an item's
 * comments, and how keyword lines are split off into parameter and return information. The
 * table-driven tests fill a declaration dictionary, read a member from it and compare the gathered
 * text, in which keyword lines still stand. The keyword tests hand a finished comment text to
 * setUpAsFromRow instead, since that is the step that takes those lines out of a member. Elements
 * are checked last: they leave such lines in place.
 */
#include "support/TestRegistry.h"
#include "ModelTestSupport.h"

#include "model/rbComputedProperty.h"
#include "model/rbMethod.h"
#include "model/rbProperty.h"

#include <QtTest>

// Documentation comment lines in source and the keyword lines taken out of
// them when an item is rebuilt from its row.
class CommentsTest : public QObject {
  Q_OBJECT

 private slots:
  void documentationLines_data();
  void documentationLines();
  void successiveCallsJoinWithOneLineFeed();
  void descriptionIsTheFirstParagraph_data();
  void descriptionIsTheFirstParagraph();
  void keywordLines();
  void onlyKeywordLinesIsUndocumented();
  void elementsKeepKeywordLines();
};

void CommentsTest::documentationLines_data() {
  QTest::addColumn<QString>("body");
  QTest::addColumn<QString>("comments");

  // A documentation line starts with an apostrophe or two slashes, then optional blanks, then a
  // closing bracket; blanks and tabs may stand before it. One blank or tab after the bracket is
  // dropped, so three blanks before the text leave two.
  QTest::newRow("apostrophe") << "'] Text" << "Text";
  QTest::newRow("slashes") << "//]Text" << "Text";
  QTest::newRow("indented, blank before bracket") << "  \t'  ] Text" << "Text";
  QTest::newRow("one tab after bracket dropped") << "']\tText" << "Text";
  QTest::newRow("only one blank dropped") << "']   Text" << "  Text";
  // Code ahead of the marker, REM, a missing bracket or a single slash each disqualify the line,
  // and the comments stay empty.
  QTest::newRow("code before marker") << "x = 1 '] Text" << "";
  QTest::newRow("REM marker") << "REM ] Text" << "";
  QTest::newRow("plain comment") << "' Text" << "";
  QTest::newRow("single slash") << "/] Text" << "";
  QTest::newRow("text after bracket kept whole") << "'] a ] b" << "a ] b";
  // Lines without a marker vanish without leaving a gap: five source lines give two comment lines
  // joined by one line feed.
  QTest::newRow("lines among code") << "Dim x As Integer\n  '] First\n  x = 2\n  //] Second\nReturn x"
                                    << "First\nSecond";
  // A bare marker still counts as a line, so writers can part paragraphs with it.
  QTest::newRow("empty documentation line between") << "'] a\n']\n'] b" << "a\n\nb";
  QTest::newRow("keyword lines are kept here") << "'] param:: x, the x" << "param:: x, the x";
}

void CommentsTest::documentationLines() {
  QFETCH(QString, body);
  QFETCH(QString, comments);
  // No "Description" is set, so the result comes from the body alone and nothing is put ahead of
  // it.
  DeclarationDictionary fields;
  fields.insert("Name", QString("Run"));
  fields.insert("Contents", body);
  QCOMPARE(readMember<rbMethod>(ElementType::Class, fields)->comments(), comments);
}

// Each call appends to what earlier calls gathered, with one line feed between. A call that finds
// no documentation must add nothing; a line feed added there would show up as an empty line
// between "two" and "three".
void CommentsTest::successiveCallsJoinWithOneLineFeed() {
  auto member = namedMember<rbMethod>("Run");
  member->AddToComments("'] one\n'] two");
  member->AddToComments("no documentation here");
  QCOMPARE(member->comments(), QString("one\ntwo"));
  member->AddToComments("x\n//] three");
  QCOMPARE(member->comments(), QString("one\ntwo\nthree"));
  // A lone empty documentation line after earlier text adds one line feed.
  member->AddToComments("']");
  QCOMPARE(member->comments(), QString("one\ntwo\nthree\n"));
}

// The description of the tag line comes first; one empty line parts it
// from the comment lines, so the Markdown conversion and the comment-line
// loop see two paragraphs.
void CommentsTest::descriptionIsTheFirstParagraph_data() {
  // The kind decides which class reads the fields and under which key the body is stored.
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("description");
  QTest::addColumn<QString>("body");  // "Contents" of a method, "Notes" of a property, a computed property's getter
  QTest::addColumn<QString>("setter");
  QTest::addColumn<QString>("comments");

  // The body holds no documentation line, so no paragraph break may trail the description.
  QTest::newRow("method, description alone") << "method" << "Adds." << "x = 1" << "" << "Adds.";
  QTest::newRow("method, both") << "method" << "Adds." << "'] One\n'] Two" << "" << "Adds.\n\nOne\nTwo";
  QTest::newRow("method, comment lines alone") << "method" << "" << "'] One" << "" << "One";
  // The line feed inside the description stays single; the empty line comes after its last line.
  QTest::newRow("method, description of two lines") << "method" << "Adds.\nTwice." << "'] One" << ""
                                                    << "Adds.\nTwice.\n\nOne";
  QTest::newRow("property, both") << "property" << "Holds." << "'] Kept here." << "" << "Holds.\n\nKept here.";
  // A computed property always ends its getter's part with a line feed.
  QTest::newRow("computed property, description alone") << "computed" << "Counts." << "" << "" << "Counts.\n";
  QTest::newRow("computed property, getter lines") << "computed" << "Counts." << "'] Get it." << ""
                                                   << "Counts.\n\nGet it.\n";
  // The line feed that ends the empty getter part and the one that joins the setter's text
  // together form the empty line, so there are two line feeds here and not three. No line feed
  // follows the setter's text.
  QTest::newRow("computed property, setter lines only") << "computed" << "Counts." << "" << "'] Set it."
                                                        << "Counts.\n\nSet it.";
}

void CommentsTest::descriptionIsTheFirstParagraph() {
  QFETCH(QString, kind);
  QFETCH(QString, description);
  QFETCH(QString, body);
  QFETCH(QString, setter);
  DeclarationDictionary fields;
  fields.insert("Name", QString("Run"));
  // An empty description is left out of the dictionary, so those rows test an absent field.
  if (!description.isEmpty()) fields.insert("Description", description);
  QString comments;
  if (kind == "method") {
    fields.insert("Contents", body);
    comments = readMember<rbMethod>(ElementType::Class, fields)->comments();
  } else if (kind == "property") {
    fields.insert("Notes", body);
    comments = readMember<rbProperty>(ElementType::Class, fields)->comments();
  } else {
    fields.insert("Getter", body);
    fields.insert("Setter", setter);
    comments = readMember<rbComputedProperty>(ElementType::Class, fields)->comments();
  }
  QTEST(comments, "comments");
}

// Of the eleven comment lines, four are taken as parameters and two as return text, which leaves
// five regular lines. The parameter list in the first argument matters too, because the types of
// the documented parameters come from it.
void CommentsTest::keywordLines() {
  auto member = namedMember<rbMethod>("Fill");
  member->setUpAsFromRow("count As Integer, values() As String",
                         "Fills the list.\n"
                         "param:: count, how many\n"
                         "PARAM::\tvalues(), the values, in order\n"
                         "Param:: values\n"
                         "param:: count , blank before comma\n"
                         "return:: first\n"
                         "Return::second\n"
                         "param ::blank before the colons\n"
                         "see:: another keyword\n"
                         ":: no keyword\n"
                         "Done.");

  // A keyword is recognised in any case, but its colons must follow it directly. A blank before
  // the colons, another word or no word at all leaves the line in the regular comments, in its old
  // place.
  QCOMPARE(member->regularComments(), QString("Fills the list.\n"
                                              "param ::blank before the colons\n"
                                              "see:: another keyword\n"
                                              ":: no keyword\n"
                                              "Done."));
  QCOMPARE(member->CountCommentLines(), qint64(5));
  QCOMPARE(member->GetCommentLine(1), QString("Fills the list."));
  QCOMPARE(member->GetCommentLine(5), QString("Done."));
  // Comment lines are numbered from 1 to the count; a number on either side gives an empty text.
  QCOMPARE(member->GetCommentLine(0), QString());
  QCOMPARE(member->GetCommentLine(6), QString());
  QVERIFY(member->HasComments());

  struct Expected {
    const char* name;
    const char* type;
    const char* comment;
  };
  // The name is what stands before the comma, and the type is found by that exact name in the
  // parameter list. "values()" therefore finds String, while "values" without brackets and "count
  // " with its trailing blank find nothing. A line without a comma is all name and has an empty
  // comment.
  const Expected expected[] = {
      {"count", "Integer", "how many"},
      {"values()", "String", "the values, in order"},
      {"values", "", ""},
      {"count ", "", "blank before comma"},
  };
  QCOMPARE(member->CountParamDocInfo(), qint64(4));
  for (qint64 i = 0; i < 4; ++i) {
    const ParamDocInfo* info = member->GetParamDocInfo(i + 1);
    QVERIFY(info != nullptr);
    QCOMPARE(info->Name(), QString(expected[i].name));
    QCOMPARE(info->Type(), QString(expected[i].type));
    QCOMPARE(info->Comment(), QString(expected[i].comment));
  }
  // Numbers outside 1 to 4 give a null pointer, so callers have to check before they use the
  // result.
  QVERIFY(member->GetParamDocInfo(0) == nullptr);
  QVERIFY(member->GetParamDocInfo(5) == nullptr);

  // Several return lines are joined with nothing between them, and the blank after the colons is
  // dropped: "first" and "second" become "firstsecond".
  QCOMPARE(member->returnDocInfo(), QString("firstsecond"));
  QVERIFY(member->HasReturnInfo());
}

// Parameter and return lines do not make a member commented, because HasComments goes by the
// regular text left after they are removed. A note is enough for HasDocs, even while there are no
// regular comments.
void CommentsTest::onlyKeywordLinesIsUndocumented() {
  auto member = namedMember<rbMethod>("Run");
  member->setUpAsFromRow("x As Integer", "param:: x, the x\nreturn:: nothing");
  QCOMPARE(member->CountCommentLines(), qint64(0));
  QVERIFY(!member->HasComments());
  QVERIFY(!member->HasDocs());
  member->setNote("Runs.");
  QVERIFY(member->HasDocs());

  // Blank comments are no comments.
  member->setUpAsFromRow(QString(), " \n\t\n");
  QVERIFY(!member->HasComments());
}

// For an element the same step hands the text back unchanged, so its keyword lines remain visible
// as ordinary comment text.
void CommentsTest::elementsKeepKeywordLines() {
  TestClass element;
  const QString text = "Intro\nparam:: x, the x\nreturn:: y";
  QCOMPARE(element.ProcessSpecialComments(text), text);
  QCOMPARE(element.ProcessSpecialComments(QString()), QString());
}

ZOB_REGISTER_TEST(CommentsTest)
#include "tst_Comments.moc"
