/*
 * Checks what zobTemplateSet writes to disk through CreateAuxFiles and Export, and how it fills a
 * popup with its styles. A test makes a target folder, builds a set in memory, writes it, and
 * compares the full folder listing as well as the bytes, so leftover files are noticed too. The
 * two writers treat failure differently: CreateAuxFiles goes on with the remaining files and
 * returns false at the end, while Export stops at the first failure and leaves what it has already
 * written. Neither replaces an existing file.
 */
#include "TemplateTestSupport.h"
#include "support/TestRegistry.h"
#include "templates/zobTemplateSet.h"

#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>

namespace {

// Every byte value, line ends and a NUL among them.
QByteArray allBytes() {
  // The result has 256 + 3 + 256 = 515 bytes. It is appended byte by byte because a string literal
  // converted to QByteArray would end at the first NUL.
  QByteArray bytes;
  for (int i = 0; i < 256; ++i) bytes.append(static_cast<char>(i));
  return bytes + "\r\n\r" + bytes;
}

// A set with something in every role, two entries per dictionary.
zobTemplateSet fullSet() {
  // The line end in the main text lets the export test show that it is written unchanged. The
  // order of the additions matters as well, since Export writes styles and auxiliary files from
  // the last to the first.
  zobTemplateSet set("Full", "<html>main</html>\r\n");
  set.SetMultiSourceIndexContents("multi");
  set.AddAuxFile("logo.png", allBytes());
  set.AddAuxFile("a.min.js", "var a;");
  set.AddStyle("Plain", "body {}");
  set.AddStyle("Dark", "body { color: white }");
  set.AddSubPageTemplate("Element", "element");
  set.AddSubPageTemplate("SubElement", "member");
  return set;
}

// While it lives, files of the process cannot grow beyond `bytes`: writes
// past the limit fail as on a full disk (EFBIG, the signal ignored). Tests
// run as root, so neither permissions nor a small mounted file system can be
// relied on to make a write fail.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // The signal must be ignored before the limit is lowered: by default SIGXFSZ ends the process,
    // and the write would never get to return an error.
    pPreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
    pActive = getrlimit(RLIMIT_FSIZE, &pPrevious) == 0;
    rlimit limited = pPrevious;
    // Only the soft limit is lowered. The hard limit stays as it was, so the destructor can raise
    // the soft one again without special rights.
    limited.rlim_cur = bytes;
    pActive = pActive && setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }
  ~FileSizeLimit() {
    // The limit goes back before the signal handler does, so there is no moment at which the low
    // limit applies while the signal could end the process. If the limit was not set, there is
    // nothing to undo.
    if (pActive) setrlimit(RLIMIT_FSIZE, &pPrevious);
    std::signal(SIGXFSZ, pPreviousHandler);
  }
  // False when the limit could not be read or set; a test must then skip, since its writes would
  // succeed.
  bool active() const { return pActive; }

 private:
  rlimit pPrevious{};
  bool pActive = false;
  void (*pPreviousHandler)(int) = SIG_DFL;
};

}  // namespace

class TemplateSetFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void createAuxFilesCopiesBytes();
  void createAuxFilesGoesOnPastFailures();
  void createAuxFilesNeedsAFolder_data();
  void createAuxFilesNeedsAFolder();
  void exportRecreatesTheFolder();
  void exportKeepsFirstSpellings();
  void exportRefusals_data();
  void exportRefusals();
  void exportWithNothingToWrite();
  void failedWriteLeavesNothing_data();
  void failedWriteLeavesNothing();
  void populateStylesPopup();

 private:
  // One directory serves all tests and rows of this class, so each must use a subfolder name of
  // its own. It is deleted together with the test object.
  QTemporaryDir pDir;
};

void TemplateSetFilesTest::createAuxFilesCopiesBytes() {
  zobTemplateSet set("S", "main");
  set.AddAuxFile("logo.png", allBytes());
  // Auxiliary files may be blank or empty; Export refuses such contents for the main template and
  // for styles.
  set.AddAuxFile("blank.js", "  \n");  // written as it is
  set.AddAuxFile("empty.js", "");
  const QString out = pDir.filePath("aux-copy");
  QVERIFY(makeFolder(out));

  QVERIFY(set.CreateAuxFiles(FileLocation(out)));
  QCOMPARE(entryNames(out), QStringList({"blank.js", "empty.js", "logo.png"}));  // nothing else left behind
  QCOMPARE(fileBytes(out + "/logo.png"), allBytes());
  QCOMPARE(fileBytes(out + "/blank.js"), QByteArray("  \n"));
  QCOMPARE(QFileInfo(out + "/empty.js").size(), 0);
}

void TemplateSetFilesTest::createAuxFilesGoesOnPastFailures() {
  zobTemplateSet set("S", "main");
  set.AddAuxFile("first.js", "first");
  set.AddAuxFile("taken.js", "new");
  set.AddAuxFile("folder.gif", "new");
  set.AddAuxFile("  ", "blank name");
  set.AddAuxFile("../escaped.js", "outside");
  set.AddAuxFile("last.js", "last");
  // The target lies one level down so that the listing of "aux-failures" at the end would reveal a
  // file written beside it.
  const QString out = pDir.filePath("aux-failures/out");
  QVERIFY(makeFolder(out, {{"taken.js", "old"}, {"folder.gif/", {}}}));

  // Four of the six entries fail: an existing file, a folder of the same name, a blank name and a
  // path leading out. The first and the last are written all the same, and the result is false.
  QVERIFY(!set.CreateAuxFiles(FileLocation(out)));
  QCOMPARE(entryNames(out), QStringList({"first.js", "folder.gif", "last.js", "taken.js"}));
  QCOMPARE(fileBytes(out + "/taken.js"), QByteArray("old"));
  QVERIFY(QFileInfo(out + "/folder.gif").isDir());
  QCOMPARE(fileBytes(out + "/last.js"), QByteArray("last"));
  // A name that would leave the folder is refused.
  QCOMPARE(entryNames(pDir.filePath("aux-failures")), QStringList({"out"}));
}

void TemplateSetFilesTest::createAuxFilesNeedsAFolder_data() {
  QTest::addColumn<QString>("folder");
  QTest::addColumn<bool>("withAuxFile");
  QTest::newRow("no aux files, existing folder") << "existing" << false;
  // The folder is checked even when there is nothing to copy, so a missing one is a failure.
  // Export differs here: with nothing to write it succeeds without looking at the folder.
  QTest::newRow("no aux files, missing folder") << "missing" << false;
  QTest::newRow("missing folder") << "missing" << true;
  QTest::newRow("a file, not a folder") << "file" << true;
  QTest::newRow("a path under a file") << "file/below" << true;
  QTest::newRow("none") << "" << true;
}

void TemplateSetFilesTest::createAuxFilesNeedsAFolder() {
  QFETCH(QString, folder);
  QFETCH(bool, withAuxFile);
  // The row's name goes into the path because the rows share pDir and would otherwise find each
  // other's folders.
  const QString base = pDir.filePath(QStringLiteral("aux-folder-%1").arg(QTest::currentDataTag()));
  QVERIFY(makeFolder(base, {{"existing/", {}}, {"file", "x"}}));
  zobTemplateSet set("S", "main");
  if (withAuxFile) set.AddAuxFile("a.js", "a");

  const FileLocation target = folder.isEmpty() ? FileLocation() : FileLocation(base + '/' + folder);
  // An empty name stands for a location that was never set. Only the row with the existing folder
  // succeeds, and since it has no auxiliary files, that folder stays empty in all rows.
  QCOMPARE(set.CreateAuxFiles(target), folder == "existing");
  QCOMPARE(entryNames(base), QStringList({"existing", "file"}));
  QVERIFY(entryNames(base + "/existing").isEmpty());
  QCOMPARE(fileBytes(base + "/file"), QByteArray("x"));
}

void TemplateSetFilesTest::exportRecreatesTheFolder() {
  const QString out = pDir.filePath("export-full");
  QVERIFY(makeFolder(out));
  QVERIFY(fullSet().Export(FileLocation(out)));
  // Styles and sub-pages get their extension back on export, while auxiliary names are written as
  // they are. Capitals sort before small letters in this listing.
  QCOMPARE(entryNames(out), QStringList({"Dark.css", "Element.html", "Plain.css", "SubElement.html", "a.min.js",
                                         "index.html", "logo.png", "multi_source_index.html"}));
  QCOMPARE(fileBytes(out + "/index.html"), QByteArray("<html>main</html>\r\n"));
  QCOMPARE(fileBytes(out + "/multi_source_index.html"), QByteArray("multi"));
  QCOMPARE(fileBytes(out + "/logo.png"), allBytes());
  QCOMPARE(fileBytes(out + "/Dark.css"), QByteArray("body { color: white }"));
  QCOMPARE(fileBytes(out + "/SubElement.html"), QByteArray("member"));

  // Without a multi-source index no such file is written.
  const QString noIndex = pDir.filePath("export-no-index");
  QVERIFY(makeFolder(noIndex));
  zobTemplateSet set("S", "main");
  set.AddStyle("Plain", "body {}");
  QVERIFY(set.Export(FileLocation(noIndex)));
  QCOMPARE(entryNames(noIndex), QStringList({"Plain.css", "index.html"}));
}

// "Print" can be a style, a sub-page and a script at once, since each kind has its own dictionary
// and its own extension. Within a kind the first spelling gives the file its name.
void TemplateSetFilesTest::exportKeepsFirstSpellings() {
  zobTemplateSet set("S", "main");
  set.AddStyle("Print", "first style");
  set.AddStyle("PRINT", "second style");
  set.AddSubPageTemplate("Print", "first page");
  set.AddSubPageTemplate("print", "second page");
  set.AddAuxFile("Print.js", "first script");
  set.AddAuxFile("PRINT.JS", "second script");
  const QString out = pDir.filePath("export-spellings");
  QVERIFY(makeFolder(out));

  QVERIFY(set.Export(FileLocation(out)));
  // On a file system that respects case, a second spelling would show up here as a file of its
  // own.
  QCOMPARE(entryNames(out), QStringList({"Print.css", "Print.html", "Print.js", "index.html"}));
  QCOMPARE(fileBytes(out + "/Print.css"), QByteArray("first style"));
  QCOMPARE(fileBytes(out + "/Print.html"), QByteArray("first page"));
  QCOMPARE(fileBytes(out + "/Print.js"), QByteArray("first script"));
}

void TemplateSetFilesTest::exportRefusals_data() {
  QTest::addColumn<QByteArray>("mainTemplate");
  QTest::addColumn<QByteArray>("firstStyle");
  QTest::addColumn<FolderFiles>("present");
  QTest::addColumn<QStringList>("afterwards");

  // The writing order: index.html, the aux file, the styles from the last to
  // the first ("Second" before "First"), then the sub-page.
  QTest::newRow("index.html exists") << QByteArray("main") << QByteArray("a {}") << FolderFiles{{"index.html", "old"}}
                                     << QStringList({"index.html"});
  // The export gets as far as "First.css", where the folder is in the way. The three files before
  // it remain, and "Element.html", which comes after it, is never written.
  QTest::newRow("a folder where a file goes")
      << QByteArray("main") << QByteArray("a {}") << FolderFiles{{"First.css/", {}}}
      << QStringList({"First.css", "Second.css", "a.js", "index.html"});
  // The main template is written first, so when it is refused as blank the folder stays empty.
  QTest::newRow("blank main template") << QByteArray(" \r\n\t") << QByteArray("a {}") << FolderFiles{} << QStringList();
  QTest::newRow("blank style") << QByteArray("main") << QByteArray("  \n ") << FolderFiles{}
                               << QStringList({"Second.css", "a.js", "index.html"});
  // An empty style is refused just as a blank one is, and at the same point of the order.
  QTest::newRow("empty style") << QByteArray("main") << QByteArray() << FolderFiles{}
                               << QStringList({"Second.css", "a.js", "index.html"});
}

void TemplateSetFilesTest::exportRefusals() {
  QFETCH(QByteArray, mainTemplate);
  QFETCH(QByteArray, firstStyle);
  QFETCH(FolderFiles, present);
  QFETCH(QStringList, afterwards);
  const QString out = pDir.filePath(QStringLiteral("export-refusal-%1").arg(QTest::currentDataTag()));
  QVERIFY(makeFolder(out, present));
  zobTemplateSet set("S", mainTemplate);
  set.AddAuxFile("a.js", "a");
  set.AddStyle("First", firstStyle);
  set.AddStyle("Second", "b {}");
  set.AddSubPageTemplate("Element", "element");

  QVERIFY(!set.Export(FileLocation(out)));
  QCOMPARE(entryNames(out), afterwards);
  // The listing alone could not tell whether the existing file had been overwritten.
  if (present.contains("index.html")) QCOMPARE(fileBytes(out + "/index.html"), QByteArray("old"));
}

void TemplateSetFilesTest::exportWithNothingToWrite() {
  // Nothing to write touches no folder, so even a missing one is fine.
  QVERIFY(zobTemplateSet("Empty").Export(FileLocation(pDir.filePath("export-missing"))));
  QVERIFY(!QFileInfo::exists(pDir.filePath("export-missing")));
  // As soon as there is something to write, a missing folder or an empty location makes the export
  // fail.
  QVERIFY(!fullSet().Export(FileLocation(pDir.filePath("export-missing"))));
  QVERIFY(!fullSet().Export(FileLocation()));
}

void TemplateSetFilesTest::failedWriteLeavesNothing_data() {
  QTest::addColumn<bool>("exporting");
  QTest::newRow("aux files") << false;
  QTest::newRow("export") << true;
}

void TemplateSetFilesTest::failedWriteLeavesNothing() {
  QFETCH(bool, exporting);
  const QString out = pDir.filePath(exporting ? "full-disk-export" : "full-disk-aux");
  QVERIFY(makeFolder(out));
  zobTemplateSet set("S", "main");
  // 256 KiB against a limit of 16 KiB: the write fails part of the way through, after some data
  // could already have reached the disk. The other files stay far below the limit.
  set.AddAuxFile("big.png", QByteArray(256 * 1024, 'x'));
  set.AddAuxFile("small.js", "small");
  set.AddStyle("Plain", "body {}");

  bool written = true;
  {
    // The limit holds for every file the process writes, so the block ends before the checks.
    // QSKIP returns from inside the block, and the destructor restores the limit in that case too.
    FileSizeLimit limit(16 * 1024);
    if (!limit.active()) QSKIP("the file size limit cannot be set here");
    written = exporting ? set.Export(FileLocation(out)) : set.CreateAuxFiles(FileLocation(out));
  }
  QVERIFY(!written);
  // No part of the big file under any name; the copy goes on past it, the
  // export stops there (the aux files are written from the last).
  QCOMPARE(entryNames(out), exporting ? QStringList({"index.html", "small.js"}) : QStringList({"small.js"}));
}

void TemplateSetFilesTest::populateStylesPopup() {
  zobTemplateSet set("S", "main");
  set.AddStyle("Plain", "a");
  set.AddStyle("Dark", "b");
  set.AddStyle("PLAIN", "c");
  RecordingPopup popup;
  // These old rows show that filling the popup clears it first instead of adding to what is there.
  popup.AddRow("old", 7);
  popup.AddSeparator();

  set.PopulateStylesPopup(popup);
  // The styles appear in the order in which they were added, and "PLAIN" is missing because it
  // repeats "Plain".
  QCOMPARE(popup.texts(), QStringList({"Plain", "Dark"}));
  QCOMPARE(popup.tags(), QList<int>({-1, -1}));
  // Filling the popup selects nothing; choosing a row is left to the caller.
  QCOMPARE(popup.SelectedIndex(), -1);

  // A set without styles still clears the popup, so the rows of the previous set do not linger.
  zobTemplateSet("None", "main").PopulateStylesPopup(popup);
  QCOMPARE(popup.RowCount(), 0);
}

ZOB_REGISTER_TEST(TemplateSetFilesTest)
#include "tst_TemplateSetFiles.moc"
