#include "selection/SelectionTestSupport.h"
#include "support/DocBuildFixture.h"
#include "support/PageChecker.h"
#include "support/TestRegistry.h"
#include "WrittenPages.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

// The shape library built with the built-in template: every type a
// signature names links to its page as the language finds the name from
// where it is written, on class pages and member pages alike, and the
// pages stay valid with every link reaching a written page.
class tst_TypeLinks : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void typesInSignaturesLink_data();
  void typesInSignaturesLink();
  void noTypeOfTheSetStaysUnlinked_data();
  void noTypeOfTheSetStaysUnlinked();
  void localLinksReachWrittenPages();
  void pagesAreValidHtml();
  void pagesRenderCleanlyInChromium();

 private:
  QString Page(const QString& name) const { return RawPageText(pFolder + "/" + name); }

  std::unique_ptr<QTemporaryDir> pOut;
  std::unique_ptr<DocBuildFixture> pFixture;
  QString pFolder;    // the source folder of the written pages
  QStringList pPages;
};

namespace {

const QString kCheckerDir = QStringLiteral(ZOBRIN_HTMLCHECK_DIR);

// A type written as a link: <a class="type" href="...">name</a>.
QString Linked(const QString& href, const QString& name) {
  return QStringLiteral(R"(<a class="type" href="%1">%2</a>)").arg(href, name);
}

}  // namespace

void tst_TypeLinks::initTestCase() {
  UseBundledTemplatesAndTypes();
  pOut = NewPagesFolder();
  QVERIFY(pOut->isValid());
  pFixture = std::make_unique<DocBuildFixture>("Default Template", "Default", false);
  const qint64 docSet = AddShapeLibrarySet(*pFixture);
  pFixture->SetOptions(docSet, {});
  const QString root = BuildDocSetInto(pFixture->db(), docSet, pOut->filePath("Shapes"));
  QVERIFY(!root.isEmpty());
  pFolder = FolderHolding(root, "Geometry.Shape.html");
  QVERIFY(!pFolder.isEmpty());
  QDirIterator it(root, {"*.html"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) pPages << it.next();
  pPages.sort();
}

void tst_TypeLinks::cleanupTestCase() {
  pFixture.reset();
  ForgetBundledTemplates();
}

// The page, the type as the signature writes it, the link it must carry
// (a page of the set, or the language reference's for a built-in type).
void tst_TypeLinks::typesInSignaturesLink_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("type");
  QTest::addColumn<QString>("href");
  const auto row = [](const char* page, const char* type, const QString& href) {
    QTest::addRow("%s: %s", page, type) << page << type << href;
  };
  const auto builtIn = [](const char* name) { return BuiltInXojoTypeTable::Shared().LookupBuiltInXojoTypeURL(name); };
  const QString kind = "Geometry.Shape.Kind.html", corner = "Geometry.Shape.Corner.html";
  // The class's own enumeration and structure, from its page and its
  // members' pages: return, parameter and property types.
  row("Geometry.Shape.html", "Kind", kind);
  row("Geometry.Shape.html", "Corner", corner);
  row("Geometry.Shape.KindOf.html", "Kind", kind);
  row("Geometry.Shape.Restyle.html", "Kind", kind);
  row("Geometry.Shape.Restyle.html", "Corner", corner);
  row("Geometry.Shape.Style.html", "Kind", kind);
  // A class of the same module and one of a nested module, named without
  // the module.
  for (const char* page : {"Geometry.Circle.html", "Geometry.Circle.Overlaps.html"}) {
    row(page, "Circle", "Geometry.Circle.html");
    row(page, "Units.Length", "Geometry.Units.Length.html");
    row(page, "Boolean", builtIn("Boolean"));
  }
  row("Geometry.Ring.html", "Circle", "Geometry.Circle.html");
  row("Geometry.Ring.Inner.html", "Circle", "Geometry.Circle.html");
  row("Geometry.Square.html", "Units.Length", "Geometry.Units.Length.html");
  // An enumeration named through its class, by an interface and by both
  // of its implementors; the interface they implement.
  for (const char* page : {"Geometry.Drawable.html", "Geometry.Drawable.Draw.html", "Geometry.Circle.html",
                           "Geometry.Circle.Draw.html", "Geometry.Square.html", "Geometry.Square.Draw.html"}) {
    row(page, "Shape.Kind", kind);
    row(page, "Graphics", builtIn("Graphics"));
  }
  row("Geometry.Circle.html", "Drawable", "Geometry.Drawable.html");
  // A module's own method, with an array parameter.
  row("Geometry.html", "Shape", "Geometry.Shape.html");
  row("Geometry.Largest.html", "Shape", "Geometry.Shape.html");
  // A global class naming the module's types in full, and built-in ones.
  for (const char* page : {"Canvas.html", "Canvas.Paint.html", "Canvas.Biggest.html"}) {
    const bool paint = QByteArray(page) != "Canvas.Biggest.html";
    const bool biggest = QByteArray(page) != "Canvas.Paint.html";
    if (paint) {
      row(page, "Geometry.Drawable", "Geometry.Drawable.html");
      row(page, "Graphics", builtIn("Graphics"));
      row(page, "Integer", builtIn("Integer"));
    }
    if (biggest) {
      row(page, "Geometry.Shape", "Geometry.Shape.html");
      row(page, "Geometry.Circle", "Geometry.Circle.html");
    }
  }
}

void tst_TypeLinks::typesInSignaturesLink() {
  QFETCH(QString, page);
  QFETCH(QString, type);
  QFETCH(QString, href);
  QVERIFY2(!href.isEmpty(), "no link expected: a built-in type missing from the table?");
  const QString html = Page(page);
  QVERIFY2(!html.isEmpty(), qPrintable(page + " was not written"));
  QVERIFY2(html.contains(Linked(href, type)), qPrintable(page + " does not link " + type + " to " + href));
}

// Every mention of these types in a signature or as a superclass is a
// link: none stays plain after " As " or in a plain type span, on any page.
void tst_TypeLinks::noTypeOfTheSetStaysUnlinked_data() {
  QTest::addColumn<QString>("type");
  for (const char* type : {"Kind", "Corner", "Circle", "Units.Length", "Shape.Kind", "Shape", "Drawable",
                           "Geometry.Drawable", "Geometry.Shape", "Geometry.Circle", "Graphics", "Integer"})
    QTest::newRow(type) << type;
}

void tst_TypeLinks::noTypeOfTheSetStaysUnlinked() {
  QFETCH(QString, type);
  const QRegularExpression plain("(\\bAs |<span class=\"type\">)" + QRegularExpression::escape(type) + "(?![\\w.])");
  for (const QString& page : pPages) {
    const QRegularExpressionMatch match = plain.match(RawPageText(page));
    QVERIFY2(!match.hasMatch(), qPrintable(page + " leaves unlinked: " + match.captured(0)));
  }
}

void tst_TypeLinks::localLinksReachWrittenPages() {
  const QStringList broken = BrokenLocalLinks(pPages);
  QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
  for (const QString& page : pPages)
    QVERIFY2(!RawPageText(page).contains("ZOB_LinkNotFound.html"), qPrintable(page));
}

void tst_TypeLinks::pagesAreValidHtml() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  const RunResult result = ValidateHtml(checker, pPages);
  QVERIFY2(result.exitCode == 0, qPrintable(result.output));
}

void tst_TypeLinks::pagesRenderCleanlyInChromium() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  const QStringList shots{"--screenshots", QStringLiteral(ZOBRIN_SCREENSHOTS_DIR),
                          "--shot", "typelinks-class=" + pFolder + "/Geometry.Circle.html",
                          "--shot", "typelinks-method=" + pFolder + "/Geometry.Circle.Overlaps.html"};
  const RunResult result = RenderInChromium(checker, shots, pPages);
  QVERIFY2(result.exitCode == 0, qPrintable(result.output));
  for (const char* shot : {"typelinks-class", "typelinks-method"})
    for (const char* variant : {"narrow-light", "wide-dark"})
      QVERIFY(QFile::exists(QStringLiteral(ZOBRIN_SCREENSHOTS_DIR "/%1-%2.png").arg(shot, variant)));
}

ZOB_REGISTER_TEST(tst_TypeLinks)
#include "tst_TypeLinks.moc"
