/*
 * Builds a documentation set from a private copy of a fixture project and compares the resulting
 * pages with lines read straight from the copied item files. initTestCase stores the project once
 * and builds two shared results, with and without a link address, which the tests of code,
 * highlighting and places query without building again. The remaining tests rewrite the options of
 * the same documentation set and then build into a fresh numbered folder, so options must be set
 * before each build. The notice test also alters the project copy or the database, and restores
 * both before it checks the pages, so that its next row starts from the stored state.
 */
#include "database/SourceSubFiles.h"
#include "platform/SavedLocation.h"
#include "projectreader/kova_FileProcessing.h"
#include "projectreader/xojoProject.h"
#include "selection/SelectionTestSupport.h"
#include "selection/zobDocSetOptions.h"
#include "support/FolderFiles.h"
#include "support/PageChecker.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"
#include "templates/zobTemplates.h"
#include "WrittenPages.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

// The fixture SourceCode (a module, and a class in a folder of its own, with
// every member kind that has code) stored as a scan stores it, from a copy
// the tests may edit, and built with the built-in template with the option
// "Show Source Code" on, off and absent. Each member's page shows the lines
// of its block as the item file holds them, highlighted and escaped, with
// the file and line it is declared at, linked when the set names a source
// link address; without the option the pages are byte for byte those of
// the template without its source parts; an item file edited after the
// stored scan, a source stored before the scans recorded their files and a
// project that is gone each show their notice instead of code.
class tst_SourceCodePages : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls initTestCase first and cleanupTestCase last, and runs the slots between them in
  // the order declared here. A slot ending in _data fills the rows for the slot of the same name,
  // which then runs once per row.
  void initTestCase();
  void cleanupTestCase();
  void membersShowTheirCodeAsTheFileHoldsIt_data();
  void membersShowTheirCodeAsTheFileHoldsIt();
  void codeIsHighlightedAndEscaped();
  void pagesNameTheFileAndLine_data();
  void pagesNameTheFileAndLine();
  void withoutTheOptionThePagesAreAsBefore();
  void noticesStandInPlaceOfTheCode_data();
  void noticesStandInPlaceOfTheCode();
  void pagesPassTheCheckerAndRender();

 private:
  using Files = QMap<QString, QByteArray>;  // by path under the source folder
  // The set's options: the built-in template (or the custom set given) and these.
  void SetOptions(const QList<QPair<QString, QString>>& extra, const QString& customSet = QString());
  // Builds the set into a folder of its own; the pages of its one source.
  Files Build();
  QString Project(const QString& relative) const { return pProject.filePath(relative); }
  // Records the project's item files as they are now, as a stored scan does.
  void RecordItemFiles();

  // Held by pointer because initTestCase receives the folder from NewPagesFolder. Besides the
  // numbered build folders it holds the notice test's backup of the edited item file.
  std::unique_ptr<QTemporaryDir> pOut;
  QTemporaryDir pProject;  // the copy of the fixture the source reads
  std::unique_ptr<TestDatabase> pDatabase;
  qint64 pSource = 0;
  qint64 pDocSet = 0;
  // Raised before each build and not reset, so the first build goes to folder 1 and no two builds
  // share a folder.
  int pBuilds = 0;
  // After a successful Build this is the folder of the source's own pages, one level below the
  // documentation set's root. The checker test needs it to turn the relative keys of Files into
  // paths.
  QString pLastFolder;
  Files pLinked;  // the option on, with a source link address
  Files pPlain;   // the option on, no address
};

namespace {

// Ends in a slash, and the expected links append the path directly, so a page that doubled the
// slash would fail the comparison.
const QString kAddress = QStringLiteral("https://example.org/geometry/blob/main/");

// Gives an empty string for a file that can't be opened as well as for an empty one. The file is
// not opened in text mode, so line endings arrive as stored.
QString Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The text a page shows inside an element: tags dropped, entities read.
QString Shown(QString markup) {
  // Tags have to go before the entities are decoded. Code such as an escaped script tag turns into
  // real angle brackets in the next step and would otherwise be removed as markup.
  markup.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
  // The ampersand is decoded last. Code that itself contains "&lt;" is escaped as "&amp;lt;" and
  // must come back as "&lt;"; decoding the ampersand first would turn it into a bare "<".
  return markup.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&#39;", "'")
      .replace("&apos;", "'").replace("&amp;", "&");
}

// The shown code of each source part of a page, in page order.
QStringList CodeBlocks(const QString& page) {
  // Matches both the folded and the open form, since other attributes may follow the class. The
  // capture is lazy, so it ends at the first closing pair and two blocks on one page stay
  // separate.
  static const QRegularExpression block(
      QStringLiteral("<details class=\"source-code\"[^>]*><summary>Source code</summary>\n"
                     "<pre><code>(.*?)</code></pre>"),
      QRegularExpression::DotMatchesEverythingOption);
  QStringList blocks;
  for (const QRegularExpressionMatch& match : block.globalMatch(page)) blocks.append(Shown(match.captured(1)));
  return blocks;
}

// Lines of an item file ("13-21,30"), 1-based, each without `tabs` leading tabs.
QString FileLines(const QString& path, const QString& ranges, int tabs) {
  // Empty lines are kept by the split, so entry n - 1 is line n of the file.
  const QStringList lines = Read(path).split(u'\n');
  QStringList picked;
  for (const QString& range : ranges.split(u',')) {
    const int first = range.section(u'-', 0, 0).toInt();
    // A range without a dash is a single line: "8" gives first and last 8, while "13-21" gives
    // nine lines.
    const int last = range.contains(u'-') ? range.section(u'-', 1, 1).toInt() : first;
    for (int line = first; line <= last; ++line) {
      // value() yields an empty string for a line past the end of the file, so a wrong range shows
      // up as a failed comparison and not as a crash.
      QString text = lines.value(line - 1);
      // Removes at most the block's own indentation. With tabs at 2, a line starting with three
      // tabs keeps one, and an empty line stays empty.
      for (int i = 0; i < tabs && text.startsWith(u'\t'); ++i) text.remove(0, 1);
      picked.append(text);
    }
  }
  // Separate ranges are joined without a gap: "61-63,66-69,71" becomes 3 + 4 + 1 = 8 consecutive
  // lines.
  return picked.join(u'\n');
}

// The "Declared in" text of a page and the address it links to.
struct Place {
  QString text;
  // Empty when the place is plain text without an anchor.
  QString link;
};
QList<Place> Places(const QString& page) {
  // Accepts the two forms in which pages give the place: a paragraph with a label span, and a term
  // with its description in a definition list.
  static const QRegularExpression place(QStringLiteral(
      "class=\"source-place\">(?:<span class=\"label\">Declared in</span> |<dt>Declared in</dt><dd>)(.*?)</(?:p|dd)>"));
  static const QRegularExpression href(QStringLiteral("<a href=\"([^\"]*)\">"));
  QList<Place> places;
  for (const QRegularExpressionMatch& match : place.globalMatch(page)) {
    const QString inner = match.captured(1);
    // When the inner markup has no anchor the failed match captures nothing, which leaves the link
    // empty. The address is passed through Shown because entities can also occur inside an
    // attribute.
    places.append({Shown(inner), Shown(href.match(inner).captured(1))});
  }
  return places;
}

// The built-in template's files with every part the source option adds cut out.
void LayOutTemplateWithoutSourceParts(const QString& setFolder) {
  // A failing QVERIFY leaves the function with a plain return, so helpers that use it, like this
  // one, have to return void.
  QVERIFY(QDir().mkpath(setFolder));
  const QDir builtIn(QStringLiteral(ZOBRIN_RESOURCES_DIR "/BuiltInTemplate_Default"));
  // Lazy, so each marked part is cut by itself; a greedy match would also take the ordinary markup
  // between the first and the last marker. A part nested in another would be cut only up to the
  // inner end marker.
  static const QRegularExpression part(
      QStringLiteral("<!--ZOB:IF:SHOW_SOURCE_CODE-->.*?<!--ZOB:ENDIF:SHOW_SOURCE_CODE-->"),
      QRegularExpression::DotMatchesEverythingOption);
  int cut = 0;
  for (const QString& name : builtIn.entryList(QDir::Files)) {
    QByteArray bytes;
    QFile in(builtIn.filePath(name));
    QVERIFY(in.open(QIODevice::ReadOnly));
    bytes = in.readAll();
    if (name.endsWith(".html")) {
      QString text = QString::fromUtf8(bytes);
      // Counted before the removal, since the next line deletes the matches from the text. Files
      // other than .html are copied unchanged.
      cut += int(text.count(part));
      bytes = text.remove(part).toUtf8();
    }
    QFile out(setFolder + '/' + name);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bytes);
  }
  // Guards the comparison itself. If the markers no longer matched, nothing would be cut, the
  // custom set would equal the built-in one, and comparing their pages would prove nothing.
  QVERIFY(cut >= 8);
}

}  // namespace

void tst_SourceCodePages::SetOptions(const QList<QPair<QString, QString>>& extra, const QString& customSet) {
  SQLiteDatabase& db = pDatabase->db();
  // All earlier rows go first, so an option missing from the call is truly absent from the set and
  // not left over from the previous build.
  QVERIFY(db.ExecuteWith("DELETE FROM docSetOptions WHERE docSetID=?", {pDocSet}));
  const QString set = customSet.isEmpty() ? QStringLiteral("Default Template") : customSet;
  QList<QPair<QString, QString>> options{{zobDocSetOptions::kTemplateSet, set}, {zobDocSetOptions::kStyle, "Default"}};
  // Written only for a custom set, to go with its name in the template option.
  if (!customSet.isEmpty()) options.append({zobDocSetOptions::kTemplateIsCustom, "1"});
  options.append(extra);
  for (const auto& [name, value] : options)
    QVERIFY(db.ExecuteWith("INSERT INTO docSetOptions (docSetID, name, value) VALUES (?, ?, ?)",
                           {pDocSet, name, value}));
}

// Needs pSource to be set, and reads the files as they are on disk at the moment of the call. It
// is therefore called after the copy in initTestCase and again after the notice test has restored
// the files.
void tst_SourceCodePages::RecordItemFiles() {
  zobDatabase& db = pDatabase->db();
  const FileLocation manifest(Project("SourceCode.xojo_project"));
  const kova_XojoProjectProcessing::xojoProject read(kova_FileProcessing::LoadTextFileContents(manifest).toQString(),
                                                     manifest.parent());
  // The source's records are replaced inside one transaction, which takes effect at the commit.
  QVERIFY(db.BeginTransaction());
  QVERIFY(SourceSubFiles::Replace(&db, pSource, read.ReadItemFiles()));
  QVERIFY(db.Commit());
}

tst_SourceCodePages::Files tst_SourceCodePages::Build() {
  pLastFolder = pOut->filePath(QString::number(++pBuilds));
  const QString root = BuildDocSetInto(&pDatabase->db(), pDocSet, pLastFolder);
  // An empty root stands for a build that gave no result. Callers then get an empty map and fail
  // on a missing page, and pLastFolder still names the numbered folder.
  if (root.isEmpty()) return Files();
  // "code" is the folder name initTestCase stores in docSetSources for this source; the two have
  // to stay the same, or no pages are found here.
  pLastFolder = root + "/code";
  return FolderFiles::Under(pLastFolder);
}

void tst_SourceCodePages::initTestCase() {
  UseBundledTemplatesAndTypes();
  pOut = NewPagesFolder();
  QVERIFY(pOut->isValid() && pProject.isValid());
  const QDir fixture(QStringLiteral(ZOBRIN_FIXTURES_DIR "/SourceCode"));
  // QFile::copy does not create folders, so the subfolder must exist before the class file is
  // copied into it.
  QVERIFY(QDir().mkpath(Project("Shapes")));
  for (const char* name : {"SourceCode.xojo_project", "Geometry.xojo_code", "Shapes/Canvas2D.xojo_code"})
    QVERIFY(QFile::copy(fixture.filePath(name), Project(name)));

  // Stored as a scan stores it: the contents, where the project is, and the
  // item files as the scan read them.
  pDatabase = std::make_unique<TestDatabase>();
  zobDatabase& db = pDatabase->db();
  const QString manifest = Project("SourceCode.xojo_project");
  pSource = SelectionTestSupport::storeProject(db, manifest);
  // The saved location leads from the stored source back to the copied project. The notice test
  // points it at a missing file for one of its rows.
  QVERIFY(db.ExecuteWith("UPDATE sources SET saveinfo=? WHERE id=?",
                         {SavedLocation::ForPath(manifest).ToBase64(), pSource}));
  RecordItemFiles();
  pDocSet = SelectionTestSupport::addDocSet(db, "Code");
  SelectionTestSupport::selectWholeSource(db, pSource, pDocSet);
  QVERIFY(db.ExecuteWith("INSERT INTO docSetSources (docSetID, sourceID, folderName, displayName, sortOrder) "
                         "VALUES (?, ?, 'code', 'Geometry', 0)",
                         {pDocSet, pSource}));

  // Order matters for the two shared results: the second SetOptions clears the address written by
  // the first, which is what makes pPlain free of links.
  SetOptions({{zobDocSetOptions::kShowSourceCode, "1"}, {zobDocSetOptions::kSourceLinkAddress, kAddress}});
  pLinked = Build();
  QVERIFY(pLinked.contains("Geometry.Distance.html"));
  SetOptions({{zobDocSetOptions::kShowSourceCode, "1"}});
  pPlain = Build();
  QVERIFY(!pPlain.isEmpty());
}

void tst_SourceCodePages::cleanupTestCase() {
  pDatabase.reset();
  ForgetBundledTemplates();
}

void tst_SourceCodePages::membersShowTheirCodeAsTheFileHoldsIt_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("lines");  // of the item file, as its code shows them
  QTest::addColumn<int>("tabs");       // the block's indentation
  QTest::newRow("method with #If and #Pragma") << "Geometry.Distance.html" << "Geometry.xojo_code" << "13-21" << 2;
  QTest::newRow("method with strings, markup and Rem") << "Geometry.Label.html" << "Geometry.xojo_code" << "25-30"
                                                       << 2;
  QTest::newRow("external method") << "Geometry.hypot.html" << "Geometry.xojo_code" << "8" << 2;
  QTest::newRow("delegate") << "Geometry.Measure.html" << "Geometry.xojo_code" << "4" << 2;
  QTest::newRow("structure fields") << "Geometry.Point.html" << "Geometry.xojo_code" << "39-40" << 2;
  QTest::newRow("enumeration values") << "Geometry.Corner.html" << "Geometry.xojo_code" << "45-46" << 2;
  QTest::newRow("event handler in a subfolder") << "Canvas2D.Paint.html" << "Shapes/Canvas2D.xojo_code" << "5-10"
                                                << 2;
  QTest::newRow("menu handler") << "Canvas2D.EditClear.html" << "Shapes/Canvas2D.xojo_code" << "15-18" << 2;
  QTest::newRow("event definition") << "Canvas2D.Painted.html" << "Shapes/Canvas2D.xojo_code" << "23" << 2;
  QTest::newRow("shared method, folded") << "Canvas2D.Sum.html" << "Shapes/Canvas2D.xojo_code" << "28-55" << 2;
  QTest::newRow("getter and setter") << "Canvas2D.Title.html" << "Shapes/Canvas2D.xojo_code" << "61-63,66-69,71"
                                     << 2;
  QTest::newRow("shared getter") << "Canvas2D.Version.html" << "Shapes/Canvas2D.xojo_code" << "76-78,80" << 2;
  QTest::newRow("property") << "Canvas2D.mTitle.html" << "Shapes/Canvas2D.xojo_code" << "85" << 2;
}

void tst_SourceCodePages::membersShowTheirCodeAsTheFileHoldsIt() {
  QFETCH(QString, page);
  QFETCH(QString, file);
  QFETCH(QString, lines);
  QFETCH(int, tabs);
  // On failure the message lists the pages that were built, which shows at once whether a page is
  // missing or has another name.
  QVERIFY2(pPlain.contains(page), qPrintable(pPlain.keys().join(", ")));
  const QStringList blocks = CodeBlocks(QString::fromUtf8(pPlain.value(page)));
  QCOMPARE(blocks.size(), 1);
  QCOMPARE(blocks.first(), FileLines(Project(file), lines, tabs));
  // Long code is folded; short code shows open.
  const bool longCode = blocks.first().count(u'\n') + 1 > 20;
  // The searched text closes the tag right after the class, so it matches only when no further
  // attribute is there, which is the folded form. The count is newlines plus one: nine lines for
  // Geometry.Distance stay open.
  QCOMPARE(pPlain.value(page).contains("<details class=\"source-code\"><summary>"), longCode);
}

void tst_SourceCodePages::codeIsHighlightedAndEscaped() {
  // The raw markup is searched here, without Shown, because the escaping and the spans are what is
  // being tested.
  const QString label = QString::fromUtf8(pPlain.value("Geometry.Label.html"));
  QVERIFY(label.contains(
      "<span class=\"code-comment\">Rem &lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;</span>"));
  // A doubled quote inside a literal does not end it, so the whole text from the first to the last
  // quote must sit in a single string span.
  QVERIFY(label.contains("<span class=\"code-string\">&quot;&lt;p class=&quot;&quot;pt&quot;&quot;&gt;&quot;</span>"));
  QVERIFY(label.contains("<span class=\"code-keyword\">Dim</span> s <span class=\"code-keyword\">As</span> String"));
  // The ampersand that begins a literal belongs to the number and is escaped inside the span, so
  // &h0A is expected as "&amp;h0A".
  for (const char* number : {"&amp;h0A", "&amp;b101", "&amp;o17", "1.5e3"})
    QVERIFY2(label.contains(QStringLiteral("<span class=\"code-number\">%1</span>").arg(number)), number);
  QVERIFY(label.contains("<span class=\"code-comment\">// Markup stays text: &lt;b&gt;bold&lt;/b&gt; &amp; "
                         "&quot;quotes&quot;</span>"));
  const QString distance = QString::fromUtf8(pPlain.value("Geometry.Distance.html"));
  QVERIFY(distance.contains("<span class=\"code-preprocessor\">#Pragma DisableBackgroundTasks</span>"));
  // The directive is one span as a whole; If and Then inside it get no keyword spans of their own.
  QVERIFY(distance.contains("<span class=\"code-preprocessor\">#If TargetWindows Then</span>"));
  const QString paint = QString::fromUtf8(pPlain.value("Canvas2D.Paint.html"));
  QVERIFY(paint.contains("<span class=\"code-number\">&amp;c336699</span>"));
  // No script of the project's reaches a page.
  for (auto it = pPlain.cbegin(); it != pPlain.cend(); ++it) {
    QVERIFY2(!it.value().contains("<script>alert") && !it.value().contains("<script>document"),
             qPrintable(it.key()));
    // Looks for the call with a raw quote, so this also fails when angle brackets are escaped but
    // quotes are not.
    QVERIFY2(!it.value().contains("alert(\""), qPrintable(it.key()));
  }
}

void tst_SourceCodePages::pagesNameTheFileAndLine_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("place");
  QTest::newRow("module") << "Geometry.html" << "Geometry.xojo_code, line 2";
  QTest::newRow("class in a folder") << "Canvas2D.html" << "Shapes/Canvas2D.xojo_code, line 2";
  QTest::newRow("method") << "Geometry.Distance.html" << "Geometry.xojo_code, line 13";
  QTest::newRow("constant on its tag line") << "Geometry.kUnit.html" << "Geometry.xojo_code, line 34";
  QTest::newRow("structure on its tag line") << "Geometry.Point.html" << "Geometry.xojo_code, line 38";
  QTest::newRow("enumeration on its tag line") << "Geometry.Corner.html" << "Geometry.xojo_code, line 44";
  QTest::newRow("event handler") << "Canvas2D.Paint.html" << "Shapes/Canvas2D.xojo_code, line 5";
  QTest::newRow("computed property at its declaration") << "Canvas2D.Title.html"
                                                         << "Shapes/Canvas2D.xojo_code, line 71";
  QTest::newRow("property") << "Canvas2D.mTitle.html" << "Shapes/Canvas2D.xojo_code, line 85";
}

void tst_SourceCodePages::pagesNameTheFileAndLine() {
  QFETCH(QString, page);
  QFETCH(QString, place);
  const QList<Place> plain = Places(QString::fromUtf8(pPlain.value(page)));
  QCOMPARE(plain.size(), 1);
  QCOMPARE(plain.first().text, place);
  // Without an address the place must be there as plain text, with no anchor around it.
  QCOMPARE(plain.first().link, QString());
  const QList<Place> linked = Places(QString::fromUtf8(pLinked.value(page)));
  QCOMPARE(linked.size(), 1);
  QCOMPARE(linked.first().text, place);
  // The address, one "/", the path, "#L" and the line.
  const QString path = place.section(", line ", 0, 0);
  const QString line = place.section(", line ", 1, 1);
  QCOMPARE(linked.first().link, "https://example.org/geometry/blob/main/" + path + "#L" + line);
}

void tst_SourceCodePages::withoutTheOptionThePagesAreAsBefore() {
  QTemporaryDir custom;
  // The folder's name is also the name of the set, so it must match the one passed to SetOptions
  // below. The files have to be in place before the custom templates are rebuilt.
  LayOutTemplateWithoutSourceParts(custom.filePath("Before"));
  zobTemplates::RebuildCustomTemplates(FileLocation(custom.path()));
  // The link address stays set in this test's builds, which shows that an address alone adds
  // nothing to the pages.
  SetOptions({{zobDocSetOptions::kSourceLinkAddress, kAddress}}, "Before");
  const Files before = Build();
  QVERIFY(!before.isEmpty());
  // Three ways of being off: no row at all, "0" and an empty value. "(absent)" is only a mark for
  // this loop and is not written to the database.
  for (const QString& value : {QStringLiteral("(absent)"), QStringLiteral("0"), QString()}) {
    QList<QPair<QString, QString>> options{{zobDocSetOptions::kSourceLinkAddress, kAddress}};
    if (value != "(absent)") options.append({zobDocSetOptions::kShowSourceCode, value});
    SetOptions(options);
    const Files off = Build();
    // Comparing the key lists first makes the loop below complete: a page found in only one of the
    // builds fails here.
    QCOMPARE(off.keys(), before.keys());
    for (auto it = off.cbegin(); it != off.cend(); ++it) {
      QVERIFY2(it.value() == before.value(it.key()), qPrintable(value + ": " + it.key()));
      // Only pages are searched, so style rules that name these classes in other files would not
      // count.
      if (it.key().endsWith(".html"))
        QVERIFY2(!it.value().contains("source-") && !it.value().contains("code-keyword"), qPrintable(it.key()));
    }
  }
  // The temporary folder with the custom set is deleted when this function returns, so the
  // templates are set up afresh for the builds of the later tests.
  zobTemplates::ResetForTesting();
  zobTemplates::Initialize(FileLocation());
}

void tst_SourceCodePages::noticesStandInPlaceOfTheCode_data() {
  QTest::addColumn<QString>("change");
  QTest::addColumn<QString>("notice");
  QTest::addColumn<bool>("geometryShowsCode");  // the file left as it was
  QTest::newRow("a file edited after the scan") << "edit" << "The code changed since the last rescan." << true;
  QTest::newRow("a source stored before the file records") << "no records"
                                                           << "Rescan this source to show its code." << false;
  QTest::newRow("a project that is gone") << "gone" << "The project was not found." << false;
}

void tst_SourceCodePages::noticesStandInPlaceOfTheCode() {
  QFETCH(QString, change);
  QFETCH(QString, notice);
  QFETCH(bool, geometryShowsCode);
  zobDatabase& db = pDatabase->db();
  const QString canvas = Project("Shapes/Canvas2D.xojo_code");
  const QString kept = pOut->filePath("kept.xojo_code");
  // QFile::copy refuses to overwrite, and the backup of the previous row is still there.
  QFile::remove(kept);
  QVERIFY(QFile::copy(canvas, kept));
  if (change == "edit") {
    // One character more: the size tells, whatever the clock says.
    QString text = Read(canvas);
    text.replace("mTitle = value", "mTitle = value2");
    QFile file(canvas);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
  } else if (change == "no records") {
    QVERIFY(db.ExecuteWith("DELETE FROM sourceSubFiles WHERE sourceID=?", {pSource}));
  } else {
    QVERIFY(db.ExecuteWith("UPDATE sources SET saveinfo=? WHERE id=?",
                           {SavedLocation::ForPath(pOut->filePath("nowhere/Gone.xojo_project")).ToBase64(), pSource}));
  }
  SetOptions({{zobDocSetOptions::kShowSourceCode, "1"}});
  const Files files = Build();

  // Put back as it was for the tests after this one.
  QFile::remove(canvas);
  // Copying back also needs the target to be gone, which is why the edited file is removed first.
  QVERIFY(QFile::copy(kept, canvas));
  QVERIFY(db.ExecuteWith("UPDATE sources SET saveinfo=? WHERE id=?",
                         {SavedLocation::ForPath(Project("SourceCode.xojo_project")).ToBase64(), pSource}));
  // One row deleted the records and the item file has just been written anew, so the records are
  // taken again from the restored files.
  RecordItemFiles();

  const QString noticeMarkup = "<p class=\"source-notice\">" + notice + "</p>";
  for (const char* page : {"Canvas2D.Paint.html", "Canvas2D.Title.html", "Canvas2D.Sum.html"}) {
    const QString text = QString::fromUtf8(files.value(page));
    QVERIFY2(text.contains(noticeMarkup), page);
    // The notice takes the place of the file and line too, not just of the code.
    QVERIFY2(CodeBlocks(text).isEmpty() && Places(text).isEmpty(), page);
  }
  // The class page shows no code of its own; its notice stands as the description in the list
  // where the place would be.
  QVERIFY(QString::fromUtf8(files.value("Canvas2D.html")).contains("<dd>" + notice + "</dd>"));
  const QString distance = QString::fromUtf8(files.value("Geometry.Distance.html"));
  // Geometry.Distance is the control. After the edit to the other file it still shows its one
  // block and no notice; in the other two rows the whole source is affected, so it has the notice
  // and no block.
  QCOMPARE(CodeBlocks(distance).size(), geometryShowsCode ? 1 : 0);
  QCOMPARE(distance.contains(noticeMarkup), !geometryShowsCode);
}

void tst_SourceCodePages::pagesPassTheCheckerAndRender() {
  const Checker checker = FindChecker(QStringLiteral(ZOBRIN_HTMLCHECK_DIR));
  REQUIRE_CHECKER(checker);
  SetOptions({{zobDocSetOptions::kShowSourceCode, "1"}, {zobDocSetOptions::kSourceLinkAddress, kAddress}});
  // Uses the same options as pLinked but builds again, because the checker needs files on disk and
  // pLastFolder must point to them.
  const Files files = Build();
  QStringList pages;
  for (const QString& file : files.keys())
    if (file.endsWith(".html")) pages << pLastFolder + "/" + file;
  const RunResult valid = ValidateHtml(checker, pages);
  QVERIFY2(valid.exitCode == 0, qPrintable(valid.output));
  const QString screenshots = QStringLiteral(ZOBRIN_SCREENSHOTS_DIR "/sourcecode");
  // Each shot is a name, an equals sign and the page's path; the name becomes the start of the
  // picture's file name, as the check at the end expects.
  const QStringList shots{"--screenshots", screenshots, "--shot", "method-code=" + pLastFolder + "/Geometry.Label.html",
                          "--shot", "getter-setter=" + pLastFolder + "/Canvas2D.Title.html"};
  const RunResult rendered = RenderInChromium(checker, shots, pages);
  QVERIFY2(rendered.exitCode == 0, qPrintable(rendered.output));
  for (const char* variant : {"narrow-light", "narrow-dark", "wide-light", "wide-dark"})
    QVERIFY(QFile::exists(screenshots + QStringLiteral("/method-code-%1.png").arg(variant)));
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// code is included below, after the full class definition.
ZOB_REGISTER_TEST(tst_SourceCodePages)
#include "tst_SourceCodePages.moc"
