#include "WrittenPages.h"
#include "support/DocBuildFixture.h"
#include "support/PageChecker.h"
#include "support/TestRegistry.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// A class whose note uses every Markdown heading level, in its main part,
// in a named section and in a section of its own, and a method whose
// comment opens with a first-level heading, built with Markdown on: in a
// real browser, narrow and wide, no heading of a note is larger than the
// title of the section it stands in.
class tst_NoteHeadingSizes : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void headingsAreWrittenAsTheNoteGivesThem();
  void noNoteHeadingOutgrowsItsTitle();

 private:
  std::unique_ptr<QTemporaryDir> pOut;
  std::unique_ptr<DocBuildFixture> pFixture;
  QStringList pPages;
  QString pFolder;
};

namespace {

const QString kCheckerDir = QStringLiteral(ZOBRIN_HTMLCHECK_DIR);

}  // namespace

void tst_NoteHeadingSizes::initTestCase() {
  UseBundledTemplatesAndTypes();
  pOut = NewPagesFolder();
  QVERIFY(pOut->isValid());
  pFixture = std::make_unique<DocBuildFixture>(QStringLiteral("Default Template"), QStringLiteral("Default"), false);
  const PlainAndMarked built = BuildPlainAndMarked(*pFixture, "MarkdownHeadings", "headings", "Headings", *pOut);
  QVERIFY(!built.marked.isEmpty());
  pFolder = FolderHolding(built.marked, "Chapter.html");
  QVERIFY(!pFolder.isEmpty());
  pPages = PagesUnder(built.marked);
}

void tst_NoteHeadingSizes::cleanupTestCase() {
  pFixture.reset();
  ForgetBundledTemplates();
}

// The sizes are the style sheet's alone: the pages keep each level the
// note wrote.
void tst_NoteHeadingSizes::headingsAreWrittenAsTheNoteGivesThem() {
  const QString chapter = RawPageText(pFolder + "/Chapter.html");
  for (const char* heading : {"<h1[^>]*>Chapter</h1>", "<h2[^>]*>Parts</h2>", "<h6[^>]*>Ink</h6>",
                              "<h1[^>]*>Opening</h1>", "<h1[^>]*>History</h1>"})
    QVERIFY2(chapter.contains(QRegularExpression(QString::fromLatin1(heading))), heading);
  QVERIFY(RawPageText(pFolder + "/Chapter.Read.html").contains(QRegularExpression("<h1[^>]*>Reading</h1>")));
}

void tst_NoteHeadingSizes::noNoteHeadingOutgrowsItsTitle() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("CHROMIUM_PATH", checker.browser);
  const RunResult result = RunTool(
      checker.node, QStringList{checker.folder + "/check-heading-sizes.js"} + pPages, 400000, environment);
  QVERIFY2(result.exitCode == 0, qPrintable(result.output));
  qInfo("%s", qPrintable(result.output.trimmed().section('\n', -1)));

  const QString shots = QStringLiteral(ZOBRIN_SCREENSHOTS_DIR "/noteheadings");
  const RunResult shown =
      RenderInChromium(checker, {"--screenshots", shots, "--shot", "note-headings=" + pFolder + "/Chapter.html"},
                       {pFolder + "/Chapter.html"});
  QVERIFY2(shown.exitCode == 0, qPrintable(shown.output));
}

ZOB_REGISTER_TEST(tst_NoteHeadingSizes)
#include "tst_NoteHeadingSizes.moc"
