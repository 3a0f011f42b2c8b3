#include "LoopTestItems.h"
#include "TemplateRunSupport.h"
#include "pages/DocSetSourceContents.h"
#include "model/ItemTypeCodes.h"
#include "model/rbConstant.h"
#include "model/rbEnum.h"
#include "model/rbEventDefinition.h"
#include "model/rbProperty.h"
#include "model/rbSharedMethod.h"
#include "support/TestRegistry.h"

#include <QtTest>

namespace {

// A member with the texts the member table reads: comments, note, scope,
// parameters and, for enumerations and structures, components.
template <typename Kind>
class Documented : public LoopMember<Kind> {
 public:
  Documented(qint64 id, const QString& name, const QString& comments = QString(), const QString& note = QString(),
             const QString& scope = QStringLiteral("Public"))
      : LoopMember<Kind>(id, name, QString(), "Box", scope) {
    this->pRegularComments = comments;
    this->pNote = note;
    this->ExtractNoteSections();
  }
  Documented& Parameters(const QString& text) {
    this->SetParameters(text, true);
    return *this;
  }
  Documented& Components(const QString& tabbed) {
    this->pValue = tabbed;
    return *this;
  }
};

template <typename Kind, typename... Args>
std::shared_ptr<Documented<Kind>> Make(Args&&... args) {
  return std::make_shared<Documented<Kind>>(std::forward<Args>(args)...);
}

class Box : public LoopClass {
 public:
  Box() : LoopClass(1, "Box") {}
};

QString Loop(const QString& name, const QString& body) {
  return "<!--ZOB:LOOP:" + name + "-->" + body + "<!--ZOB:ENDLOOP:" + name + "-->";
}

QString If(const QString& name, const QString& body) {
  return "<!--ZOB:IF:" + name + "-->" + body + "<!--ZOB:ENDIF:" + name + "-->";
}

const QString kRow =
    "[<!--ZOB:ITEM_DATA:NAME-->|<!--ZOB:ITEM_DATA:MEMBER_KIND-->|<!--ZOB:ITEM_DATA:SUMMARY-->|"
    "<!--ZOB:ITEM_DATA:MEMBER_SCOPE-->]";

// The page; without an output of the caller's its member links are
// resolved against a fresh one, which records no pages.
QString Render(const QString& text, const rbCore* item, const QStringList& options = {},
               zobSourceDocOutput* given = nullptr) {
  DocSetSourceContents contents(nullptr, 1, 1, "P", "", "");
  StandInBuild build;
  build.options = options;
  ItemInfo info;
  info.insert("LINK", "box-link");
  zobSourceDocOutput fresh("Out", {});
  zobSourceDocOutput& output = given ? *given : fresh;
  const QString page = Parse(text)->ProcessSubnodes(item, &contents, 0, info, &output, build);
  return given ? page : WithMemberReferencesResolved(page, output);
}

}  // namespace

class MemberTableDirectivesTest : public QObject {
  Q_OBJECT

 private slots:
  void allMembersRunKindByKindInTheSectionsOrder();
  void allMembersLinkEachMembersPage();
  void mergedRowsSpeakForTheirName();
  void summaryLines_data();
  void summaryLines();
  void memberCountComparisons_data();
  void memberCountComparisons();
  void columnConditionsAgreeBetweenHeadAndRows_data();
  void columnConditionsAgreeBetweenHeadAndRows();
};

// Added in another order than the table's, the members come out kind by
// kind as the built-in template's sections list the kinds; each kind keeps
// its own order.
void MemberTableDirectivesTest::allMembersRunKindByKindInTheSectionsOrder() {
  Box box;
  box.AddSubElement(Make<rbEventDefinition>(2, "Changed"), false);
  box.AddSubElement(Make<rbConstant>(3, "kLimit"), false);
  box.AddSubElement(Make<rbProperty>(4, "Width", "", "", "Private"), false);
  box.AddSubElement(Make<rbSharedMethod>(5, "Make"), false);
  box.AddSubElement(Make<rbMethod>(6, "Zoom"), false);
  box.AddSubElement(Make<rbMethod>(7, "Add"), false);
  box.AddSubElement(Make<rbEnum>(8, "Side"), false);
  QCOMPARE(Render(Loop("ALL_MEMBERS", kRow), &box, {"ShowScope"}),
           QString("[Zoom|Method||Public][Add|Method||Public][Make|SharedMethod||Public][Width|Property||Private]"
                   "[kLimit|Constant||Public][Side|Enum||Public][Changed|Event Definition||Public]"));
  // Where the set shows no scopes the loop gives none.
  QCOMPARE(Render(Loop("ALL_MEMBERS", "<!--ZOB:ITEM_DATA:MEMBER_SCOPE-->"), &box), QString());
  // On a member, or at the top of the main page, the loop has nothing to run over.
  const auto method = Make<rbMethod>(9, "Alone");
  QCOMPARE(Render(Loop("ALL_MEMBERS", kRow), method.get()), QString());
  QCOMPARE(Render(Loop("ALL_MEMBERS", kRow), nullptr), QString());
}

// LINK leads to the page the member gets, though the table is rendered
// before it: a property and a method of one name keep their own, a merged
// row leads to the page of its name's first overload, a member without a
// page of its own to the anchor it has, else to its element's page. After
// the loop LINK is the page's own again.
void MemberTableDirectivesTest::allMembersLinkEachMembersPage() {
  Box box;
  const auto method = Make<rbMethod>(2, "Size");
  const auto overload = Make<rbMethod>(3, "Size");
  const auto property = Make<rbProperty>(4, "Size");
  const auto anchored = Make<rbProperty>(5, "Width");
  box.AddSubElement(method, false);
  box.AddSubElement(overload, false);
  box.AddSubElement(property, false);
  box.AddSubElement(anchored, false);
  box.AddSubElement(Make<rbConstant>(6, "kPlain"), false);
  zobSourceDocOutput output("Out", {});
  const QString page = Render(Loop("ALL_MEMBERS:MERGE", "[<!--ZOB:ITEM_DATA:LINK-->]") + "<!--ZOB:ITEM_DATA:LINK-->",
                              &box, {}, &output);
  // The pages are recorded after the table, as the loops further down do.
  output.AddElementPage("Box", "Box.html");
  output.RecordItemPage(method.get(), "Box.Size.html");
  output.RecordItemPage(overload.get(), "Box.Size-2.html");
  output.RecordItemPage(property.get(), "Box.Size-3.html");
  output.RecordItemAnchor(anchored.get(), "Box.html#width");
  QCOMPARE(WithMemberReferencesResolved(page, output),
           QString("[{Box.Size.html}][{Box.Size-3.html}][{Box.html#width}][{Box.html}]box-link"));
}

// With MERGE the overloads of a name make one row: the summary of the
// first overload that has one, the scopes of all, each once; without it
// each overload has its own row.
void MemberTableDirectivesTest::mergedRowsSpeakForTheirName() {
  Box box;
  box.AddSubElement(Make<rbMethod>(2, "Draw", "", "", "Public"), false);
  box.AddSubElement(Make<rbMethod>(3, "draw", "Draws on a canvas.", "", "Private"), false);
  box.AddSubElement(Make<rbMethod>(4, "Draw", "Draws twice.", "", "Public"), false);
  box.AddSubElement(Make<rbMethod>(5, "Erase", "", "", ""), false);
  QCOMPARE(Render(Loop("ALL_MEMBERS:MERGE", kRow), &box, {"ShowScope"}),
           QString("[Draw|Method|Draws on a canvas.|Public, Private][Erase|Method||]"));
  QCOMPARE(Render(Loop("ALL_MEMBERS", kRow), &box, {"ShowScope"}),
           QString("[Draw|Method||Public][draw|Method|Draws on a canvas.|Private][Draw|Method|Draws twice.|Public]"
                   "[Erase|Method||]"));
}

void MemberTableDirectivesTest::summaryLines_data() {
  QTest::addColumn<QString>("comments");
  QTest::addColumn<QString>("note");
  QTest::addColumn<QString>("summary");
  QTest::newRow("the first comment line") << "Adds one.\nThen redraws." << "" << "Adds one.";
  QTest::newRow("blank lines passed by") << "\n   \n  Adds one.  \nMore" << "" << "Adds one.";
  QTest::newRow("comments before the note") << "From the comments." << "From the note." << "From the comments.";
  QTest::newRow("the note without comments") << "" << "\nFrom the note.\nSecond line." << "From the note.";
  QTest::newRow("blank comments give way") << "  \n " << "From the note." << "From the note.";
  QTest::newRow("escaped once") << "Takes <b> & \"quotes\"." << "" << "Takes &lt;b&gt; &amp; &quot;quotes&quot;.";
  QTest::newRow("nothing") << "" << "" << "";
}

void MemberTableDirectivesTest::summaryLines() {
  QFETCH(QString, comments);
  QFETCH(QString, note);
  QFETCH(QString, summary);
  Box box;
  box.AddSubElement(Make<rbProperty>(2, "Value", comments, note), false);
  QCOMPARE(Render(Loop("ALL_MEMBERS", "<!--ZOB:ITEM_DATA:SUMMARY-->"), &box), summary);
}

// MEMBER_COUNT compares every member, each overload counted, with the
// bound; "~" turns it round, and only an element answers.
void MemberTableDirectivesTest::memberCountComparisons_data() {
  QTest::addColumn<int>("members");
  QTest::addColumn<QString>("condition");
  QTest::addColumn<bool>("holds");
  QTest::newRow("13 > 12") << 13 << "MEMBER_COUNT>12" << true;
  QTest::newRow("12 > 12") << 12 << "MEMBER_COUNT>12" << false;
  QTest::newRow("12 < 13") << 12 << "MEMBER_COUNT<13" << true;
  QTest::newRow("12 = 12") << 12 << "MEMBER_COUNT=12" << true;
  QTest::newRow("in any case") << 13 << "member_count>12" << true;
  QTest::newRow("negated") << 12 << "~MEMBER_COUNT>12" << true;
  QTest::newRow("negated, holding") << 13 << "~MEMBER_COUNT>12" << false;
  QTest::newRow("a fraction") << 13 << "MEMBER_COUNT>12.5" << true;
  QTest::newRow("no operator") << 13 << "MEMBER_COUNT12" << false;
  QTest::newRow("the bare name") << 13 << "MEMBER_COUNT" << false;
  QTest::newRow("none") << 0 << "MEMBER_COUNT<1" << true;
}

void MemberTableDirectivesTest::memberCountComparisons() {
  QFETCH(int, members);
  QFETCH(QString, condition);
  QFETCH(bool, holds);
  Box box;
  // Half methods of one name, so that overloads are seen to count.
  for (int k = 0; k < members; ++k)
    box.AddSubElement(k % 2 ? std::shared_ptr<rbSubElement>(Make<rbMethod>(10 + k, "Same"))
                            : std::shared_ptr<rbSubElement>(Make<rbProperty>(10 + k, "P" + QString::number(k))),
                      false);
  QCOMPARE(Render(If(condition, "yes"), &box), holds ? QString("yes") : QString());
  const auto member = Make<rbMethod>(9, "Alone");
  QCOMPARE(Render(If("MEMBER_COUNT<1", "yes"), member.get()), QString());
}

// A column's condition answers the same in the table's head (on the
// element or member) as in each row, so a row never has a cell more or
// less than the head: MEMBER_SUMMARIES and MEMBER_SCOPES in the member
// table, PARAMETER_DEFAULTS in a parameter table, VALUE_DESCRIPTIONS in a
// table of values or fields.
void MemberTableDirectivesTest::columnConditionsAgreeBetweenHeadAndRows_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("condition");
  QTest::addColumn<QString>("loop");
  QTest::addColumn<QStringList>("options");
  QTest::addColumn<QString>("page");  // head, then one mark per row
  const QStringList none;
  const QStringList scopes{"ShowScope"};
  QTest::newRow("summaries: one member documented")
      << "documented" << "MEMBER_SUMMARIES" << "ALL_MEMBERS" << none << "H|RR";
  QTest::newRow("summaries: none documented")
      << "undocumented" << "MEMBER_SUMMARIES" << "ALL_MEMBERS" << none << "|";
  QTest::newRow("scopes shown") << "undocumented" << "MEMBER_SCOPES" << "ALL_MEMBERS" << scopes << "H|RR";
  QTest::newRow("scopes hidden") << "undocumented" << "MEMBER_SCOPES" << "ALL_MEMBERS" << none << "|";
  QTest::newRow("a default") << "with default" << "PARAMETER_DEFAULTS" << "PARAMETERS" << none << "H|RR";
  QTest::newRow("no default") << "without default" << "PARAMETER_DEFAULTS" << "PARAMETERS" << none << "|";
  QTest::newRow("a value described") << "described enum" << "VALUE_DESCRIPTIONS" << "VALUES" << none << "H|RRR";
  QTest::newRow("no value described") << "plain enum" << "VALUE_DESCRIPTIONS" << "VALUES" << none << "|";
  QTest::newRow("a field described") << "described structure" << "VALUE_DESCRIPTIONS" << "VALUES" << none << "H|RR";
  QTest::newRow("on a class") << "documented" << "VALUE_DESCRIPTIONS" << "ALL_MEMBERS" << none << "|";
}

void MemberTableDirectivesTest::columnConditionsAgreeBetweenHeadAndRows() {
  QFETCH(QString, item);
  QFETCH(QString, condition);
  QFETCH(QString, loop);
  QFETCH(QStringList, options);
  QFETCH(QString, page);
  Box documented, undocumented;
  documented.AddSubElement(Make<rbMethod>(2, "Run", "", "Runs."), false);
  documented.AddSubElement(Make<rbProperty>(3, "Speed"), false);
  undocumented.AddSubElement(Make<rbMethod>(4, "Run"), false);
  undocumented.AddSubElement(Make<rbProperty>(5, "Speed", "   "), false);
  const auto withDefault = Make<rbMethod>(6, "Move");
  withDefault->Parameters("x As Integer, y As Integer = 0");
  const auto withoutDefault = Make<rbMethod>(7, "Move");
  withoutDefault->Parameters("x As Integer, y As Integer");
  const auto describedEnum = Make<rbEnum>(8, "Side", "", "All sides.\n[ZOB:COMPONENT:Right]\nThe right one.");
  describedEnum->Components("Left\tRight\tTop");
  const auto plainEnum = Make<rbEnum>(9, "Side", "", "All sides.");
  plainEnum->Components("Left\tRight\tTop");
  const auto describedStructure = Make<rbStructure>(10, "Pair", "", "[ZOB:COMPONENT:Name]\nWhat it is called.");
  describedStructure->Components("Name As String\tValue As Integer");
  const QMap<QString, const rbCore*> items{{"documented", &documented},
                                           {"undocumented", &undocumented},
                                           {"with default", withDefault.get()},
                                           {"without default", withoutDefault.get()},
                                           {"described enum", describedEnum.get()},
                                           {"plain enum", plainEnum.get()},
                                           {"described structure", describedStructure.get()}};
  QCOMPARE(Render(If(condition, "H") + "|" + Loop(loop, If(condition, "R")), items[item], options), page);
}

ZOB_REGISTER_TEST(MemberTableDirectivesTest)
#include "tst_MemberTableDirectives.moc"
