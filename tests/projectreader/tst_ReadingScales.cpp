#include "support/TestRegistry.h"
#include "support/ThreadCpuTime.h"
#include "support/WorkSteps.h"

#include "ProjectFolder.h"
#include "model/rbElementCore.h"

#include <QtTest>
#include <algorithm>
#include <functional>

using kova_XojoProjectProcessing::xojoProject;

// Reading work grows in step with the project on the inputs that once made
// it grow with the square or the cube: "#tag" lines that open no block,
// blocks never closed, items deep in nested folders, and a deep chain of
// nested modules. Each project is read at two sizes, most of them the larger
// four times the smaller; a linear reader takes about four times the steps,
// a quadratic one sixteen. The work is counted, not timed, so a busy machine
// cannot decide it: the steps are the yield points the reader's loops pass
// (per line, block, item, folder and character run scanned). The processor
// times are printed beside, for a person to compare.
class ReadingScalesTest : public QObject {
  Q_OBJECT

 private slots:
  void readingTimeGrowsLinearly_data();
  void readingTimeGrowsLinearly();
};

namespace {

using ProjectMaker = std::function<QString(const ProjectFolder& folder, int size)>;

const QString kMethod = QStringLiteral("\t#tag Method, Flags = &h0\n\t\tSub Run()\n\t\tEnd Sub\n\t#tag EndMethod\n");

// One class whose file holds `size` lines starting with "#tag" that open no
// block: closes without an opening, and openings of a misspelt word.
QString strayTags(const ProjectFolder& folder, int size) {
  QString body = kMethod;
  for (int i = 0; i < size; ++i)
    body += i % 2 == 0 ? QStringLiteral("\t#tag EndMethod\n") : QStringLiteral("\t#tag Methd, Flags = &h0\n");
  folder.write("Stray.xojo_code", classFile("Protected Class Stray", body + kMethod));
  return "Class=Stray;Stray.xojo_code;&h1;&h0;false\n";
}

// One class whose file holds `size` methods that are never closed, between
// properties that are.
QString unclosedBlocks(const ProjectFolder& folder, int size) {
  QString body;
  for (int i = 0; i < size; ++i)
    body += QStringLiteral("\t#tag Method, Flags = &h0\n\t\tSub Run%1()\n"
                           "\t#tag Property, Flags = &h0\n\t\tP%1 As Integer\n\t#tag EndProperty\n")
                .arg(i);
  folder.write("Open.xojo_code", classFile("Protected Class Open", body));
  return "Class=Open;Open.xojo_code;&h1;&h0;false\n";
}

// `size` folders, each inside the one before and each holding a class.
QString nestedFolders(const ProjectFolder& folder, int size) {
  folder.write("C.xojo_code", classFile("Protected Class C"));
  QString manifest;
  for (int i = 1; i <= size; ++i)
    manifest += QStringLiteral("Folder=F%1;F%1;%1;%2;false\nClass=C%1;C.xojo_code;%3;%1;false\n")
                    .arg(i)
                    .arg(i - 1)
                    .arg(1000000 + i);
  return manifest;
}

// `size` modules, each inside the one before. The namespaces alone hold
// text that grows with the square of the depth: a module at depth d has d
// names in its namespace.
QString moduleChain(const ProjectFolder& folder, int size) {
  folder.write("M.xojo_code", QStringLiteral("#tag Module\nProtected Module M\nEnd Module\n#tag EndModule\n"));
  QString manifest;
  for (int i = 1; i <= size; ++i) manifest += QStringLiteral("Module=M%1;M.xojo_code;%1;%2;false\n").arg(i).arg(i - 1);
  return manifest;
}

// What one read cost: the steps the reader took; -1 when it did not give
// every element. Its processor time, in milliseconds, is not checked.
struct Read {
  qint64 steps = -1;
  double milliseconds = 0;
};

// One project written for reading, with the number of elements it must give.
struct Sample {
  ProjectFolder folder;
  QString manifest;
  qint64 elements = 0;

  Read read() const {
    const WorkSteps counted;
    const double start = ThreadSeconds();
    const std::unique_ptr<xojoProject> project = folder.read(manifest);
    const Read cost{counted.Steps(), (ThreadSeconds() - start) * 1e3};
    if (project->CountElements() == elements) return cost;
    qWarning() << "read" << project->CountElements() << "elements," << elements << "expected";
    return {};
  }
};

}  // namespace

Q_DECLARE_METATYPE(ProjectMaker)

void ReadingScalesTest::readingTimeGrowsLinearly_data() {
  QTest::addColumn<ProjectMaker>("make");
  QTest::addColumn<int>("size");
  QTest::addColumn<int>("growth");            // the larger size over the smaller
  QTest::addColumn<int>("elementsPerUnit");  // 0: one element in all

  QTest::newRow("stray tag lines") << ProjectMaker(strayTags) << 20000 << 4 << 0;
  QTest::newRow("unclosed blocks") << ProjectMaker(unclosedBlocks) << 2500 << 4 << 0;
  QTest::newRow("items in nested folders") << ProjectMaker(nestedFolders) << 1000 << 4 << 2;
  // Twice as deep is four times the namespace text the reader must make, but
  // twice the steps: each container is walked once, its namespace kept. A
  // reader that walked the chain up from every module would take four times.
  QTest::newRow("module chain") << ProjectMaker(moduleChain) << 2000 << 2 << 1;
}

void ReadingScalesTest::readingTimeGrowsLinearly() {
  QFETCH(ProjectMaker, make);
  QFETCH(int, size);
  QFETCH(int, growth);
  QFETCH(int, elementsPerUnit);

  Sample samples[2];
  for (int i = 0; i < 2; ++i) {
    const int units = i == 0 ? size : growth * size;
    samples[i].manifest = make(samples[i].folder, units);
    samples[i].elements = elementsPerUnit == 0 ? 1 : elementsPerUnit * units;
  }
  // A first read sets up what every read shares, once.
  samples[0].read();
  const Read small = samples[0].read();
  const Read large = samples[1].read();
  QVERIFY(small.steps >= 0 && large.steps >= 0);
  const QString line = QString("%1: %2 steps, %3: %4 steps, ratio %5; %6 ms and %7 ms (not checked)")
                           .arg(size)
                           .arg(small.steps)
                           .arg(growth * size)
                           .arg(large.steps)
                           .arg(double(large.steps) / double(std::max<qint64>(small.steps, 1)), 0, 'f', 2)
                           .arg(small.milliseconds, 0, 'f', 1)
                           .arg(large.milliseconds, 0, 'f', 1);
  qInfo("%s", qPrintable(line));
  // The count sees the reader's work: a step per unit of the project.
  QVERIFY2(small.steps >= size, qPrintable(line));
  QVERIFY2(large.steps < 1.25 * growth * small.steps, qPrintable(line));
  // The same project read again takes the same steps.
  QCOMPARE(samples[0].read().steps, small.steps);
}

ZOB_REGISTER_TEST(ReadingScalesTest)
#include "tst_ReadingScales.moc"
