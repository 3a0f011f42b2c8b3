#include "docbuild/BuildDocFilesThread.h"
#include "docbuild/BuiltInXojoTypeTable.h"
#include "model/ItemTypeCodes.h"
#include "platform/BundleResources.h"
#include "platform/FileLocation.h"
#include "selection/SelectionStores.h"
#include "selection/SelectionTestSupport.h"
#include "selection/zobDocSetOptions.h"
#include "selection/zobElementSet.h"
#include "support/DocBuildFixture.h"
#include "support/PageChecker.h"
#include "support/TestRegistry.h"
#include "templates/zobTemplates.h"
#include "WrittenPages.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <memory>

// Builds the fixture documentation sets with the built-in template set
// through the real build thread, then checks the written pages: valid HTML,
// clean in a browser, every documented text on the page of its item and
// nothing else of the projects anywhere.
class tst_BuiltInTemplatePages : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void documentedTextsAppearOnTheirPages_data();
  void documentedTextsAppearOnTheirPages();
  void otherProjectTextsAppearOnNoPage_data();
  void otherProjectTextsAppearOnNoPage();
  void unmarkedNotesAppearFoldedOnTheirElementsPage_data();
  void unmarkedNotesAppearFoldedOnTheirElementsPage();
  void descriptionsAppearOnTheirPages_data();
  void descriptionsAppearOnTheirPages();
  void descriptionsAreEscaped();
  void modulePagesListTheirNestedElements_data();
  void modulePagesListTheirNestedElements();
  void breadcrumbsOfNestedItemsIncludeTheirModules_data();
  void breadcrumbsOfNestedItemsIncludeTheirModules();
  void localLinksReachWrittenPages();
  void pagesAreValidHtml();
  void pagesRenderCleanlyInChromium();

 private:
  QString BuildInto(qint64 docSetID, const QString& folderName);
  QString PageText(const QString& path) const;

  std::unique_ptr<QTemporaryDir> pOut;
  std::unique_ptr<DocBuildFixture> pFixture;
  QStringList pPages;     // every page written, absolute paths
  QString pManual;        // the folder chosen for each set
  QString pExtra;
  QString pShowcase;
  QString pMarked;
  QString pDescribed;        // the project with the IDE's descriptions, plain
  QString pDescribedMarked;  // and with Markdown
  QString pNested;           // the project of modules inside modules, whole
  QString pNestedPart;       // and without its outermost module
};

namespace {

const QString kSetName = QStringLiteral("Default Template");
const QString kStyle = QStringLiteral("Default");
const QString kCheckerDir = QStringLiteral(ZOBRIN_HTMLCHECK_DIR);

}  // namespace

QString tst_BuiltInTemplatePages::PageText(const QString& path) const { return DecodedPageText(path); }

QString tst_BuiltInTemplatePages::BuildInto(qint64 docSetID, const QString& folderName) {
  return BuildDocSetInto(pFixture->db(), docSetID, pOut->filePath(folderName));
}

void tst_BuiltInTemplatePages::initTestCase() {
  UseBundledTemplatesAndTypes();

  pOut = NewPagesFolder();
  QVERIFY(pOut->isValid());
  pFixture = std::make_unique<DocBuildFixture>(kSetName, kStyle, false);

  // A third set over three richer projects with every option that changes
  // a page: the top-level folder with its multi-source index, the
  // breadcrumb to it, constant instances and scopes; a fourth takes the
  // notes project again with Markdown.
  zobDatabase& store = pFixture->database.db();
  const qint64 documented = SelectionTestSupport::storeFixtureProject(store, "DocumentedProject");
  const qint64 sample = SelectionTestSupport::storeFixtureProject(store, "SampleProject");
  const qint64 notes = SelectionTestSupport::storeFixtureProject(store, "NotesProject");
  const qint64 showcase = SelectionTestSupport::addDocSet(store, "Showcase");
  const qint64 marked = SelectionTestSupport::addDocSet(store, "Marked");
  const auto takeAll = [&](qint64 source, qint64 docSet) {
    const auto all = zobElementSet::Load(pFixture->db(), source, 0, zobElementSet::AllOfSource, false);
    return StoreDocSetSelection(pFixture->db(), source, docSet, *all);
  };
  QVERIFY(takeAll(documented, showcase));
  QVERIFY(takeAll(sample, showcase));
  QVERIFY(takeAll(notes, showcase));
  QVERIFY(takeAll(notes, marked));
  pFixture->AddSource(showcase, documented, "documented", "Documented Project");
  pFixture->AddSource(showcase, sample, "sample", "Sample Project");
  pFixture->AddSource(showcase, notes, "notes", "Notes Project");
  pFixture->AddSource(marked, notes, "marked", "Notes Project");
  pFixture->SetOptions(showcase, {{zobDocSetOptions::kUseTopLevelFolder, "1"},
                                  {zobDocSetOptions::kCreateTopBreadcrumb, "1"},
                                  {zobDocSetOptions::kIncludeConstantInstances, "1"},
                                  {zobDocSetOptions::kShowScope, "1"}});
  pFixture->SetOptions(marked, {{zobDocSetOptions::kUseMultiMarkdown, "1"}});

  // The project whose members carry the IDE's descriptions, without and
  // with Markdown.
  const qint64 described = SelectionTestSupport::storeFixtureProject(store, "DescribedProject");
  const qint64 describedSet = SelectionTestSupport::addDocSet(store, "Described");
  const qint64 describedMarkedSet = SelectionTestSupport::addDocSet(store, "Described Markdown");
  QVERIFY(takeAll(described, describedSet));
  QVERIFY(takeAll(described, describedMarkedSet));
  pFixture->AddSource(describedSet, described, "described", "Described Project");
  pFixture->AddSource(describedMarkedSet, described, "described", "Described Project");
  pFixture->SetOptions(describedSet, {});
  pFixture->SetOptions(describedMarkedSet, {{zobDocSetOptions::kUseMultiMarkdown, "1"}});

  // Modules holding classes, an interface and a module that holds a class
  // in turn; once whole, once without the outermost module, whose page the
  // breadcrumbs then cannot name.
  const qint64 nested = SelectionTestSupport::storeFixtureProject(store, "NestedModules");
  const qint64 nestedSet = SelectionTestSupport::addDocSet(store, "Nested");
  const qint64 nestedPartSet = SelectionTestSupport::addDocSet(store, "Nested Part");
  QVERIFY(takeAll(nested, nestedSet));
  {
    const auto part = zobElementSet::Load(pFixture->db(), nested, 0, zobElementSet::AllOfSource, false);
    for (const ElementRef& module : part->GetElements(ElementType::Module))
      if (module->GetFullName() == "Outer") part->RemoveElement(ElementType::Module, module->GetDBID());
    QCOMPARE(part->CountElements(ElementType::Module), 1);
    QVERIFY(StoreDocSetSelection(pFixture->db(), nested, nestedPartSet, *part));
  }
  pFixture->AddSource(nestedSet, nested, "nested", "Nested Modules");
  pFixture->AddSource(nestedPartSet, nested, "nested", "Nested Modules");
  pFixture->SetOptions(nestedSet, {});
  pFixture->SetOptions(nestedPartSet, {});

  pManual = BuildInto(pFixture->manualID, "Manual");
  pExtra = BuildInto(pFixture->extraID, "Extra");
  pShowcase = BuildInto(showcase, "Showcase");
  pMarked = BuildInto(marked, "Marked");
  pDescribed = BuildInto(describedSet, "Described");
  pDescribedMarked = BuildInto(describedMarkedSet, "DescribedMarked");
  pNested = BuildInto(nestedSet, "Nested");
  pNestedPart = BuildInto(nestedPartSet, "NestedPart");
  QVERIFY(!pNested.isEmpty());
  QVERIFY(!pNestedPart.isEmpty());
  QVERIFY(!pDescribed.isEmpty());
  QVERIFY(!pDescribedMarked.isEmpty());
  QVERIFY(!pMarked.isEmpty());
  QVERIFY(!pManual.isEmpty());
  QVERIFY(!pExtra.isEmpty());
  QVERIFY(!pShowcase.isEmpty());

  QDirIterator it(pOut->path(), {"*.html"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) pPages << it.next();
  pPages.sort();
  QVERIFY(pPages.size() > 40);
}

void tst_BuiltInTemplatePages::cleanupTestCase() {
  pFixture.reset();
  ForgetBundledTemplates();
}

// Set folder, the page that documents the item, a documented text of it.
void tst_BuiltInTemplatePages::documentedTextsAppearOnTheirPages_data() {
  QTest::addColumn<QString>("set");
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("text");
  const auto row = [](const char* set, const char* page, const char* text) {
    QTest::addRow("%s %s: %s", set, page, text) << set << page << text;
  };
  // The fixture sets: comments of methods, cross-source types.
  row("Manual", "Circle.Overlaps.html", "Whether the two shapes share a point.");
  row("Manual", "Shape.Draw.html", "Draws the shape on a canvas of the drawing project.");
  row("Manual", "Easel.Add.html", "Adds a circle of the shapes project.");
  row("Manual", "Easel.Tint.html", "Palette");  // a type of the referenced set
  row("Manual", "Circle.html", "Shape");  // its superclass
  row("Extra", "Brush.html", "Palette");
  // Element notes, overloads with their shared and own parts, members of
  // every kind with their comments, notes, instances, values and fields.
  row("documented", "Canvas.html", "A canvas that holds shapes");
  row("documented", "Canvas.html", "and draws them in order.");
  row("documented", "Canvas.html", "DesktopCanvas");
  row("documented", "Canvas.html", "Drawable");
  row("documented", "Canvas.Add.html", "Adds shapes to the canvas.");
  row("documented", "Canvas.Add.html", "Adds one shape.");
  row("documented", "Canvas.Add.html", "Adds a single shape.");
  row("documented", "Canvas.Add.html", "Adds several shapes at once.");
  row("documented", "Canvas.Add.html", "Adds several shapes.");
  // Parameter declarations, their types linked.
  row("documented", "Canvas.Add.html", R"(redraw As <a class="type" href="https://docs.xojo.com/Boolean">Boolean</a> = True)");
  row("documented", "Canvas.Blank.html", "Makes an empty canvas.");
  row("documented", "Canvas.Paint.html", "Draws every shape.");
  row("documented", "Canvas.ShapeCount.html", "The number of shapes held.");
  row("documented", "Canvas.ShapeCount.html", "Setting it has no effect.");
  row("documented", "Canvas.Capacity.html", "How many shapes fit on the canvas.");
  row("documented", "Canvas.Capacity.html", "The most shapes the canvas takes.");
  row("documented", "Canvas.kDefaultTitle.html", "Unbenannt");
  row("documented", "Canvas.kDefaultTitle.html", "Untitled, still");
  row("documented", "Canvas.Layer.html", "Overlay = 10");
  row("documented", "Canvas.Bounds.html", "The top edge.");
  row("documented", "Canvas.Bounds.html", "Width");
  row("documented", "Canvas.CurrentProcessID.html", "getpid");
  row("documented", "Canvas.ShapeFilter.html", R"(s As <a class="type" href="../sample/Shape.html">Shape</a>)");
  row("documented", "Drawable.Draw.html", "Draws the item.");
  row("documented", "Drawable.html", "Draws the item.");  // a member without comments is summed up by its note
  row("documented", "Geometry.Distance.html", "The distance between two points.");
  row("documented", "MainWindow.Opening.html", "Fills the canvas with a first shape.");
  row("documented", "MainWindow.FileNew.html", "Clears the canvas.");
  row("documented", "MainWindow.FileNew.html", "Starts a new drawing.");
  // The information module on the main page.
  row("documented", "index.html", "Shapes draws shapes on a canvas.");
  row("documented", "index.html", "See the Canvas class.");
  row("documented", "index.html", "2.1: overloads of Add.");
  row("documented", "index.html", "The Shapes Team");
  // Every element kind reaches the main page.
  for (const char* name : {"Utilities.Helper", "Utilities.Inner.Deep", "Drawable", "MainWindow", "Toolbar",
                           "HomePage", "AskDialog", "Panel"})
    row("sample", "index.html", name);
  // Note sections of a class, component notes of an enumeration and a
  // structure, without and with Markdown.
  row("notes", "Ledger.html", "Keeps the books of a small shop.");
  row("notes", "Ledger.html", "Open a ledger before the first sale.");
  row("notes", "Ledger.html", "The Shapes project.");
  row("notes", "Ledger.Side.html", "The side of an entry.");
  row("notes", "Ledger.Side.html", "Money going out.");
  row("notes", "Ledger.Side.html", "Money coming in.");
  row("notes", "Ledger.Entry.html", "One line of the books.");
  row("notes", "Ledger.Entry.html", "How much moved.");
  row("notes", "Ledger.Entry.html", "Memo");
  row("notes", "Ledger.Balance.html", "The balance of one *account*.");
  row("marked", "Ledger.html", "Open a ledger before the first sale.");
  row("marked", "Ledger.html", "The Shapes project.");
  row("marked", "Ledger.Balance.html", "The balance of one <em>account</em>.");
  row("marked", "Ledger.Side.html", "The side of an entry.");
  // The multi-source index lists the sources.
  row("Showcase", "index.html", "Documented Project");
  row("Showcase", "index.html", "Sample Project");
  row("Showcase", "index.html", "Notes Project");
}

void tst_BuiltInTemplatePages::documentedTextsAppearOnTheirPages() {
  QFETCH(QString, set);
  QFETCH(QString, page);
  QFETCH(QString, text);
  QString path;
  if (set == "Showcase") {  // the multi-source index in the top-level folder
    QDirIterator top(pShowcase, QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY(top.hasNext());
    path = top.next() + "/index.html";
  } else {
    // A source folder found by a page only it has.
    const QMap<QString, QPair<QString, QString>> folders = {
        {"documented", {pShowcase, "Geometry.html"}}, {"sample", {pShowcase, "Panel.html"}},
        {"notes", {pShowcase, "Ledger.html"}},        {"marked", {pMarked, "Ledger.html"}},
        {"Manual", {pManual, page}},                   {"Extra", {pExtra, page}}};
    const QString folder = FolderHolding(folders[set].first, folders[set].second);
    QVERIFY2(!folder.isEmpty(), qPrintable("no folder holds " + page));
    path = folder + "/" + page;
  }
  QVERIFY2(QFile::exists(path), qPrintable(path + " was not written"));
  QVERIFY2(PageText(path).contains(text), qPrintable(path + " lacks: " + text));
}

// Code, ordinary comments inside methods and notes that document nothing.
void tst_BuiltInTemplatePages::otherProjectTextsAppearOnNoPage_data() {
  QTest::addColumn<QString>("text");
  for (const char* text : {"Return False", "Return (a - b).Length", "mShapes.Add(shape)", "RaiseEvent ShapeAdded",
                           "c.Width = width", "Return Sqrt(X * X + Y * Y)", "DrawingArea.Clear",
                           "DrawingArea.Refresh", "Part of the Drawable interface.",
                           "Return 0", "Counts from the first sale.",
                           "ZOB:", "LINKTARGET"})
    QTest::newRow(text) << QString::fromUtf8(text);
}

void tst_BuiltInTemplatePages::otherProjectTextsAppearOnNoPage() {
  QFETCH(QString, text);
  for (const QString& page : pPages) QVERIFY2(!PageText(page).contains(text), qPrintable(page));
}

// An element's notes that are not its documentation appear on the
// element's own page only, each folded under its name after the
// documentation proper.
void tst_BuiltInTemplatePages::unmarkedNotesAppearFoldedOnTheirElementsPage_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("text");
  QTest::newRow("Canvas: Scratch") << "Canvas.html" << "Scratch" << "An ordinary note, not documentation.";
  QTest::newRow("Shape: Overview") << "Shape.html" << "Overview" << "Shapes know how to draw themselves.";
  QTest::newRow("Router: About") << "Router.html" << "About" << "Written for the reader's tests.";
  QTest::newRow("Router: About's description") << "Router.html" << "About" << "Routes requests to their handlers.";
  QTest::newRow("Router: Status") << "Router.html" << "Status" << "Stable since the second version.";
}

void tst_BuiltInTemplatePages::unmarkedNotesAppearFoldedOnTheirElementsPage() {
  QFETCH(QString, page);
  QFETCH(QString, name);
  QFETCH(QString, text);
  static const QRegularExpression folded(R"re(<details class="unmarked-note">\s*<summary>([^<]*)</summary>(.*?)</details>)re",
                                         QRegularExpression::DotMatchesEverythingOption);
  qsizetype found = 0;
  for (const QString& path : pPages) {
    if (!PageText(path).contains(text)) continue;
    const QString html = RawPageText(path);
    QVERIFY2(QFileInfo(path).fileName() == page, qPrintable(text + " appears on " + path));
    bool inItsFold = false;
    for (auto it = folded.globalMatch(html); it.hasNext();) {
      const QRegularExpressionMatch match = it.next();
      if (match.captured(1) == name && Decoded(match.captured(2)).contains(text)) inItsFold = true;
    }
    QVERIFY2(inItsFold, qPrintable(path + " does not fold " + text + " under " + name));
    ++found;
  }
  QVERIFY2(found > 0, qPrintable(text + " appears on no page"));
}

// The IDE's descriptions of members document them on their own pages and in
// the class's summary, the description first and the comment lines after.
void tst_BuiltInTemplatePages::descriptionsAppearOnTheirPages_data() {
  QTest::addColumn<bool>("markdown");
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("text");
  const auto row = [](bool markdown, const char* page, const char* text) {
    QTest::addRow("%s %s: %s", markdown ? "markdown" : "plain", page, text) << markdown << page << text;
  };
  for (const char* text : {"Adds a route for a path.", "The path must start with a slash.", "Registers a GET route.",
                           "Counts the routes.", "Holds the routes in the order they were added.",
                           "The version of the router.", "Handles one request.", "Raised after a route is added.",
                           "Runs on every tick of the timer.", "Asks the system for the process id.",
                           "The request methods.", "A header and its value.", "The router of the tests."})
    row(false, "Router.html", text);
  // Every section of the element's note and every page of the info module.
  for (bool markdown : {false, true}) {
    row(markdown, "Router.html", "History");
    row(markdown, "Router.html", "First written for the tests in 2020.");
    row(markdown, "index.html", "A small router written in the IDE's own form.");
    row(markdown, "index.html", "Release Notes");
    row(markdown, "index.html", "Version 2.1 adds routes for GET requests.");
  }
  row(false, "Router.AddRoute.html", "Adds a route for a path.");
  row(false, "Router.AddRoute.html", "The path must start with a slash.");
  row(false, "Router.Get.html", "Registers a GET route.");
  row(false, "Router.RouteCount.html", "Counts the routes.");
  row(false, "Router.kVersion.html", "The version of the router.");
  row(false, "Router.Verb.html", "The request methods.");
  // Two paragraphs once converted.
  row(true, "Router.AddRoute.html", "<p>Adds a route for a path.</p>");
  row(true, "Router.AddRoute.html", "<p>The path must start with a slash.</p>");
  row(true, "Router.html", "Registers a GET route.");
}

void tst_BuiltInTemplatePages::descriptionsAppearOnTheirPages() {
  QFETCH(bool, markdown);
  QFETCH(QString, page);
  QFETCH(QString, text);
  const QString folder = FolderHolding(markdown ? pDescribedMarked : pDescribed, "Router.html");
  QVERIFY(!folder.isEmpty());
  const QString path = folder + "/" + page;
  QVERIFY2(QFile::exists(path), qPrintable(path + " was not written"));
  QVERIFY2(PageText(path).contains(text), qPrintable(path + " lacks: " + text));
}

// A description is text, escaped as the comment lines are, on the member's
// page and in the summary.
void tst_BuiltInTemplatePages::descriptionsAreEscaped() {
  const QString folder = FolderHolding(pDescribed, "Router.html");
  QVERIFY(!folder.isEmpty());
  for (const QString page : {"Router.html", "Router.Escape.html"}) {
    QFile file(folder + "/" + page);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    QVERIFY2(!html.contains("<b>markup</b>"), qPrintable(page));
    QVERIFY2(PageText(file.fileName()).contains("Escapes <b>markup</b> & entities."), qPrintable(page));
  }
}

// A module's page lists the elements declared directly inside it, kind by
// kind, each linked to its page with its note as the summary (escaped once),
// before the module's own members.
void tst_BuiltInTemplatePages::modulePagesListTheirNestedElements_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("section");
  QTest::addColumn<QString>("entries");  // the section's list items, as written
  const QString item =
      R"(<li><p class="member-sig"><a class="member-name" href="%1"><code>%2</code></a></p><p class="summary">%3 </p></li>)";
  QTest::newRow("Outer: classes") << "Outer.html" << "nested-classes"
                                  << item.arg("Outer.Widget.html", "Widget",
                                              "A part that shows &lt;b&gt;bold&lt;/b&gt; &amp; plain.");
  QTest::newRow("Outer: interfaces") << "Outer.html" << "nested-interfaces"
                                     << item.arg("Outer.Paintable.html", "Paintable", "Anything that paints itself.");
  // Only the modules's own: Gear lives in Inner, not in Outer.
  QTest::newRow("Outer: modules") << "Outer.html" << "nested-modules"
                                  << item.arg("Outer.Inner.html", "Inner", "Parts inside parts.");
  QTest::newRow("Inner: classes") << "Outer.Inner.html" << "nested-classes"
                                  << item.arg("Outer.Inner.Gear.html", "Gear", "A wheel with teeth.");
  QTest::newRow("Inner: no modules") << "Outer.Inner.html" << "nested-modules" << QString();
  QTest::newRow("a class: nothing") << "Outer.Widget.html" << "nested-classes" << QString();
}

void tst_BuiltInTemplatePages::modulePagesListTheirNestedElements() {
  QFETCH(QString, page);
  QFETCH(QString, section);
  QFETCH(QString, entries);
  const QString html = RawPageText(FolderHolding(pNested, page) + "/" + page);
  QVERIFY2(!html.isEmpty(), qPrintable(page + " was not written"));
  const QRegularExpression list(QStringLiteral(R"re(<section class="members nested" id="%1"[^>]*>\s*<h2[^>]*>[^<]*</h2>\s*<ul class="member-list">\s*(.*?)\s*</ul>)re")
                                    .arg(section),
                                QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch match = list.match(html);
  if (entries.isEmpty()) {
    QVERIFY2(!match.hasMatch(), qPrintable(page + " lists " + section));
    QVERIFY(!html.contains("href=\"#" + section + "\""));
    return;
  }
  QVERIFY2(match.hasMatch(), qPrintable(page + " has no list " + section));
  QCOMPARE(match.captured(1), entries);
  QVERIFY2(html.contains("<li><a href=\"#" + section + "\">"), qPrintable(page + " leaves it out of its contents"));
  const qsizetype members = html.indexOf(R"(<section class="members" id=")");
  QVERIFY2(members < 0 || match.capturedStart() < members, qPrintable(page + " lists it after its members"));
}

// The breadcrumbs of an element declared in a module, and of its members,
// run through the modules around it that the set takes; elsewhere they are
// what they were.
void tst_BuiltInTemplatePages::breadcrumbsOfNestedItemsIncludeTheirModules_data() {
  QTest::addColumn<bool>("part");
  QTest::addColumn<QString>("page");
  QTest::addColumn<QStringList>("crumbs");  // "name=link", outermost first
  const QString top = QStringLiteral("Nested Modules=index.html");
  QTest::newRow("a class in a module") << false << "Outer.Widget.html"
                                       << QStringList{top, "Outer=Outer.html", "Widget=Outer.Widget.html"};
  QTest::newRow("a module in a module") << false << "Outer.Inner.html"
                                        << QStringList{top, "Outer=Outer.html", "Inner=Outer.Inner.html"};
  QTest::newRow("two modules deep")
      << false << "Outer.Inner.Gear.html"
      << QStringList{top, "Outer=Outer.html", "Inner=Outer.Inner.html", "Gear=Outer.Inner.Gear.html"};
  QTest::newRow("a member two modules deep")
      << false << "Outer.Inner.Gear.Teeth.html"
      << QStringList{top, "Outer=Outer.html", "Inner=Outer.Inner.html", "Gear=Outer.Inner.Gear.html",
                     "Teeth=Outer.Inner.Gear.Teeth.html"};
  QTest::newRow("a module's member") << false << "Outer.Inner.kTeeth.html"
                                     << QStringList{top, "Outer=Outer.html", "Inner=Outer.Inner.html",
                                                    "kTeeth=Outer.Inner.kTeeth.html"};
  QTest::newRow("the outermost module") << false << "Outer.html" << QStringList{top, "Outer=Outer.html"};
  QTest::newRow("a class in no module") << false << "Loose.html" << QStringList{top, "Loose=Loose.html"};
  QTest::newRow("its module left out") << true << "Outer.Widget.html" << QStringList{top, "Widget=Outer.Widget.html"};
  QTest::newRow("the outer one left out") << true << "Outer.Inner.Gear.html"
                                          << QStringList{top, "Inner=Outer.Inner.html", "Gear=Outer.Inner.Gear.html"};
}

void tst_BuiltInTemplatePages::breadcrumbsOfNestedItemsIncludeTheirModules() {
  QFETCH(bool, part);
  QFETCH(QString, page);
  QFETCH(QStringList, crumbs);
  const QString root = part ? pNestedPart : pNested;
  const QString html = RawPageText(FolderHolding(root, page) + "/" + page);
  QVERIFY2(!html.isEmpty(), qPrintable(page + " was not written"));
  static const QRegularExpression nav(R"re(<nav class="breadcrumbs"[^>]*>\s*<ol>(.*?)</ol>)re",
                                      QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression crumb(R"re(<li><a href="([^"]*)">([^<]*)</a></li>)re");
  const QRegularExpressionMatch list = nav.match(html);
  QVERIFY(list.hasMatch());
  QStringList found;
  for (auto it = crumb.globalMatch(list.captured(1)); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    found << match.captured(2) + "=" + match.captured(1);
  }
  QCOMPARE(found, crumbs);
}

// Every relative link and resource of a page names a file the build wrote,
// and a fragment names an id on that page. Links to the language reference
// and the build's not-found page are left alone; links into the referenced
// set reach the folder it was built into beside this one.
void tst_BuiltInTemplatePages::localLinksReachWrittenPages() {
  const QStringList broken = BrokenLocalLinks(pPages);
  QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
}

void tst_BuiltInTemplatePages::pagesAreValidHtml() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  const RunResult result = ValidateHtml(checker, pPages);
  QVERIFY2(result.exitCode == 0, qPrintable(result.output));
}

void tst_BuiltInTemplatePages::pagesRenderCleanlyInChromium() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  const QString documented = FolderHolding(pShowcase, "Geometry.html");
  QDirIterator top(pShowcase, QDir::Dirs | QDir::NoDotAndDotDot);
  QVERIFY(top.hasNext());
  const QString topFolder = top.next();
  // The class whose members carry the IDE's descriptions, with its own
  // section and its folded notes, and the main page with every info page.
  const QString described = FolderHolding(pDescribedMarked, "Router.html");
  // A module holding classes, an interface and a module.
  const QString nested = FolderHolding(pNested, "Outer.html") + "/Outer.html";
  const QStringList shots{"--screenshots", QStringLiteral(ZOBRIN_SCREENSHOTS_DIR),
                          "--shot", "index=" + documented + "/index.html",
                          "--shot", "class=" + documented + "/Canvas.html",
                          "--shot", "module=" + documented + "/Geometry.html",
                          "--shot", "method=" + documented + "/Canvas.Add.html",
                          "--shot", "multi-source-index=" + topFolder + "/index.html",
                          "--shot", "described-class=" + described + "/Router.html",
                          "--shot", "described-index=" + described + "/index.html",
                          "--shot", "nested-module=" + nested};
  const RunResult result = RenderInChromium(checker, shots, pPages);
  QVERIFY2(result.exitCode == 0, qPrintable(result.output));
  for (const char* shot : {"index", "class", "module", "described-class", "described-index", "nested-module"})
    for (const char* variant : {"narrow-light", "narrow-dark", "wide-light", "wide-dark"})
      QVERIFY(QFile::exists(QStringLiteral(ZOBRIN_SCREENSHOTS_DIR "/%1-%2.png").arg(shot, variant)));
}

ZOB_REGISTER_TEST(tst_BuiltInTemplatePages)
#include "tst_BuiltInTemplatePages.moc"
