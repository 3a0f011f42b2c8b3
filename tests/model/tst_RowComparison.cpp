/*
 * Stores rows in a test database, builds the freshly read item with setters, and checks the change
 * record that GetChangesFromDBRecord returns. storeMemberRow() and memberNamed() start from
 * matching values, so a test sets just the column it is about and the others must stay silent.
 * Changes are compared as texts of the form "column: old -> new", in order, because each class in
 * an item's hierarchy adds its own columns after those of its base. Constants also compare their
 * list of instances, which is stored through AddToDB.
 */
#include "support/TestRegistry.h"
#include "RowsTestSupport.h"

#include "model/records/zob_DB_SubElementChange.h"
#include "elements/rbFolder.h"
#include "model/ItemTypeCodes.h"
#include "model/rbExternalMethod.h"
#include "model/rbMethod.h"
#include "model/rbNote.h"
#include "model/rbProperty.h"
#include "support/TestDatabase.h"

#include <QtTest>
#include <functional>

namespace {

using MemberMaker = std::function<std::shared_ptr<rbSubElement>()>;

// Stores a member row of kind `type` under element 10 whose shared columns
// match memberNamed(): the name Run, encoding 0 and empty texts; `columns`
// and `values` add or override columns (SQL literals).
qint64 storeMemberRow(SQLiteDatabase& db, qint64 type, const QString& columns = {}, const QString& values = {}) {
  // Both additions are pasted into the statement as they are, so each must begin with a comma and
  // they must name as many columns as values: ", soft" goes with ", 1". Text has to bring its own
  // quotes, which also lets a caller store NULL.
  const QString sql =
      "INSERT INTO subelements(sourceID, elementID, type, name, encoding, scope, note, comments, parameters, value,"
      " valueType" + columns + ") VALUES (3, 10, " + QString::number(type) + ", 'Run', 0, '', '', '', '', '', ''" +
      values + ")";
  // Throwing stops the test at the failed insert; otherwise it would go on to compare with a row
  // that was never stored.
  if (!db.SQLExecute(sql)) throw RuntimeException(db.ErrorMessage());
  return db.LastRowID();
}

template <typename Kind>
std::shared_ptr<Settable<Kind>> memberNamed(const QString& name = "Run") {
  auto member = std::make_shared<Settable<Kind>>();
  // The arguments are name, scope and note. The encoding is an optional fourth one and counts as 0
  // when left out, which matches the 0 that storeMemberRow() writes.
  member->setCore(name, "", "");
  // The order is comments, parameters, value, valueType, all empty as in the stored row.
  member->setTexts("", "", "", "");
  return member;
}

// Each compared column holds a value of its own, so a change reported under the wrong name would
// show. Id 10 is the element that storeMemberRow() files its members under.
const QStringList kStoredElement{
    "INSERT INTO elements(id, sourceID, type, name, namespace, encoding, scope, superclass, interfaces, objID,"
    " objContainerID, note) VALUES (10, 3, 1, 'Util', 'A', 1, 'Public', 'S', 'I', 5, 6, 'n')"};

void execute(SQLiteDatabase& db, const QStringList& statements) {
  if (!db.ExecuteAll(statements)) throw RuntimeException(db.ErrorMessage());
}

}  // namespace

// Makes the function type known to Qt's meta-type system, so that it can be a column of test data.
// The macro specialises a template of the global namespace and therefore stands outside the
// unnamed one.
Q_DECLARE_METATYPE(MemberMaker)

// A freshly read item compared with its stored row.
class RowComparisonTest : public QObject {
  Q_OBJECT

 private slots:
  void elementModificationsInOrder();
  void memberModificationsInOrder();
  void caseOnlyChanges_data();
  void caseOnlyChanges();
  void eachKindComparesItsOwnColumns_data();
  void eachKindComparesItsOwnColumns();
  void booleanColumns_data();
  void booleanColumns();
  void incompleteRowsKeepWhatWasFound();
  void constantInstances_data();
  void constantInstances();
};

void RowComparisonTest::elementModificationsInOrder() {
  TestDatabase db;
  execute(db.db(), kStoredElement);
  // One row serves both comparisons below: the class and the folder are each held against the same
  // stored columns.
  RowSetRef row = elementRow(db.db(), 10);

  auto element = std::make_shared<Settable<rbClass>>();
  element->setCore("util", "Private", "N");
  element->setPlace("B", 50, 60);
  // Superclass comes first here and interfaces second, although the comparison reports interfaces
  // before superclass.
  element->setHeader("s", "J");
  const auto change = element->GetChangesFromDBRecord(&db.db(), row.get());
  QCOMPARE(change->GetType(), qint64(eChangeType::Modified));
  QCOMPARE(change->GetName(), QString("util"));
  // The columns shared by all items come first, then the place in the project, then the class
  // header. The encoding appears because setCore was called without it: 1 is stored and 0 is
  // current.
  QCOMPARE(modifications(*change),
           (QStringList{"name: Util -> util", "encoding: 1 -> 0", "scope: Public -> Private", "note: n -> N",
                        "objID: 5 -> 50", "objContainerID: 6 -> 60", "namespace: A -> B", "interfaces: I -> J",
                        "superclass: S -> s"}));

  // A folder stops after the namespace.
  auto folder = std::make_shared<Settable<rbFolder>>();
  // Everything up to the namespace matches the row. The row still holds superclass S and
  // interfaces I, which a folder does not have; an empty result shows that they are not compared.
  folder->setCore("Util", "Public", "n", 1);
  folder->setPlace("A", 5, 6);
  // An unchanged item still gets a change record, one without modifications; it is not null.
  QCOMPARE(modifications(*folder->GetChangesFromDBRecord(&db.db(), row.get())), QStringList());
}

void RowComparisonTest::memberModificationsInOrder() {
  TestDatabase db;
  execute(db.db(), kStoredElement);
  const qint64 id =
      storeMemberRow(db.db(), MemberType::ExternalMethod, ", sharedNote, alias, lib, soft", ", 's', 'a', 'l', 0");
  // storeMemberRow() fixes the shared columns to its defaults, so they get their distinct values
  // in a second statement.
  execute(db.db(), {"UPDATE subelements SET encoding=1, scope='Public', note='n', comments='c', parameters='p',"
                    " value='v', valueType='t' WHERE id=" + QString::number(id)});

  auto member = std::make_shared<Settable<rbExternalMethod>>();
  member->setCore("RUN", "Private", "N");
  member->setTexts("C", "P", "V", "T");
  member->setSharedNote("S");
  member->setExternal("A", "L", true);
  auto parent = std::make_shared<Settable<rbClass>>();
  // The parent passed to the comparison supplies the first part of the full name. The row belongs
  // to element 10, named Util, yet the change is called Holder.RUN.
  parent->setCore("Holder", "Public", "");
  const auto change = member->GetChangesFromDBRecord(&db.db(), memberRow(db.db(), id).get(), parent);
  QCOMPARE(change->GetType(), qint64(eChangeType::Modified));
  QCOMPARE(change->GetFullName(), QString("Holder.RUN"));
  // Shared member columns come first, then sharedNote, then those an external method adds. soft is
  // stored as 0 but reported as a Boolean, "false -> true".
  QCOMPARE(modifications(*change),
           (QStringList{"name: Run -> RUN", "encoding: 1 -> 0", "scope: Public -> Private", "note: n -> N",
                        "comments: c -> C", "parameters: p -> P", "value: v -> V", "valueType: t -> T",
                        "sharedNote: s -> S", "alias: a -> A", "lib: l -> L", "soft: false -> true"}));
}

void RowComparisonTest::caseOnlyChanges_data() {
  QTest::addColumn<QString>("column");
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("current");
  QTest::newRow("name") << "name" << "Run" << "run";
  QTest::newRow("scope") << "scope" << "Public" << "public";
  QTest::newRow("note") << "note" << "See Also" << "see also";
  QTest::newRow("comments") << "comments" << "Line" << "line";
  QTest::newRow("value") << "value" << "\"Abc\"" << "\"abc\"";
  QTest::newRow("sharedNote") << "sharedNote" << "Shared" << "shared";
  // Not only letter case counts: a single blank at the end is a change as well.
  QTest::newRow("blank at the end") << "note" << "text" << "text ";
}

void RowComparisonTest::caseOnlyChanges() {
  QFETCH(QString, column);
  QFETCH(QString, stored);
  QFETCH(QString, current);
  TestDatabase db;
  // The full set of matching texts; each table row then replaces one of them, on the stored side
  // first.
  QMap<QString, QString> values{{"name", "Run"}, {"scope", "Public"}, {"note", "See Also"}, {"comments", "Line"},
                                {"value", "\"Abc\""}, {"sharedNote", "Shared"}};
  values[column] = stored;
  // The fixed id lets the row be fetched again below, and type 4 is the code of a method. The
  // texts are bound, so quotes inside a value need no escaping.
  QVERIFY(db->ExecuteWith(
      "INSERT INTO subelements(id, sourceID, elementID, type, name, encoding, scope, note, comments, parameters,"
      " value, valueType, sharedNote) VALUES (21, 3, 10, 4, ?, 0, ?, ?, ?, '', ?, '', ?)",
      {values["name"], values["scope"], values["note"], values["comments"], values["value"], values["sharedNote"]}));
  // Must come after the insert: the row keeps the stored text while the method built below takes
  // the current one.
  values[column] = current;
  auto method = std::make_shared<Settable<rbMethod>>();
  method->setCore(values["name"], values["scope"], values["note"]);
  method->setTexts(values["comments"], "", values["value"], "");
  method->setSharedNote(values["sharedNote"]);

  const auto change = method->GetChangesFromDBRecord(&db.db(), memberRow(db.db(), 21).get(), nullptr);
  // Comparing the whole list also proves that the columns left alone report nothing. The name row
  // expects exactly "name: Run -> run".
  QCOMPARE(modifications(*change), QStringList{column + ": " + stored + " -> " + current});
}

void RowComparisonTest::eachKindComparesItsOwnColumns_data() {
  // The table holds a function instead of a member, so each row builds its own object of the right
  // kind when it runs.
  QTest::addColumn<MemberMaker>("make");
  QTest::addColumn<QStringList>("expected");
  // The row does hold a sharedNote the property lacks, and still no change is expected, since a
  // property does not compare that column.
  QTest::newRow("property") << MemberMaker([] { return memberNamed<rbProperty>(); }) << QStringList{};
  QTest::newRow("note") << MemberMaker([] { return memberNamed<rbNote>(); }) << QStringList{};
  QTest::newRow("method") << MemberMaker([] { return memberNamed<rbMethod>(); }) << QStringList{"sharedNote"};
  QTest::newRow("external method") << MemberMaker([] { return memberNamed<rbExternalMethod>(); })
                                   << QStringList{"sharedNote", "alias", "lib", "soft"};
  // Of the five extra columns a constant looks at dynamic alone. It has no instances on either
  // side, so none are reported.
  QTest::newRow("constant") << MemberMaker([] { return memberNamed<rbConstant>(); }) << QStringList{"dynamic"};
}

void RowComparisonTest::eachKindComparesItsOwnColumns() {
  QFETCH(MemberMaker, make);
  QFETCH(QStringList, expected);
  TestDatabase db;
  // Every kind's own column holds a value the item does not have.
  const std::shared_ptr<rbSubElement> member = make();
  // The extra columns are filled alike whatever the kind, and the two flags are set where the new
  // member has them clear. Each column a kind compares must therefore turn up as a change.
  const qint64 id = storeMemberRow(db.db(), member->GetTypeID(), ", sharedNote, alias, lib, soft, dynamic",
                                   ", 'x', 'x', 'x', 1, 1");
  const auto change = member->GetChangesFromDBRecord(&db.db(), memberRow(db.db(), id).get(), nullptr);
  QCOMPARE(modificationNames(*change), expected);
}

void RowComparisonTest::booleanColumns_data() {
  QTest::addColumn<qint64>("type");
  QTest::addColumn<QString>("storedLiteral");
  // An SQL literal rather than a value, so that the rows can also store quoted words and NULL.
  QTest::addColumn<bool>("flag");
  QTest::addColumn<QStringList>("expected");

  const qint64 external = MemberType::ExternalMethod;
  const qint64 constant = MemberType::Constant;
  // Booleans are stored as 0 or 1 and compared as Booleans.
  QTest::newRow("soft 1, set") << external << "1" << true << QStringList{};
  QTest::newRow("soft 0, set") << external << "0" << true << QStringList{"soft: false -> true"};
  QTest::newRow("soft 1, clear") << external << "1" << false << QStringList{"soft: true -> false"};
  // The word is read as a Boolean in any letter case, so a stored 'TRUE' equals a set flag and
  // reports nothing.
  QTest::newRow("soft 'TRUE', set") << external << "'TRUE'" << true << QStringList{};
  QTest::newRow("soft 'false', set") << external << "'false'" << true << QStringList{"soft: false -> true"};
  // NULL counts as false: a clear flag matches it.
  QTest::newRow("soft NULL, clear") << external << "NULL" << false << QStringList{};
  QTest::newRow("dynamic 1, set") << constant << "1" << true << QStringList{};
  QTest::newRow("dynamic 'True', set") << constant << "'True'" << true << QStringList{};
  QTest::newRow("dynamic 1, clear") << constant << "1" << false << QStringList{"dynamic: true -> false"};
  QTest::newRow("dynamic 0, set") << constant << "0" << true << QStringList{"dynamic: false -> true"};
}

void RowComparisonTest::booleanColumns() {
  QFETCH(qint64, type);
  QFETCH(QString, storedLiteral);
  QFETCH(bool, flag);
  QFETCH(QStringList, expected);
  TestDatabase db;
  std::shared_ptr<rbSubElement> member;
  if (type == MemberType::ExternalMethod) {
    auto external = memberNamed<rbExternalMethod>();
    // The flag is set through the concrete type before the pointer is kept as a plain
    // rbSubElement.
    external->setExternal("", "", flag);
    member = external;
  } else {
    auto constant = memberNamed<rbConstant>();
    constant->setDynamic(flag);
    member = constant;
  }
  const QString column = type == MemberType::ExternalMethod ? "soft" : "dynamic";
  // An external method compares these three as well. They are stored as empty texts to match the
  // new member, so that soft alone can differ; a constant needs no such filling.
  const QString others = type == MemberType::ExternalMethod ? ", sharedNote, alias, lib" : "";
  const QString otherValues = type == MemberType::ExternalMethod ? ", '', '', ''" : "";
  const qint64 id = storeMemberRow(db.db(), type, others + ", " + column, otherValues + ", " + storedLiteral);
  const auto change = member->GetChangesFromDBRecord(&db.db(), memberRow(db.db(), id).get(), nullptr);
  QCOMPARE(modifications(*change), expected);
}

void RowComparisonTest::incompleteRowsKeepWhatWasFound() {
  TestDatabase db;
  execute(db.db(), kStoredElement);
  // The single member row in this database, which is why the query further down can do without a
  // WHERE.
  storeMemberRow(db.db(), MemberType::Method);

  // Without its interfaces column the element's own comparison ends quietly;
  // what its bases found stays.
  auto element = std::make_shared<Settable<rbClass>>();
  element->setCore("Other", "Public", "n", 1);
  element->setPlace("A", 5, 6);
  // The superclass differs too, T against the stored S, but it is compared after the interfaces.
  // With that column absent from the query the comparison ends there, and just the name change
  // found earlier is reported.
  element->setHeader("T", "J");
  RowSetRef noHeader = db->SQLSelect(
      "SELECT id, name, encoding, scope, note, objID, objContainerID, namespace, superclass FROM elements WHERE id=10");
  QCOMPARE(modifications(*element->GetChangesFromDBRecord(&db.db(), noHeader.get())),
           QStringList{"name: Util -> Other"});

  // A missing column ends one class's comparisons; the next class still runs.
  auto method = memberNamed<rbMethod>("Walk");
  method->setTexts("c", "", "", "");
  // The row ends the first class's comparison at the encoding, after the name was found changed.
  // The next class starts afresh and still finds the comments, then ends at the parameters.
  RowSetRef partial = db->SQLSelect("SELECT id, name, comments FROM subelements");
  QCOMPARE(modificationNames(*method->GetChangesFromDBRecord(&db.db(), partial.get(), nullptr)),
           (QStringList{"name", "comments"}));

  // Without a row or without a database there is no change record at all, as opposed to an empty
  // one. Callers have to test for null before they use the result.
  QVERIFY(!element->GetChangesFromDBRecord(&db.db(), nullptr));
  QVERIFY(!element->GetChangesFromDBRecord(nullptr, noHeader.get()));
  QVERIFY(!method->GetChangesFromDBRecord(&db.db(), nullptr, nullptr));
  method->GatherTopLevelModificationsFromDBRecord(partial.get(), nullptr);  // no change record: nothing happens
}

void RowComparisonTest::constantInstances_data() {
  // Each instance is a list of three texts, the last being its definition. In a reported change
  // they are joined by commas, with a line end after each instance.
  QTest::addColumn<QList<QStringList>>("stored");
  QTest::addColumn<QList<QStringList>>("current");
  QTest::addColumn<QStringList>("expected");

  const QList<QStringList> two{{"Mac", "en", "x"}, {"Windows", "fr", "y"}};
  QTest::newRow("equal") << two << two << QStringList{};
  // Instances are compared without regard to letter case, unlike the shared text columns, where
  // Run against run is a change.
  QTest::newRow("letter case only") << two << QList<QStringList>{{"MAC", "EN", "X"}, {"windows", "fr", "Y"}}
                                    << QStringList{};
  // Order counts: the same two instances swapped are a change, and both full lists are reported.
  QTest::newRow("another order") << two << QList<QStringList>{two[1], two[0]}
                                 << QStringList{"Instances: Mac,en,x\nWindows,fr,y\n -> Windows,fr,y\nMac,en,x\n"};
  QTest::newRow("one fewer") << two << QList<QStringList>{two[0]}
                             << QStringList{"Instances: Mac,en,x\nWindows,fr,y\n -> Mac,en,x\n"};
  // An empty list is written as nothing, which leaves two blanks between the colon and the arrow.
  QTest::newRow("first one") << QList<QStringList>{} << QList<QStringList>{two[0]}
                             << QStringList{"Instances:  -> Mac,en,x\n"};
  QTest::newRow("definition changed") << two << QList<QStringList>{two[0], {"Windows", "fr", "z"}}
                                      << QStringList{"Instances: Mac,en,x\nWindows,fr,y\n -> Mac,en,x\nWindows,fr,z\n"};
}

void RowComparisonTest::constantInstances() {
  QFETCH(QList<QStringList>, stored);
  QFETCH(QList<QStringList>, current);
  QFETCH(QStringList, expected);
  TestDatabase db;
  const qint64 parentID = storeParent(db.db());
  auto storedConstant = memberNamed<rbConstant>("Limit");
  storedConstant->setInstances(stored);
  // Stores the constant together with its instances and gives it the id that is used below.
  QVERIFY(storedConstant->AddToDB(&db.db(), kSource, parentID));

  auto constant = memberNamed<rbConstant>("Limit");
  constant->setInstances(current);
  // The new constant takes over the id and the parent of the stored one, so that it stands for the
  // same member read again. Both are set before the comparison.
  constant->SetDBID(storedConstant->GetDBID());
  constant->SetParentElementDBID(parentID);
  const auto change =
      constant->GetChangesFromDBRecord(&db.db(), memberRow(db.db(), storedConstant->GetDBID()).get(), nullptr);
  // The member columns are equal on both sides, so any entry found here comes from the instances.
  QCOMPARE(modifications(*change), expected);
}

ZOB_REGISTER_TEST(RowComparisonTest)

#include "tst_RowComparison.moc"
