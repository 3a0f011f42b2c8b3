// The pages of items read from headers and members that the reader has to
// sort out first: elements whose declaration line opens with an attribute
// clause, and methods that share their signature with a later twin. Built
// with the built-in template set, which gives every member a page.
#include "docbuild/DocBuildTestSupport.h"
#include "platform/BundleResources.h"
#include "selection/SelectionTestSupport.h"
#include "support/DocBuildFixture.h"
#include "support/TestRegistry.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace DocBuildTestSupport;

class ItemPageNamesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    UseBuiltInTemplates();
  }
  void cleanupTestCase() {
    BundleResources::resetResourcesFolder();
    UseTestTemplates();
  }

  void pagesCarryTheNamesOfTheirItems();
};

void ItemPageNamesTest::pagesCarryTheNamesOfTheirItems() {
  DocBuildFixture fixture(QStringLiteral("Default Template"), QStringLiteral("Default"), false);
  zobDatabase& store = fixture.database.db();
  const qint64 attributed = SelectionTestSupport::storeFixtureProject(store, "AttributedHeaders");
  const qint64 twins = SelectionTestSupport::storeFixtureProject(store, "TwinMembers");
  const qint64 docSet = SelectionTestSupport::addDocSet(store, "Pages");
  SelectionTestSupport::selectWholeSource(store, attributed, docSet);
  SelectionTestSupport::selectWholeSource(store, twins, docSet);
  fixture.AddSource(docSet, attributed, "attributed", "Attributed Headers");
  fixture.AddSource(docSet, twins, "twins", "Twin Members");
  fixture.SetOptions(docSet, {});

  QTemporaryDir out;
  Run run(fixture.db(), docSet, out.path());
  QVERIFY(run.finished && run.thread.FinishedSuccessfully());
  QStringList pages;
  for (const QString& file : FilesUnder(out.path()))
    if (file.endsWith(".html")) pages.append(file);

  // Named after the elements, not after the clause's "(", and a page for
  // the first of each pair of twins.
  QCOMPARE(pages, QStringList({"attributed/Frame.Border.html", "attributed/Frame.html",
                               "attributed/Gallery.Picture.Resize.html", "attributed/Gallery.Picture.Title.html",
                               "attributed/Gallery.Picture.html", "attributed/Gallery.Show.html",
                               "attributed/Gallery.html", "attributed/Zobrin_coverage.html",
                               "attributed/Zobrin_hierarchy.html", "attributed/Zobrin_members.html",
                               "attributed/index.html", "twins/Channel.Close.html", "twins/Channel.Flush.html",
                               "twins/Channel.Send.html", "twins/Channel.html", "twins/Channel.mQueue().html",
                               "twins/Zobrin_coverage.html", "twins/Zobrin_hierarchy.html", "twins/Zobrin_members.html",
                               "twins/index.html"}));
  // A reference to an element read after its clause finds its page.
  QVERIFY(Links(Read(out.filePath("attributed/Frame.html"))).contains("Gallery.Picture.html"));
  // The first variant is the one documented.
  const QString flush = Read(out.filePath("twins/Channel.Flush.html"));
  QVERIFY(flush.contains("Writes the queued pairs to the listeners."));
  QVERIFY(!flush.contains("to the session"));
  QVERIFY(Read(out.filePath("twins/Channel.Send.html")).contains("Queues the pairs for every listener."));
}

ZOB_REGISTER_TEST(ItemPageNamesTest)

#include "tst_ItemPageNames.moc"
