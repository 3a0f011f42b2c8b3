// A database written by the previous version of the program, rescanned by
// this one: the first rescan lists exactly what the reading of this version
// adds or reads differently, stores it and marks the set for a rebuild, and
// the rescan after it finds nothing.
#include "support/TestRegistry.h"
#include "RescanFixture.h"
#include "database/RescanStore.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QtTest>

using namespace RescanFixture;

namespace {

const QString kFixture = QStringLiteral("CompleteReference");
const QString kStoredFile = QStringLiteral(ZOBRIN_FIXTURES_DIR "/StoredDatabases/CompleteReference-2.0.0.zobrin");

// The stored file as the previous version left it, opened from a copy.
QByteArray storedContents() {
  QFile file(kStoredFile);
  if (!file.open(QIODevice::ReadOnly)) throw IOException(QStringLiteral("no stored database"));
  return file.readAll();
}

RescanStore::Outcome save(zobDatabase& db, const kova_XojoProjectProcessing::xojoProject& project,
                          const zob_DB_SourceChanges& changes) {
  return RescanStore::Save(db, 1, &project, changes, RescanStore::ScanDetails{QDateTime::currentDateTimeUtc(), 1});
}

}  // namespace

class EarlierDatabaseTest : public QObject {
  Q_OBJECT

 private slots:
  void firstRescanListsWhatThisVersionReadsDifferently();
};

void EarlierDatabaseTest::firstRescanListsWhatThisVersionReadsDifferently() {
  TestDatabase db;
  db.replaceFile(storedContents());
  const auto fixture = Project::OfFixture(kFixture);
  const auto project = fixture->read();

  const auto changes = db->BuildChangeList(1, project.get());
  QVERIFY(changes);
  // The elements once stored under "(" or no name take their own names
  // (and Drawable, in module Kit, its scope); attributes and the plain lines
  // of property notes are new text in the note; the overloads once left out
  // as duplicates are new; the items not documented are listed.
  const QStringList expected = {
      "Modified Kit [name,note]",
      "Modified Kit.Drawable [name,scope,note]",
      "Modified Painter",
      "  Modified PenWidth [note]",
      "  Added SetColors(Color())",
      "  Modified StrokeCount [note]",
      "Modified Responder [name,note]",
      "Modified ScrollView [name,note]",
      "  Modified ContentHeight [note]",
      "  Modified ScrollBy(Integer,Integer) [note]",
      "Modified TestRunner",
      "  Added Operator_Lookup(String)",
      "Not documented Added LegacyCanvas (Class, binary item format)",
      "Not documented Added Archive (Class, XML item format)",
      "Not documented Added Ghost (Class, file missing)",
  };
  QCOMPARE(describe(*changes), expected);

  const RescanStore::Outcome outcome = save(db.db(), *project, *changes);
  QVERIFY(outcome.saved);
  RowSetRef set = db->SQLSelect("SELECT needsExport FROM docSets WHERE name = 'Reference'");
  QVERIFY(set && !set->AtEnd());
  QVERIFY(set->BooleanColumn("needsExport"));

  const auto again = db->BuildChangeList(1, fixture->read().get());
  QVERIFY(again);
  // Painter is named only as the holder of the getpid declared twice, which
  // the review lists as a duplicate, not as a change.
  QCOMPARE(describe(*again), QStringList{"Modified Painter"});
  QVERIFY(again->FoundDuplicateSubElements());
  QVERIFY(!again->HasChanges());
}

ZOB_REGISTER_TEST(EarlierDatabaseTest)

#include "tst_EarlierDatabase.moc"
