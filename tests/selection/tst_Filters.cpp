/*
 * Checks how a zobFilter decides which elements and members are taken, and how such a filter is
 * built, compared, stored and read back. A filter maps keys such as zobFC_ClassMethPub to a value:
 * 0 takes all, 1 documented only, 2 undocumented only, 3 none. The table-driven matching tests
 * write filters as short texts, which filterOf turns into components, while ItemRows inserts a
 * database row and builds the item to be judged from it. Later tests fill filters from popups and
 * from the filterSettings table, and the last one copies a fixture project through a filter.
 */
#include "SelectionTestSupport.h"
#include "model/ItemTypeCodes.h"
#include "model/rbNote.h"
#include "model/rbSubElement.h"
#include "elements/zobInfoModule.h"
#include "selection/FilterKeys.h"
#include "selection/SelectionExceptions.h"
#include "selection/SelectionStores.h"
#include "selection/zobFilter.h"
#include "selection/zobElementSet.h"
#include "support/sqlite/StatementFailure.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QSet>
#include <QtTest>

using namespace SelectionTestSupport;

namespace {

// A filter from "key=value" texts; "complete=v" stands for every key of the
// complete filter with the value v.
std::unique_ptr<zobFilter> filterOf(const QStringList& components) {
  auto filter = std::make_unique<zobFilter>(1, "test");
  for (const QString& component : components) {
    const QString key = component.section('=', 0, 0);
    // "zobFC_Class=1" splits into the key zobFC_Class and the value 1. Text that is not a number,
    // or a missing "=", gives 0, which means "take all" and not "no component".
    const qint64 value = component.section('=', 1).toLongLong();
    // AddComponent refuses a key that is already there in any case, so "complete=v" cannot be
    // combined with a single key of the complete filter: the second one added would throw.
    if (key == "complete") {
      for (const QString& complete : FilterKeys::CompleteFilterKeys()) filter->AddComponent(complete, value);
    } else {
      filter->AddComponent(key, value);
    }
  }
  return filter;
}

// Items built from rows written for the test, documented by a note or not.
class ItemRows {
 public:
  // The first row of an empty sources table is given id 1 outright, because the inserts below
  // write 1 as their sourceID.
  ItemRows() { execute(pDatabase.db(), {"INSERT INTO sources(id, name) VALUES (1, 'Items.xojo_project')"}); }

  // Inserts one member row and builds the member from it. The row names element 1 although no
  // element row is needed: the tests pass the parent's type to MatchesSubElement separately.
  rbSubElementRef member(qint64 type, const QString& scope, bool documented) {
    // The first arg call fills %1; the two-argument call then fills %2 and %3 in one pass. An
    // undocumented member gets an empty note, not NULL.
    execute(pDatabase.db(), {QString("INSERT INTO subelements(sourceID, elementID, type, name, scope, note, valueType,"
                                     " value) VALUES (1, 1, %1, 'M', '%2', '%3', '', '')")
                                 .arg(type)
                                 .arg(scope, documented ? "noted" : "")});
    // LastRowID means the latest insert on this connection, so this query must run before anything
    // else is inserted. The parent's names are supplied as empty text because there is no join to
    // an elements row.
    RowSetRef rows = pDatabase->SQLSelect("SELECT *, '' AS parentName, '' AS parentNamespace FROM subelements WHERE id=" +
                                          QString::number(pDatabase->LastRowID()));
    return rbSubElement::BuildSubElement(type, &pDatabase.db(), rows.get());
  }

  // Works like member, but for an element of the given type. Only the type and the note vary,
  // since the filter looks at nothing else the tests change.
  ElementRef element(qint64 type, bool documented) {
    execute(pDatabase.db(), {QString("INSERT INTO elements(sourceID, type, name, namespace, note) VALUES"
                                     " (1, %1, 'E', '', '%2')")
                                 .arg(type)
                                 .arg(documented ? "noted" : "")});
    RowSetRef rows = pDatabase->SQLSelect("SELECT * FROM elements WHERE id=" + QString::number(pDatabase->LastRowID()));
    return rbElementCore::BuildElement(type, &pDatabase.db(), rows.get(), nullptr);
  }

 private:
  // The items are built with this database's address. The tests declare their ItemRows before the
  // item, so the item is destroyed first and the database outlives it.
  TestDatabase pDatabase;
};

}  // namespace

// Qt Test runs the private slots in the order declared and feeds each test from the slot of the
// same name ending in _data. Tests that need rows create their own database, so none relies on
// what an earlier one wrote.
class FiltersTest : public QObject {
  Q_OBJECT

 private slots:
  void completeFilterKeys();
  void matchesSubElement_data();
  void matchesSubElement();
  void notesAreAlwaysTaken();
  void matchesElement_data();
  void matchesElement();
  void matchesFilter();
  void componentsFromPopups();
  void loadKeepsTheLastOfCaseTwins();
  void storeAndLoadBack();
  void propertyNotesDocumentTheirProperties_data();
  void propertyNotesDocumentTheirProperties();
};

void FiltersTest::completeFilterKeys() {
  const QStringList keys = FilterKeys::CompleteFilterKeys();
  QCOMPARE(keys.size(), 235);
  // A key list with twins differing only in case would break filterOf and the popup panel, since
  // adding the second twin throws. The folded set must therefore be as large as the list.
  QSet<QString> folded;
  for (const QString& key : keys) folded.insert(key.toLower());
  QCOMPARE(folded.size(), 235);

  QMap<QString, int> memberKeys;
  int elementKeys = 0;
  for (const FilterKeys::KindTab& tab : FilterKeys::CompleteFilterTabs()) {
    QVERIFY(keys.contains(tab.ElementKey()));
    ++elementKeys;
    // A kind not yet in the map starts at 0, and each member row adds one key per scope it offers.
    for (const FilterKeys::MemberRow& row : tab.memberRows) memberKeys[tab.kindCode] += row.scopeCodes.size();
  }
  QCOMPARE(elementKeys, 8);
  // These add up to 36 + 2 + 24 + 5 * 33 = 227 member keys. With the 8 element keys that gives the
  // 235 counted above, so a key added to a tab means changing the totals here, above and in the
  // tests that count components.
  const QMap<QString, int> expected{{"Class", 36}, {"Int", 2},  {"Mod", 24}, {"Win", 33},
                                    {"CC", 33},    {"WP", 33}, {"WD", 33},  {"WC", 33}};
  QCOMPARE(memberKeys, expected);

  QVERIFY(keys.contains("zobFC_ClassMethPub"));
  QVERIFY(keys.contains("zobFC_ModMethGlob"));
  QVERIFY(keys.contains("zobFC_IntExtMethPub"));
  QVERIFY(!keys.contains("zobFC_ModMethPub"));     // modules have global members, not public ones
  QVERIFY(!keys.contains("zobFC_WinExtMethPub"));  // no external methods in window kinds
  // Menus are left out of the complete filter only. A filter given a menu key by hand still uses
  // it, as matchesSubElement_data shows.
  QVERIFY(!keys.contains("zobFC_Menu"));
}

// A member's key is put together from its parent's kind, its own kind and its scope: a public
// method of a class is looked up as zobFC_ClassMethPub. Each row gives those three parts, whether
// the member is documented, the filter and the expected answer.
void FiltersTest::matchesSubElement_data() {
  QTest::addColumn<qint64>("type");
  QTest::addColumn<QString>("scope");
  QTest::addColumn<bool>("documented");
  QTest::addColumn<qint64>("parentType");
  QTest::addColumn<QStringList>("components");
  QTest::addColumn<bool>("taken");

  const qint64 method = MemberType::Method;
  const qint64 inClass = ElementType::Class;
  const qint64 inModule = ElementType::Module;
  QTest::newRow("empty filter") << method << "Public" << true << inClass << QStringList{} << false;
  QTest::newRow("all") << method << "Public" << false << inClass << QStringList{"zobFC_ClassMethPub=0"} << true;
  QTest::newRow("scope in another case") << method << "public" << false << inClass << QStringList{"zobFC_ClassMethPub=0"}
                                         << true;
  QTest::newRow("documented, documented only") << method << "Private" << true << inClass
                                               << QStringList{"zobFC_ClassMethPriv=1"} << true;
  QTest::newRow("undocumented, documented only") << method << "Private" << false << inClass
                                                 << QStringList{"zobFC_ClassMethPriv=1"} << false;
  QTest::newRow("undocumented, undocumented only") << method << "Private" << false << inClass
                                                   << QStringList{"zobFC_ClassMethPriv=2"} << true;
  QTest::newRow("documented, undocumented only") << method << "Private" << true << inClass
                                                 << QStringList{"zobFC_ClassMethPriv=2"} << false;
  QTest::newRow("none") << method << "Protected" << true << inClass << QStringList{"zobFC_ClassMethProt=3"} << false;
  // A stored value outside the range takes nothing. This differs from a popup row outside the
  // range, which is turned into 0 and so takes everything under its key.
  QTest::newRow("value outside 0 to 3") << method << "Protected" << true << inClass
                                        << QStringList{"zobFC_ClassMethProt=7"} << false;
  QTest::newRow("key of another kind") << qint64(MemberType::Property) << "Public" << true << inClass
                                       << QStringList{"zobFC_ClassMethPub=0"} << false;
  // An empty scope counts as global where the filter has that key, else as
  // public; with neither key nothing is taken.
  QTest::newRow("empty scope in a module, global key first")
      << method << "" << false << inModule << QStringList{"zobFC_ModMethGlob=3", "zobFC_ModMethPub=0"} << false;
  // Together with the row above this shows that the global key decides alone when present: its 3
  // refuses the member there although the public key says 0, and its 0 accepts it here.
  QTest::newRow("empty scope in a module") << method << "" << false << inModule << QStringList{"zobFC_ModMethGlob=0"}
                                           << true;
  QTest::newRow("empty scope in a class") << method << "" << false << inClass << QStringList{"complete=0"} << true;
  QTest::newRow("empty scope without either key") << method << "" << false << inClass
                                                  << QStringList{"zobFC_ClassMethPriv=0"} << false;
  // Keys the complete filter does not hold.
  QTest::newRow("public member of a module") << method << "Public" << false << inModule << QStringList{"complete=0"}
                                             << false;
  QTest::newRow("unknown scope") << method << "Friend" << false << inClass << QStringList{"complete=0"} << false;
  // The lookup does not depend on the complete filter's list: the key exists because the row adds
  // it. The next row has the same member refused, as the complete filter has no menu keys.
  QTest::newRow("member of a menu") << method << "Public" << false << qint64(ElementType::Menu)
                                    << QStringList{"zobFC_MenuMethPub=0"} << true;
  QTest::newRow("member of a menu, complete filter")
      << method << "Public" << false << qint64(ElementType::Menu) << QStringList{"complete=0"} << false;
  QTest::newRow("member of a folder") << method << "Public" << false << qint64(ElementType::Folder)
                                      << QStringList{"complete=0"} << false;
  QTest::newRow("parent type outside the kinds") << method << "Public" << false << qint64(11)
                                                 << QStringList{"complete=0"} << false;
  QTest::newRow("global enum of a module") << qint64(MemberType::Enum) << "Global" << false << inModule
                                           << QStringList{"complete=0"} << true;
  QTest::newRow("external method of an interface") << qint64(MemberType::ExternalMethod) << "Public" << false
                                                   << qint64(ElementType::Interface) << QStringList{"complete=0"}
                                                   << true;
}

void FiltersTest::matchesSubElement() {
  QFETCH(qint64, type);
  QFETCH(QString, scope);
  QFETCH(bool, documented);
  QFETCH(qint64, parentType);
  QFETCH(QStringList, components);
  QFETCH(bool, taken);
  ItemRows items;
  const rbSubElementRef member = items.member(type, scope, documented);
  QVERIFY(member);
  // Checked before the filter is asked, so that a member built with the wrong documentation state
  // fails here and is not mistaken for a wrong match.
  QCOMPARE(member->HasDocs(), documented);
  QCOMPARE(filterOf(components)->MatchesSubElement(member.get(), parentType), taken);
}

// Notes need no key. They pass a filter without components, one that says "none" throughout, and
// even parent types for which the complete filter has no key.
void FiltersTest::notesAreAlwaysTaken() {
  const auto note = rbNote::FromText("A page of its own.");
  for (const QStringList& components : {QStringList{}, QStringList{"complete=3"}})
    for (qint64 parentType : {qint64(ElementType::Class), qint64(ElementType::Folder), qint64(0)})
      QVERIFY(filterOf(components)->MatchesSubElement(note.get(), parentType));
}

// An element's key is the prefix and its kind alone, such as zobFC_WC for a web container. The
// folder row is refused even at "take all", because the complete filter holds no key for folders.
void FiltersTest::matchesElement_data() {
  QTest::addColumn<qint64>("type");
  QTest::addColumn<bool>("documented");
  QTest::addColumn<QStringList>("components");
  QTest::addColumn<bool>("taken");

  const qint64 aClass = ElementType::Class;
  QTest::newRow("empty filter") << aClass << true << QStringList{} << false;
  QTest::newRow("all") << aClass << false << QStringList{"zobFC_Class=0"} << true;
  QTest::newRow("documented only") << aClass << true << QStringList{"zobFC_Class=1"} << true;
  QTest::newRow("documented only, undocumented") << aClass << false << QStringList{"zobFC_Class=1"} << false;
  QTest::newRow("undocumented only") << aClass << false << QStringList{"zobFC_Class=2"} << true;
  QTest::newRow("none") << aClass << false << QStringList{"zobFC_Class=3"} << false;
  QTest::newRow("another kind's key") << qint64(ElementType::Interface) << false << QStringList{"zobFC_Class=0"}
                                      << false;
  QTest::newRow("web container") << qint64(ElementType::WebContainer) << false << QStringList{"zobFC_WC=0"} << true;
  QTest::newRow("folder") << qint64(ElementType::Folder) << true << QStringList{"complete=0"} << false;
}

void FiltersTest::matchesElement() {
  QFETCH(qint64, type);
  QFETCH(bool, documented);
  QFETCH(QStringList, components);
  QFETCH(bool, taken);
  ItemRows items;
  const ElementRef element = items.element(type, documented);
  QVERIFY(element);
  QCOMPARE(filterOf(components)->MatchesElement(element.get()), taken);
}

// Two filters match when they hold the same keys with the same values. Order, letter case, id and
// name do not count; a different value, a different key in an equal number of components, or one
// key more each breaks the match.
void FiltersTest::matchesFilter() {
  const auto filter = filterOf({"zobFC_Class=1", "zobFC_ClassMethPub=2"});
  QVERIFY(filter->MatchesFilter(filterOf({"ZOBFC_CLASSMETHPUB=2", "zobfc_class=1"}).get()));
  zobFilter renamed(77, "Another name");
  renamed.AddComponent("zobFC_Class", 1);
  renamed.AddComponent("zobFC_ClassMethPub", 2);
  QVERIFY(filter->MatchesFilter(&renamed));
  QVERIFY(!filter->MatchesFilter(filterOf({"zobFC_Class=1", "zobFC_ClassMethPub=3"}).get()));
  QVERIFY(!filter->MatchesFilter(filterOf({"zobFC_Class=1", "zobFC_ClassMethPriv=2"}).get()));
  QVERIFY(!filter->MatchesFilter(filterOf({"zobFC_Class=1", "zobFC_ClassMethPub=2", "zobFC_Int=0"}).get()));
  QVERIFY(!filter->MatchesFilter(nullptr));
  // The module of an info page counts as a module.
  QVERIFY(filterOf({"zobFC_Mod=0"})->MatchesElement(zobInfoModule::CreateEmpty().get()));
}

// A popup named pop_ClassMethPub stands for the key zobFC_ClassMethPub, and its selected row is
// the value. GetTypeForPopupName goes the other way, from the control's name to the row to show.
void FiltersTest::componentsFromPopups() {
  zobFilter filter(5, "Panel");
  filter.AddComponentFromPopup(StubPopup("pop_ClassMethPub", zobFilter::kUndocumented));
  filter.AddComponentFromPopup(StubPopup("POP_ClassMethPriv", zobFilter::kNone));  // the prefix in any case
  filter.AddComponentFromPopup(StubPopup("pop_ClassMethProt", 5));                // a row outside 0 to 3 reads as 0
  QCOMPARE(filter.GetTypeForPopupName("pop_ClassMethPub"), 2);
  QCOMPARE(filter.GetTypeForPopupName("pop_classmethpriv"), 3);
  QCOMPARE(filter.GetTypeForPopupName("pop_ClassMethProt"), 0);
  // The 0 is only what the popup displays. When matching, an absent key takes nothing, so an
  // absent key and a stored 0 look alike in the panel but select differently.
  QCOMPARE(filter.GetTypeForPopupName("pop_IntMethPub"), 0);  // absent: shown as "All"
  QVERIFY_THROWS_EXCEPTION(UnexpectedControlNameException, filter.GetTypeForPopupName("b_Rename"));
  QVERIFY_THROWS_EXCEPTION(UnexpectedControlNameException, filter.AddComponentFromPopup(StubPopup("b_Rename", 0)));
  QVERIFY_THROWS_EXCEPTION(DuplicateFilterComponentException,
                           filter.AddComponentFromPopup(StubPopup("pop_CLASSMETHPUB", 0)));
  QVERIFY_THROWS_EXCEPTION(DuplicateFilterComponentException, filter.AddComponent("zobfc_classmethpub", 1));
  // The refused additions must leave the filter as it was: still three components, and the first
  // still 2 and not the 0 or 1 of its rejected twins.
  QCOMPARE(filter.CountComponents(), 3);
  QCOMPARE(filter.GetTypeForPopupName("pop_ClassMethPub"), 2);

  // The panel's filter, one popup per key, holds the complete filter; a
  // stored filter lacking a key never equals it.
  zobFilter panel(5, "Panel");
  // mid(6) cuts off "zobFC_", so zobFC_Class becomes pop_Class and AddComponentFromPopup has to
  // arrive back at the same key.
  for (const QString& key : FilterKeys::CompleteFilterKeys())
    panel.AddComponentFromPopup(StubPopup("pop_" + key.mid(6), 0));
  QCOMPARE(panel.CountComponents(), 235);
  QVERIFY(panel.MatchesFilter(filterOf({"complete=0"}).get()));
  QVERIFY(!panel.MatchesFilter(filterOf({"zobFC_Class=0"}).get()));
}

// Loading is more lenient than AddComponent: where two stored names differ only in case, the later
// row replaces the earlier one and nothing is thrown. The three rows of filter 4 thus give two
// components, with Class at 3 instead of 1. The row of filter 5 must not be read along with them.
void FiltersTest::loadKeepsTheLastOfCaseTwins() {
  TestDatabase db;
  execute(db.db(), {"INSERT INTO filters(id, name) VALUES (4, 'Twins'), (5, 'Empty')",
                    "INSERT INTO filterSettings(filterID, name, value) VALUES (4, 'zobFC_Class', 1),"
                    " (4, 'zobFC_ClassMethPub', 2), (4, 'ZOBFC_CLASS', 3), (5, 'zobFC_Class', 0)"});
  RowSetRef row = db->SQLSelect("SELECT * FROM filters WHERE id=4");
  const zobFilter filter(&db.db(), row.get());
  QCOMPARE(filter.GetDBID(), 4);
  QCOMPARE(filter.GetName(), QString("Twins"));
  QCOMPARE(filter.CountComponents(), 2);
  QCOMPARE(filter.GetTypeForPopupName("pop_Class"), 3);

  QVERIFY_THROWS_EXCEPTION(BadParametersException, zobFilter(nullptr, row.get()));
  // The filters row has already been fetched, so the refusal hits the settings query that the
  // constructor runs. The constructor has to throw, since a filter without its settings would look
  // like an empty one, which takes nothing.
  auto failure = StatementFailure::readFrom("filterSettings");
  failure.attach(db.db());
  try {
    zobFilter unread(&db.db(), row.get());
    QFAIL("a filter was made from settings that could not be read");
  } catch (const DatabaseOperationFailedException& e) {
    QVERIFY(!e.Message().isEmpty());
  }
}

void FiltersTest::storeAndLoadBack() {
  TestDatabase db;
  execute(db.db(), {"INSERT INTO filters(id, name) VALUES (4, 'Stored'), (5, 'Other')",
                    "INSERT INTO filterSettings(filterID, name, value) VALUES (4, 'zobFC_Int', 3), (5, 'zobFC_Int', 1)"});
  const auto edited = filterOf({"complete=1"});
  // The id has to be that of the stored row, because the settings are written under it. The row
  // zobFC_Int=3 stored earlier has to give way to the new value 2, or the loaded filter would not
  // match.
  zobFilter stored(4, "Stored");
  for (const QString& key : FilterKeys::CompleteFilterKeys()) stored.AddComponent(key, 2);
  QVERIFY(StoreFilterSettings(&db.db(), stored));

  RowSetRef row = db->SQLSelect("SELECT * FROM filters WHERE id=4");
  const zobFilter loaded(&db.db(), row.get());
  QVERIFY(loaded.MatchesFilter(&stored));
  QVERIFY(!loaded.MatchesFilter(edited.get()));
  RowSetRef other = db->SQLSelect("SELECT * FROM filters WHERE id=5");
  QCOMPARE(zobFilter(&db.db(), other.get()).GetTypeForPopupName("pop_Int"), 1);

  // Without a stored row id nothing is written.
  QVERIFY(!zobFilter(0, "New").InsertSettingsIntoDB(&db.db()));
  QVERIFY(!StoreFilterSettings(&db.db(), zobFilter(0, "New")));
  // 235 settings of filter 4 plus the single one of filter 5. A leftover old row, or anything
  // written by the two refused calls, would raise the count.
  QCOMPARE(db->SQLSelect("SELECT COUNT(*) AS n FROM filterSettings")->Int64Column("n"), 236);
}

// The lines of a property's notes that are no documentation comments are its
// own note: they alone make the property documented, so a stored filter
// takes such a property as "Documented" where it once took it as
// "Undocumented".
void FiltersTest::propertyNotesDocumentTheirProperties_data() {
  QTest::addColumn<qint64>("value");
  QTest::addColumn<QString>("taken");

  // The star belongs to the class, not to Default: Pen is kept only for its members, because the
  // filter refuses classes themselves. No property appears in both rows, as each is either
  // documented or not.
  QTest::newRow("documented") << qint64(zobFilter::kDocumented)
                              << "Class Pen: Count, Cap, Colour, Style, Tip, Width, Registry, Default *";
  QTest::newRow("undocumented") << qint64(zobFilter::kUndocumented) << "Class Pen: mStrokes *";
}

void FiltersTest::propertyNotesDocumentTheirProperties() {
  QFETCH(qint64, value);
  TestDatabase db;
  const qint64 source = storeFixtureProject(db.db(), "PropertyNotes");
  const auto whole = zobElementSet::Load(&db.db(), source, 0, zobElementSet::AllOfSource, false);
  zobFilter filter(1, "test");
  filter.AddComponent("zobFC_Class", zobFilter::kNone);
  // Four property kinds times three scopes give twelve keys, all with the value under test.
  // Methods and other keyed members have no key here and drop out, so the result lists properties
  // only.
  for (const char* kind : {"Prop", "ShProp", "ComProp", "ShComProp"})
    for (const char* scope : {"Pub", "Prot", "Priv"})
      filter.AddComponent(QString("zobFC_Class%1%2").arg(kind, scope), value);
  // One kept element gives one line, so any further element that slipped through the filter would
  // add a line and fail the comparison.
  QTEST(describe(*zobElementSet::FilteredCopy(*whole, &filter, false)).join('\n'), "taken");
}

ZOB_REGISTER_TEST(FiltersTest)
#include "tst_Filters.moc"
