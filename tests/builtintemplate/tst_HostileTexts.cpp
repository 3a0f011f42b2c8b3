#include "WrittenPages.h"
#include "docbuild/BuildDocFilesThread.h"
#include "docbuild/BuiltInXojoTypeTable.h"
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

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// Builds a project whose every text is hostile (markup, script, quotes,
// ampersands, control characters, link placeholders of its own) with the
// built-in template set, once with Markdown off and once with it on, and
// checks that the pages show each text as written: valid HTML, no script of
// the project run, every link reaching its page. With Markdown on, what the
// converter makes of the notes and comments is cleaned before it reaches a
// page: their scripts (which all say "markdown") run no more than the rest.
class tst_HostileTexts : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void textsShownAsWritten_data();
  void textsShownAsWritten();
  void noProjectTextBecomesMarkupOrALink();
  void localLinksReachWrittenPages();
  void pagesAreValidHtml();
  void noProjectScriptRuns();

 private:
  QString BuildInto(qint64 docSetID, const QString& folderName);

  std::unique_ptr<QTemporaryDir> pOut;
  std::unique_ptr<DocBuildFixture> pFixture;
  QString pPlain;  // the folders chosen for the two sets
  QString pMarked;
  QStringList pPlainPages;
  QStringList pMarkedPages;
};

namespace {

const QString kCheckerDir = QStringLiteral(ZOBRIN_HTMLCHECK_DIR);
// The names the user gives the set and its source.
const QString kSetName = QStringLiteral("Set <script>alert(\"set\")</script> & 'x'");
const QString kSourceName = QStringLiteral("Source <script>alert(\"source\")</script> a<b & c>d [[ZOB:LINKTARGET:Widget]]");
const QString kPlaceholder = QStringLiteral("[[ZOB:LINKTARGET:Widget]]");

}  // namespace

QString tst_HostileTexts::BuildInto(qint64 docSetID, const QString& folderName) {
  return BuildDocSetInto(pFixture->db(), docSetID, pOut->filePath(folderName));
}

void tst_HostileTexts::initTestCase() {
  UseBundledTemplatesAndTypes();

  pOut = NewPagesFolder();
  QVERIFY(pOut->isValid());
  pFixture = std::make_unique<DocBuildFixture>(QStringLiteral("Default Template"), QStringLiteral("Default"), false);
  zobDatabase& store = pFixture->database.db();
  const qint64 hostile = SelectionTestSupport::storeFixtureProject(store, "HostileTexts");
  QVERIFY(hostile > 0);
  const qint64 plain = SelectionTestSupport::addDocSet(store, "Plain");
  const qint64 marked = SelectionTestSupport::addDocSet(store, "Marked");
  const auto all = zobElementSet::Load(pFixture->db(), hostile, 0, zobElementSet::AllOfSource, false);
  // Every option that puts another value on a page: the multi-source index
  // with the set's name and the source's summary, the breadcrumb to it,
  // constant instances and scopes.
  const DocBuildFixture::Options options{{zobDocSetOptions::kUseTopLevelFolder, "1"},
                                         {zobDocSetOptions::kTopLevelFolderName, "Top"},
                                         {zobDocSetOptions::kTopLevelBreadcrumbName, kSetName},
                                         {zobDocSetOptions::kCreateTopBreadcrumb, "1"},
                                         {zobDocSetOptions::kIncludeConstantInstances, "1"},
                                         {zobDocSetOptions::kShowScope, "1"}};
  for (const qint64 set : {plain, marked}) {
    QVERIFY(StoreDocSetSelection(pFixture->db(), hostile, set, *all));
    pFixture->AddSource(set, hostile, "hostile", kSourceName);
  }
  pFixture->SetOptions(plain, options);
  pFixture->SetOptions(marked, options + DocBuildFixture::Options{{zobDocSetOptions::kUseMultiMarkdown, "1"}});

  pPlain = BuildInto(plain, "Plain");
  pMarked = BuildInto(marked, "Marked");
  QVERIFY(!pPlain.isEmpty());
  QVERIFY(!pMarked.isEmpty());
  pPlainPages = PagesUnder(pPlain);
  pMarkedPages = PagesUnder(pMarked);
  QVERIFY(pPlainPages.size() > 10);
  QCOMPARE(pMarkedPages.size(), pPlainPages.size());
}

void tst_HostileTexts::cleanupTestCase() {
  pFixture.reset();
  ForgetBundledTemplates();
}

// The page of the source folder (or "index" of the top folder for the
// multi-source index), a text of the project as the page must show it: the
// text once decoded is the project's own, so a value encoded twice fails as
// surely as one not encoded at all.
void tst_HostileTexts::textsShownAsWritten_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("text");
  const auto row = [](const char* page, const QString& text) {
    QTest::addRow("%s: %s", page, qPrintable(text.left(60))) << page << text;
  };
  // The class: superclass, interfaces, note lines, member summaries.
  row("Widget.html", R"(Base<script>alert("superclass")</script>&'")");
  row("Widget.html", R"(Other<imgsrc=xonerror=alert("interface")>)");  // the list is stored without blanks
  row("Widget.html", R"(A widget: <script>alert("markdown")</script> & 'single' "double")");
  row("Widget.html", R"(a As String = "<script>alert(""default"")</script>")");
  row("Widget.html", R"(text As String = "a<b & c>d")");
  row("Widget.html", R"(Pair<script>alert("type")</script>)");
  row("Widget.html", R"(Runs: <script>alert("markdown")</script> & 'single' "double" )" + kPlaceholder);
  row("Gadget.html", R"(Other<script>alert("aggregate")</script>)");
  // A method: parameters, their documentation, the return documentation.
  row("Widget.Run.html", R"(ByRef)");
  row("Widget.Run.html", R"(the <script>alert("param")</script> a<b & c>d )" + kPlaceholder);
  row("Widget.Run.html", R"(<script>alert("return")</script> a<b & c>d )" + kPlaceholder);
  row("Widget.Run.html", R"(p As String = ")" + kPlaceholder + "\"");
  row("Widget.Send.html", "Sends: <script>alert(\"markdown\")</script> &");
  row("Widget.Changed.html", R"(why As String = "</code><script>alert(""event"")</script>")");
  row("Widget.Pid.html", R"(lib<script>alert('lib')</script>&.dylib)");
  row("Widget.Pid.html", R"(get<b onclick=alert('alias')>pid</b>)");
  row("Widget.Filter.html", R"(s As String = "<i onmouseover=alert(""delegate"")>x</i>")");
  // A constant: control characters shown as the project writes them.
  row("Widget.kBinary.html", R"(\x00\x01\x1F\x7F <script>alert("constant")</script> a<b & c>d )" + kPlaceholder);
  row("Widget.kBinary.html", R"(<b>Any</b>)");
  row("Widget.kBinary.html", R"(<i>de</i>)");
  row("Widget.kBinary.html", R"(<script>alert("instance")</script>\x00\x1B a<b & c>d)");
  // An enumeration and a structure: values, field types, descriptions.
  row("Widget.Mode.html", R"(<script>alert("enum")</script>)");
  row("Widget.Mode.html", R"(Plain: <script>alert("description")</script> a<b & c>d)");
  row("Widget.Record.html", R"(Blob<script>alert("fieldtype")</script>)");
  row("Widget.Record.html", R"(Label: <script>alert("field")</script> a<b & c>d)");
  // The main page: the source's name, the information module's field and
  // note; the breadcrumb with the set's name.
  row("index.html", kSourceName);
  row("index.html", kSetName);
  row("index.html", R"(<script>alert("field")</script> a<b & c>d)");
  row("index.html", "Overview: <script>alert(\"markdown\")</script> &");
  // The multi-source index: the set's name, the source's name and summary.
  row("top index", kSetName);
  row("top index", kSourceName);
  row("top index", R"(Summary: <script>alert("markdown")</script> & 'single' "double")");
}

void tst_HostileTexts::textsShownAsWritten() {
  QFETCH(QString, page);
  QFETCH(QString, text);
  const QString path = page == "top index" ? pPlain + "/Top/index.html"
                                           : FolderHolding(pPlain, "Widget.html") + "/" + page;
  QVERIFY2(QFile::exists(path), qPrintable(path + " was not written"));
  // Signatures link their types; the text around a link is what is checked.
  QVERIFY2(DecodedPageTextWithTypesUnlinked(path).contains(text), qPrintable(path + " lacks: " + text));
}

// As written, no page holds a tag, a placeholder or a control character of
// the project: a value that reached the page unencoded would show here even
// where the browser happens not to run it.
void tst_HostileTexts::noProjectTextBecomesMarkupOrALink() {
  static const QRegularExpression control(QStringLiteral("[\\x00-\\x08\\x0B\\x0C\\x0E-\\x1F\\x7F]"));
  for (const QString& page : pPlainPages) {
    const QString html = RawPageText(page);
    for (const char* raw : {"<script>alert(", "<img", "<b onclick", "<i onmouseover", "<i>de</i>", "<b>Any",
                            "[[ZOB:", "[[zob:", "ZOB_LinkNotFound"})
      QVERIFY2(!html.contains(QString::fromLatin1(raw)), qPrintable(page + " holds " + raw));
    QVERIFY2(!html.contains(control), qPrintable(page + " holds a control character"));
  }
  // With Markdown on, no placeholder of the author's is left for the link
  // resolution either, and the cleaned texts hold no script of theirs.
  for (const QString& page : pMarkedPages) {
    const QString html = RawPageText(page);
    QVERIFY2(!html.contains("[[ZOB:", Qt::CaseInsensitive), qPrintable(page));
    QVERIFY2(!html.contains("ZOB_LinkNotFound"), qPrintable(page));
    QVERIFY2(!html.contains(control), qPrintable(page + " holds a control character"));
    QVERIFY2(!html.contains("<script>alert("), qPrintable(page + " holds a script"));
  }
  const QString marked = FolderHolding(pMarked, "Widget.html");
  QVERIFY(DecodedPageText(marked + "/Widget.html").contains(kPlaceholder));
  QVERIFY(DecodedPageText(marked + "/Widget.Opening.html").contains("ring\\x07"));
}

void tst_HostileTexts::localLinksReachWrittenPages() {
  const QStringList broken = BrokenLocalLinks(pPlainPages + pMarkedPages);
  QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
  // The class's interface is a type of the project: its link is resolved.
  QVERIFY(RawPageText(FolderHolding(pPlain, "Widget.html") + "/Widget.html").contains("href=\"Gadget.html"));
}

void tst_HostileTexts::pagesAreValidHtml() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  const RunResult result = ValidateHtml(checker, pPlainPages + pMarkedPages);
  QVERIFY2(result.exitCode == 0, qPrintable(result.output));
}

void tst_HostileTexts::noProjectScriptRuns() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  // Shots of the class and the constant page: their texts read as written.
  const QString folder = FolderHolding(pPlain, "Widget.html");
  const QStringList shots{"--screenshots", QStringLiteral(ZOBRIN_SCREENSHOTS_DIR),
                          "--shot", "hostile-class=" + folder + "/Widget.html",
                          "--shot", "hostile-constant=" + folder + "/Widget.kBinary.html"};
  const RunResult plain = RenderInChromium(checker, shots, pPlainPages);
  QVERIFY2(plain.exitCode == 0, qPrintable(plain.output));

  // The converted texts are cleaned of the author's scripts as well.
  const RunResult marked = RenderInChromium(checker, {}, pMarkedPages);
  QVERIFY2(marked.exitCode == 0, qPrintable(marked.output));
}

ZOB_REGISTER_TEST(tst_HostileTexts)
#include "tst_HostileTexts.moc"
