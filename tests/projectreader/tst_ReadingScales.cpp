#include "support/TestRegistry.h"
#include "support/ThreadCpuTime.h"

#include "ProjectFolder.h"
#include "model/rbElementCore.h"

#include <QtTest>
#include <algorithm>
#include <functional>

using kova_XojoProjectProcessing::xojoProject;

// Reading time grows in step with the project on the inputs that once made
// it grow with the square or the cube: "#tag" lines that open no block,
// blocks never closed, items deep in nested folders, and a deep chain of
// nested modules. Each project is read at two sizes, the larger four times
// the smaller; a linear reader takes about four times as long, a quadratic
// one sixteen.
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

// Processor time of this thread, in milliseconds: what other work on the
// machine takes is not counted.
double threadMilliseconds() { return ThreadSeconds() * 1e3; }

// One project written for reading, with the number of elements it must give.
struct Sample {
  ProjectFolder folder;
  QString manifest;
  qint64 elements = 0;

  // Milliseconds of one read; -1 when it did not give every element.
  double read() const {
    const double start = threadMilliseconds();
    const std::unique_ptr<xojoProject> project = folder.read(manifest);
    const double elapsed = threadMilliseconds() - start;
    if (project->CountElements() == elements) return elapsed;
    qWarning() << "read" << project->CountElements() << "elements," << elements << "expected";
    return -1;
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
  // Twice as deep is four times the namespace text the reader must make.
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
  // The shortest of seven reads of each, after one that warms the memory
  // allocator up to the size of the project, so that neither a busy machine
  // nor fresh memory decides the outcome. A busy spell can still outlast the
  // reads of one size, so a second measurement decides before it fails; a
  // read that grows with the square is far past the limit both times.
  double small = 0;
  double large = 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    double best[2] = {1e300, 1e300};
    for (int i = 0; i < 2; ++i)
      for (int run = 0; run < 8; ++run) {
        const double elapsed = samples[i].read();
        QVERIFY(elapsed >= 0);
        if (run > 0) best[i] = std::min(best[i], elapsed);
      }
    small = best[0];
    large = best[1];
    qInfo("%d: %.1f ms, %d: %.1f ms, ratio %.2f", size, small, growth * size, large, large / small);
    if (large < 5 * small) break;
  }
  QVERIFY2(large < 5 * small, qPrintable(QString("%1 ms, then %2 ms").arg(small).arg(large)));
}

ZOB_REGISTER_TEST(ReadingScalesTest)
#include "tst_ReadingScales.moc"
