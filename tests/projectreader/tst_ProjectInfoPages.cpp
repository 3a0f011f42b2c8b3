/*
 * Pages of an info module are built in memory, wrapped in a project and stored in a test database
 * that already holds pages of two sources. The tests compare the changes a project announces with
 * the rows its update then leaves, and check that only the given source is touched. Failed
 * statements must raise, and the caller's rollback must then bring back the earlier state.
 */
#include "support/TestRegistry.h"

#include "model/rbNote.h"
#include "elements/zobInfoModule.h"
#include "platform/SharedExceptions.h"
#include "projectreader/xojoProject_Core.h"
#include "support/sqlite/DatabaseInspection.h"
#include "support/sqlite/StatementFailure.h"
#include "support/TestDatabase.h"

#include <QtTest>
#include <sqlite3.h>
#include <utility>

using namespace kova_XojoProjectProcessing;

namespace {

using PageList = QList<std::pair<QString, QString>>;  // name, contents

// A note read from an info module's file, as a page.
class PageNote : public rbNote {
 public:
  // The inherited fields are set directly, so no note block has to be parsed.
  PageNote(const QString& name, const QString& contents) {
    pName = name;
    pValue = contents;
  }
};

class InfoModuleWithPages : public zobInfoModule {
 public:
  explicit InfoModuleWithPages(const PageList& pages) {
    NotesDictionary notes;
    for (const auto& [name, contents] : pages) notes.insert(name, std::make_shared<PageNote>(name, contents));
    // The dictionary is a local and is passed by address, so the pointer is good only during this
    // call.
    SetupNotes(&notes);
  }
};

// A read project holding only its info module (none: the empty one).
class ProjectWithInfo : public xojoProject_Core {
 public:
  // A null module is passed on as it is; the last part of pagesReplaced relies on such a project
  // having no pages.
  explicit ProjectWithInfo(const std::shared_ptr<zobInfoModule>& infoModule) {
    AddElement(infoModule);
    CompleteContents();
  }
};

QStringList storedPages(SQLiteDatabase& db) {
  // Ordering by id shows the order of insertion, so rows that were deleted and written again move
  // behind those left alone.
  RowSetRef rows = db.SQLSelect("SELECT sourceID, type, name, contents FROM sourceInfoModuleDocs ORDER BY id");
  QStringList result;
  for (; !rows->AtEnd(); rows->MoveNext())
    result.append(QStringList{rows->TextColumn("sourceID"), rows->TextColumn("type"), rows->TextColumn("name"),
                              rows->TextColumn("contents")}
                      .join('|'));
  return result;
}

// Source 3 is the one the tests update. Source 4 is there to show that an update leaves other
// sources alone.
void seed(SQLiteDatabase& db) {
  QVERIFY(db.SQLExecute("INSERT INTO sourceInfoModuleDocs(sourceID, type, name, contents) VALUES"
                        " (3, 7, 'Old', 'gone'), (4, 7, 'Other', 'kept')"));
}

}  // namespace

// The read project's part in storing its info module's pages.
class ProjectInfoPagesTest : public QObject {
  Q_OBJECT

 private slots:
  void pagesReplaced();
  void failedWritesRaise_data();
  void failedWritesRaise();
};

void ProjectInfoPagesTest::pagesReplaced() {
  TestDatabase db;
  seed(db.db());
  const ProjectWithInfo project(std::make_shared<InfoModuleWithPages>(PageList{{"Intro", "Hello"}, {"Old", "gone"}}));

  // "Old" matches its stored row in name and contents, so only "Intro" counts as a change.
  const InfoChangeList changes = project.BuildInfoChanges(&db.db(), 3);
  QCOMPARE(changes.size(), 1);
  QCOMPARE(changes.first()->InfoName(), QString("Intro"));

  // Without a database, or with source 0, the update does nothing and raises nothing.
  project.UpdateSourceInfoModuleDocs(nullptr, 3);
  project.UpdateSourceInfoModuleDocs(&db.db(), 0);
  QCOMPARE(storedPages(db.db()), (QStringList{"3|7|Old|gone", "4|7|Other|kept"}));

  project.UpdateSourceInfoModuleDocs(&db.db(), 3);
  // All of source 3's pages were written anew, even the unchanged "Old", which is why they now
  // follow the row of source 4.
  QCOMPARE(storedPages(db.db()), (QStringList{"4|7|Other|kept", "3|7|Intro|Hello", "3|7|Old|gone"}));
  QVERIFY(project.BuildInfoChanges(&db.db(), 3).isEmpty());

  // Without pages of its own the project removes the stored ones.
  const ProjectWithInfo bare(nullptr);
  // Each stored page that the project no longer has counts as one change, here "Intro" and "Old".
  QCOMPARE(bare.BuildInfoChanges(&db.db(), 3).size(), 2);
  bare.UpdateSourceInfoModuleDocs(&db.db(), 3);
  QCOMPARE(storedPages(db.db()), QStringList{"4|7|Other|kept"});
}

void ProjectInfoPagesTest::failedWritesRaise_data() {
  QTest::addColumn<int>("action");
  QTest::addColumn<int>("occurrence");
  QTest::newRow("old pages not deleted") << SQLITE_DELETE << 0;
  // When the second insert fails, the old pages are already deleted and page A is written, so
  // there is partial work to undo.
  QTest::newRow("second page not written") << SQLITE_INSERT << 2;
}

void ProjectInfoPagesTest::failedWritesRaise() {
  QFETCH(int, action);
  QFETCH(int, occurrence);
  TestDatabase db;
  seed(db.db());
  const ProjectWithInfo project(std::make_shared<InfoModuleWithPages>(PageList{{"A", "a"}, {"B", "b"}}));
  // The test opens the transaction itself, since undoing a failed update is left to the caller.
  QVERIFY(db->BeginTransaction());
  const QStringList before = DatabaseInspection::dump(db.db());
  {
    // The inner block ends the life of the failure object before the rollback and the second dump
    // run.
    StatementFailure failure(action, "sourceInfoModuleDocs", occurrence);
    failure.attach(db.db());
    QVERIFY_THROWS_EXCEPTION(DatabaseOperationFailedException, project.UpdateSourceInfoModuleDocs(&db.db(), 3));
  }
  QVERIFY(db->Rollback());
  QCOMPARE(DatabaseInspection::dump(db.db()), before);
}

ZOB_REGISTER_TEST(ProjectInfoPagesTest)

#include "tst_ProjectInfoPages.moc"
