#include "pages/ProjectOutline.h"
#include "elements/rbClass.h"
#include "elements/rbModule.h"
#include "support/TestRegistry.h"

#include <QtTest>

namespace {

// An element made in memory with its name, namespace and container id.
template <typename Kind>
class Placed : public Kind {
 public:
  Placed(const QString& name, const QString& nameSpace, qint64 container) {
    this->pName = name;
    this->pNamespace = nameSpace;
    this->pObjContainerID = container;
  }
};

// The outline as lines, each indented two blanks a level.
void Lines(const ProjectOutline& outline, int node, int depth, QStringList& lines) {
  for (const int child : outline.Nodes()[node].children) {
    const auto& entry = outline.Nodes()[child];
    lines << QString(depth * 2, ' ') + entry.name + (entry.element ? "" : "/");
    Lines(outline, child, depth + 1, lines);
  }
}

QStringList Lines(const ProjectOutline& outline) {
  QStringList lines;
  Lines(outline, 0, 0, lines);
  return lines;
}

}  // namespace

// Where the project's folders hold elements as the navigator shows them,
// when the stored folders are not a clean tree.
class ProjectOutlineTest : public QObject {
  Q_OBJECT

 private slots:
  void foldersNestAndEmptyOnesAreLeftOut();
  void foldersWhoseContainersComeRoundSitAtTheTop();
  void aFolderInsideARoundStaysInIt();
  void aModuleInAFolderHoldsItsElements();
};

void ProjectOutlineTest::foldersNestAndEmptyOnesAreLeftOut() {
  const QList<ProjectFolder> folders{{10, 0, "Outer"}, {11, 10, "inner"}, {12, 0, "Empty"}, {13, 12, "AlsoEmpty"},
                                     {10, 0, "Twin of Outer"}};
  const ElementVector elements{std::make_shared<Placed<rbClass>>("B", "", 11),
                               std::make_shared<Placed<rbClass>>("a", "", 11),
                               std::make_shared<Placed<rbClass>>("Top", "", 0),
                               std::make_shared<Placed<rbClass>>("Lost", "", 99)};
  const ProjectOutline outline(elements, folders);
  QCOMPARE(Lines(outline), (QStringList{"Lost", "Outer/", "  inner/", "    a", "    B", "Top"}));
  QCOMPARE(outline.Groups().size(), 2);
  QCOMPARE(outline.Groups()[1].path, QString("Outer/inner"));
}

void ProjectOutlineTest::foldersWhoseContainersComeRoundSitAtTheTop() {
  const QList<ProjectFolder> folders{{1, 2, "A"}, {2, 3, "B"}, {3, 1, "C"}, {4, 4, "Self"}};
  const ElementVector elements{std::make_shared<Placed<rbClass>>("InA", "", 1),
                               std::make_shared<Placed<rbClass>>("InSelf", "", 4)};
  const ProjectOutline outline(elements, folders);
  // Each folder is reached from the top once, whichever was cut loose.
  const QStringList lines = Lines(outline);
  QCOMPARE(lines.filter("InA").size(), 1);
  QCOMPARE(lines.filter("Self/").size(), 1);
  QVERIFY2(!lines.first().startsWith(' '), qPrintable(lines.join('\n')));
}

// Only a folder of the round itself is cut loose: one that merely sits in
// it, listed before the round's folders, keeps its container.
void ProjectOutlineTest::aFolderInsideARoundStaysInIt() {
  const QList<ProjectFolder> folders{{5, 1, "Tail"}, {1, 2, "A"}, {2, 1, "B"}};
  const ElementVector elements{std::make_shared<Placed<rbClass>>("InTail", "", 5)};
  const ProjectOutline outline(elements, folders);
  QCOMPARE(Lines(outline), (QStringList{"A/", "  Tail/", "    InTail"}));
}

void ProjectOutlineTest::aModuleInAFolderHoldsItsElements() {
  const QList<ProjectFolder> folders{{5, 0, "Lib"}};
  const ElementVector elements{std::make_shared<Placed<rbModule>>("Geo", "", 5),
                               std::make_shared<Placed<rbClass>>("Point", "Geo", 6)};
  const ProjectOutline outline(elements, folders);
  QCOMPARE(Lines(outline), (QStringList{"Lib/", "  Geo", "    Point"}));
  QCOMPARE(outline.Groups().size(), 2);
  QCOMPARE(outline.Groups()[0].path, QString("Lib"));
  QVERIFY(outline.Groups()[1].isModule);
  QCOMPARE(outline.Groups()[1].path, QString("Geo"));
}

ZOB_REGISTER_TEST(ProjectOutlineTest)
#include "tst_ProjectOutline.moc"
