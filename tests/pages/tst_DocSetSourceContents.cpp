/*
 * Checks what DocSetSourceContents gathers for one documentation set from one source: elements
 * with their members, notes, info fields, and the display and folder names worked out from them.
 * Tests that need stored rows build their own PagesFixture, change its database with SQL and only
 * then load, because the rows have to be in place before the contents are read. The tests of names
 * and field parsing pass a null database and hand the text in directly. Elements and members are
 * mostly compared as the text lines of describe, so a lost, extra or misplaced one shows up as a
 * differing string list.
 */
#include "PagesFixture.h"

#include "pages/zobSourceDocOutput.h"
#include "elements/rbClass.h"
#include "model/ItemTypeCodes.h"
#include "model/rbSubElement.h"
#include "platform/SharedExceptions.h"
#include "support/TestRegistry.h"

using SelectionTestSupport::describe;
using SelectionTestSupport::execute;

class tst_DocSetSourceContents : public QObject {
  Q_OBJECT

 private slots:
  // The set's elements with their members, as the set's own loading sees
  // them; the folder and the menu bar are not documented as elements.
  void loadsTheSetsElements() {
    PagesFixture fixture;
    const std::unique_ptr<DocSetSourceContents> contents = fixture.load();
    auto inDocSet = zobElementSet::Load(&fixture.database.db(), fixture.sourceID, fixture.docSetID,
                                        zobElementSet::InDocSet, false);
    // Folders are recognised by the start of their line, so this filter relies on describe putting
    // the kind first, as in "Class Canvas: Title".
    QStringList expected;
    for (const QString& line : describe(*inDocSet))
      if (!line.startsWith("Folder ")) expected.append(line);
    // Two empty lists would compare equal, so the expected one must hold something first.
    QVERIFY(expected.size() >= 4);
    QCOMPARE(describe(*contents), expected);
    QCOMPARE(contents->CountFolders(), qint64(0));
    // The set does have folders, so the zero above comes from leaving them out and not from a
    // fixture without any.
    QVERIFY(inDocSet->CountFolders() > 0);

    // Notes, their sections and the documentation comments came through
    // the stored rows.
    const std::shared_ptr<rbClass> canvas = contents->GetClass("Canvas");
    // QVERIFY leaves the test when it fails, so the pointer can be used below.
    QVERIFY(canvas);
    QVERIFY(canvas->GetNoteSection("", "").contains("A canvas that holds shapes"));
    // Member positions count from 1, so this is the first method.
    const rbSubElementRef add = canvas->GetSubElement(MemberType::Method, 1);
    QCOMPARE(add->GetName(), QString("Add"));
    QVERIFY(add->HasComments());
  }

  // Members of one element only: rows of another set or another source do
  // not leak in through the single member read.
  void membersStayWithTheirSetAndElement() {
    PagesFixture fixture;
    SQLiteDatabase& db = fixture.database.db();
    const qint64 otherSet = SelectionTestSupport::addDocSet(db, "Other");
    // The second set takes the same Canvas row from the same source but lists only Title. A member
    // read that filtered by element alone would also bring Add, which the fixture's own set holds.
    execute(db, {"INSERT INTO docSetElements (docSetID, sourceID, elementID, type) SELECT " +
                     QString::number(otherSet) + ", sourceID, id, type FROM elements WHERE name='Canvas'",
                 "INSERT INTO docSetSubElements (docSetID, sourceID, elementID, subElementID, type) SELECT " +
                     QString::number(otherSet) +
                     ", s.sourceID, s.elementID, s.id, s.type FROM subelements s JOIN elements e ON "
                     "s.elementID=e.id WHERE e.name='Canvas' AND s.name='Title'"});
    DocSetSourceContents contents(&db, otherSet, fixture.sourceID, "P.xojo_project", "", "");
    QCOMPARE(describe(contents), QStringList{"Class Canvas: Title"});
  }

  // The set's members are read for all its elements at once and handed to
  // each: a member listed twice comes once and an id that is no number is
  // passed over, as a clean list of the same members gives.
  void memberListsReadAtOnce() {
    PagesFixture fixture;
    SQLiteDatabase& db = fixture.database.db();
    // Lists the named members of Canvas in a set. The names are a ready SQL list with their
    // quotes, and one name takes every overload that bears it. Nothing stops a second call from
    // adding the same rows again.
    const auto take = [&](qint64 set, const QString& names) {
      const QString id = QString::number(set);
      execute(db, {"INSERT INTO docSetSubElements (docSetID, sourceID, elementID, subElementID, type) SELECT " + id +
                   ", s.sourceID, s.elementID, s.id, s.type FROM subelements s JOIN elements e ON "
                   "s.elementID=e.id WHERE e.name='Canvas' AND s.name IN (" + names + ")"});
    };
    // Drawable gets no member rows in either set, so handing out the members also meets an element
    // that has none.
    const auto addSet = [&](const QString& name) {
      const qint64 set = SelectionTestSupport::addDocSet(db, name);
      execute(db, {"INSERT INTO docSetElements (docSetID, sourceID, elementID, type) SELECT " +
                   QString::number(set) + ", sourceID, id, type FROM elements WHERE name IN ('Canvas', 'Drawable')"});
      return set;
    };
    const qint64 clean = addSet("Clean");
    take(clean, "'Title', 'Add'");
    const qint64 messy = addSet("Messy");
    // Together the two calls list each Add overload twice and Title once, with the repeated rows
    // apart from each other.
    take(messy, "'Add'");
    take(messy, "'Title', 'Add'");
    // SQLite keeps the text ' x1' as it is, since it cannot be turned into a number. The row names
    // no existing member, so it must neither add one nor stop the read.
    execute(db, {"INSERT INTO docSetSubElements (docSetID, sourceID, elementID, subElementID, type) SELECT " +
                 QString::number(messy) + ", sourceID, id, ' x1', 4 FROM elements WHERE name='Canvas'"});
    const QStringList expected = describe(DocSetSourceContents(&db, clean, fixture.sourceID, "P", "", ""));
    // One line for Canvas and one for Drawable; the check for Title then rules out two lists that
    // agree only because both lost their members.
    QCOMPARE(expected.size(), 2);
    QVERIFY(expected.join(u'\n').contains("Title"));
    QCOMPARE(describe(DocSetSourceContents(&db, messy, fixture.sourceID, "P", "", "")), expected);
  }

  // An element the set lists twice comes twice, each time with its own row
  // and all its members, although the read fetched them once.
  void anElementListedTwiceComesWholeTwice() {
    PagesFixture fixture;
    SQLiteDatabase& db = fixture.database.db();
    // Only the element row is repeated, once per listing.
    const auto addSet = [&](const QString& name, int listings) {
      const qint64 set = SelectionTestSupport::addDocSet(db, name);
      const QString id = QString::number(set);
      for (int i = 0; i < listings; ++i)
        execute(db, {"INSERT INTO docSetElements (docSetID, sourceID, elementID, type) SELECT " + id +
                     ", sourceID, id, type FROM elements WHERE name='Canvas'"});
      // The member rows go in once, whatever the number of listings. A second Canvas can therefore
      // be complete only if the rows read once are given to both.
      execute(db, {"INSERT INTO docSetSubElements (docSetID, sourceID, elementID, subElementID, type) SELECT " + id +
                   ", s.sourceID, s.elementID, s.id, s.type FROM subelements s JOIN elements e ON "
                   "s.elementID=e.id WHERE e.name='Canvas'"});
      return set;
    };
    const QStringList once = describe(DocSetSourceContents(&db, addSet("Once", 1), fixture.sourceID, "P", "", ""));
    QCOMPARE(once.size(), 1);
    QVERIFY(once.first().contains("Title"));
    // With one line L for a single listing, the expected list is L, L: same text, same members, no
    // merging of the two.
    QCOMPARE(describe(DocSetSourceContents(&db, addSet("Twice", 2), fixture.sourceID, "P", "", "")),
             once + once);
  }

  // Each element's members come in the order of the element's own read
  // (name without regard to case, then row id), whether the names can be
  // put in that order after the read or only SQLite can order them: a
  // number, a NUL inside a name.
  void membersInTheOrderOfTheElementsOwnRead_data() {
    // Each name is an SQL expression pasted unquoted into the UPDATE, which is why text carries
    // its own quotes and the number 12 does not.
    QTest::addColumn<QStringList>("names");
    // 'b' and 'B' differ only in case, so the row id must decide between them. 'a_' beside 'aB'
    // shows which case is compared: '_' (95) comes before 'b' (98) but after 'B' (66). 'é' lies
    // outside ASCII, the only range SQLite's built-in NOCASE folds.
    QTest::newRow("case and punctuation") << QStringList{"'b'", "'B'", "'a_'", "'aB'", "'A'", "'ab'", "'é'"};
    QTest::newRow("names only SQLite orders") << QStringList{"'b'", "12", "'a' || char(0) || 'z'", "'A'", "'a'"};
  }

  void membersInTheOrderOfTheElementsOwnRead() {
    QFETCH(QStringList, names);
    PagesFixture fixture;
    SQLiteDatabase& db = fixture.database.db();
    RowSetRef members = db.SQLSelect(
        "SELECT s.id FROM subelements s JOIN elements e ON s.elementID=e.id WHERE e.name='Canvas' ORDER BY s.id");
    // An order needs at least two members to mean anything.
    QVERIFY(members && members->RowCount() >= 2);
    QStringList ids;
    for (qsizetype i = 0; !members->AtEnd(); members->MoveNext(), ++i) {
      ids.append(members->TextColumn("id"));
      // The names start over when there are more members than names: with seven names the eighth
      // member (i = 7) gets the first name again, which gives equal names that only the row id can
      // order.
      execute(db, {"UPDATE subelements SET name=" + names[i % names.size()] + " WHERE id=" + ids.last()});
    }
    const std::unique_ptr<DocSetSourceContents> contents = fixture.load();
    const std::shared_ptr<rbClass> canvas = contents->GetClass("Canvas");
    QVERIFY(canvas);
    // The yardstick is the same class read alone. Its ids are passed in row id order, not in name
    // order.
    const auto ownRead = std::make_shared<rbClass>();
    ownRead->LoadForDocSet(&db, fixture.docSetID, fixture.sourceID, canvas->GetDBID(), ids);
    // The row id is put before the signature because members may now share a name, and a swap of
    // two such members would otherwise go unnoticed.
    const auto signatures = [](const rbElementCore& element) {
      QStringList all;
      for (const rbSubElementRef& member : element.GetAllSubElements())
        all.append(QString::number(member->GetDBID()) + ' ' + member->GetSignature());
      return all;
    };
    // Catches a member missing from both reads, which the comparison of the lists could not show.
    QCOMPARE(signatures(*canvas).size(), ids.size());
    QCOMPARE(signatures(*canvas), signatures(*ownRead));
  }

  void infoFieldsAndNotes() {
    PagesFixture fixture;
    const std::unique_ptr<DocSetSourceContents> contents = fixture.load();
    // Fields are found without regard to case: the note checked below spells this one "Version".
    QCOMPARE(contents->GetInfoField("version"), QString("2.1"));
    QCOMPARE(contents->GetInfoField("Author"), QString("The Shapes Team"));
    QVERIFY(!contents->HasInfoField("Missing"));
    // A missing field reads as an empty string, so HasInfoField is needed to tell it from a field
    // without a value.
    QCOMPARE(contents->GetInfoField("Missing"), QString());
    QVERIFY(contents->HasInfoNote("ZOB_FIELDS"));
    QVERIFY(contents->GetInfoNote("zob_Fields").contains("Version=2.1"));
    QVERIFY(contents->GetInfoNote("overview").startsWith("Shapes draws shapes on a canvas."));
    QVERIFY(!contents->HasInfoNote("Missing"));
  }

  void firstNoteOfANameWins() {
    PagesFixture fixture;
    SQLiteDatabase& db = fixture.database.db();
    const QString source = QString::number(fixture.sourceID);
    // The two names differ only in case and are asked for in a third spelling, so both rows match
    // and the first one inserted must answer.
    execute(db, {"INSERT INTO sourceInfoModuleDocs (sourceID, type, name, contents) VALUES (" + source +
                     ", 7, 'Summary', 'first')",
                 "INSERT INTO sourceInfoModuleDocs (sourceID, type, name, contents) VALUES (" + source +
                     ", 7, 'summary', 'second')"});
    QCOMPARE(fixture.load()->GetInfoNote("SUMMARY"), QString("first"));
  }

  void setupInfoFields() {
    DocSetSourceContents contents(nullptr, 1, 1, "P", "", "");
    // Each line is split at its first "=" and trimmed, so "b=2=3" gives b the value "2=3". The
    // later "a=9" does not replace 1, a line without "=" gives no field, and " = x" gives a field
    // whose name is empty.
    contents.SetupInfoFields("a = 1\nb=2=3\na=9\nnoequals\n = x");
    QCOMPARE(contents.GetInfoField("A"), QString("1"));
    QCOMPARE(contents.GetInfoField("b"), QString("2=3"));
    QCOMPARE(contents.GetInfoField(""), QString("x"));
    QVERIFY(contents.HasInfoField(""));
    QVERIFY(!contents.HasInfoField("noequals"));
  }

  void names_data() {
    QTest::addColumn<QString>("sourceName");
    QTest::addColumn<QString>("folderName");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("shownAs");
    QTest::addColumn<QString>("folder");
    // Names of blanks alone count as not given. The source name then loses its extension, and for
    // the folder its space becomes an underscore.
    QTest::newRow("blank names fall back") << "My App.xojo_project" << "  " << "   " << "My App" << "My_App";
    // Only the part after the last dot is cut off.
    QTest::newRow("two dots") << "a.b.xojo_project" << "" << "" << "a.b" << "a.b";
    QTest::newRow("no dot") << "Project" << "" << "" << "Project" << "Project";
    // The display name keeps its outer blanks, while the folder name is trimmed first. Then the
    // colon, blank, slash and backslash each become one underscore, so ": " turns into two.
    QTest::newRow("stored names") << "P.xojo_project" << " Guide: Part/One\\x " << " Shown "
                                  << " Shown " << "Guide__Part_One_x";
    // Names that would point at the chosen folder or its parent.
    QTest::newRow("source gone, no folder name") << "" << "" << "" << "" << "Source";
    // Trimming comes before the test for a dot, so " . " is caught as well.
    QTest::newRow("dot") << "P.xojo_project" << " . " << "" << "P" << "Source";
    QTest::newRow("dot dot") << "P.xojo_project" << ".." << "" << "P" << "Source";
    // With the slash replaced this is a plain folder name, so it needs no fallback.
    QTest::newRow("parent path") << "P.xojo_project" << "../x" << "" << "P" << ".._x";
    // Only a name that is exactly "." or ".." is replaced, not one that begins with dots.
    QTest::newRow("leading dots stay") << "..P.xojo_project" << "" << "" << "..P" << "..P";
  }
  void names() {
    QFETCH(QString, sourceName);
    QFETCH(QString, folderName);
    QFETCH(QString, displayName);
    DocSetSourceContents contents(nullptr, 1, 1, sourceName, folderName, displayName);
    QTEST(contents.DisplayName(), "shownAs");
    QTEST(contents.FolderName(), "folder");
    QCOMPARE(contents.MainPageName(), QString("index.html"));
    // The output must write to the folder the contents name, or the two would disagree about where
    // the pages are.
    QCOMPARE(zobSourceDocOutput(nullptr, contents).FolderName(), contents.FolderName());
  }

  // Without a display name of the set's own the source is shown by the
  // project's "ProjectName" field, and only a blank field falls back to the
  // manifest's name.
  void projectNameShowsTheSource_data() {
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("shownAs");
    QTest::newRow("project name") << "" << "Version=2\nProjectName = Router & Co" << "Router & Co";
    QTest::newRow("set's own name wins") << "Shown" << "ProjectName=Router" << "Shown";
    QTest::newRow("blank project name") << " " << "ProjectName=  " << "P";
    QTest::newRow("no project name") << "" << "Version=2" << "P";
    // Both spellings mean the same field, and the first one keeps its value.
    QTest::newRow("first of two wins") << "" << "projectname=One\nProjectName=Two" << "One";
  }
  void projectNameShowsTheSource() {
    QFETCH(QString, displayName);
    QFETCH(QString, fields);
    DocSetSourceContents contents(nullptr, 1, 1, "P.xojo_project", "", displayName);
    // Adding the note is enough to make its fields available; SetupInfoFields is not called here.
    contents.AddInfoNote("zob_Fields", fields);
    QTEST(contents.DisplayName(), "shownAs");
    // The project name changes only what is shown: even with "Router & Co" the folder still comes
    // from the source name.
    QCOMPARE(contents.FolderName(), QString("P"));
  }

  void noSourceHoldsOnlyNames() {
    PagesFixture fixture;
    // The database and the set are real and hold rows, so the emptiness comes from the source id 0
    // alone.
    DocSetSourceContents contents(&fixture.database.db(), fixture.docSetID, 0, "P.xojo_project", "", "");
    QCOMPARE(contents.GetAllElements().size(), 0);
    QVERIFY(!contents.HasInfoNote("zob_Fields"));
    QVERIFY(!contents.HasInfoField("Version"));
  }

  void unreadableMembersRaise() {
    PagesFixture fixture;
    // Without its table the member read fails, and that must surface as an exception rather than
    // as classes that seem to have no members.
    execute(fixture.database.db(), {"DROP TABLE docSetSubElements"});
    QVERIFY_THROWS_EXCEPTION(DatabaseOperationFailedException, fixture.load());
  }

  // The output's type-link table starts with every type the set takes from
  // the source, none of them linked yet.
  void outputSeededFromContents() {
    PagesFixture fixture;
    const std::unique_ptr<DocSetSourceContents> contents = fixture.load();
    zobSourceDocOutput output(&fixture.database.db(), *contents);
    QCOMPARE(output.FolderName(), QString("DocumentedProject"));
    // "canvas.bounds" is written in lower case on purpose, as types are looked up without regard
    // to case.
    for (const char* type : {"Canvas", "canvas.bounds", "Canvas.Layer", "Geometry.Vector", "Drawable"}) {
      QVERIFY2(output.HasItemType(type), type);
      QCOMPARE(output.GetTypeLink(type), QString());
    }
    // Geometry has no entry of its own although Geometry.Vector has one: being the first part of a
    // type's name does not make a type.
    QVERIFY(!output.HasItemType("Geometry"));
    QVERIFY(!output.HasItemType("Shapes"));
  }
};

// The moc output is included after the class because a Q_OBJECT class defined in a .cpp file needs
// its definition seen first.
ZOB_REGISTER_TEST(tst_DocSetSourceContents)
#include "tst_DocSetSourceContents.moc"
