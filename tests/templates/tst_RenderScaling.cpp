#include "StoredSource.h"
#include "TemplateRunSupport.h"
#include "support/SyntheticProject.h"
#include "support/TestRegistry.h"
#include "support/ThreadCpuTime.h"
#include "support/WorkSteps.h"
#include "templates/zobTemplateSet.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

// Rendering a documentation set costs work in proportion to its size: the
// synthetic project stored once, rendered through a set that takes half of
// its elements and through one that takes all of them, each member with a
// page of its own. The work is counted, not timed, so a busy machine cannot
// decide it: the steps the render's loops take (its yield points, one per
// node rendered and per item looped over) grow at most with the size; a
// render that ran a loop per member over all of them would take four times
// the steps at twice the size. The
// processor times are printed beside, for a person to compare; the
// benchmarks time the same road (docbuild_bench, road_bench).
class RenderScalingTest : public QObject {
  Q_OBJECT

 private slots:
  void renderGrowsLinearly();
};

namespace {

constexpr int kElements = 100;
constexpr int kMembersPerElement = 500;
constexpr int kRuns = 2;
constexpr double kMaxRatio = 2.2;  // of the counts, for twice the size

QByteArray MainTemplate() {
  return "<!--ZOB:LOOP:CLASSES:COLUMNS(4):STAGGER--><!--ZOB:StartColumnPrefix--><td><!--ZOB:EndColumnPrefix-->"
         "<!--ZOB:NEWFILE:Class--><!--ZOB:ITEM_DATA:NAME--><!--ZOB:END_NEWFILE:Class-->"
         "<a href=\"<!--ZOB:ITEM_DATA:LINK-->\"><!--ZOB:ITEM_DATA:NAME--></a><!--ZOB:ENDLOOP:CLASSES:COLUMNS(4):STAGGER-->"
         "<!--ZOB:LOOP:MODULES--><!--ZOB:NEWFILE:Module--><!--ZOB:ITEM_DATA:NAME--><!--ZOB:END_NEWFILE:Module-->"
         "<!--ZOB:ENDLOOP:MODULES-->";
}

// Every member kind the project writes, each member on a page of its own,
// and the overloads merged.
QByteArray ElementTemplate() {
  QByteArray text = "<!--ZOB:LOOP:BREADCRUMB_LINKS--><!--ZOB:ITEM_DATA:BREADCRUMB_NAME--><!--ZOB:ENDLOOP:BREADCRUMB_LINKS-->"
                    "<!--ZOB:LOOP:NOTELINES--><!--ZOB:ITEM_DATA:NOTELINE--><!--ZOB:ENDLOOP:NOTELINES-->"
                    "<!--ZOB:LOOP:METHODS:MERGE--><!--ZOB:ITEM_DATA:NAME--><!--ZOB:ENDLOOP:METHODS:MERGE-->";
  for (const char* kind : {"CONSTANTS", "EVENTHANDLERS", "MENUHANDLERS", "METHODS", "EVENTDEFINITIONS", "PROPERTIES",
                           "EXTERNALMETHODS", "SHAREDMETHODS", "DELEGATES", "COMPUTEDPROPERTIES",
                           "SHAREDCOMPUTEDPROPERTIES", "SHAREDPROPERTIES", "STRUCTURES", "ENUMERATIONS"})
    text += QByteArray("<!--ZOB:LOOP:") + kind + ":COLUMNS(3)--><!--ZOB:NEWFILE:SubElement-->" +
            "<!--ZOB:ITEM_DATA:NAME--><!--ZOB:END_NEWFILE:SubElement--><a href=\"<!--ZOB:ITEM_DATA:LINK-->\">"
            "<!--ZOB:ITEM_DATA:FULLNAME--></a><!--ZOB:ENDLOOP:" +
            kind + ":COLUMNS(3)-->";
  return text;
}

QByteArray MemberTemplate() {
  return "<!--ZOB:ITEM_DATA:FUNC--><!--ZOB:ANCHOR_DESTINATION--><!--ZOB:IF:TYPE--><!--ZOB:ITEM_DATA:TYPE_LINK-->"
         "<!--ZOB:ENDIF:TYPE--><!--ZOB:LOOP:COMMENTLINES--><!--ZOB:ITEM_DATA:COMMENTLINE--><!--ZOB:ENDLOOP:COMMENTLINES-->"
         "<!--ZOB:LOOP:PARAMETERS--><!--ZOB:ITEM_DATA:PARAMETERNAME--><!--ZOB:ENDLOOP:PARAMETERS-->"
         "<!--ZOB:LOOP:PARAMETER_INFO--><!--ZOB:ITEM_DATA:PARAMETER_COMMENT--><!--ZOB:ENDLOOP:PARAMETER_INFO-->"
         "<!--ZOB:LOOP:INSTANCES--><!--ZOB:ITEM_DATA:DEFINITION--><!--ZOB:ENDLOOP:INSTANCES-->"
         "<!--ZOB:LOOP:VALUES--><!--ZOB:ITEM_DATA:VALUE--><!--ZOB:ENDLOOP:VALUES-->"
         "<!--ZOB:LOOP:NOTELINES--><!--ZOB:ITEM_DATA:NOTELINE--><!--ZOB:ENDLOOP:NOTELINES-->";
}

struct Rendered {
  double seconds = 0;
  qint64 pages = 0;
  qint64 steps = 0;  // yield points passed
};

Rendered Render(const DocSetSourceContents& contents, SQLiteDatabase& db, const TemplateNode& root) {
  const WorkSteps counted;
  const double start = ThreadSeconds();
  zobSourceDocOutput output(&db, contents);
  PagesBuild build(output);
  const GeneratedFileInfoRef mainPage = output.AddFileWithName("Synthetic", "index", "");
  output.AddToCurrentFileHeirarchy(mainPage);
  ItemInfo info;
  info.insert("SOURCE_NAME", "Synthetic");
  mainPage->SetContents(root.ProcessSubnodes(nullptr, &contents, 0, info, &output, build));
  return {ThreadSeconds() - start, output.CountFiles(), counted.Steps()};
}

}  // namespace

void RenderScalingTest::renderGrowsLinearly() {
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  const SyntheticProject synthetic(kElements, kMembersPerElement);
  synthetic.Write(folder.filePath("project"), 0);
  StoredSource stored(QDir(folder.filePath("project")).filePath(SyntheticProject::ManifestName()));

  // A second set with the first half of the elements, whole.
  SQLiteDatabase& db = stored.database.db();
  const qint64 half = SelectionTestSupport::addDocSet(db, "Half");
  const QString from = " FROM elements WHERE sourceID=" + QString::number(stored.sourceID) + " AND name IN (";
  QStringList names;
  for (int element = 0; element < kElements / 2; ++element)
    names.append(QString("'%1%2'").arg(element % 4 == 3 ? "M" : "C").arg(element));
  const QString halfSet = QString::number(half);
  SelectionTestSupport::execute(
      db, {"INSERT INTO docSetElements (docSetID, sourceID, elementID, type) SELECT " + halfSet +
               ", sourceID, id, type" + from + names.join(",") + ")",
           "INSERT INTO docSetSubElements (docSetID, sourceID, elementID, subElementID, type) SELECT " + halfSet +
               ", s.sourceID, s.elementID, s.id, s.type FROM subelements s WHERE s.elementID IN (SELECT id" + from +
               names.join(",") + "))"});
  const std::unique_ptr<DocSetSourceContents> smallSet = stored.load(half);
  const std::unique_ptr<DocSetSourceContents> largeSet = stored.load();

  zobTemplateSet set("Scaling");
  set.AddSubPageTemplate("Element", ElementTemplate());
  set.AddSubPageTemplate("SubElement", MemberTemplate());
  PageStack stack;
  const TemplateNode root(QString::fromUtf8(MainTemplate()), &set, "style", stack);
  RecordingConverter markdown;
  mmd::ScopedConversionHook hook(&markdown);

  const qint64 members = qint64(kElements) * kMembersPerElement;
  double least = 1e9;
  Rendered firstSmall, firstLarge;
  for (int run = 0; run < kRuns; ++run) {
    const bool smallFirst = run % 2 == 0;
    const Rendered first = Render(smallFirst ? *smallSet : *largeSet, db, root);
    const Rendered second = Render(smallFirst ? *largeSet : *smallSet, db, root);
    const Rendered& small = smallFirst ? first : second;
    const Rendered& large = smallFirst ? second : first;
    // The index, a page per element and a page per member.
    QCOMPARE(large.pages, 1 + kElements + members);
    QCOMPARE(small.pages, 1 + kElements / 2 + members / 2);
    const QString line = QString("steps %1 for half, %2 for all").arg(small.steps).arg(large.steps);
    if (run == 0) qInfo("%s", qPrintable(line));
    // At least a step per page: the count sees the render's loops.
    QVERIFY2(small.steps >= small.pages, qPrintable(line));
    QVERIFY2(large.steps <= kMaxRatio * small.steps, qPrintable(line));
    // Rendered again, the same work: nothing an earlier render left behind
    // adds to it.
    if (run == 0) {
      firstSmall = small;
      firstLarge = large;
    }
    QCOMPARE(small.steps, firstSmall.steps);
    QCOMPARE(large.steps, firstLarge.steps);
    least = std::min(least, large.seconds / std::max(small.seconds, 1e-6));
  }
  qInfo("render of %lld members against half of them: least ratio of processor times %.2f (not checked)", members,
        least);
}

ZOB_REGISTER_TEST(RenderScalingTest)
#include "tst_RenderScaling.moc"
