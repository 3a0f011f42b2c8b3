/*
 * Checks two calculations on plain data: the order and nesting of class tree rows, and the wording
 * and rounding of the coverage line. For the tree, short strings become classes, a hierarchy is
 * built from them, and each resulting row is flattened to text for comparison. The coverage cases
 * pass two counts straight to the formatter.
 */
#include "LoopTestItems.h"
#include "elements/rbClass.h"
#include "pages/ElementHierarchy.h"
#include "support/TestRegistry.h"
#include "templates/ClassTree.h"
#include "templates/MemberCoverage.h"

#include <QtTest>

namespace {

// A class of the module G with the superclass as written.
class Inheriting : public rbClass {
 public:
  // The superclass stays unqualified, so Circle has to be resolved to G.Circle by the hierarchy.
  Inheriting(qint64 id, const QString& name, const QString& superclass) {
    pDBID = id;
    pName = name;
    pNamespace = QStringLiteral("G");
    pSuperclass = superclass;
  }
};

// "name:superclass" per class.
ElementVector Classes(const QStringList& declared) {
  // "Ring:Circle" gives Ring with superclass Circle, and "Shape:" gives Shape with an empty one.
  // Ids count up from 1, so each class has its own.
  ElementVector classes;
  qint64 id = 0;
  for (const QString& entry : declared)
    classes.append(std::make_shared<Inheriting>(++id, entry.section(':', 0, 0), entry.section(':', 1)));
  return classes;
}

}  // namespace

// The rows of the class tree and the coverage line, worked out apart from
// any page.
class OverviewRowsTest : public QObject {
  Q_OBJECT

 private slots:
  void classTreeRows_data() {
    QTest::addColumn<QStringList>("classes");
    QTest::addColumn<QStringList>("rows");  // "depth name +children closes"
    // The last number is how many levels end after the row: Ring at depth 2 is followed by Square
    // at depth 1, so it closes one, and Square closes the one still open. Siblings come by name,
    // not as declared.
    QTest::newRow("three levels, closed at the end")
        << QStringList{"Ring:Circle", "Shape:", "Circle:Shape", "Square:Shape"}
        << QStringList{"0 G.Shape + 0", "1 G.Circle + 0", "2 G.Ring - 1", "1 G.Square - 1"};
    // Thread is not among the classes, so its row has no element and shows the outside name,
    // without the G prefix. Both spellings share one row, which uses Worker's.
    QTest::newRow("one built-in superclass, however written, heads its classes")
        << QStringList{"Worker:Thread", "Poller:thread", "Alone:"}
        << QStringList{"0 G.Alone - 0", "0 Thread + 0", "1 G.Poller - 0", "1 G.Worker - 1"};
    // Neither A nor B has a top to start from, so the ring is entered at A after the ordinary root
    // C, and A is not repeated beneath B.
    QTest::newRow("a chain that comes round to itself is listed once")
        << QStringList{"A:B", "B:A", "C:"} << QStringList{"0 G.C - 0", "0 G.A + 0", "1 G.B - 1"};
  }
  void classTreeRows() {
    QFETCH(QStringList, classes);
    QFETCH(QStringList, rows);
    const ElementVector elements = Classes(classes);
    const ElementHierarchy hierarchy(elements);
    QStringList found;
    for (const ClassTree::Row& row : ClassTree::Rows(elements, hierarchy))
      found << QStringLiteral("%1 %2 %3 %4")
                   .arg(row.depth)
                   .arg(row.element ? row.element->GetFullName() : row.outsideName)
                   .arg(row.hasChildren ? "+" : "-")
                   .arg(row.closes);
    QCOMPARE(found, rows);
  }

  void coverageLine_data() {
    QTest::addColumn<qint64>("documented");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("line");
    // 412 / 1980 is 20.8 %, which rounds up to 21.
    QTest::newRow("rounded") << qint64(412) << qint64(1980) << "412 of 1,980 public members documented (21 %)";
    QTest::newRow("millions") << qint64(1234567) << qint64(2000000)
                              << "1,234,567 of 2,000,000 public members documented (62 %)";
    // 99.95 % would round to 100, so the figure is held at 99 while a member is still
    // undocumented.
    QTest::newRow("all but one is not all") << qint64(1999) << qint64(2000)
                                            << "1,999 of 2,000 public members documented (99 %)";
    // 0.1 % would round to 0, so the figure is raised to 1 once something is documented.
    QTest::newRow("one is not none") << qint64(1) << qint64(1000) << "1 of 1,000 public members documented (1 %)";
    QTest::newRow("none") << qint64(0) << qint64(7) << "0 of 7 public members documented (0 %)";
    // A total of zero must not be divided by; it counts as complete.
    QTest::newRow("nothing to document") << qint64(0) << qint64(0) << "0 of 0 public members documented (100 %)";
  }
  void coverageLine() {
    QFETCH(qint64, documented);
    QFETCH(qint64, total);
    QFETCH(QString, line);
    QCOMPARE(MemberCoverage::Line({documented, total}), line);
  }
};

ZOB_REGISTER_TEST(OverviewRowsTest)
#include "tst_OverviewRows.moc"
