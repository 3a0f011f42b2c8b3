#include "support/TemplateShapes.h"
#include "support/TestRegistry.h"
#include "support/ThreadCpuTime.h"
#include "support/WorkSteps.h"
#include "templates/SubPageNodes.h"
#include "templates/TemplateExceptions.h"

#include <QtTest>
#include <set>

// Templates shaped to make a parser that copies the rest of the text per
// level, searches again for every nested opening or parses a sub-page once
// per block naming it take time or memory far beyond their size. Each must
// parse, or be refused, with a few steps per directive marker (the yield
// points the parser's loops pass, counted, so a busy machine does not
// decide it): a search again per opening takes a step per marker passed,
// and a sub-page parsed per block a million. Copying text takes no steps,
// so each must also parse within a bound of processor time more than ten
// times what the slowest parse takes (a fifth of a second): a parse growing
// with the square of the text misses it by seconds. The thread's own
// processor time is hardly changed by other work on the machine.
class ParseScalingTest : public QObject {
  Q_OBJECT

 private slots:
  void pathologicalTemplates_data();
  void pathologicalTemplates();
  void subPagesOpenedTwicePerLevel();
};

namespace {

constexpr double kBoundSeconds = 2.0;

qint64 CountNodes(const TemplateNode& node) {
  qint64 count = 1;
  for (const auto& child : node.Subnodes()) count += CountNodes(*child);
  return count;
}

}  // namespace

void ParseScalingTest::pathologicalTemplates_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<qint64>("nodes");    // the root included; 0 when refused
  QTest::addColumn<QString>("message");  // of the refusal
  const QString tooDeep = QStringLiteral("The template nests its blocks more than 1000 deep.");

  // Each block gives a literal and a condition holding a value, each level
  // of nesting a literal on either side.
  QTest::newRow("32,000 blocks side by side") << TemplateShapes::Flat(32000) << qint64(1 + 32000 * 3) << QString();
  QTest::newRow("1,000 identical blocks nested")
      << TemplateShapes::Nested(1000) << qint64(1 + 1000 * 3 + 1) << QString();
  QTest::newRow("8,000 identical blocks nested") << TemplateShapes::Nested(8000) << qint64(0) << tooDeep;
  QTest::newRow("16,000 identical blocks nested") << TemplateShapes::Nested(16000) << qint64(0) << tooDeep;
  // Every opening written inside the first tag is a tag of its own, as long
  // as the rest of it: the openings' ending tags must be found without
  // reading each of them whole. The first has no end.
  QTest::newRow("30,000 openings written in one tag")
      << QStringLiteral("<!--ZOB:IF:").repeated(30000) + QStringLiteral("-->") << qint64(0) << QString();
}

void ParseScalingTest::pathologicalTemplates() {
  QFETCH(QString, text);
  QFETCH(qint64, nodes);
  QFETCH(QString, message);
  const WorkSteps counted;
  const double start = ThreadSeconds();
  QString refusal;
  qint64 parsed = 0;
  try {
    PageStack stack;
    TemplateNode root(text, nullptr, QStringLiteral("style"), stack);
    parsed = CountNodes(root);
  } catch (const TemplateProcessingException& e) {
    refusal = e.Message();
  }
  const double seconds = ThreadSeconds() - start;
  const qint64 markers = text.count(QStringLiteral("<!--ZOB:"));
  const QString line = QStringLiteral("%1 markers: %2 steps, %3 s").arg(markers).arg(counted.Steps()).arg(seconds);
  qInfo("%s", qPrintable(line));
  QVERIFY2(counted.Steps() <= 4 * markers + 10, qPrintable(line));
  QVERIFY2(seconds < kBoundSeconds, qPrintable(line));
  QCOMPARE(parsed, nodes);
  QCOMPARE(refusal, message);
}

// Each of 20 levels of sub-pages opens the next level twice: 2^20 pages'
// worth of tree unless each level's tree is parsed once and shared.
void ParseScalingTest::subPagesOpenedTwicePerLevel() {
  constexpr int kLevels = 20;
  const auto set = TemplateShapes::PageLevels(kLevels);
  const WorkSteps counted;
  const double start = ThreadSeconds();
  PageStack stack;
  TemplateNode root(TemplateShapes::FirstLevel(), set.get(), QStringLiteral("style"), stack);
  const double seconds = ThreadSeconds() - start;
  const QString line = QStringLiteral("%1 levels: %2 steps, %3 s").arg(kLevels).arg(counted.Steps()).arg(seconds);
  QVERIFY2(counted.Steps() <= 100 * kLevels, qPrintable(line));
  QVERIFY2(seconds < kBoundSeconds, qPrintable(line));

  // One tree per level, whichever of the two blocks reaches it.
  std::set<const TemplateNode*> trees;
  const auto* block = dynamic_cast<const NewFileNode*>(root.Subnodes().at(0).get());
  for (int level = 1; block; ++level) {
    trees.insert(block->Contents());
    const auto& children = block->Contents()->Subnodes();
    if (children.size() < 3) break;
    const auto* first = dynamic_cast<const NewFileNode*>(children.at(1).get());
    const auto* second = dynamic_cast<const NewFileNode*>(children.at(2).get());
    QVERIFY(first && second);
    QCOMPARE(first->Contents(), second->Contents());
    block = first;
  }
  QCOMPARE(trees.size(), size_t(kLevels));
}

ZOB_REGISTER_TEST(ParseScalingTest)
#include "tst_ParseScaling.moc"
