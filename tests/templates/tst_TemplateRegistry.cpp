/*
 * Checks which folders on disk the zobTemplates functions turn into template sets. A test writes
 * set folders below a temporary directory, calls Initialize or RebuildCustomTemplates, and then
 * asks the lookups, the skipped-name lists or a popup what came of them. A folder can be
 * registered, be refused for its format version and listed by name, or be left out without a
 * trace. The registry outlives the test object, so init() and cleanup() reset it around every test
 * and point the resources folder at the temporary directory in between.
 */
#include "TemplateTestSupport.h"
#include "platform/BundleResources.h"
#include "support/TestRegistry.h"
#include "support/UnopenableFile.h"
#include "templates/zobTemplates.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace zobTemplates;

namespace {

// The number is inserted unchecked. A text with marker("2") makes a set that the registry refuses
// and lists, while marker("1") counts the same as no marker at all.
QByteArray marker(const QByteArray& number) { return "<!--ZOB-Template-File-Format-Version-" + number + "-->"; }

// The auxiliary file names a set holds, as written by CreateAuxFiles.
QStringList auxFileNames(const zobTemplateSet& set, const QString& scratch) {
  // The folder has to exist before CreateAuxFiles runs. A failure comes back as one odd name, so
  // the caller's QCOMPARE fails with a readable text rather than with an empty list.
  if (!makeFolder(scratch) || !set.CreateAuxFiles(FileLocation(scratch))) return {"<copy failed>"};
  return entryNames(scratch);
}

}  // namespace

// Each test gets a resources folder and a custom templates folder of its own.
class TemplateRegistryTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void noBuiltInSet();
  void builtInSet();
  void refusedBuiltInSetStaysListed();
  void unreadableBuiltInSetIsMissing();
  void folderFormat();
  void firstFileOfANameStays();
  void mainTemplateNeedsItsExactName();
  // Qt Test runs setFolders() once per row of this table, with init() and cleanup() around each
  // row, so the rows can reuse one folder name without meeting each other's files.
  void setFolders_data();
  void setFolders();
  void plainFilesMakeNoSets();
  void caseDuplicateFoldersLastWins();
  void rebuildForgetsRemovedSets();
  void unreadableSetAmongGoodOnes();
  void lookups();

 private:
  // These paths are worked out from pDir on each call, so they may be used only between init() and
  // cleanup().
  QString resources() const { return pDir->filePath("Resources"); }
  QString builtInFolder() const { return resources() + '/' + kBuiltInTemplateFolderName; }
  QString custom() const { return pDir->filePath("Custom"); }
  FileLocation customFolder() const { return FileLocation(custom()); }

  // Held by pointer so that init() can replace it and cleanup() can delete it. A plain member
  // would last as long as the test object and carry the folders of one test into the next.
  std::unique_ptr<QTemporaryDir> pDir;
};

// A QVERIFY that fails here leaves init() early, and Qt Test then does not run the test function
// itself.
void TemplateRegistryTest::init() {
  pDir = std::make_unique<QTemporaryDir>();
  QVERIFY(pDir->isValid());
  QVERIFY(makeFolder(resources()));
  QVERIFY(makeFolder(custom()));
  BundleResources::setResourcesFolderForTesting(resources());
  ResetForTesting();
}

// Qt Test calls this after a failed test too, since QVERIFY only returns from the test function.
// The redirected resources folder therefore does not carry over into tests that run later.
void TemplateRegistryTest::cleanup() {
  ResetForTesting();
  BundleResources::resetResourcesFolder();
  pDir.reset();
}

void TemplateRegistryTest::noBuiltInSet() {
  // The resources hold no built-in set: nothing is registered, nothing is
  // reported, and the custom sets load as ever.
  QVERIFY(makeFolder(custom() + "/Mine", minimalSet()));
  // The built-in folder was never made, only the resources folder around it.
  Initialize(customFolder());
  QVERIFY(!GetTemplateSet(BuiltIn, kBuiltInTemplateDisplayName));
  QCOMPARE(CountSkippedBuiltInTemplateNames(), qint64(0));
  QVERIFY(GetTemplateSet(Custom, "Mine"));

  // Nor is a missing resources folder a problem.
  ResetForTesting();
  // "nowhere" is never created. "Mine" is still on disk, so its absence below shows that an empty
  // location leads to no custom sets being read.
  BundleResources::setResourcesFolderForTesting(pDir->filePath("nowhere"));
  Initialize(FileLocation());
  QVERIFY(!GetTemplateSet(BuiltIn, kBuiltInTemplateDisplayName));
  QVERIFY(!GetTemplateSet(Custom, "Mine"));
}

void TemplateRegistryTest::builtInSet() {
  QVERIFY(makeFolder(builtInFolder(), minimalSet("built in")));
  QVERIFY(makeFolder(custom() + "/Default Template", minimalSet("custom")));
  Initialize(customFolder());

  // The lookup ignores case, but Name() gives the set's own spelling, not the one asked for.
  const zobTemplateSetRef builtIn = GetTemplateSet(BuiltIn, "default TEMPLATE");
  QVERIFY(builtIn);
  QCOMPARE(builtIn->Name(), QString("Default Template"));
  QCOMPARE(builtIn->MainTemplateContents(), QByteArray("built in"));
  // The same name in both registries: two sets.
  QCOMPARE(GetTemplateSet(Custom, "Default Template")->MainTemplateContents(), QByteArray("custom"));
}

void TemplateRegistryTest::refusedBuiltInSetStaysListed() {
  // The marker text becomes the main template, which makes this a version 2 set. Both registries
  // refuse it, and each keeps its own list of refused names.
  QVERIFY(makeFolder(builtInFolder(), minimalSet(marker("2"))));
  QVERIFY(makeFolder(custom() + "/Newer", minimalSet(marker("2"))));
  Initialize(customFolder());
  QVERIFY(!GetTemplateSet(BuiltIn, kBuiltInTemplateDisplayName));
  QCOMPARE(CountSkippedBuiltInTemplateNames(), qint64(1));
  // Positions in the skipped lists start at 1.
  QCOMPARE(SkippedBuiltInTemplateName(1), QString("Default Template"));
  QCOMPARE(SkippedCustomTemplateName(1), QString("Newer"));

  // A rebuild starts the custom list afresh and leaves the built-in one.
  RebuildCustomTemplates(customFolder());
  // "Newer" is still on disk and is refused a second time. A count of 2 would mean that the
  // rebuild had added to the old list instead of clearing it.
  QCOMPARE(CountSkippedCustomTemplateNames(), qint64(1));
  QCOMPARE(CountSkippedBuiltInTemplateNames(), qint64(1));
}

// Unlike a refused version, a main template that cannot be opened leaves no name in the skipped
// list, and it does not stop the custom sets from loading.
void TemplateRegistryTest::unreadableBuiltInSetIsMissing() {
  QVERIFY(makeFolder(builtInFolder(), {{"style.css", "a {}"}}));
  UnopenableFile mainTemplate(builtInFolder() + "/index.html");
  QVERIFY(makeFolder(custom() + "/Mine", minimalSet()));
  Initialize(customFolder());
  QVERIFY(!GetTemplateSet(BuiltIn, kBuiltInTemplateDisplayName));
  QCOMPARE(CountSkippedBuiltInTemplateNames(), qint64(0));
  QVERIFY(GetTemplateSet(Custom, "Mine"));
}

// The extension, in any case, decides the role of a file. For style sheets and sub-pages the name
// without the extension becomes the key, while an auxiliary file keeps its full name. An entry
// ending in a slash makes a folder.
void TemplateRegistryTest::folderFormat() {
  const FolderFiles files = {
      {"index.html", "main"},
      {"Index.HTML", "never a sub-page"},
      {"MULTI_SOURCE_INDEX.html", "replaced"},
      {"multi_source_index.html", "multi"},
      {"Print.CSS", "print {}"},
      {"empty.css", ""},
      {".hidden.css", "hidden {}"},
      {"Class.html", "class page"},
      {"a.min.js", "script"},
      {"pic.PNG", "\x89PNG\r\n\x1a\n"},
      {"logo.svg", "<svg/>"},
      {"notes.txt", "notes"},
      {"images/inside.png", "png"},
      {"sub.css/", {}},
  };
  QVERIFY(makeFolder(custom() + "/Full", files));
  Initialize(customFolder());
  const zobTemplateSetRef set = GetTemplateSet(Custom, "full");
  QVERIFY(set);
  QCOMPARE(set->Name(), QString("Full"));
  QCOMPARE(set->MainTemplateContents(), QByteArray("main"));
  // Folders are read in name order: the second multi-source index replaces
  // the first.
  QCOMPARE(set->MultiSourceIndexContents(), QByteArray("multi"));
  // Only "Print.CSS" counts: "empty.css" has no contents, ".hidden.css" is a hidden file and
  // "sub.css" is a folder.
  QCOMPARE(set->CountStyles(), qint64(1));
  QCOMPARE(set->StyleContents("print"), QByteArray("print {}"));
  QVERIFY(set->HasSubPageTemplate("Class"));
  // The two index names are reserved in any case, so "Index.HTML" does not turn into a sub-page
  // even though it is not the main template either.
  QVERIFY(!set->HasSubPageTemplate("index"));
  QVERIFY(!set->HasSubPageTemplate("multi_source_index"));
  QVERIFY(!set->HasStyle("sub"));
  // The script and the image are taken. "logo.svg" and "notes.txt" have extensions that are not,
  // and "images/inside.png" lies in a subfolder, which is not searched.
  QCOMPARE(auxFileNames(*set, pDir->filePath("aux")), QStringList({"a.min.js", "pic.PNG"}));
  // The line ends inside these bytes would change if the file were read or written in text mode.
  QCOMPARE(fileBytes(pDir->filePath("aux/pic.PNG")), QByteArray("\x89PNG\r\n\x1a\n"));
}

// Within a set the first file of a name wins in all three dictionaries, the opposite of the
// multi-source index, where the later file replaces the earlier. The twins need a file system that
// respects case, or each pair would be a single file.
void TemplateRegistryTest::firstFileOfANameStays() {
  // Listed in name order, "Page.html" comes before "page.html".
  QVERIFY(makeFolder(custom() + "/Twins", {{"index.html", "main"},
                                           {"Page.html", "upper"},
                                           {"page.html", "lower"},
                                           {"Style.css", "upper"},
                                           {"style.css", "lower"},
                                           {"A.js", "upper"},
                                           {"a.js", "lower"}}));
  // A rebuild is enough to load custom sets; Initialize need not have run before.
  RebuildCustomTemplates(customFolder());
  const zobTemplateSetRef set = GetTemplateSet(Custom, "Twins");
  QVERIFY(set);
  QCOMPARE(set->SubPageTemplateContents("PAGE"), QByteArray("upper"));
  QCOMPARE(set->StyleContents("style"), QByteArray("upper"));
  QCOMPARE(set->CountStyles(), qint64(1));
  QCOMPARE(auxFileNames(*set, pDir->filePath("aux")), QStringList({"A.js"}));
  QCOMPARE(fileBytes(pDir->filePath("aux/A.js")), QByteArray("upper"));
}

void TemplateRegistryTest::mainTemplateNeedsItsExactName() {
  // The file system is asked for "index.html" itself; on a file system that
  // respects case, "Index.HTML" is not it.
  QVERIFY(makeFolder(custom() + "/Capital", {{"Index.HTML", "main"}, {"style.css", "a {}"}}));
  RebuildCustomTemplates(customFolder());
  QVERIFY(!GetTemplateSet(Custom, "Capital"));
  // Without "index.html" the folder is no template set at all, so it is not reported as skipped
  // either.
  QCOMPARE(CountSkippedCustomTemplateNames(), qint64(0));
}

// No row has both flags true. Both false means that the folder is passed over silently; only a
// version problem puts a name in the skipped list.
void TemplateRegistryTest::setFolders_data() {
  QTest::addColumn<QString>("folderName");
  QTest::addColumn<FolderFiles>("files");
  QTest::addColumn<bool>("registered");
  QTest::addColumn<bool>("skipped");

  QTest::newRow("valid") << "Set" << minimalSet() << true << false;
  QTest::newRow("no style sheet") << "Set" << FolderFiles{{"index.html", "main"}, {"Element.html", "sub"}} << false
                                  << false;
  // An empty style sheet is not stored, so this set ends up without styles and is treated like the
  // one in the row above.
  QTest::newRow("only an empty style sheet")
      << "Set" << FolderFiles{{"index.html", "main"}, {"style.css", ""}} << false << false;
  QTest::newRow("empty index.html") << "Set" << minimalSet("") << false << false;
  QTest::newRow("index.html is a folder")
      << "Set" << FolderFiles{{"index.html/", {}}, {"style.css", "a {}"}} << false << false;
  QTest::newRow("hidden folder") << ".Set" << minimalSet() << false << false;
  QTest::newRow("version 2") << "Set" << minimalSet(marker("2")) << false << true;
  QTest::newRow("version 1 marked") << "Set" << minimalSet(marker("1")) << true << false;
  // The main template has no marker and counts as version 1, so a sub-page of version 2 makes the
  // set inconsistent, and it is refused as a whole.
  FolderFiles mixed = minimalSet();
  mixed.insert("Element.html", marker("2"));
  QTest::newRow("mixed versions") << "Set" << mixed << false << true;
  // The multi-source index takes part in the version check just as sub-pages do.
  FolderFiles newerIndex = minimalSet();
  newerIndex.insert("multi_source_index.html", marker("2"));
  QTest::newRow("multi-source index of version 2") << "Set" << newerIndex << false << true;
  // Style sheets are not searched for markers, so the 2 has no effect and the set stays at version
  // 1.
  FolderFiles versionedStyle = minimalSet();
  versionedStyle.insert("style.css", marker("2"));
  QTest::newRow("marker in a style sheet") << "Set" << versionedStyle << true << false;
}

void TemplateRegistryTest::setFolders() {
  QFETCH(QString, folderName);
  QFETCH(FolderFiles, files);
  QFETCH(bool, registered);
  QFETCH(bool, skipped);
  QVERIFY(makeFolder(custom() + '/' + folderName, files));
  RebuildCustomTemplates(customFolder());

  // QCOMPARE needs both sides to have the same type, hence the conversion of the set reference to
  // bool.
  QCOMPARE(bool(GetTemplateSet(Custom, folderName)), registered);
  QCOMPARE(CountSkippedCustomTemplateNames(), qint64(skipped ? 1 : 0));
  if (skipped) QCOMPARE(SkippedCustomTemplateName(1), folderName);
  // Whatever happens to a custom folder, it must not show up in the built-in registry.
  QVERIFY(!GetTemplateSet(BuiltIn, folderName));
}

// The custom folder itself is not a set, even when it holds all the files of one; only its
// subfolders are considered.
void TemplateRegistryTest::plainFilesMakeNoSets() {
  QVERIFY(makeFolder(custom(), {{"index.html", "main"}, {"style.css", "a {}"}}));
  RebuildCustomTemplates(customFolder());
  RecordingPopup popup;
  FixedFolderStatus folderExists(true);
  PopulateTemplatesPopup(popup, false, false);
  // A set would be listed between the two separators, as "alpha" is in the next test.
  QCOMPARE(popup.texts(), QStringList({"-", "-", kOpenCustomTemplatesFolderRow}));
  QCOMPARE(CountSkippedCustomTemplateNames(), qint64(0));
}

// For whole folders the last one wins, whereas for files within a set the first one does. "Alpha"
// is read before "alpha" because capitals sort first, so the lower-case folder replaces it.
void TemplateRegistryTest::caseDuplicateFoldersLastWins() {
  QVERIFY(makeFolder(custom() + "/Alpha", minimalSet("upper")));
  QVERIFY(makeFolder(custom() + "/alpha", minimalSet("lower")));
  RebuildCustomTemplates(customFolder());
  const zobTemplateSetRef set = GetTemplateSet(Custom, "ALPHA");
  QVERIFY(set);
  QCOMPARE(set->Name(), QString("alpha"));
  QCOMPARE(set->MainTemplateContents(), QByteArray("lower"));
  RecordingPopup popup;
  FixedFolderStatus folderExists(true);
  PopulateTemplatesPopup(popup, false, false);
  // One row, not two: the earlier set is gone from the registry rather than merely hidden from
  // lookups.
  QCOMPARE(popup.texts(), QStringList({"-", "alpha", "-", kOpenCustomTemplatesFolderRow}));
}

void TemplateRegistryTest::rebuildForgetsRemovedSets() {
  QVERIFY(makeFolder(builtInFolder(), minimalSet()));
  QVERIFY(makeFolder(custom() + "/Gone", minimalSet()));
  QVERIFY(makeFolder(custom() + "/Newer", minimalSet(marker("3"))));
  Initialize(customFolder());
  // This reference is held across the rebuild to show that the registry drops its own hold on a
  // set without destroying it for others.
  const zobTemplateSetRef kept = GetTemplateSet(Custom, "Gone");
  QVERIFY(kept);
  // Establishes that there is something to forget; otherwise the zero after the rebuild would
  // prove nothing.
  QCOMPARE(CountSkippedCustomTemplateNames(), qint64(1));

  QVERIFY(QDir(custom() + "/Gone").removeRecursively());
  QVERIFY(QDir(custom() + "/Newer").removeRecursively());
  RebuildCustomTemplates(customFolder());
  QVERIFY(!GetTemplateSet(Custom, "Gone"));
  QCOMPARE(CountSkippedCustomTemplateNames(), qint64(0));
  QVERIFY(GetTemplateSet(BuiltIn, kBuiltInTemplateDisplayName));
  // A caller that kept the set still has it whole.
  QCOMPARE(kept->MainTemplateContents(), QByteArray("<html>main</html>"));

  // A rebuild without a folder leaves no custom sets either.
  QVERIFY(makeFolder(custom() + "/Back", minimalSet()));
  RebuildCustomTemplates(customFolder());
  QVERIFY(GetTemplateSet(Custom, "Back"));
  // "Back" is still on disk, so it disappears only because the empty location clears the custom
  // sets.
  RebuildCustomTemplates(FileLocation());
  QVERIFY(!GetTemplateSet(Custom, "Back"));
}

// The letters in front fix the reading order, which puts both broken folders between good ones. If
// a read error ended the loop, "D Good" would be missing.
void TemplateRegistryTest::unreadableSetAmongGoodOnes() {
  QVERIFY(makeFolder(custom() + "/A Good", minimalSet()));
  QVERIFY(makeFolder(custom() + "/B Broken", {{"style.css", "a {}"}}));
  UnopenableFile brokenMain(custom() + "/B Broken/index.html");
  QVERIFY(makeFolder(custom() + "/C Broken Script", minimalSet()));
  // One unreadable auxiliary file is enough to drop the set, although its main template and style
  // are fine. A set is registered complete or not at all.
  UnopenableFile brokenScript(custom() + "/C Broken Script/tool.js");
  QVERIFY(makeFolder(custom() + "/D Good", minimalSet()));

  RebuildCustomTemplates(customFolder());
  QVERIFY(GetTemplateSet(Custom, "A Good"));
  QVERIFY(GetTemplateSet(Custom, "D Good"));
  QVERIFY(!GetTemplateSet(Custom, "B Broken"));
  QVERIFY(!GetTemplateSet(Custom, "C Broken Script"));
  QCOMPARE(CountSkippedCustomTemplateNames(), qint64(0));
}

void TemplateRegistryTest::lookups() {
  QVERIFY(makeFolder(custom() + "/Mine", {{"index.html", "main"}, {"Plain.css", "a {}"}}));
  QVERIFY(makeFolder(custom() + "/Newer", minimalSet(marker("2"))));
  Initialize(customFolder());

  // Case is ignored for the set name and for the style name alike.
  QVERIFY(TemplateWithStyleExists(Custom, "MINE", "plain"));
  QVERIFY(!TemplateWithStyleExists(Custom, "Mine", "Dark"));
  QVERIFY(!TemplateWithStyleExists(Custom, "Unknown", "Plain"));
  QVERIFY(!TemplateWithStyleExists(BuiltIn, "Mine", "Plain"));
  // A set type given as the number 2 finds nothing, though "Mine" is registered as a custom set.
  QVERIFY(!GetTemplateSet(static_cast<eTemplateSetType>(2), "Mine"));
  QVERIFY(!TemplateWithStyleExists(static_cast<eTemplateSetType>(2), "Mine", "Plain"));

  QCOMPARE(CountSkippedCustomTemplateNames(), qint64(1));
  // With one skipped name, positions 0 and 2 lie just outside the valid range and give an empty
  // string, so callers can ask for any of these without checking the count first.
  QCOMPARE(SkippedCustomTemplateName(0), QString(""));
  QCOMPARE(SkippedCustomTemplateName(1), QString("Newer"));
  QCOMPARE(SkippedCustomTemplateName(2), QString(""));
  QCOMPARE(SkippedBuiltInTemplateName(1), QString(""));
}

// The include below is needed because the Q_OBJECT class is defined in a .cpp file: its
// meta-object code is generated into that .moc file, and linking fails without it.
ZOB_REGISTER_TEST(TemplateRegistryTest)
#include "tst_TemplateRegistry.moc"
