/*
 * Writes a one-class project to a temporary folder, builds its documentation with the built-in
 * template set, and searches the resulting HTML for the values of its constants and parameters.
 * initTestCase does the writing, storing, selecting and building once; the tests then just read
 * the pages under pSource, so they can run in any order. The expected strings in
 * constantValues_data belong to the constants that ClassText writes, and the two must change
 * together.
 */
#include "docbuild/BuildDocFilesThread.h"
#include "docbuild/BuiltInXojoTypeTable.h"
#include "platform/BundleResources.h"
#include "platform/FileLocation.h"
#include "selection/SelectionTestSupport.h"
#include "selection/zobDocSetOptions.h"
#include "support/DocBuildFixture.h"
#include "support/PageChecker.h"
#include "support/TestRegistry.h"
#include "templates/zobTemplates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// How the built-in template shows members' values: a string constant and a
// string default in the quotes the project writes them in, other values
// bare, and a value of more than a few lines cut in its element's list and
// folded on its own page. The project is written here, for its constant of
// 10,000 lines.
class tst_BuiltInTemplateValues : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void constantValues_data();
  void constantValues();
  void longValueLeavesTheListSmall();
  void instancesAndDefaultsAreQuotedOnce();
  void pagesAreValidAndRenderCleanly();

 private:
  // Reads one written page by file name. A page that cannot be opened comes back as an empty
  // string, in which a search for text that must be absent would succeed, so such a check needs a
  // search for text that must be present beside it.
  QString Page(const QString& name) const;

  // Both temporary folders last as long as the test object, which deletes them with their contents
  // when it is destroyed.
  std::unique_ptr<QTemporaryDir> pProject;
  std::unique_ptr<QTemporaryDir> pOut;
  std::unique_ptr<DocBuildFixture> pFixture;
  QString pSource;  // the folder of the written pages
};

namespace {

const int kHugeLines = 10000;

// The constant's value as the item file writes it: quoted, with "\n" and
// "\r" for line breaks.
QString HugeDefault() {
  QStringList lines;
  for (int i = 1; i <= kHugeLines; ++i) lines << QStringLiteral("line %1").arg(i);
  return "\\\"" + lines.join("\\n") + '"';
}

// Builds the text of the class item: one method with three parameter defaults, then constants that
// each try one rule of showing a value. Values are passed in as the file spells them, with their
// quotes, even for the number and the colour, so the bare 256 expected on the pages shows that
// quoting follows the constant's type and not the file.
QString ClassText() {
  const auto constant = [](const char* name, const char* type, const QString& value) {
    return QStringLiteral("\t#tag Constant, Name = %1, Type = %2, Dynamic = False, Default = %3, Scope = Public\n"
                          "\t#tag EndConstant\n\n")
        .arg(QString::fromLatin1(name), QString::fromLatin1(type), value);
  };
  // kTitle is spelled out here because it holds a nested Instance line, which the helper above has
  // no place for.
  QString text = QStringLiteral(
      "#tag Class\nProtected Class Strings\n"
      "\t#tag Method, Flags = &h0\n"
      "\t\tSub Greet(name As String = \"Untitled\", suffix As String = \"\", times As Integer = 2)\n"
      "\t\t  ' ] Greets by name.\n\t\tEnd Sub\n\t#tag EndMethod\n\n\n"
      "\t#tag Constant, Name = kTitle, Type = String, Dynamic = True, Default = \\\"Untitled\", Scope = Public\n"
      "\t\t#Tag Instance, Platform = Any, Language = de, Definition  = \\\"Unbenannt\"\n"
      "\t#tag EndConstant\n\n");
  text += constant("kEmpty", "String", "\\\"\"");
  text += constant("kLabel", "Text", "\\\"Label\"");
  text += constant("kCount", "Number", "\\\"256\"");
  text += constant("kGreen", "Color", "\\\"&c00FF00\"");
  // Three lines are the longest value shown whole, and kFour below goes one line past that limit.
  text += constant("kThree", "String", "\\\"one\\ntwo\\nthree\"");
  text += constant("kFour", "String", "\\\"one\\ntwo\\nthree\\nfour\"");
  // Mixes the break styles: a lone return, a return with a line feed, and a lone return again,
  // which makes four lines. If the pair counted as two breaks, the third line would be empty and
  // the cut would fall before "three".
  text += constant("kReturns", "String", "\\\"one\\rtwo\\r\\nthree\\rfour\"");
  // One character more than the 200 that a list entry shows of a single line.
  text += constant("kWide", "String", "\\\"" + QString(201, u'w') + '"');
  text += constant("kHuge", "String", HugeDefault());
  return text + "\nEnd Class\n#tag EndClass\n";
}

// The file is closed as it goes out of scope, so its text is on disk before the project is read.
bool WriteFile(const QString& path, const QString& text) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

}  // namespace

QString tst_BuiltInTemplateValues::Page(const QString& name) const {
  QFile file(pSource + '/' + name);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The order matters: templates and built-in types are set up first, then the project is written,
// stored, selected and built. A QVERIFY that fails here returns at once, and the steps after it do
// not run.
void tst_BuiltInTemplateValues::initTestCase() {
  BundleResources::setResourcesFolderForTesting(QStringLiteral(ZOBRIN_RESOURCES_DIR));
  zobTemplates::ResetForTesting();
  zobTemplates::Initialize(FileLocation());
  BuiltInXojoTypeTable::Shared().SetupBuiltInXojoTypes();

  pProject = std::make_unique<QTemporaryDir>();
  const QString manifest = pProject->filePath("Values.xojo_project");
  // The manifest names the class file by a relative path, so Strings.xojo_code has to be written
  // beside it under exactly that name.
  QVERIFY(WriteFile(manifest,
                    "Type=Desktop\nRBProjectVersion=2024.021\nMinIDEVersion=20210300\n"
                    "Class=Strings;Strings.xojo_code;&h0000000000005001;&h0000000000000000;false\n"
                    "MajorVersion=1\nMinorVersion=0\nIsWebProject=False\n"));
  QVERIFY(WriteFile(pProject->filePath("Strings.xojo_code"), ClassText()));

  pFixture = std::make_unique<DocBuildFixture>(QStringLiteral("Default Template"), QStringLiteral("Default"), false);
  zobDatabase& store = pFixture->database.db();
  const qint64 source = SelectionTestSupport::storeProject(store, manifest);
  const qint64 docSet = SelectionTestSupport::addDocSet(store, "Values");
  SelectionTestSupport::selectWholeSource(store, source, docSet);
  // The third argument is the folder name under the output folder where this source's pages are
  // looked for below.
  pFixture->AddSource(docSet, source, "values", "Values");
  // Instances are switched on because a later test looks for kTitle's German definition on its
  // page.
  pFixture->SetOptions(docSet, {{zobDocSetOptions::kIncludeConstantInstances, "1"}});

  pOut = std::make_unique<QTemporaryDir>();
  BuildDocFilesThread thread(pFixture->db(), docSet, FileLocation(pOut->path()), false);
  thread.start();
  // Waits at most two minutes; wait returns false when the time runs out, so a build that hangs
  // fails the test here.
  QVERIFY(thread.wait(120000));
  QVERIFY(thread.FinishedSuccessfully());
  pSource = pOut->filePath("values");
  QVERIFY(QFileInfo(pSource + "/Strings.html").isFile());
}

// Also runs when initTestCase failed half way; resetting a fixture that was not yet created does
// nothing.
void tst_BuiltInTemplateValues::cleanupTestCase() {
  pFixture.reset();
  zobTemplates::ResetForTesting();
  BundleResources::resetResourcesFolder();
}

// The constant, what its entry in the class's list ends with, and what its
// own page's full declaration ends with; a cut value is folded there.
void tst_BuiltInTemplateValues::constantValues_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("listed");
  QTest::addColumn<QString>("declared");
  QTest::addColumn<bool>("folded");
  // The marker stands where the text was cut, inside the quotes: the rows below expect the closing
  // quote after it, so a cut string still reads as a closed one.
  const QString cut = QStringLiteral("<span class=\"value-cut\">…</span>");
  QTest::newRow("string") << "kTitle" << "= \"Untitled\"</code>" << "= \"Untitled\"</code></pre>" << false;
  QTest::newRow("empty string") << "kEmpty" << "= \"\"</code>" << "= \"\"</code></pre>" << false;
  QTest::newRow("text") << "kLabel" << "= \"Label\"</code>" << "= \"Label\"</code></pre>" << false;
  QTest::newRow("number stays bare") << "kCount" << "= 256</code>" << "= 256</code></pre>" << false;
  // The colour's ampersand is escaped for HTML, so &c00FF00 appears in the page source as
  // &amp;c00FF00.
  QTest::newRow("colour stays bare") << "kGreen" << "= &amp;c00FF00</code>" << "= &amp;c00FF00</code></pre>"
                                     << false;
  QTest::newRow("three lines stay whole") << "kThree" << "= \"one\ntwo\nthree\"</code>"
                                          << "= \"one\ntwo\nthree\"</code></pre>" << false;
  QTest::newRow("four lines are cut after three")
      << "kFour" << "= \"one\ntwo\nthree" + cut + "\"</code>" << "= \"one\ntwo\nthree\nfour\"</code></pre>" << true;
  QTest::newRow("returns end lines too")
      << "kReturns" << "= \"one\rtwo\r\nthree" + cut + "\"</code>" << "= \"one\rtwo\r\nthree\rfour\"</code></pre>"
      << true;
  QTest::newRow("a long line is cut at 200")
      << "kWide" << "= \"" + QString(200, u'w') + cut + "\"</code>" << "= \"" + QString(201, u'w') + "\"</code></pre>"
      << true;
}

void tst_BuiltInTemplateValues::constantValues() {
  QFETCH(QString, name);
  QFETCH(QString, listed);
  QFETCH(QString, declared);
  QFETCH(bool, folded);
  const QString list = Page("Strings.html");
  // The search includes the closing ".html" and quote, so a name cannot match a longer one that
  // begins with it. The entry then runs from this link to the next closing list tag, which keeps a
  // value in a neighbouring entry from satisfying the check.
  const qsizetype entry = list.indexOf("href=\"Strings." + name + ".html\"");
  QVERIFY2(entry >= 0, qPrintable("no entry for " + name));
  const qsizetype entryEnd = list.indexOf("</li>", entry);
  QVERIFY2(list.mid(entry, entryEnd - entry).contains(listed), qPrintable(list.mid(entry, entryEnd - entry)));

  const QString page = Page("Strings." + name + ".html");
  const QString declaration = "Const " + name + " As ";
  QVERIFY2(page.contains(declared), qPrintable(page));
  QCOMPARE(page.contains("<details class=\"long-value\">"), folded);
  if (folded) {
    // The whole declaration inside the fold, its first lines in the summary.
    const qsizetype open = page.indexOf("<details");
    const qsizetype summaryEnd = page.indexOf("</summary>", open);
    // Searched from the end of the summary, so that the text found is the full declaration in the
    // body of the fold and not the shortened one above it.
    const qsizetype whole = page.indexOf(declared, summaryEnd);
    QVERIFY(open >= 0 && summaryEnd > open && whole > summaryEnd);
    QVERIFY(whole < page.indexOf("</details>", summaryEnd));
    QVERIFY(page.mid(open, summaryEnd - open).contains(declaration));
    // A folded declaration begins twice, once in the summary and once in full; an unfolded one
    // begins once.
    QCOMPARE(page.count(declaration), 2);
  } else {
    QCOMPARE(page.count(declaration), 1);
  }
}

// The class's page lists the constant of 10,000 lines by its first three;
// the constant's page holds every line, folded.
void tst_BuiltInTemplateValues::longValueLeavesTheListSmall() {
  const QString list = Page("Strings.html");
  // The value alone is 98,893 characters long: 50,000 for the words and spaces, 38,894 digits and
  // 9,999 breaks. A page below 40,000 bytes therefore cannot contain it whole.
  QVERIFY2(list.toUtf8().size() < 40000, qPrintable(QString::number(list.toUtf8().size())));
  QVERIFY(list.contains("= \"line 1\nline 2\nline 3<span class=\"value-cut\">…</span>\"</code>"));
  QVERIFY(!list.contains("line 4"));

  const QString page = Page("Strings.kHuge.html");
  const qsizetype summaryEnd = page.indexOf("</summary>");
  const qsizetype last = page.indexOf(QStringLiteral("line %1\"</code></pre>").arg(kHugeLines));
  QVERIFY(summaryEnd > 0 && last > summaryEnd && last < page.indexOf("</details>"));
  QCOMPARE(page.count("\nline "), 2 + kHugeLines - 1);  // two in the summary, the rest after the first
}

// An instance's definition is quoted as the constant's value is; a
// parameter default keeps the quotes the declaration gives it, escaped as
// every value is, and gets no second pair.
void tst_BuiltInTemplateValues::instancesAndDefaultsAreQuotedOnce() {
  // The quotes around a constant's value are expected as plain characters, while those of a
  // parameter default are expected as entities.
  QVERIFY(Page("Strings.kTitle.html").contains("<td><code>\"Unbenannt\"</code></td>"));
  const QString method = Page("Strings.Greet.html");
  QVERIFY2(method.contains("<code>&quot;Untitled&quot;</code>"), qPrintable(method));
  QVERIFY(method.contains("<code>&quot;&quot;</code>"));
  QVERIFY(method.contains("<code>2</code>"));
  QVERIFY(!method.contains("&quot;&quot;Untitled&quot;&quot;"));
  // An escaped ampersand before "quot;" would mean that the default had been escaped twice.
  QVERIFY(!method.contains("&amp;quot;"));
}

void tst_BuiltInTemplateValues::pagesAreValidAndRenderCleanly() {
  const Checker checker = FindChecker(QStringLiteral(ZOBRIN_HTMLCHECK_DIR));
  REQUIRE_CHECKER(checker);
  QStringList pages;
  for (const QString& name : QDir(pSource).entryList({"*.html"}, QDir::Files)) pages << pSource + '/' + name;
  const RunResult valid = ValidateHtml(checker, pages);
  QVERIFY2(valid.exitCode == 0, qPrintable(valid.output));
  // Each shot pairs a name with a page; the name becomes the start of the screenshot's file name,
  // as in values-class-wide-dark.png.
  const QStringList shots{"--screenshots", QStringLiteral(ZOBRIN_SCREENSHOTS_DIR),
                          "--shot", "values-class=" + pSource + "/Strings.html",
                          "--shot", "values-constant=" + pSource + "/Strings.kHuge.html"};
  const RunResult rendered = RenderInChromium(checker, shots, pages);
  QVERIFY2(rendered.exitCode == 0, qPrintable(rendered.output));
  for (const char* variant : {"narrow-light", "wide-light", "wide-dark"})
    QVERIFY(QFile::exists(QStringLiteral(ZOBRIN_SCREENSHOTS_DIR "/values-class-%1.png").arg(variant)));
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output is
// included after it.
ZOB_REGISTER_TEST(tst_BuiltInTemplateValues)
#include "tst_BuiltInTemplateValues.moc"
