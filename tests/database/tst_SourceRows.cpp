// The `sources` rows as the side bar and the source panels read them: the
// order of the list, what each read answers, and the writes of a source
// given another project file or found at a new path.

#include "support/TestRegistry.h"
#include "SeededDatabase.h"
#include "database/SourceRows.h"
#include "platform/Base64Lines.h"
#include "platform/SavedLocation.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString shown(const SourceRows::Row& row) {
  return QStringList({QString::number(row.id), row.name, row.path, row.modification, QString::number(row.size),
                      row.sizeText, row.lastUpdated})
      .join('|');
}

}  // namespace

class SourceRowsTest : public QObject {
  Q_OBJECT

 private slots:
  // The list goes by name without regard to case; a source never read has
  // no last-update text. A read of one row answers it without its id, and
  // nothing for a missing row.
  void reads() {
    SeededDatabase db;
    db.execute({"INSERT INTO sources(id, name, path, modification, size) VALUES "
                "(3, 'apple.xojo_project', '/p/apple.xojo_project', '2022-01-01 00:00:00', 300)"});
    QStringList listed;
    for (const SourceRows::Row& row : SourceRows::ListByName(db.db())) listed << shown(row);
    QCOMPARE(listed, QStringList({
                         "3|apple.xojo_project|/p/apple.xojo_project|2022-01-01 00:00:00|300|300|",
                         "1|One.xojo_project|/p/One.xojo_project|2020-01-01 10:00:00|100|100|2020-01-02 10:00:00",
                         "2|Two.xojo_project|/p/Two.xojo_project|2021-03-04 05:06:07|200|200|2021-03-05 05:06:07",
                     }));
    QCOMPARE(shown(SourceRows::Read(db.db(), 2).value()),
             QString("0|Two.xojo_project|/p/Two.xojo_project|2021-03-04 05:06:07|200|200|2021-03-05 05:06:07"));
    QCOMPARE(SourceRows::Read(db.db(), 9), std::nullopt);
    QCOMPARE(SourceRows::ReadBeforeNewFile(db.db(), 1).value().id, qint64(1));
    QCOMPARE(SourceRows::ReadBeforeNewPath(db.db(), 9), std::nullopt);
  }

  // A new project file replaces name, path and saved location of that
  // source alone; a new path changes the path alone; forgetting the last
  // update leaves NULL. Names with quotes are stored as they are.
  void writes() {
    SeededDatabase db;
    QTemporaryDir folder;
    const QString path = folder.filePath("It's new.xojo_project");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString saveInfo = SavedLocation::ForPath(path).ToBase64();
    QCOMPARE(SourceRows::WriteFile(db.db(), 1, "It's new.xojo_project", path, saveInfo), PreparedWrite::Done);
    const SourceRows::Row one = SourceRows::ReadBeforeNewPath(db.db(), 1).value();
    QCOMPARE(one.name, QString("It's new.xojo_project"));
    QCOMPARE(one.path, path);
    QCOMPARE(one.saveInfo, saveInfo);
    QCOMPARE(SavedLocation::FromData(DecodeBase64Lines(one.saveInfo)).AbsolutePath(), path);
    QCOMPARE(shown(SourceRows::Read(db.db(), 2).value()),
             QString("0|Two.xojo_project|/p/Two.xojo_project|2021-03-04 05:06:07|200|200|2021-03-05 05:06:07"));

    QCOMPARE(SourceRows::WritePath(db.db(), 2, "/q/Two.xojo_project"), PreparedWrite::Done);
    QVERIFY(SourceRows::ForgetLastUpdated(db.db(), 2));
    QCOMPARE(shown(SourceRows::Read(db.db(), 2).value()),
             QString("0|Two.xojo_project|/q/Two.xojo_project|2021-03-04 05:06:07|200|200|"));
    RowSetRef lastUpdated = db->SQLSelect("SELECT typeof(lastUpdated) AS t FROM sources WHERE id=2");
    QCOMPARE(lastUpdated->TextColumn("t"), QString("null"));
    QCOMPARE(SourceRows::Read(db.db(), 1)->lastUpdated, QString("2020-01-02 10:00:00"));
  }
};

ZOB_REGISTER_TEST(SourceRowsTest)
#include "tst_SourceRows.moc"
