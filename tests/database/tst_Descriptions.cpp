// A project whose members carry the IDE's descriptions and whose classes
// carry notes the documentation rules do not take: what is stored, what a
// rescan finds when one of them changes, and which items count as
// documented once they are built from their rows, as the filters build them.
#include "support/TestRegistry.h"
#include "RescanFixture.h"
#include "model/rbElementCore.h"
#include "model/rbSubElement.h"
#include "model/records/zob_DB_ElementChange.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "model/records/zob_DB_SubElementChange.h"
#include "support/TestDatabase.h"

#include <QtTest>

using namespace RescanFixture;

namespace {

const QString kFixture = QStringLiteral("DescribedProject");
const QString kRouter = QStringLiteral("Router.xojo_code");
const QString kListener = QStringLiteral("Listener.xojo_code");

// "Counts the routes." and "Counts every route.", as the IDE writes them.
const QString kCounts = QStringLiteral("436F756E74732074686520726F757465732E");
const QString kCountsEvery = QStringLiteral("436F756E747320657665727920726F7574652E");

}  // namespace

// Each test first stores the unedited project in a new TestDatabase and then looks at it from one
// side: the stored text, the change list after an edit, or the items rebuilt from their rows.
class DescriptionsTest : public QObject {
  Q_OBJECT

 private slots:
  void descriptionsAreStoredAsComments();
  void rescanFindsTheChangedDescription_data();
  void rescanFindsTheChangedDescription();
  void documentedItemsFromRows();
};

// AddRoute joins two origins: its description, a blank line, then its comment lines, which the
// removal row below leaves in place. The description of Get is quoted text, that of RouteCount
// hexadecimal.
void DescriptionsTest::descriptionsAreStoredAsComments() {
  TestDatabase db;
  const qint64 source = addSource(db.db());
  store(db.db(), source, *Project::OfFixture(kFixture)->read());
  QCOMPARE(storedMemberText(db.db(), "comments", "AddRoute"), QString("Adds a route for a path.\n\nThe path must start with a slash."));
  QCOMPARE(storedMemberText(db.db(), "comments", "Get"), QString("Registers a GET route."));
  // The malformed row below replaces this value, which has 31 digits, one short of whole pairs. It
  // is stored as an empty text, not as the raw digits.
  QCOMPARE(storedMemberText(db.db(), "comments", "Reset"), QString());  // its value is not hexadecimal
  QCOMPARE(storedMemberText(db.db(), "comments", "RouteCount"), QString("Counts the routes.\n"));
}

// An edit names a file, the text to find in it and the replacement. The column modifications holds
// the old and new text of a changed member, storedAfter the member's comments once the edited
// project is stored.
void DescriptionsTest::rescanFindsTheChangedDescription_data() {
  QTest::addColumn<Edits>("edits");
  QTest::addColumn<QStringList>("expected");
  QTest::addColumn<QStringList>("modifications");
  QTest::addColumn<QString>("member");
  QTest::addColumn<QString>("storedAfter");

  // A changed member makes its class modified too, hence two lines for one edit. The note row
  // below shows the other case: the class line carries [note] and no member line follows.
  QTest::newRow("hexadecimal") << Edits{{kRouter, kCounts, kCountsEvery}}
                               << QStringList{"Modified Router", "  Modified RouteCount [comments]"}
                               << QStringList{"comments: Counts the routes.\n -> Counts every route.\n"}
                               << "RouteCount" << "Counts every route.\n";
  QTest::newRow("quoted") << Edits{{kRouter, "\"Registers a GET route.\"", "\"Registers a GET handler.\""}}
                          << QStringList{"Modified Router", "  Modified Get(String) [comments]"}
                          << QStringList{"comments: Registers a GET route. -> Registers a GET handler."} << "Get"
                          << "Registers a GET handler.";
  // "Clears the routes.": the value now reads.
  QTest::newRow("malformed made whole")
      << Edits{{kRouter, "5265736574732074686520726F75746", "436C656172732074686520726F757465732E"}}
      << QStringList{"Modified Router", "  Modified Reset() [comments]"}
      << QStringList{"comments:  -> Clears the routes."} << "Reset" << "Clears the routes.";
  // Replacing the attribute by nothing leaves the comment lines, so two paragraphs shrink to one
  // and the blank line goes with the description.
  QTest::newRow("removed beside comment lines")
      << Edits{{kRouter, ", Description = 41646473206120726F75746520666F72206120706174682E", ""}}
      << QStringList{"Modified Router", "  Modified AddRoute(String) [comments]"}
      << QStringList{"comments: Adds a route for a path.\n\nThe path must start with a slash. -> "
                     "The path must start with a slash."}
      << "AddRoute" << "The path must start with a slash.";
  // A note outside the documentation rules is part of the element's note.
  QTest::newRow("a class's unmarked note") << Edits{{kListener, "Waits for the router.", "Waits for requests."}}
                                           << QStringList{"Modified Listener [note]"} << QStringList{} << "Listen"
                                           << "";
}

void DescriptionsTest::rescanFindsTheChangedDescription() {
  QFETCH(Edits, edits);
  QFETCH(QString, member);

  TestDatabase db;
  const qint64 source = addSource(db.db());
  store(db.db(), source, *Project::OfFixture(kFixture)->read());

  const auto edited = Project::OfFixture(kFixture, edits);
  const auto project = edited->read();
  // The comparison has to run before the edited project is stored. Afterwards the rows and the
  // project agree and no change would be found, as the last check demands.
  const auto changes = db->BuildChangeList(source, project.get());
  QVERIFY(changes);
  QTEST(describe(*changes), "expected");
  QTEST(memberModifications(*changes), "modifications");

  store(db.db(), source, *project);
  QTEST(storedMemberText(db.db(), "comments", member), "storedAfter");
  // Compares a second read of the edited files with the rows just stored from them. A change found
  // here would mean that a value does not survive storing, and each rescan would report it again.
  const auto again = db->BuildChangeList(source, edited->read().get());
  QVERIFY(again && !again->HasChanges());
}

// HasDocs is what the filters' "Documented" and "Undocumented" ask.
void DescriptionsTest::documentedItemsFromRows() {
  TestDatabase db;
  const qint64 source = addSource(db.db());
  store(db.db(), source, *Project::OfFixture(kFixture)->read());

  QStringList documented;
  QStringList undocumented;
  for (RowSetRef element = db->SQLSelect("SELECT * FROM elements ORDER BY id"); element && !element->AtEnd();
       element->MoveNext()) {
    // The join gives each member row its element's name and namespace as parentName and
    // parentNamespace, beside the member's own columns. BuildElement gets this row set together
    // with the element's row.
    RowSetRef members = db->SQLSelect(
        "SELECT subElements.*, elements.name AS parentName, elements.namespace AS parentNamespace FROM subElements "
        "JOIN elements ON elements.id = subElements.elementID WHERE elementID = " +
        QString::number(element->Int64Column("id")) + " ORDER BY subElements.id");
    const auto built = rbElementCore::BuildElement(element->Int64Column("type"), &db.db(), element.get(), members.get());
    QVERIFY(built);
    (built->HasDocs() ? documented : undocumented).append(built->GetName());
    for (const auto& member : built->GetAllSubElements())
      (member->HasDocs() ? documented : undocumented).append(built->GetName() + "." + member->GetName());
  }
  // The items arrive in row order. The sort is case-sensitive, so capitals come first: Router.Verb
  // stands before Router.getpid in the expected list.
  documented.sort();
  undocumented.sort();
  // Router is documented by its own note; Listener's note "About" does not
  // count. Reset's description does not read; Dispatch and mTicks have none.
  QCOMPARE(documented, QStringList({"Router", "Router.Action", "Router.AddRoute", "Router.Escape", "Router.Get",
                                    "Router.Handler", "Router.Pair", "Router.RouteAdded", "Router.RouteCount",
                                    "Router.Verb", "Router.getpid", "Router.kVersion", "Router.mRoutes()"}));
  // Each built item lands in exactly one of the two lists, 13 and 5 here, so an item lost on the
  // way from its row fails one of the comparisons.
  QCOMPARE(undocumented, QStringList({"Listener", "Listener.Listen", "Router.Dispatch", "Router.Reset",
                                      "Router.mTicks"}));
}

ZOB_REGISTER_TEST(DescriptionsTest)

#include "tst_Descriptions.moc"
