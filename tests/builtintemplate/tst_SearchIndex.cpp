#include "docbuild/SearchIndex.h"
#include "selection/SelectionStores.h"
#include "selection/SelectionTestSupport.h"
#include "selection/zobDocSetOptions.h"
#include "selection/zobElementSet.h"
#include "support/DocBuildFixture.h"
#include "support/PageChecker.h"
#include "support/SyntheticProject.h"
#include "support/TestRegistry.h"
#include "WrittenPages.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <memory>

// The search index the built-in template asks for on every page, built
// through the real build thread: what it lists and links to, that it reads
// back exactly whatever the names hold, and the search box driven in
// headless Chromium over it, on the shape library and on a generated
// project of 2,000 elements of 25 members.
class tst_SearchIndex : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void stringLiteralsReadBackExactly_data();
  void stringLiteralsReadBackExactly();
  void indexListsItsItemsWithKindAndOwner_data();
  void indexListsItsItemsWithKindAndOwner();
  void indexLinksReachEveryWrittenPage_data();
  void indexLinksReachEveryWrittenPage();
  void awkwardNamesReadBackAndLinkToTheirPages();
  void indexesOfOneSetNameEachOther();
  void pagesWithTheBoxAreValidHtml();
  void searchIsDrivenByTheKeyboard();
  void keystrokesOnALargeProject();

 private:
  struct Item {
    QString name, kind, owner, link;
  };
  // The index of a source folder as the file gives it back when run.
  QJsonObject ReadIndex(const QString& sourceFolder) const;
  QList<Item> Items(const QJsonObject& index) const;
  QString BuildSet(const QString& project, const QString& folderName);

  std::unique_ptr<QTemporaryDir> pOut;
  std::unique_ptr<DocBuildFixture> pFixture;
  QString pShapes;   // the source folder of the shape library
  QString pAwkward;  // and of the project with awkward names
  QString pDocumented;  // and of one with overloaded methods
  QString pManual;   // the fixture's set of two sources
};

namespace {

const QString kCheckerDir = QStringLiteral(ZOBRIN_HTMLCHECK_DIR);
const QString kIndexName = QStringLiteral("Zobrin_search_index.js");

RunResult RunDriver(const Checker& checker, const QStringList& arguments, int timeoutMs = 300000) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("CHROMIUM_PATH", checker.browser);
  return RunTool(checker.node, QStringList{checker.folder + "/drive-search.js"} + arguments, timeoutMs, environment);
}

QStringList PagesIn(const QString& folder) {
  QStringList pages;
  for (const QString& name : QDir(folder).entryList({"*.html"}, QDir::Files)) pages << folder + '/' + name;
  return pages;
}

}  // namespace

QString tst_SearchIndex::BuildSet(const QString& project, const QString& folderName) {
  zobDatabase& store = pFixture->database.db();
  const qint64 source = SelectionTestSupport::storeFixtureProject(store, project);
  const qint64 set = SelectionTestSupport::addDocSet(store, folderName);
  const auto all = zobElementSet::Load(pFixture->db(), source, 0, zobElementSet::AllOfSource, false);
  if (!StoreDocSetSelection(pFixture->db(), source, set, *all)) return QString();
  pFixture->AddSource(set, source, project, project);
  pFixture->SetOptions(set, {});
  const QString folder = BuildDocSetInto(pFixture->db(), set, pOut->filePath(folderName));
  return folder.isEmpty() ? QString() : FolderHolding(folder, kIndexName);
}

void tst_SearchIndex::initTestCase() {
  UseBundledTemplatesAndTypes();
  pOut = NewPagesFolder();
  QVERIFY(pOut->isValid());
  pFixture = std::make_unique<DocBuildFixture>(QStringLiteral("Default Template"), QStringLiteral("Default"), false);
  pShapes = BuildSet("ShapeLibrary", "Shapes");
  pAwkward = BuildSet("AwkwardNames", "Awkward");
  pDocumented = BuildSet("DocumentedProject", "Documented");
  pManual = BuildDocSetInto(pFixture->db(), pFixture->manualID, pOut->filePath("Manual"));
  QVERIFY(!pShapes.isEmpty());
  QVERIFY(!pAwkward.isEmpty());
  QVERIFY(!pDocumented.isEmpty());
  QVERIFY(!pManual.isEmpty());
}

void tst_SearchIndex::cleanupTestCase() {
  pFixture.reset();
  ForgetBundledTemplates();
}

QJsonObject tst_SearchIndex::ReadIndex(const QString& sourceFolder) const {
  const Checker checker = FindChecker(kCheckerDir);
  if (checker.node.isEmpty()) return QJsonObject();
  const RunResult run = RunTool(checker.node, {checker.folder + "/drive-search.js", "read",
                                               sourceFolder + '/' + kIndexName}, 60000);
  const QJsonArray added = QJsonDocument::fromJson(run.output.toUtf8()).array();
  return run.exitCode == 0 && added.size() == 1 ? added[0].toObject() : QJsonObject();
}

QList<tst_SearchIndex::Item> tst_SearchIndex::Items(const QJsonObject& index) const {
  const QJsonArray kinds = index["kinds"].toArray();
  const QJsonArray owners = index["owners"].toArray();
  QList<Item> items;
  for (const QJsonValue& value : index["items"].toArray()) {
    const QJsonArray item = value.toArray();
    items.append({item[0].toString(), kinds[item[1].toInt()].toArray()[0].toString(),
                  owners[item[2].toInt()].toString(), item[3].toString()});
  }
  return items;
}

// Texts that would end a literal, a script or a line of it, or read
// differently in another encoding, come back exactly as they went in.
void tst_SearchIndex::stringLiteralsReadBackExactly_data() {
  QTest::addColumn<QString>("text");
  QTest::newRow("quotes and backslashes") << QString(R"(Say"Hi" 'x' \n \\ \")");
  QTest::newRow("end of a script") << QString("</script><script>alert(1)</script><!--");
  QTest::newRow("line and paragraph separators") << QString::fromUtf16(u"a\u2028b\u2029c");
  QTest::newRow("control characters") << QString::fromUtf16(u"\u0000\u0001\t\n\r\u001f\u007f end");
  QTest::newRow("beyond ASCII") << QString::fromUtf16(u"Gr\u00f6\u00dfe \u5f62 \U0001F600");
  QTest::newRow("a lone surrogate") << QString(QChar(0xd800)) + "x";
}

void tst_SearchIndex::stringLiteralsReadBackExactly() {
  QFETCH(QString, text);
  const Checker checker = FindChecker(kCheckerDir);
  if (checker.node.isEmpty()) QSKIP("node is missing");
  QByteArray literal;
  SearchIndex::AppendStringLiteral(literal, text);
  for (const char byte : literal) QVERIFY2(byte >= 0x20 && byte < 0x7f && byte != '<', literal.constData());
  // Read back as code points, so that a lone surrogate survives the trip
  // through the tool's output.
  const RunResult run = RunTool(checker.node, {"-e", "const s = " + QString::fromLatin1(literal) +
                                                     "; process.stdout.write(Array.from({length: s.length}, "
                                                     "(_, i) => s.charCodeAt(i)).join(','))"},
                                60000);
  QCOMPARE(run.exitCode, 0);
  QStringList expected;
  for (const QChar c : text) expected << QString::number(c.unicode());
  QCOMPARE(run.output, expected.join(','));
}

// Name, kind as the pages name it, owner and link of items of every kind
// the library has: global and nested elements, members of each kind.
void tst_SearchIndex::indexListsItsItemsWithKindAndOwner_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("owner");
  QTest::addColumn<QString>("link");
  const auto row = [](const char* name, const char* kind, const char* owner, const char* link) {
    QTest::addRow("%s %s of %s", kind, name, owner) << name << kind << owner << link;
  };
  row("Canvas", "Class", "", "Canvas.html");
  row("Geometry", "Module", "", "Geometry.html");
  row("Units", "Module", "Geometry", "Geometry.Units.html");
  row("Length", "Class", "Geometry.Units", "Geometry.Units.Length.html");
  row("Drawable", "Interface", "Geometry", "Geometry.Drawable.html");
  row("Circle", "Class", "Geometry", "Geometry.Circle.html");
  row("Overlaps", "Method", "Geometry.Circle", "Geometry.Circle.Overlaps.html");
  row("Kind", "Enum", "Geometry.Shape", "Geometry.Shape.Kind.html");
  row("Corner", "Structure", "Geometry.Shape", "Geometry.Shape.Corner.html");
}

void tst_SearchIndex::indexListsItsItemsWithKindAndOwner() {
  QFETCH(QString, name);
  QFETCH(QString, kind);
  QFETCH(QString, owner);
  QFETCH(QString, link);
  const QJsonObject index = ReadIndex(pShapes);
  if (index.isEmpty() && FindChecker(kCheckerDir).node.isEmpty()) QSKIP("node is missing");
  QCOMPARE(index["source"].toString(), QString("ShapeLibrary"));
  QStringList found;
  for (const Item& item : Items(index))
    if (item.name == name) found << item.kind + " | " + item.owner + " | " + item.link;
  QCOMPARE(found, QStringList{kind + " | " + owner + " | " + link});
}

void tst_SearchIndex::indexLinksReachEveryWrittenPage_data() {
  QTest::addColumn<QString>("folder");
  QTest::newRow("shape library") << pShapes;
  QTest::newRow("overloaded methods") << pDocumented;
}

// In the built-in template every element and member has a page, overloads
// one together: the links of the index are exactly the written pages but
// the main page and the overview pages, each once.
void tst_SearchIndex::indexLinksReachEveryWrittenPage() {
  QFETCH(QString, folder);
  const QJsonObject index = ReadIndex(folder);
  if (index.isEmpty() && FindChecker(kCheckerDir).node.isEmpty()) QSKIP("node is missing");
  QStringList links;
  for (const Item& item : Items(index)) links << QUrl::fromPercentEncoding(item.link.toUtf8());
  QStringList pages = QDir(folder).entryList({"*.html"}, QDir::Files);
  pages.removeOne("index.html");
  pages = pages.filter(QRegularExpression("^(?!Zobrin_)"));
  links.sort();
  pages.sort();
  QCOMPARE(links, pages);
  QVERIFY(index["others"].toArray().isEmpty());
}

// Names holding quotes, "&", "#", "%", "?" and dots read back as written,
// and their percent-encoded links reach their pages.
void tst_SearchIndex::awkwardNamesReadBackAndLinkToTheirPages() {
  const QJsonObject index = ReadIndex(pAwkward);
  if (index.isEmpty() && FindChecker(kCheckerDir).node.isEmpty()) QSKIP("node is missing");
  QSet<QString> names;
  for (const Item& item : Items(index)) {
    names.insert(item.name);
    const QString file = QUrl::fromPercentEncoding(item.link.section('#', 0, 0).toUtf8());
    QVERIFY2(QFile::exists(pAwkward + '/' + file), qPrintable(item.name + " links to " + item.link));
  }
  for (const char* name : {"Fish&Chips", "Tag#1", "100%", "What?", "Say\"Hi\"", "a%20b", ".", "..", "...", "Inner"})
    QVERIFY2(names.contains(name), name);
  const QByteArray raw = [&] {
    QFile file(pAwkward + '/' + kIndexName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }();
  QVERIFY(!raw.contains("Say\"Hi\""));
  QVERIFY(raw.contains(R"("Say\"Hi\"")"));
}

// Each source of a set with two names the other's index, by a link from its
// own folder that reaches the file.
void tst_SearchIndex::indexesOfOneSetNameEachOther() {
  const QStringList folders = QDir(pManual).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  QCOMPARE(folders.size(), 2);
  for (const QString& folder : folders) {
    const QJsonObject index = ReadIndex(pManual + '/' + folder);
    if (index.isEmpty() && FindChecker(kCheckerDir).node.isEmpty()) QSKIP("node is missing");
    const QJsonArray others = index["others"].toArray();
    QCOMPARE(others.size(), 1);
    const QString other = others[0].toString();
    QVERIFY2(other.startsWith("../") && !other.contains(folder + '/'), qPrintable(other));
    QVERIFY2(QFile::exists(QDir::cleanPath(pManual + '/' + folder + '/' + QUrl::fromPercentEncoding(other.toUtf8()))),
             qPrintable(other));
  }
}

void tst_SearchIndex::pagesWithTheBoxAreValidHtml() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  const QStringList pages = PagesIn(pShapes) + PagesIn(pAwkward);
  for (const QString& page : pages) QVERIFY2(RawPageText(page).contains("data-search-index=\"" + kIndexName), qPrintable(page));
  const RunResult result = ValidateHtml(checker, pages);
  QVERIFY2(result.exitCode == 0, qPrintable(result.output));
  const QStringList broken = BrokenLocalLinks(pages);
  QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
}

// From a class page: "/" and "s" focus the box, part of a member's name
// lists it, the arrows move the selection and Return opens the page.
void tst_SearchIndex::searchIsDrivenByTheKeyboard() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  const QString shots = QStringLiteral(ZOBRIN_SCREENSHOTS_DIR "/search");
  const RunResult run = RunDriver(checker, {"check", pShapes + "/Geometry.Shape.html", "overl", "Overlaps",
                                            "Geometry.Circle", "Geometry.Circle.Overlaps.html", "--screenshots",
                                            shots, "--shot", "search", "--shot-query", "s"});
  QVERIFY2(run.exitCode == 0, qPrintable(run.output));
  for (const char* variant : {"narrow-light", "narrow-dark", "wide-light", "wide-dark"})
    QVERIFY(QFile::exists(shots + "/search-" + variant + ".png"));
}

// A generated project of 2,000 elements of 25 members: the time from a key
// press to its hits, a figure for the reader of the output, not a limit.
void tst_SearchIndex::keystrokesOnALargeProject() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  QTemporaryDir project;
  QVERIFY(project.isValid());
  const SyntheticProject synthetic(2000, 25);
  synthetic.Write(project.path(), 0);
  zobDatabase& store = pFixture->database.db();
  const qint64 source = SelectionTestSupport::storeProject(store, project.filePath(SyntheticProject::ManifestName()));
  const qint64 set = SelectionTestSupport::addDocSet(store, "Large");
  SelectionTestSupport::selectWholeSource(store, source, set);
  pFixture->AddSource(set, source, "large", "Large");
  pFixture->SetOptions(set, {});
  QElapsedTimer timer;
  timer.start();
  const QString out = BuildDocSetInto(pFixture->db(), set, pOut->filePath("Large"));
  QVERIFY(!out.isEmpty());
  qInfo("the build of %lld items took %lld ms", synthetic.Items(), timer.elapsed());
  const QString folder = FolderHolding(out, kIndexName);
  qInfo("the index file holds %lld bytes", QFileInfo(folder + '/' + kIndexName).size());

  const RunResult run = RunDriver(checker, {"time", folder + "/index.html", "run2", "compute", "size1", "mode", "e"});
  QVERIFY2(run.exitCode == 0, qPrintable(run.output));
  const QStringList lines = run.output.split('\n', Qt::SkipEmptyParts);
  for (const QString& line : lines.filter(QRegularExpression("^TIME "))) qInfo("%s", qPrintable(line));
  QVERIFY2(!lines.filter(QRegularExpression("^TIME per key")).isEmpty(), qPrintable(run.output));
}

ZOB_REGISTER_TEST(tst_SearchIndex)
#include "tst_SearchIndex.moc"
