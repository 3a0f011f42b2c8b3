// Pages of items whose names a link cannot hold as they are: "&", "#",
// "%", "?", quotes, a name that already looks percent-encoded, and names of
// full stops only. Built with the built-in template set, which gives every
// member a page and links types, members and breadcrumbs.
#include "docbuild/DocBuildTestSupport.h"
#include "platform/BundleResources.h"
#include "selection/SelectionTestSupport.h"
#include "support/DocBuildFixture.h"
#include "support/PageChecker.h"
#include "support/TestRegistry.h"

#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace DocBuildTestSupport;

class AwkwardItemNamesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();

  void pagesKeepTheNamesOfTheirItems();
  void linksAreEncoded_data();
  void linksAreEncoded();
  void everyLinkOpensItsPage();
  void nothingIsWrittenOutsideOrHidden();
  void pagesAreValidAndRunNoScript();

 private:
  QString Source() const { return pOut->filePath("chosen/awkward"); }

  std::unique_ptr<DocBuildFixture> pFixture;
  std::unique_ptr<QTemporaryDir> pOut;
  QStringList pPages;  // relative to the source folder
};

void AwkwardItemNamesTest::initTestCase() {
  UseBuiltInTemplates();

  pFixture = std::make_unique<DocBuildFixture>(QStringLiteral("Default Template"), QStringLiteral("Default"), false);
  zobDatabase& store = pFixture->database.db();
  const qint64 awkward = SelectionTestSupport::storeFixtureProject(store, "AwkwardNames");
  const qint64 docSet = SelectionTestSupport::addDocSet(store, "Awkward");
  SelectionTestSupport::selectWholeSource(store, awkward, docSet);
  pFixture->AddSource(docSet, awkward, "awkward", "Awkward Names");
  pFixture->SetOptions(docSet, {});

  // The chosen folder has a neighbour that the build must leave alone.
  pOut = std::make_unique<QTemporaryDir>();
  QVERIFY(QDir(pOut->path()).mkdir("chosen") && QDir(pOut->path()).mkdir("neighbour"));
  Run run(pFixture->db(), docSet, pOut->filePath("chosen"));
  QVERIFY(run.finished && run.thread.FinishedSuccessfully());
  for (const QString& file : FilesUnder(Source()))
    if (file.endsWith(".html")) pPages.append(file);
}

void AwkwardItemNamesTest::cleanupTestCase() {
  pFixture.reset();
  BundleResources::resetResourcesFolder();
  UseTestTemplates();
}

// Every character but the four separators stays in the file name; a name
// that starts with a full stop gets a "_" in front, so no page is hidden.
void AwkwardItemNamesTest::pagesKeepTheNamesOfTheirItems() {
  QCOMPARE(pPages, QStringList({"100%.Open.html",
                                "100%.html",
                                "Fish&Chips.Batter%.html",
                                "Fish&Chips.Serve&Eat.html",
                                "Fish&Chips.Tag#.html",
                                "Fish&Chips.html",
                                "Fish&Chips.k\"Salt\"_&_Vinegar?.html",
                                "Say\"Hi\".Open.html",
                                "Say\"Hi\".html",
                                "Tag#1.Open.html",
                                "Tag#1.html",
                                "What?.Open.html",
                                "What?.html",
                                "Zobrin_coverage.html",
                                "Zobrin_hierarchy.html",
                                "Zobrin_members.html",
                                "_....Inner.Open.html",
                                "_....Inner.html",
                                "_....Show.html",
                                "_....html",
                                "_...Count.html",
                                "_...html",
                                "_..Run.html",
                                "_..html",
                                "a%20b.Open.html",
                                "a%20b.html",
                                "index.html"}));
}

// Member links, type links resolved from placeholders, and breadcrumbs, each
// in its percent-encoded form.
void AwkwardItemNamesTest::linksAreEncoded_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("href");
  QTest::newRow("member with &") << "Fish&Chips.html" << "Fish%26Chips.Serve%26Eat.html";
  QTest::newRow("member with #") << "Fish&Chips.html" << "Fish%26Chips.Tag%23.html";
  QTest::newRow("member with %") << "Fish&Chips.html" << "Fish%26Chips.Batter%25.html";
  QTest::newRow("member with quotes, blanks and ?")
      << "Fish&Chips.html" << "Fish%26Chips.k%22Salt%22_%26_Vinegar%3F.html";
  QTest::newRow("superclass with %") << "Fish&Chips.html" << "100%25.html";
  QTest::newRow("parameter type with quotes") << "Fish&Chips.Serve&Eat.html" << "Say%22Hi%22.html";
  QTest::newRow("parameter type with ?") << "Fish&Chips.Serve&Eat.html" << "What%3F.html";
  QTest::newRow("parameter type with #") << "Fish&Chips.Tag#.html" << "Tag%231.html";
  QTest::newRow("return type already encoded") << "Fish&Chips.Tag#.html" << "a%2520b.html";
  QTest::newRow("property type of dots") << "Fish&Chips.html" << "_...html";
  QTest::newRow("superclass of one dot") << "_...html" << "_..html";
  QTest::newRow("class in a module of dots") << "index.html" << "_....Inner.html";
  QTest::newRow("breadcrumb to the element") << "Fish&Chips.Tag#.html" << "Fish%26Chips.html";
  QTest::newRow("index to the element") << "index.html" << "Say%22Hi%22.html";
}

void AwkwardItemNamesTest::linksAreEncoded() {
  QFETCH(QString, page);
  QFETCH(QString, href);
  const QStringList links = Links(Read(Source() + '/' + page));
  QVERIFY2(links.contains(href), qPrintable(page + " has no link " + href + " among " + links.join(' ')));
}

// Followed as a browser follows it, every link of every page opens a page
// the build wrote, and together they reach every page.
void AwkwardItemNamesTest::everyLinkOpensItsPage() {
  QSet<QString> reached;
  for (const QString& page : pPages) {
    const QString path = Source() + '/' + page;
    for (const QString& href : Links(Read(path))) {
      // The language's reference and the build's not-found page.
      if (href.startsWith("https:") || href == "ZOB_LinkNotFound.html") continue;
      const QString target = LinkedFile(path, href);
      QVERIFY2(QFileInfo(target).isFile(), qPrintable(page + " links to " + href + ", which opens nothing"));
      reached.insert(QDir(Source()).relativeFilePath(target));
    }
  }
  reached.remove("Zobrin_style.css");
  QStringList sorted = reached.values();
  sorted.sort();
  QCOMPARE(sorted, pPages);
}

void AwkwardItemNamesTest::nothingIsWrittenOutsideOrHidden() {
  QCOMPARE(EntriesOf(pOut->path()), QStringList({"chosen", "neighbour"}));
  QVERIFY(EntriesOf(pOut->filePath("neighbour")).isEmpty());
  for (const QString& file : FilesUnder(pOut->filePath("chosen"))) {
    QVERIFY2(!file.startsWith("../"), qPrintable(file));
    QVERIFY2(!QFileInfo(file).fileName().startsWith('.'), qPrintable(file + " is hidden"));
  }
}

ZOB_REGISTER_TEST(AwkwardItemNamesTest)

// The names reach ids, texts and hrefs: each form must stay valid HTML, and
// a name's quotes must never end an attribute.
void AwkwardItemNamesTest::pagesAreValidAndRunNoScript() {
  const Checker checker = FindChecker(QStringLiteral(ZOBRIN_HTMLCHECK_DIR));
  REQUIRE_CHECKER(checker);
  QStringList pages;
  for (const QString& page : pPages) pages.append(Source() + '/' + page);
  const RunResult valid = ValidateHtml(checker, pages);
  QVERIFY2(valid.exitCode == 0, qPrintable(valid.output));
  const RunResult rendered = RenderInChromium(checker, {}, pages);
  QVERIFY2(rendered.exitCode == 0, qPrintable(rendered.output));
}

#include "tst_AwkwardItemNames.moc"
