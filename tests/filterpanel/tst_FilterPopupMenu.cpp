/*
 * Checks the filter popup alone, without a panel or database. One test runs a table of cases
 * through opening, setting a value and clearing the selection, then compares four readings; the
 * other walks the rows and matches each index with its filter value. Both rest on the row index
 * and the filter value being the same number, 0 to 3.
 */
#include "filterpanel/FilterPopupMenu.h"
#include "support/TestRegistry.h"

#include <QtTest>

class FilterPopupMenuTest : public QObject {
  Q_OBJECT

 private slots:
  // The popup before and after opening, after SetFilterValue and with no
  // row selected: its rows, selected row, shown text and filter value.
  void values_data() {
    QTest::addColumn<bool>("open");
    QTest::addColumn<QVariant>("setValue");  // invalid: not set
    QTest::addColumn<bool>("clearSelection");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value");
    // Rows exist only once Open has run, so here the selection is -1 and the value still reads 0.
    QTest::newRow("before opening") << false << QVariant() << false << 0 << -1 << "" << qint64(0);
    QTest::newRow("just opened") << true << QVariant() << false << 4 << 0 << "All" << qint64(0);
    // Values outside 0 to 3 fall back to row 0, "All"; -1 and 4 are the nearest on either side.
    QTest::newRow("set -1") << true << QVariant(qint64(-1)) << false << 4 << 0 << "All" << qint64(0);
    QTest::newRow("set 0") << true << QVariant(qint64(0)) << false << 4 << 0 << "All" << qint64(0);
    QTest::newRow("set 1") << true << QVariant(qint64(1)) << false << 4 << 1 << "Documented" << qint64(1);
    QTest::newRow("set 2") << true << QVariant(qint64(2)) << false << 4 << 2 << "Undocumented" << qint64(2);
    QTest::newRow("set 3") << true << QVariant(qint64(3)) << false << 4 << 3 << "None" << qint64(3);
    QTest::newRow("set 4") << true << QVariant(qint64(4)) << false << 4 << 0 << "All" << qint64(0);
    QTest::newRow("set 7") << true << QVariant(qint64(7)) << false << 4 << 0 << "All" << qint64(0);
    // Sets 3 first, so the expected 0 shows that the earlier value does not linger once no row is
    // selected.
    QTest::newRow("no selection") << true << QVariant(qint64(3)) << true << 4 << -1 << "" << qint64(0);
  }
  void values() {
    QFETCH(bool, open);
    QFETCH(QVariant, setValue);
    QFETCH(bool, clearSelection);
    FilterPopupMenu popup;
    if (open) popup.Open();
    // An invalid QVariant skips the call, which keeps "not set" apart from "set 0".
    if (setValue.isValid()) popup.SetFilterValue(setValue.toLongLong());
    if (clearSelection) popup.SetSelectedIndex(-1);
    QTEST(popup.RowCount(), "rows");
    QTEST(popup.SelectedIndex(), "selected");
    QTEST(popup.Text(), "text");
    QTEST(popup.FIlterValue(), "value");
  }

  // The rows in their order, each reading as its own filter value; a second
  // opening adds nothing.
  void rows() {
    FilterPopupMenu popup;
    popup.Open();
    // With a repeated fill the count below would be 8 instead of 4.
    popup.Open();
    const QStringList expected{"All", "Documented", "Undocumented", "None"};
    QCOMPARE(popup.RowCount(), expected.size());
    for (int row = 0; row < expected.size(); ++row) {
      QCOMPARE(popup.RowText(row), expected[row]);
      popup.SetSelectedIndex(row);
      QCOMPARE(popup.FIlterValue(), qint64(row));
    }
  }
};

ZOB_REGISTER_TEST(FilterPopupMenuTest)
#include "tst_FilterPopupMenu.moc"
