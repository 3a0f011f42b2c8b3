#include "docbuild/SourceCodeTable.h"
#include "support/TestRegistry.h"

#include <QtTest>

// The address a file and line link to: the set's address and the file's
// path joined by exactly one "/", each name of the path encoded as a link
// to a written file is, then "#L" and the line, as code-hosting sites
// address a line.
class tst_SourceLineLinks : public QObject {
  Q_OBJECT

 private slots:
  void addressPathAndLineJoin_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("path");
    QTest::addColumn<qint64>("line");
    QTest::addColumn<QString>("link");
    QTest::newRow("address without a slash")
        << "https://example.org/r/blob/main" << "Geometry.xojo_code" << qint64(13)
        << "https://example.org/r/blob/main/Geometry.xojo_code#L13";
    QTest::newRow("address with slashes") << "https://example.org/r/blob/main//" << "Shapes/Canvas2D.xojo_code"
                                          << qint64(5) << "https://example.org/r/blob/main/Shapes/Canvas2D.xojo_code#L5";
    QTest::newRow("names that need encoding")
        << "https://example.org/r" << "My Shapes/C#.xojo_code" << qint64(1)
        << "https://example.org/r/My%20Shapes/C%23.xojo_code#L1";
  }
  void addressPathAndLineJoin() {
    QFETCH(QString, address);
    QFETCH(QString, path);
    QFETCH(qint64, line);
    QFETCH(QString, link);
    QCOMPARE(SourceCodeTable::LineLink(address, path, line), link);
  }
};

ZOB_REGISTER_TEST(tst_SourceLineLinks)
#include "tst_SourceLineLinks.moc"
