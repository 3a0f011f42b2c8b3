#include "selection/SelectionTestSupport.h"
#include "support/DocBuildFixture.h"
#include "support/PageChecker.h"
#include "support/TestRegistry.h"
#include "WrittenPages.h"

#include <QDirIterator>
#include <QtTest>
#include <memory>

// A thread-pool library built with the built-in template: its main class
// is a Global class inside a module, named everywhere by its short name;
// its subclasses use the types it declares; a class names the types of a
// superclass through a subclass; the framework's names are written with a
// namespace, in any case or after "Global."; and project classes share
// their names with built-in types. Every type links where the language finds it,
// and the hierarchy follows those links.
class tst_ScopeLinks : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void typesLinkWhereTheLanguageFindsThem_data();
  void typesLinkWhereTheLanguageFindsThem();
  void globalClassOfAModuleHasItsHierarchy();
  void localLinksReachWrittenPages();
  void pagesAreValidHtml();

 private:
  QString Page(const QString& name) const { return RawPageText(pFolder + "/" + name); }

  std::unique_ptr<QTemporaryDir> pOut;
  std::unique_ptr<DocBuildFixture> pFixture;
  QString pFolder;
  QStringList pPages;
};

namespace {

const QString kCheckerDir = QStringLiteral(ZOBRIN_HTMLCHECK_DIR);

QString Linked(const QString& href, const QString& name) {
  return QStringLiteral(R"(<a class="type" href="%1">%2</a>)").arg(href, name);
}

QString BuiltIn(const char* name) { return BuiltInXojoTypeTable::Shared().LookupBuiltInXojoTypeURL(name); }

}  // namespace

void tst_ScopeLinks::initTestCase() {
  UseBundledTemplatesAndTypes();
  pOut = NewPagesFolder();
  QVERIFY(pOut->isValid());
  pFixture = std::make_unique<DocBuildFixture>("Default Template", "Default", false);
  zobDatabase& store = pFixture->database.db();
  const qint64 source = SelectionTestSupport::storeFixtureProject(store, "ScopeLinks");
  const qint64 docSet = SelectionTestSupport::addDocSet(store, "Pool");
  SelectionTestSupport::selectWholeSource(store, source, docSet);
  pFixture->AddSource(docSet, source, "pool", "Thread Pool");
  pFixture->SetOptions(docSet, {});
  const QString root = BuildDocSetInto(pFixture->db(), docSet, pOut->filePath("Pool"));
  QVERIFY(!root.isEmpty());
  pFolder = FolderHolding(root, "DownloadPool.html");
  QVERIFY(!pFolder.isEmpty());
  QDirIterator it(root, {"*.html"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) pPages << it.next();
  pPages.sort();
}

void tst_ScopeLinks::cleanupTestCase() {
  pFixture.reset();
  ForgetBundledTemplates();
}

// The page, the type as the page writes it, the link it must carry.
void tst_ScopeLinks::typesLinkWhereTheLanguageFindsThem_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("type");
  QTest::addColumn<QString>("href");
  const auto row = [](const char* page, const char* type, const QString& href) {
    QTest::addRow("%s: %s", page, type) << page << type << href;
  };
  const QString pool = "M_ThreadPool.ThreadPool.html";
  const QString states = "M_ThreadPool.ThreadPool.States.html", jobInfo = "M_ThreadPool.ThreadPool.JobInfo.html";
  // The Global class of a module by its short name: as superclass, and
  // qualified by its module as it always was.
  row("DownloadPool.html", "ThreadPool", pool);
  row("DownloadPool.html", "M_ThreadPool.ThreadPool", pool);
  // What the superclass declares, on the class page and the member pages,
  // alone, qualified by the superclass's short name, as an array.
  for (const char* page : {"DownloadPool.html", "DownloadPool.SetState.html"}) row(page, "States", states);
  for (const char* page : {"DownloadPool.html", "DownloadPool.Compare.html"}) row(page, "ThreadPool.States", states);
  for (const char* page : {"DownloadPool.html", "DownloadPool.Snapshot.html"}) row(page, "JobInfo()", jobInfo);
  // An array parameter of a project type, a ParamArray of a built-in one.
  row("DownloadPool.AddAll.html", "PoolJob", "PoolJob.html");
  row("DownloadPool.Fill.html", "Color", BuiltIn("Color"));
  // The framework's names: a namespace in any case, a global class, and
  // "Global." before a built-in name.
  row("DownloadPool.html", "Xojo.Core.Point", BuiltIn("Xojo.Core.Point"));
  row("DownloadPool.html", "xojo.core.rect", BuiltIn("Xojo.Core.Rect"));
  row("DownloadPool.html", "MutableMemoryBlock", BuiltIn("MutableMemoryBlock"));
  row("Studio.html", "Global.MemoryBlock", BuiltIn("MemoryBlock"));
  // The pool's own types, and a type its built-in superclass declares.
  row(pool.toUtf8().constData(), "JobInfo", jobInfo);
  row(pool.toUtf8().constData(), "Thread", BuiltIn("Thread"));
  row("M_ThreadPool.ThreadPool.PoolState.html", "ThreadStates", BuiltIn("Thread.ThreadStates"));
  // An enumeration of a superclass, from a subclass and through one.
  row("FineSketch.Redraw.html", "DrawMode", "Sketch.DrawMode.html");
  row("Studio.html", "FineSketch.DrawMode", "Sketch.DrawMode.html");
  // The project's Date shares its name with the built-in one: the name
  // links to the language's page as it always did.
  row("Studio.html", "Date", BuiltIn("Date"));
  row("DownloadPool.html", "Global.Date", BuiltIn("Date"));
  // A name the framework lists among its further names gives way to the
  // project's class of that name, which it linked to before.
  row("Studio.html", "Worker", "Worker.html");
}

void tst_ScopeLinks::typesLinkWhereTheLanguageFindsThem() {
  QFETCH(QString, page);
  QFETCH(QString, type);
  QFETCH(QString, href);
  QVERIFY2(!href.isEmpty(), "no link expected: a built-in type missing from the table?");
  const QString html = Page(page);
  QVERIFY2(!html.isEmpty(), qPrintable(page + " was not written"));
  QVERIFY2(html.contains(Linked(href, type)), qPrintable(page + " does not link " + type + " to " + href));
}

// The subclass of the Global class shows what it inherits, linked to the
// pool's pages, and the pool lists the subclass.
void tst_ScopeLinks::globalClassOfAModuleHasItsHierarchy() {
  const QString subclass = Page("DownloadPool.html");
  QVERIFY(subclass.contains("id=\"inherited-members\""));
  QVERIFY2(subclass.contains("href=\"M_ThreadPool.ThreadPool.Add.html\""), "the pool's Add is not inherited");
  const QString pool = Page("M_ThreadPool.ThreadPool.html");
  QVERIFY2(pool.contains("<dt>Subclasses</dt>"), "the pool lists no subclasses");
  QVERIFY(pool.contains("href=\"DownloadPool.html\""));
  const QString fine = Page("FineSketch.html");
  QVERIFY(fine.contains(R"(href="Sketch.html")"));
}

void tst_ScopeLinks::localLinksReachWrittenPages() {
  const QStringList broken = BrokenLocalLinks(pPages);
  QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
  for (const QString& page : pPages)
    QVERIFY2(!RawPageText(page).contains("ZOB_LinkNotFound.html"), qPrintable(page));
}

void tst_ScopeLinks::pagesAreValidHtml() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  const RunResult result = ValidateHtml(checker, pPages);
  QVERIFY2(result.exitCode == 0, qPrintable(result.output));
}

ZOB_REGISTER_TEST(tst_ScopeLinks)
#include "tst_ScopeLinks.moc"
