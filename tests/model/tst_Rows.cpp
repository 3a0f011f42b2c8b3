/*
 * Checks that elements and members survive the trip through the SQLite tables: an item is
 * inserted, its row is read back, an object is rebuilt from the row, compared with it and stored
 * again. Two template makers supply fully filled items, while hand-written SQL supplies rows with
 * NULL columns, an unknown type code and a note, so that readers are also tested on data the
 * writers did not produce. The remaining tests cover refusals: bad arguments, incomplete rows and
 * statements made to fail on purpose. Test slots open their own TestDatabase, so they share no
 * rows and may run in any order.
 */
#include "support/TestRegistry.h"
#include "RowsTestSupport.h"

#include "elements/rbContainerControl.h"
#include "elements/rbFolder.h"
#include "elements/rbInterface.h"
#include "elements/rbModule.h"
#include "elements/rbWebContainer.h"
#include "elements/rbWebDialog.h"
#include "elements/rbWebPage.h"
#include "elements/rbWindow.h"
#include "model/ConstantInstanceCache.h"
#include "model/ItemTypeCodes.h"
#include "model/ModelExceptions.h"
#include "model/rbComputedProperty.h"
#include "model/rbDelegate.h"
#include "model/rbEnum.h"
#include "model/rbEventDefinition.h"
#include "model/rbEventHandler.h"
#include "model/rbExternalMethod.h"
#include "model/rbMenuHandler.h"
#include "model/rbMethod.h"
#include "model/rbNote.h"
#include "model/rbProperty.h"
#include "model/rbSharedComputedProperty.h"
#include "model/rbSharedMethod.h"
#include "model/rbSharedProperty.h"
#include "model/rbStructure.h"
#include "support/sqlite/DatabaseInspection.h"
#include "support/sqlite/StatementFailure.h"
#include "support/TestDatabase.h"

#include <QtTest>
#include <functional>
#include <sqlite3.h>
#include <type_traits>

namespace {

using ElementMaker = std::function<std::shared_ptr<rbElementCore>()>;
using MemberMaker = std::function<std::shared_ptr<rbSubElement>()>;
// A writer run against a database that holds the parent element (its id
// given) and the constant "Stored" (its id given).
using Writer = std::function<bool(SQLiteDatabase&, qint64 parentID, qint64 constantID)>;

// An element as a project read gives it, every stored field set.
template <typename Kind>
std::shared_ptr<rbElementCore> projectElement() {
  // Returning the base pointer lets makers of different kinds share one column type in the data
  // tables. The note holds a marker line, [ZOB:Extra], because only a rebuilt element is expected
  // to expose the text after it as a section.
  auto element = std::make_shared<Settable<Kind>>();
  element->setCore("Util", "Protected", "About Util.\n[ZOB:Extra]\nMore.", 134217984);
  // Arguments are the namespace, the object id and the container's object id; the round trip reads
  // them back as App.Tools, 500 and 400.
  element->setPlace("App.Tools", 500, 400);
  // For kinds not derived from rbElement this call is discarded at compile time, so the template
  // still compiles where there is no header to set. Superclass and interfaces then stay unset,
  // which the round trip expects of a folder.
  if constexpr (std::is_base_of_v<rbElement, Kind>) element->setHeader("Thread", "A,B");
  return element;
}

// A member as a project read gives it, every stored field of its kind set.
template <typename Kind>
std::shared_ptr<rbSubElement> projectMember() {
  auto member = std::make_shared<Settable<Kind>>();
  // Name, scope, note and encoding, in that order. The encoding of 7 is no default, so losing it
  // on the way to the row and back would show up as a change.
  member->setCore("Count", "Protected", "The note.\n[ZOB:Extra]\nMore.", 7);
  // Comments, parameters, value and value type. The parameter text declares two parameters, which
  // is the count the rebuilt member must report. A kind may have no real use for some of these
  // texts, but the columns are filled anyway.
  member->setTexts("Counts things.\nparam:: n, how many", "n As Integer, names() As String", "v = 1", "Boolean");
  if constexpr (std::is_base_of_v<rbMethodCore, Kind>) member->setSharedNote("Shared part.");
  // Alias, library and the soft flag; the flag is stored as 1 when true.
  if constexpr (std::is_base_of_v<rbExternalMethod, Kind>) member->setExternal("_count", "libc", true);
  if constexpr (std::is_base_of_v<rbConstant, Kind>) {
    member->setDynamic(true);
    // Each instance is a platform, a language and a definition. The tab inside the first
    // definition must come back unchanged, so a reader or writer that split or trimmed text at
    // tabs would fail.
    member->setInstances({{"Mac", "en", "x\ty"}, {"Windows", "fr", "z"}});
  }
  return member;
}

// The element "Outer.Holder" (id 10) of kSource with the member rows b (21,
// method), a note (22), A (23, method), one of an unknown kind (24) and P
// (25, property); NULL in every column the rows leave out.
void storeHolderRows(SQLiteDatabase& db) {
  // Writing the rows as SQL bypasses AddToDB and fixes the ids that other tests name directly. Row
  // order is b, A, P while name order is A, b, P, so a test can tell whether a loader sorts. Row
  // 11 is a folder used to check that member rows are ignored there.
  const QStringList statements{
      "INSERT INTO elements(id, sourceID, type, name, namespace, encoding, scope, superclass, interfaces, objID,"
      " objContainerID, note) VALUES (10, 3, 1, 'Holder', 'Outer', 0, 'Public', 'Base', 'I1,I2', 100, 0, '')",
      "INSERT INTO elements(id, sourceID, type, name, namespace, objID) VALUES (11, 3, 7, 'Folder', '', 200)",
      "INSERT INTO subelements(id, sourceID, elementID, type, name, parameters) VALUES"
      " (21, 3, 10, 4, 'b', 'x As Integer'), (22, 3, 10, 7, 'a note', ''), (23, 3, 10, 4, 'A', ''),"
      " (24, 3, 10, 99, 'odd', ''), (25, 3, 10, 6, 'P', '')"};
  // An exception is needed here because a failed QVERIFY would only return from this helper, and
  // the test would carry on with an empty database.
  if (!db.ExecuteAll(statements)) throw RuntimeException(db.ErrorMessage());
}

// Supplies the shape BuildElement needs for members: their own columns plus the parent's name and
// namespace under the aliases parentName and parentNamespace. Without the aliases building throws.
// Ordering by id makes the member order predictable. Building reads the result to its end, so a
// second build needs a new call.
RowSetRef membersOf(SQLiteDatabase& db, qint64 elementID) {
  return db.SQLSelect(
      "SELECT subElements.*, elements.name as parentName, elements.namespace as parentNamespace"
      " FROM subElements LEFT JOIN elements ON subElements.elementID = elements.id"
      " WHERE subElements.elementID=" + QString::number(elementID) + " ORDER BY subElements.id");
}

// Keeps the element's own member order, so comparing the result also checks sorting.
QStringList memberNames(const rbElementCore& element) {
  QStringList names;
  for (const rbSubElementRef& member : element.GetAllSubElements()) names.append(member->GetName());
  return names;
}

}  // namespace

// QFETCH and addColumn pass values through the meta-type system, which has to know these function
// types. The macro specializes a Qt template and so must stand outside the unnamed namespace. The
// three aliases have different signatures; two aliases of one signature would declare the same
// type twice.
Q_DECLARE_METATYPE(ElementMaker)
Q_DECLARE_METATYPE(MemberMaker)
Q_DECLARE_METATYPE(Writer)

// Items written as rows, rebuilt from them and rewritten into them.
class RowsTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs private slots as test functions. A slot named with the suffix _data fills the
  // table first, and its partner then runs once for each row, so the two names must be changed
  // together.
  void elementKindsRoundTrip_data();
  void elementKindsRoundTrip();
  void memberKindsRoundTrip_data();
  void memberKindsRoundTrip();
  void rebuiltMemberSplitsItsDocumentation();
  void elementBuildsItsMembersInRowOrder();
  void rowsThatDoNotBuild_data();
  void rowsThatDoNotBuild();
  void docSetConstructor_data();
  void docSetConstructor();
  void insertRefusals();
  void writersAnswerFalseOnFailedStatement_data();
  void writersAnswerFalseOnFailedStatement();
  void updateKeepsIdentityColumns();
  void updateWithIncompleteRow();
  void constantUpdateReplacesInstances();
  void instancesReadForManyConstants();
};

void RowsTest::elementKindsRoundTrip_data() {
  QTest::addColumn<ElementMaker>("make");
  QTest::addColumn<qint64>("code");
  // The explicit ElementMaker and qint64 conversions matter: the type streamed into a row has to
  // match the type declared by addColumn.
  QTest::newRow("class") << ElementMaker(projectElement<rbClass>) << qint64(ElementType::Class);
  QTest::newRow("interface") << ElementMaker(projectElement<rbInterface>) << qint64(ElementType::Interface);
  QTest::newRow("module") << ElementMaker(projectElement<rbModule>) << qint64(ElementType::Module);
  QTest::newRow("window") << ElementMaker(projectElement<rbWindow>) << qint64(ElementType::Window);
  QTest::newRow("container control") << ElementMaker(projectElement<rbContainerControl>)
                                     << qint64(ElementType::ContainerControl);
  QTest::newRow("folder") << ElementMaker(projectElement<rbFolder>) << qint64(ElementType::Folder);
  QTest::newRow("web page") << ElementMaker(projectElement<rbWebPage>) << qint64(ElementType::WebPage);
  QTest::newRow("web dialog") << ElementMaker(projectElement<rbWebDialog>) << qint64(ElementType::WebDialog);
  QTest::newRow("web container") << ElementMaker(projectElement<rbWebContainer>)
                                 << qint64(ElementType::WebContainer);
}

// Follows one element through insert, read, rebuild, comparison and second insert. The type code
// is the link between the steps: it is checked in the row, passed to BuildElement and checked
// again on the result.
void RowsTest::elementKindsRoundTrip() {
  QFETCH(ElementMaker, make);
  QFETCH(qint64, code);
  TestDatabase db;
  const std::shared_ptr<rbElementCore> element = make();
  QVERIFY(element->AddToDB(&db.db(), kSource));
  // A successful insert stores the new row id in the item, and the rest of the test finds the row
  // through it.
  const qint64 id = element->GetDBID();
  QVERIFY(id > 0);

  RowSetRef row = elementRow(db.db(), id);
  QCOMPARE(row->Int64Column("type"), code);
  QCOMPARE(row->Int64Column("sourceID"), kSource);
  // A folder must leave both header columns NULL, not merely empty, since isValid is false only
  // for NULL.
  const bool hasHeader = code != ElementType::Folder;
  QCOMPARE(row->Value("superclass").isValid(), hasHeader);
  QCOMPARE(row->Value("interfaces").isValid(), hasHeader);

  // The null member row set means that no members are loaded, which keeps this test to the
  // element's own columns.
  const std::shared_ptr<rbElementCore> rebuilt = rbElementCore::BuildElement(code, &db.db(), row.get(), nullptr);
  QVERIFY(rebuilt);
  QCOMPARE(rebuilt->GetTypeID(), code);
  QCOMPARE(rebuilt->GetDBID(), id);
  // The full name joins namespace and name: App.Tools and Util give App.Tools.Util.
  QCOMPARE(rebuilt->GetFullName(), QString("App.Tools.Util"));
  QCOMPARE(rebuilt->GetScope(), QString("Protected"));
  QCOMPARE(rebuilt->GetObjID(), qint64(500));
  QCOMPARE(rebuilt->GetObjContainerID(), qint64(400));
  // The note sections exist only on the rebuilt element.
  QVERIFY(!element->HasNoteSection("Extra"));
  // The marker line itself is dropped and the section runs on to the end of the note, leaving just
  // the last line.
  QCOMPARE(rebuilt->GetNoteSection("", "Extra"), QString("More."));
  // The cast is null for a kind that is not an rbElement, which skips the header checks instead of
  // failing them.
  if (auto withMembers = std::dynamic_pointer_cast<rbElement>(rebuilt)) {
    QCOMPARE(withMembers->GetSuperClass(), QString("Thread"));
    QCOMPARE(withMembers->GetInterfaces(), QString("A,B"));
  }
  QVERIFY(!row->AtEnd());  // the constructor leaves the row where it was

  // Neither the project element nor the rebuilt one differs from the row.
  for (const auto& item : {element, rebuilt}) {
    // A comparison without differences still returns a change object of type Modified. Whether
    // anything differs can be told only from its list of modifications, so a null or type check
    // would not be enough.
    const auto change = item->GetChangesFromDBRecord(&db.db(), row.get());
    QVERIFY(change);
    QCOMPARE(change->GetType(), qint64(eChangeType::Modified));
    QCOMPARE(modifications(*change), QStringList());
  }

  // Stored again, the rebuilt element writes the same row.
  QVERIFY(rebuilt->AddToDB(&db.db(), kSource));
  // The rebuilt element already carries an id, yet AddToDB inserts a new row and replaces that id.
  // The column comparison below can then match two different rows, because storedColumns does not
  // list the id.
  QVERIFY(rebuilt->GetDBID() != id);
  QCOMPARE(storedColumns(db.db(), "elements", rebuilt->GetDBID()), storedColumns(db.db(), "elements", id));
}

void RowsTest::memberKindsRoundTrip_data() {
  QTest::addColumn<MemberMaker>("make");
  QTest::addColumn<qint64>("code");
  // The code must agree with the maker's kind, as it is compared with the stored type and then
  // selects the class that is rebuilt.
  QTest::newRow("constant") << MemberMaker(projectMember<rbConstant>) << qint64(MemberType::Constant);
  QTest::newRow("event handler") << MemberMaker(projectMember<rbEventHandler>) << qint64(MemberType::EventHandler);
  QTest::newRow("menu handler") << MemberMaker(projectMember<rbMenuHandler>) << qint64(MemberType::MenuHandler);
  QTest::newRow("method") << MemberMaker(projectMember<rbMethod>) << qint64(MemberType::Method);
  QTest::newRow("event definition") << MemberMaker(projectMember<rbEventDefinition>)
                                    << qint64(MemberType::EventDefinition);
  QTest::newRow("property") << MemberMaker(projectMember<rbProperty>) << qint64(MemberType::Property);
  QTest::newRow("note") << MemberMaker(projectMember<rbNote>) << qint64(MemberType::Note);
  QTest::newRow("external method") << MemberMaker(projectMember<rbExternalMethod>)
                                   << qint64(MemberType::ExternalMethod);
  QTest::newRow("shared method") << MemberMaker(projectMember<rbSharedMethod>) << qint64(MemberType::SharedMethod);
  QTest::newRow("delegate") << MemberMaker(projectMember<rbDelegate>) << qint64(MemberType::Delegate);
  QTest::newRow("computed property") << MemberMaker(projectMember<rbComputedProperty>)
                                     << qint64(MemberType::ComputedProperty);
  QTest::newRow("shared computed property") << MemberMaker(projectMember<rbSharedComputedProperty>)
                                            << qint64(MemberType::SharedComputedProperty);
  QTest::newRow("shared property") << MemberMaker(projectMember<rbSharedProperty>)
                                   << qint64(MemberType::SharedProperty);
  QTest::newRow("structure") << MemberMaker(projectMember<rbStructure>) << qint64(MemberType::Structure);
  QTest::newRow("enumeration") << MemberMaker(projectMember<rbEnum>) << qint64(MemberType::Enum);
}

// The same path as for elements, with three additions: the parent's row id, columns that only some
// kinds fill, and the instance rows a constant keeps in a second table.
void RowsTest::memberKindsRoundTrip() {
  QFETCH(MemberMaker, make);
  QFETCH(qint64, code);
  TestDatabase db;
  const qint64 parentID = storeParent(db.db());
  const std::shared_ptr<rbSubElement> member = make();
  QVERIFY(member->AddToDB(&db.db(), kSource, parentID));
  const qint64 id = member->GetDBID();
  QVERIFY(id > 0);
  // The insert also records the parent id in the member, which did not have it before.
  QCOMPARE(member->GetParentElementDBID(), parentID);

  RowSetRef row = memberRow(db.db(), id);
  QCOMPARE(row->Int64Column("type"), code);
  QCOMPARE(row->Int64Column("sourceID"), kSource);
  QCOMPARE(row->Int64Column("elementID"), parentID);
  // Each kind writes only its own columns; the reserved ones stay unset.
  const bool methodKind =
      code == MemberType::Method || code == MemberType::SharedMethod || code == MemberType::ExternalMethod;
  // A shared note is stored for these three kinds alone; for the others the column must be NULL,
  // even where the item has other texts set.
  QCOMPARE(row->Value("sharedNote").isValid(), methodKind);
  for (const char* column : {"alias", "lib", "soft"})
    QCOMPARE(row->Value(column).isValid(), code == MemberType::ExternalMethod);
  QCOMPARE(row->Value("dynamic").isValid(), code == MemberType::Constant);
  for (const char* column : {"otherSubElementID", "overloaded"}) QVERIFY(!row->Value(column).isValid());
  // An instance is written as source, element, platform, language and definition. With a parent id
  // of 1 the first is "3|1|Mac|en|" followed by x, a tab and y. Kinds other than constants must
  // leave no instance rows behind.
  const QStringList instances =
      code == MemberType::Constant
          ? QStringList{QString("3|%1|Mac|en|x\ty").arg(parentID), QString("3|%1|Windows|fr|z").arg(parentID)}
          : QStringList();
  QCOMPARE(instanceRows(db.db(), id), instances);

  const std::shared_ptr<rbSubElement> rebuilt = rbSubElement::BuildSubElement(code, &db.db(), row.get());
  QVERIFY(rebuilt);
  QCOMPARE(rebuilt->GetTypeID(), code);
  QCOMPARE(rebuilt->GetDBID(), id);
  QCOMPARE(rebuilt->GetParentElementDBID(), parentID);
  QCOMPARE(rebuilt->GetParentFullName(), QString("Outer.Holder"));
  // The parent part comes from the joined parentName and parentNamespace columns, since the member
  // row itself holds only the parent's id.
  QCOMPARE(rebuilt->GetFullName(), QString("Outer.Holder.Count"));
  QCOMPARE(rebuilt->GetSignature(), member->GetSignature());
  QCOMPARE(rebuilt->GetParameterList().size(), 2);
  if (auto constant = std::dynamic_pointer_cast<rbConstant>(rebuilt)) {
    QCOMPARE(constant->CountInstances(), qint64(2));
    // Instances are numbered from 1, so this is the Mac entry with the tab in its definition.
    QCOMPARE(constant->GetInstance(1)->pDefinition, QString("x\ty"));
  }
  if (auto external = std::dynamic_pointer_cast<rbExternalMethod>(rebuilt)) QVERIFY(external->IsSoft());

  for (const auto& item : {member, rebuilt}) {
    const auto change = item->GetChangesFromDBRecord(&db.db(), row.get(), nullptr);
    QVERIFY(change);
    QCOMPARE(modifications(*change), QStringList());
  }

  // Stored again, the rebuilt member writes the same row and instances.
  QVERIFY(rebuilt->AddToDB(&db.db(), kSource, parentID));
  QCOMPARE(storedColumns(db.db(), "subelements", rebuilt->GetDBID()), storedColumns(db.db(), "subelements", id));
  // The copy has its own member id, but the instance text contains neither that id nor the
  // instance's, so both lists can be equal.
  QCOMPARE(instanceRows(db.db(), rebuilt->GetDBID()), instances);
}

void RowsTest::rebuiltMemberSplitsItsDocumentation() {
  TestDatabase db;
  const qint64 parentID = storeParent(db.db());
  auto method = std::make_shared<Settable<rbMethod>>();
  // The parameter line stands inside the Extra section of the note. It must still be collected as
  // parameter documentation, and the section must still exist afterwards.
  method->setCore("Count", "Public", "Main.\n[ZOB:Extra]\nparam:: n, from the note");
  method->setTexts("Counts things.\nparam:: n, how many\nreturn:: the count", "n As Integer", "", "Integer");
  QVERIFY(method->AddToDB(&db.db(), kSource, parentID));
  // A member read from a project keeps its comments whole.
  QCOMPARE(method->CountCommentLines(), qint64(0));
  QCOMPARE(method->CountParamDocInfo(), qint64(0));

  RowSetRef row = memberRow(db.db(), method->GetDBID());
  const auto rebuilt = rbSubElement::BuildSubElement(MemberType::Method, &db.db(), row.get());
  // Three lines of comment become one, because the param:: and return:: lines are taken out and
  // kept as separate documentation entries.
  QCOMPARE(rebuilt->CountCommentLines(), qint64(1));
  QCOMPARE(rebuilt->GetCommentLine(1), QString("Counts things."));
  QVERIFY(rebuilt->HasReturnInfo());
  // The note's keyword lines come first, typed from the parameter list.
  QCOMPARE(rebuilt->CountParamDocInfo(), qint64(2));
  QCOMPARE(rebuilt->GetParamDocInfo(1)->Comment(), QString("from the note"));
  QCOMPARE(rebuilt->GetParamDocInfo(1)->Type(), QString("Integer"));
  QCOMPARE(rebuilt->GetParamDocInfo(2)->Comment(), QString("how many"));
  QVERIFY(rebuilt->HasNoteSection("Extra"));
}

void RowsTest::elementBuildsItsMembersInRowOrder() {
  TestDatabase db;
  storeHolderRows(db.db());

  // Ids 10 and 11 are fixed by storeHolderRows, so no lookup is needed.
  RowSetRef elementRows = elementRow(db.db(), 10);
  RowSetRef memberRows = membersOf(db.db(), 10);
  const auto holder = rbElementCore::BuildElement(ElementType::Class, &db.db(), elementRows.get(), memberRows.get());
  // Unsorted, notes and unknown kinds skipped; NULL columns read as empty.
  QCOMPARE(memberNames(*holder), (QStringList{"b", "A", "P"}));
  // The index is counted from 1 within the given type and follows row order, which makes b the
  // first method although A sorts before it.
  QCOMPARE(holder->GetSubElement(MemberType::Method, 1)->GetParentFullName(), QString("Outer.Holder"));
  // The signature keeps parameter types and drops their names: "x As Integer" becomes Integer.
  QCOMPARE(holder->GetSubElement(MemberType::Method, 1)->GetSignature(), QString("b(Integer)"));
  QCOMPARE(std::dynamic_pointer_cast<rbElement>(holder)->GetSuperClass(), QString("Base"));
  // Building consumes the member rows but only reads the current element row. This is why
  // elementRows can be used again below, while memberRows has to be queried anew.
  QVERIFY(memberRows->AtEnd());
  QVERIFY(!elementRows->AtEnd());

  // A folder reads its member rows to the end and keeps none.
  RowSetRef folderRow = elementRow(db.db(), 11);
  memberRows = membersOf(db.db(), 10);
  const auto folder = rbElementCore::BuildElement(ElementType::Folder, &db.db(), folderRow.get(), memberRows.get());
  QCOMPARE(folder->GetTypeID(), qint64(ElementType::Folder));
  QCOMPARE(folder->CountSubElements(), qint64(0));
  QVERIFY(memberRows->AtEnd());

  // No member rows at all: an element without members.
  const auto bare = rbElementCore::BuildElement(ElementType::Module, &db.db(), elementRows.get(), nullptr);
  QCOMPARE(bare->CountSubElements(), qint64(0));
  // The row says type 1, a class, yet a module comes back. The code argument decides the kind and
  // the row's type column is not consulted, so callers must pass the right code.
  QCOMPARE(bare->GetTypeID(), qint64(ElementType::Module));

  // Codes without a kind build nothing.
  for (qint64 code : {qint64(0), qint64(ElementType::Menu), qint64(11)})
    QVERIFY(!rbElementCore::BuildElement(code, &db.db(), elementRows.get(), nullptr));
  for (qint64 code : {qint64(0), qint64(16)}) QVERIFY(!rbSubElement::BuildSubElement(code, &db.db(), memberRows.get()));
  // With a valid code, a missing member row answers null. Compare this with an element row set at
  // its end, which must throw.
  QVERIFY(!rbSubElement::BuildSubElement(MemberType::Method, &db.db(), nullptr));
}

// Every case here must raise zobItemConstructionException when built as a class; none may return
// null or a half-filled element.
void RowsTest::rowsThatDoNotBuild_data() {
  QTest::addColumn<QString>("elementSQL");
  QTest::addColumn<QString>("memberSQL");  // empty: no member rows

  const QString joined =
      "SELECT subElements.*, elements.name as parentName, elements.namespace as parentNamespace"
      " FROM subElements LEFT JOIN elements ON subElements.elementID = elements.id WHERE subElements.id=";
  const QString holder = "SELECT * FROM elements WHERE id=10";
  // No element has id -1, so the query succeeds with an empty result that is at its end from the
  // start.
  QTest::newRow("element rows at their end") << "SELECT * FROM elements WHERE id=-1" << "";
  // The list names the other columns of the row, so the absent namespace is the only reason for
  // the failure. The next case does the same for superclass.
  QTest::newRow("element row without namespace")
      << "SELECT id, name, encoding, scope, note, objID, objContainerID, superclass, interfaces FROM elements"
         " WHERE id=10"
      << "";
  QTest::newRow("element row without superclass")
      << "SELECT id, name, encoding, scope, note, objID, objContainerID, namespace, interfaces FROM elements"
         " WHERE id=10"
      << "";
  // UNION ALL keeps duplicates, so method 21 arrives twice; a plain UNION would fold the two rows
  // into one and the build would succeed.
  QTest::newRow("two member rows with one id") << holder << joined + "21 UNION ALL " + joined + "21";
  // Read without the join, the rows lack the parent's name, which a member needs for its full
  // name.
  QTest::newRow("member row without parentName") << holder << "SELECT * FROM subelements WHERE elementID=10";
}

void RowsTest::rowsThatDoNotBuild() {
  QFETCH(QString, elementSQL);
  QFETCH(QString, memberSQL);
  TestDatabase db;
  storeHolderRows(db.db());
  RowSetRef elementRows = db->SQLSelect(elementSQL);
  RowSetRef memberRows = memberSQL.isEmpty() ? nullptr : db->SQLSelect(memberSQL);
  // A mistyped query would yield a null row set and the test would no longer exercise the row
  // shape its name describes, so the queries are checked first.
  QVERIFY(elementRows);
  QVERIFY(memberSQL.isEmpty() || memberRows);
  QVERIFY_THROWS_EXCEPTION(zobItemConstructionException,
                           rbElementCore::BuildElement(ElementType::Class, &db.db(), elementRows.get(),
                                                       memberRows.get()));
}

void RowsTest::docSetConstructor_data() {
  QTest::addColumn<qint64>("sourceID");
  QTest::addColumn<QStringList>("memberIDs");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QStringList>("members");

  // Id 22 is a note and is left out although it was asked for. The other two come back sorted by
  // name, unlike members built by BuildElement, which keep row order.
  QTest::newRow("chosen members in name order") << kSource << QStringList{"21", "22", "23"} << "Holder"
                                                << QStringList{"A", "b"};
  // An empty list selects no members; it does not mean all of them.
  QTest::newRow("no member ids") << kSource << QStringList{} << "Holder" << QStringList{};
  // Ids that are not whole numbers never reach the statement.
  QTest::newRow("ids that are not integers skipped")
      << kSource << QStringList{" 25", "abc", "21) OR (1=1", "", "23"} << "Holder" << QStringList{"A", "P"};
  QTest::newRow("only ids that are not integers") << kSource << QStringList{"x", "1.5"} << "Holder" << QStringList{};
  // Element 10 belongs to source 3, so asking for it under source 4 finds nothing: the name stays
  // empty and no members are loaded.
  QTest::newRow("element of another source") << qint64(4) << QStringList{"21"} << "" << QStringList{};
}

void RowsTest::docSetConstructor() {
  QFETCH(qint64, sourceID);
  QFETCH(QStringList, memberIDs);
  QFETCH(QString, name);
  QFETCH(QStringList, members);
  TestDatabase db;
  storeHolderRows(db.db());

  auto element = std::make_shared<Settable<rbClass>>();
  element->LoadForDocSet(&db.db(), 77, sourceID, 10, memberIDs);
  // The doc set id is kept even in the cases where no element is found.
  QCOMPARE(element->docSetID(), qint64(77));
  QCOMPARE(element->GetName(), name);
  // For the ids " 25", "abc", "21) OR (1=1", "" and "23" this gives A and P: the leading space
  // does not spoil 25, and the three unusable texts are dropped without affecting the others.
  QCOMPARE(memberNames(*element), members);

  auto unconnected = std::make_shared<Settable<rbClass>>();
  // Without a database the load ends quietly: the doc set id is set, the name stays empty and
  // nothing is thrown.
  unconnected->LoadForDocSet(nullptr, 77, sourceID, 10, memberIDs);
  QCOMPARE(unconnected->docSetID(), qint64(77));
  QCOMPARE(unconnected->GetName(), QString());
}

void RowsTest::insertRefusals() {
  TestDatabase db;
  const qint64 parentID = storeParent(db.db());

  auto element = std::make_shared<Settable<rbClass>>();
  element->setCore("Util", "Public", "");
  // A recognizable id set beforehand shows whether a refused insert touches the item; it must
  // still be 9 after the three refusals.
  element->SetDBID(9);
  // A source id of 0 is refused, as is a null database, before any row is written.
  QVERIFY(!element->AddToDB(&db.db(), 0));
  QVERIFY(!element->AddToDB(nullptr, kSource));
  {
    // The braces limit how long the failure stays attached, so the inserts further down can
    // succeed.
    auto failure = StatementFailure::insertInto("elements");
    failure.attach(db.db());
    QVERIFY(!element->AddToDB(&db.db(), kSource));
  }
  QCOMPARE(element->GetDBID(), qint64(9));

  // A member needs its parent's row id, and the two-argument insert never has it.
  auto member = std::make_shared<Settable<rbMethod>>();
  member->setCore("Run", "Public", "");
  // The parent id set on the item is not used as a fallback: both calls are refused, and the value
  // 5 must remain in place.
  member->SetParentElementDBID(5);
  QVERIFY(!member->AddToDB(&db.db(), kSource));
  QVERIFY(!member->AddToDB(&db.db(), kSource, 0));
  QCOMPARE(member->GetParentElementDBID(), qint64(5));
  // The single element row is the parent made by storeParent; the refused inserts added none.
  QCOMPARE(countRows(db.db(), "elements"), qint64(1));
  QCOMPARE(countRows(db.db(), "subelements"), qint64(0));

  // Inserting twice makes two rows; the item keeps the second id.
  QVERIFY(element->AddToDB(&db.db(), kSource));
  const qint64 first = element->GetDBID();
  QVERIFY(element->AddToDB(&db.db(), kSource));
  QVERIFY(element->GetDBID() > first);
  // Three rows are the parent and the two copies of the same element.
  QCOMPARE(countRows(db.db(), "elements"), qint64(3));

  // A constant without instances writes its row and nothing else.
  auto constant = std::make_shared<Settable<rbConstant>>();
  constant->setCore("Limit", "Public", "");
  QVERIFY(constant->AddToDB(&db.db(), kSource, parentID));
  // With nothing to write the call still answers true, so callers need not test for an empty
  // instance list.
  QVERIFY(constant->AddConstantInstancesToDB(&db.db(), kSource));
  QCOMPARE(countRows(db.db(), "constantInstances"), qint64(0));
}

void RowsTest::writersAnswerFalseOnFailedStatement_data() {
  QTest::addColumn<Writer>("writer");
  QTest::addColumn<int>("action");
  QTest::addColumn<QString>("table");
  QTest::addColumn<int>("occurrence");

  const Writer element = [](SQLiteDatabase& db, qint64, qint64) {
    return projectElement<rbClass>()->AddToDB(&db, kSource);
  };
  const Writer member = [](SQLiteDatabase& db, qint64 parentID, qint64) {
    return projectMember<rbMethod>()->AddToDB(&db, kSource, parentID);
  };
  const Writer constant = [](SQLiteDatabase& db, qint64 parentID, qint64) {
    return projectMember<rbConstant>()->AddToDB(&db, kSource, parentID);
  };
  // Repeats the order of calls an update needs: set the stored ids, open the row with Edit, let
  // UpdateDBRecord fill it and replace the instances, then write it with Update. If UpdateDBRecord
  // answers false, the && skips Update and the row's edits are not written.
  const Writer constantUpdate = [](SQLiteDatabase& db, qint64 parentID, qint64 constantID) {
    auto item = std::make_shared<Settable<rbConstant>>();
    item->setCore("Stored", "Public", "");
    item->setInstances({{"Linux", "de", "a"}, {"Mac", "en", "b"}});
    item->SetDBID(constantID);
    item->SetParentElementDBID(parentID);
    RowSetRef row = memberRow(db, constantID);
    row->Edit("subelements");
    return item->UpdateDBRecord(&db, kSource, row.get()) && row->Update();
  };

  QTest::newRow("element row") << element << SQLITE_INSERT << "elements" << 0;
  QTest::newRow("member row") << member << SQLITE_INSERT << "subelements" << 0;
  QTest::newRow("constant's member row") << constant << SQLITE_INSERT << "subelements" << 0;
  // An occurrence of 2 lets the first instance through and refuses the second, so the writer fails
  // with a member row and one instance already written.
  QTest::newRow("constant's second instance") << constant << SQLITE_INSERT << "constantInstances" << 2;
  QTest::newRow("update: old instances not deleted") << constantUpdate << SQLITE_DELETE << "constantInstances" << 0;
  // Here the old instances are already deleted when the first new one is refused, leaving a
  // half-done replacement that only a rollback can undo.
  QTest::newRow("update: first new instance") << constantUpdate << SQLITE_INSERT << "constantInstances" << 1;
}

void RowsTest::writersAnswerFalseOnFailedStatement() {
  QFETCH(Writer, writer);
  QFETCH(int, action);
  QFETCH(QString, table);
  QFETCH(int, occurrence);
  TestDatabase db;
  const qint64 parentID = storeParent(db.db());
  auto stored = std::make_shared<Settable<rbConstant>>();
  stored->setCore("Stored", "Public", "");
  // The stored instance gives the update cases something to delete, and its survival shows that
  // the rollback worked.
  stored->setInstances({{"Mac", "en", "old"}});
  QVERIFY(stored->AddToDB(&db.db(), kSource, parentID));

  // The writers do not undo their own partial work, so the transaction must be open before they
  // run.
  QVERIFY(db->BeginTransaction());
  const QStringList before = DatabaseInspection::dump(db.db());
  {
    StatementFailure failure(action, table, occurrence);
    // Attached only after the setup inserts, so those are neither refused nor counted towards the
    // occurrence.
    failure.attach(db.db());
    QVERIFY(!writer(db.db(), parentID, stored->GetDBID()));
    // One refusal proves that the false answer came from the intended statement and not from some
    // earlier check of the arguments.
    QCOMPARE(failure.refusals(), 1);
  }
  // Whatever the writer left is the caller's to roll back.
  QVERIFY(db->Rollback());
  QCOMPARE(DatabaseInspection::dump(db.db()), before);
}

void RowsTest::updateKeepsIdentityColumns() {
  TestDatabase db;
  storeHolderRows(db.db());

  // Another kind, object id and source: none of these reach the row.
  auto element = std::make_shared<Settable<rbInterface>>();
  element->setCore("Renamed", "Private", "New note", 5);
  element->setPlace("NS", 999, 55);
  element->setHeader("S", "J,K");
  RowSetRef row = elementRow(db.db(), 10);
  // Edit must come before UpdateDBRecord, which only fills the row; the database changes when
  // Update runs.
  row->Edit("elements");
  QVERIFY(element->UpdateDBRecord(&db.db(), row.get()));
  QVERIFY(row->Update());
  // Source 3, type 1 and object id 100 are the stored values, although the item is an interface
  // with object id 999. The container id is not protected in this way and follows the item from 0
  // to 55.
  QCOMPARE(storedColumns(db.db(), "elements", 10),
           (QStringList{"sourceID=3", "type=1", "name=Renamed", "namespace=NS", "encoding=5", "scope=Private",
                        "superclass=S", "interfaces=J,K", "objID=100", "objContainerID=55", "note=New note",
                        "sortOrder=0"}));
  // objID is compared although an update keeps it.
  const auto elementChange = element->GetChangesFromDBRecord(&db.db(), elementRow(db.db(), 10).get());
  QCOMPARE(modifications(*elementChange), QStringList{"objID: 100 -> 999"});

  auto member = std::make_shared<Settable<rbExternalMethod>>();
  member->setCore("Walk", "Private", "N", 2);
  member->setTexts("c", "p As Integer", "v", "t");
  member->setSharedNote("s");
  member->setExternal("al", "li", true);
  // A parent id that differs from the stored 10 shows that an update does not move a member to
  // another element.
  member->SetParentElementDBID(77);
  row = memberRow(db.db(), 21);
  row->Edit("subelements");
  QVERIFY(member->UpdateDBRecord(&db.db(), row.get()));
  QVERIFY(row->Update());
  // The type stays 4 although the item is an external method, while its alias, library and soft
  // flag are written. The item's class thus decides which columns are filled, and the row keeps
  // its recorded kind.
  QCOMPARE(storedColumns(db.db(), "subelements", 21),
           (QStringList{"sourceID=3", "elementID=10", "otherSubElementID=NULL", "type=4", "name=Walk",
                        "overloaded=NULL", "encoding=2", "scope=Private", "valueType=t", "value=v", "dynamic=NULL",
                        "parameters=p As Integer", "alias=al", "lib=li", "soft=1", "comments=c", "note=N",
                        "sharedNote=s", "sortOrder=0"}));
  const auto memberChange = member->GetChangesFromDBRecord(&db.db(), memberRow(db.db(), 21).get(), nullptr);
  // Unlike an element's object id, the differing parent id of 77 and the differing kind are not
  // reported as modifications.
  QCOMPARE(modifications(*memberChange), QStringList());
}

void RowsTest::updateWithIncompleteRow() {
  TestDatabase db;
  storeHolderRows(db.db());
  const auto element = projectElement<rbClass>();
  const auto member = projectMember<rbMethod>();

  // The three queries stop at different points: this one has no note, the next has no superclass
  // or interfaces, and the last lacks only the shared note that a method stores. Each must answer
  // false rather than throw.
  RowSetRef noNote = db->SQLSelect("SELECT id, name, encoding, scope FROM elements WHERE id=10");
  noNote->Edit("elements");
  QVERIFY(!element->UpdateDBRecord(&db.db(), noNote.get()));
  RowSetRef noInterfaces =
      db->SQLSelect("SELECT id, name, encoding, scope, note, objContainerID, namespace FROM elements WHERE id=10");
  noInterfaces->Edit("elements");
  QVERIFY(!element->UpdateDBRecord(&db.db(), noInterfaces.get()));
  RowSetRef noSharedNote = db->SQLSelect(
      "SELECT id, name, encoding, scope, note, comments, parameters, value, valueType FROM subelements WHERE id=21");
  noSharedNote->Edit("subelements");
  QVERIFY(!member->UpdateDBRecord(&db.db(), noSharedNote.get()));

  // The row is opened properly so that the null database is the only reason for the second
  // refusal.
  RowSetRef row = elementRow(db.db(), 10);
  row->Edit("elements");
  QVERIFY(!element->UpdateDBRecord(&db.db(), nullptr));
  QVERIFY(!element->UpdateDBRecord(nullptr, row.get()));
  // A row the caller did not open for editing takes nothing.
  QVERIFY(!element->UpdateDBRecord(&db.db(), elementRow(db.db(), 10).get()));
}

void RowsTest::constantUpdateReplacesInstances() {
  TestDatabase db;
  const qint64 parentID = storeParent(db.db());
  auto stored = std::make_shared<Settable<rbConstant>>();
  stored->setCore("Limit", "Public", "");
  stored->setInstances({{"Mac", "en", "x"}, {"Windows", "fr", "y"}});
  QVERIFY(stored->AddToDB(&db.db(), kSource, parentID));
  // A second constant under the same parent shows that the replacement deletes by member and not
  // by element.
  auto other = std::make_shared<Settable<rbConstant>>();
  other->setCore("Other", "Public", "");
  other->setInstances({{"Mac", "en", "kept"}});
  QVERIFY(other->AddToDB(&db.db(), kSource, parentID));
  const QStringList otherInstances = instanceRows(db.db(), other->GetDBID());

  // As the change list leaves it: the stored ids set on the project item.
  auto current = std::make_shared<Settable<rbConstant>>();
  current->setCore("Limit", "Public", "");
  current->setDynamic(true);
  current->setInstances({{"Linux", "de", "z"}});
  current->SetDBID(stored->GetDBID());
  current->SetParentElementDBID(parentID);

  RowSetRef row = memberRow(db.db(), stored->GetDBID());
  row->Edit("subelements");
  // None of the three refused calls may change the instance table: the count of 3 afterwards is
  // the two rows of Limit and the one of Other.
  QVERIFY(!current->UpdateDBRecord(&db.db(), 0, row.get()));
  QVERIFY(!current->UpdateDBRecord(nullptr, kSource, row.get()));
  {
    auto failure = StatementFailure::deleteFrom("constantInstances");
    failure.attach(db.db());
    QVERIFY(!current->UpdateDBRecord(&db.db(), kSource, row.get()));
  }
  QCOMPARE(countRows(db.db(), "constantInstances"), qint64(3));  // nothing inserted after the failed delete

  // A new row is read because the previous one is still open for editing after the refused calls.
  row = memberRow(db.db(), stored->GetDBID());
  row->Edit("subelements");
  QVERIFY(current->UpdateDBRecord(&db.db(), kSource, row.get()));
  QVERIFY(row->Update());
  // Instances are replaced as a whole, not merged: Mac and Windows are gone and only the Linux
  // entry remains.
  QCOMPARE(instanceRows(db.db(), stored->GetDBID()), QStringList{QString("3|%1|Linux|de|z").arg(parentID)});
  QCOMPARE(instanceRows(db.db(), other->GetDBID()), otherInstances);

  // The next rescan finds nothing to report.
  const auto change = current->GetChangesFromDBRecord(&db.db(), memberRow(db.db(), stored->GetDBID()).get(), nullptr);
  QCOMPARE(modifications(*change), QStringList());
}

// The element's constants read their instance rows together, and a whole
// source's may be read at once; each constant still gets only its own.
void RowsTest::instancesReadForManyConstants() {
  TestDatabase db;
  const qint64 holderID = storeParent(db.db(), "Holder");
  const qint64 otherID = storeParent(db.db(), "Other");
  // The parents are mixed so that Holder owns the first, third and fourth constants and Other the
  // second. The third has no instances, which would reveal a reader that shifts rows on to the
  // next constant.
  const QList<std::pair<qint64, QList<QStringList>>> constants{
      {holderID, {{"Mac", "en", "1"}, {"Linux", "de", "2"}}}, {otherID, {{"Mac", "en", "3"}}}, {holderID, {}},
      {holderID, {{"Windows", "fr", "4"}}}};
  for (const auto& [parentID, instances] : constants) {
    auto constant = std::make_shared<Settable<rbConstant>>();
    constant->setCore("K", "Public", "");
    constant->setInstances(instances);
    QVERIFY(constant->AddToDB(&db.db(), kSource, parentID));
  }
  // In a fresh table the fourth constant has member id 4, so this row matches it in everything but
  // the source. If the source were ignored, that constant would gain a second, empty definition
  // and no longer read as "4".
  QVERIFY(db->SQLExecute("INSERT INTO constantInstances(sourceID, elementID, subElementID, platform) VALUES"
                         " (4, " + QString::number(holderID) + ", 4, 'another source')"));
  // Gives one string for each member, its definitions joined by commas and empty if it has none.
  // Members must be constants, because the cast result is used without a check.
  auto definitions = [](const rbElementCore& element) {
    QStringList result;
    for (const rbSubElementRef& member : element.GetAllSubElements()) {
      const auto constant = std::dynamic_pointer_cast<rbConstant>(member);
      QStringList own;
      for (qint64 i = 1; i <= constant->CountInstances(); ++i) own.append(constant->GetInstance(i)->pDefinition);
      result.append(own.join(','));
    }
    return result;
  };
  // The row sets end with the call, so the returned element must not depend on them.
  auto build = [&](qint64 elementID) {
    RowSetRef elementRows = elementRow(db.db(), elementID);
    RowSetRef memberRows = membersOf(db.db(), elementID);
    return rbElementCore::BuildElement(ElementType::Class, &db.db(), elementRows.get(), memberRows.get());
  };

  QCOMPARE(definitions(*build(holderID)), (QStringList{"1,2", "", "4"}));
  {
    // The cache is not passed to build; it has to work through its mere existence while this block
    // lasts. The answers must equal those without it.
    ConstantInstanceCache wholeSource(&db.db(), ConstantInstanceCache::Scope::Source);
    QCOMPARE(definitions(*build(holderID)), (QStringList{"1,2", "", "4"}));
    QCOMPARE(definitions(*build(otherID)), QStringList{"3"});
  }
  {
    // Unreadable instance rows leave the constants without instances.
    auto failure = StatementFailure::readFrom("constantInstances");
    // The whole-source cache has already gone out of scope, so this build has to read the table
    // again and meets the failure.
    failure.attach(db.db());
    // Three empty strings, not an empty list: the constants are still built and no exception
    // leaves the build.
    QCOMPARE(definitions(*build(holderID)), (QStringList{"", "", ""}));
  }
}

// Makes the class known to the test registry. The moc include after it is needed because a class
// with Q_OBJECT is declared in a .cpp file, and its generated code must be compiled together with
// that declaration.
ZOB_REGISTER_TEST(RowsTest)

#include "tst_Rows.moc"
