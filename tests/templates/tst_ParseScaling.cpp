#include "support/TemplateShapes.h"
#include "support/TestRegistry.h"
#include "support/ThreadCpuTime.h"
#include "templates/SubPageNodes.h"
#include "templates/TemplateExceptions.h"

#include <QtTest>
#include <set>

// Templates shaped to make a parser that copies the rest of the text per
// level, searches again for every nested opening or parses a sub-page once
// per block naming it take time or memory far beyond their size. Each must
// parse, or be refused, within a bound some hundred times what the parse
// takes: a parse growing with the square of the text misses it by seconds.
// The time is the thread's processor time, so a busy machine does not
// decide it.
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
  QVERIFY2(seconds < kBoundSeconds, qPrintable(QStringLiteral("%1 s").arg(seconds)));
  QCOMPARE(parsed, nodes);
  QCOMPARE(refusal, message);
}

// Each of 20 levels of sub-pages opens the next level twice: 2^20 pages'
// worth of tree unless each level's tree is parsed once and shared.
void ParseScalingTest::subPagesOpenedTwicePerLevel() {
  constexpr int kLevels = 20;
  const auto set = TemplateShapes::PageLevels(kLevels);
  const double start = ThreadSeconds();
  PageStack stack;
  TemplateNode root(TemplateShapes::FirstLevel(), set.get(), QStringLiteral("style"), stack);
  const double seconds = ThreadSeconds() - start;
  QVERIFY2(seconds < kBoundSeconds, qPrintable(QStringLiteral("%1 s").arg(seconds)));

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
