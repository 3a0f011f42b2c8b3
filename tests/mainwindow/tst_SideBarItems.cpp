/*
 * Checks how a side bar item's status changes and which picture each status gives. The first test
 * is driven by a table: each row starts a documentation set item at one status, applies its
 * additions, then its removals, and compares the result. The second compares pictures by key, for
 * sources and documentation sets through lists ordered by status, and for a filter against the
 * blank picture. No database or window is opened; the items are built directly.
 */
#include "support/TestRegistry.h"

#include "app/AppResources.h"
#include "mainwindow/zobDocSetItem.h"
#include "mainwindow/zobFilterItem.h"
#include "mainwindow/zobSourceItem.h"

#include <QtTest>

namespace {

// Copies of a QPixmap share their cache key, so equal keys mean the same picture without comparing
// pixels.
qint64 Key(const QPixmap& picture) { return picture.cacheKey(); }

}  // namespace

// The items' statuses and the pictures they show.
class SideBarItemsTest : public QObject {
  Q_OBJECT

 private slots:
  // Status 4 stands for 2 and 3 together: adding both in either order gives 4, and removing one
  // from 4 leaves the other. Removing the last of them returns to 1. Another value such as 5
  // replaces 1 but does not displace 2, and 0 and 7 are left alone by additions and removals.
  void addAndRemoveStatus_data() {
    QTest::addColumn<qint64>("start");
    QTest::addColumn<QList<qint64>>("adds");
    QTest::addColumn<QList<qint64>>("removes");
    QTest::addColumn<qint64>("expected");
    using L = QList<qint64>;
    QTest::newRow("2 then 3") << qint64(1) << L{2, 3} << L{} << qint64(4);
    QTest::newRow("3 then 2") << qint64(1) << L{3, 2} << L{} << qint64(4);
    QTest::newRow("repeat 2") << qint64(1) << L{2, 2} << L{} << qint64(2);
    QTest::newRow("repeat 3") << qint64(3) << L{3} << L{} << qint64(3);
    QTest::newRow("other onto 1") << qint64(1) << L{5} << L{} << qint64(5);
    QTest::newRow("other onto 2") << qint64(2) << L{5} << L{} << qint64(2);
    QTest::newRow("remove 2 from 3") << qint64(3) << L{} << L{2} << qint64(3);
    QTest::newRow("remove 3 from 2") << qint64(2) << L{} << L{3} << qint64(2);
    QTest::newRow("remove 2 from 4") << qint64(4) << L{} << L{2} << qint64(3);
    QTest::newRow("remove 3 from 4") << qint64(4) << L{} << L{3} << qint64(2);
    QTest::newRow("remove 2 from 2") << qint64(2) << L{} << L{2} << qint64(1);
    QTest::newRow("remove from 1") << qint64(1) << L{} << L{2, 3} << qint64(1);
    QTest::newRow("0 stays") << qint64(0) << L{2, 3} << L{2} << qint64(0);
    QTest::newRow("7 stays") << qint64(7) << L{2} << L{3} << qint64(7);
  }

  void addAndRemoveStatus() {
    QFETCH(qint64, start);
    QFETCH(QList<qint64>, adds);
    QFETCH(QList<qint64>, removes);
    QFETCH(qint64, expected);
    // Built afresh for each row, so no status carries over from the row before.
    zobDocSetItem item(QStringLiteral("Docs"), 9, start);
    for (qint64 status : adds) item.AddStatus(status);
    for (qint64 status : removes) item.RemoveStatus(status);
    QCOMPARE(item.GetStatus(), expected);
    QCOMPARE(item.GetID(), qint64(9));
  }

  void picturesFollowTheStatus() {
    const qint64 blank = Key(AppResources::list_icon_blank());
    const qint64 cross = Key(AppResources::list_icon_cross());
    // A null or shared picture would let the comparisons below pass without telling blank from
    // cross.
    QVERIFY(!AppResources::list_icon_blank().isNull());
    QVERIFY(blank != cross);

    // Sources: 3 and 6 share the cross with any unknown value.
    const QList<qint64> sourceKeys = {blank,
                                      Key(AppResources::list_icon_bullet_blue_modified()),
                                      cross,
                                      Key(AppResources::list_icon_exclamation()),
                                      Key(AppResources::list_icon_error()),
                                      cross};
    // Source statuses start at 1, hence the shifted index: status 4 reads sourceKeys[3], the
    // exclamation mark.
    for (qint64 status = 1; status <= 6; ++status)
      QCOMPARE(Key(zobSourceItem(QStringLiteral("s"), 1, status).GetPicture()), sourceKeys[status - 1]);
    QCOMPARE(Key(zobSourceItem::GetSourceStatusPicture(0)), cross);
    QCOMPARE(Key(zobSourceItem::GetSourceStatusPicture(99)), cross);

    // Unlike the source list this one starts at status 0, so the status is the index itself; 0 and
    // 5, on either side of the known range, give the cross.
    const QList<qint64> docSetKeys = {cross, blank, Key(AppResources::list_icon_bullet_blue_modified()),
                                      Key(AppResources::list_icon_box_blue()),
                                      Key(AppResources::list_icon_boxed_bullet_blue()), cross};
    for (qint64 status = 0; status <= 5; ++status)
      QCOMPARE(Key(zobDocSetItem::GetDocSetStatusPicture(status)), docSetKeys[status]);

    // A changed status shows at once in the item's picture.
    zobDocSetItem docSet(QStringLiteral("d"), 1, 1);
    // Adding 3 to status 1 gives 3, whose picture in the list above is the blue box.
    docSet.AddStatus(3);
    QCOMPARE(Key(docSet.GetPicture()), Key(AppResources::list_icon_box_blue()));

    QCOMPARE(Key(zobFilterItem(QStringLiteral("f"), 1).GetPicture()), blank);
  }
};

ZOB_REGISTER_TEST(SideBarItemsTest)
#include "tst_SideBarItems.moc"
