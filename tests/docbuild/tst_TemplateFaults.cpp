// A template set that cannot serve ends the build before anything is
// written, and the cause names the template file, the line and the
// directive where the fault lies.
#include "docbuild/DocBuildTestSupport.h"
#include "support/DocBuildFixture.h"
#include "support/TestRegistry.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace DocBuildTestSupport;

// Each data row replaces one file of a working template set with a faulty one and gives the exact
// cause expected. The single test function does the same for all rows: it lays out the broken set,
// runs a whole build with it and checks that the build failed for that cause and wrote nothing.
class TemplateFaultsTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs after each data row, because BrokenSet fills the shared list of custom sets from a
  // temporary folder that is deleted when the test function ends.
  void cleanup() { UseTestTemplates(); }

  void causeNamesFileLineAndDirective_data();
  void causeNamesFileLineAndDirective();
};

namespace {

const QString kVersion = QStringLiteral("<!--ZOB-Template-File-Format-Version-1-->\n");

// The test set "LinkTest" copied as the custom set "Broken", with one file
// replaced, and registered as the only custom set.
struct BrokenSet {
  BrokenSet(const QString& file, const QString& text) {
    const QString from = QStringLiteral(ZOBRIN_FIXTURES_DIR "/docbuild/templates/LinkTest");
    QDir(sets.path()).mkdir("Broken");
    const QString to = sets.filePath("Broken");
    for (const QString& name : QDir(from).entryList(QDir::Files)) QFile::copy(from + '/' + name, to + '/' + name);
    // Removed rather than overwritten, since QFile::copy carries the permissions over and a
    // read-only fixture would give a copy that cannot be opened for writing.
    QFile::remove(to + '/' + file);
    {
      // The inner block closes the file, and so flushes it, before the sets are read below.
      QFile out(to + '/' + file);
      if (out.open(QIODevice::WriteOnly)) out.write(text.toUtf8());
    }
    zobTemplates::ResetForTesting();
    zobTemplates::RebuildCustomTemplates(FileLocation(sets.path()));
  }
  // Deletes the folder with the struct, so the struct has to outlive the build that uses the set.
  QTemporaryDir sets;
};

}  // namespace

void TemplateFaultsTest::causeNamesFileLineAndDirective_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("cause");
  QTest::newRow("a block without its end")
      << "index.html" << kVersion + "<html><body>\n<p><!--ZOB:IF:TYPE_LINK-->linked</p>\n</body></html>\n"
      << "The template file \u201Cindex.html\u201D cannot be used: line 3, <!--ZOB:IF:TYPE_LINK-->.";
  // The fault lies inside a block that is closed, itself inside another:
  // its line counts the text before both.
  QTest::newRow("inside nested blocks")
      << "index.html"
      << kVersion + "<ul><!--ZOB:LOOP:CLASSES-->\n<li><!--ZOB:ITEM_DATA:NAME--><!--ZOB:IF:TYPE_LINK-->\n"
                    "<a><!--ZOB:LOOP:METHODS--></a>\n<!--ZOB:ENDIF:TYPE_LINK--></li>\n"
                    "<!--ZOB:ENDLOOP:CLASSES--></ul>\n"
      << "The template file \u201Cindex.html\u201D cannot be used: line 4, <!--ZOB:LOOP:METHODS-->.";
  // With no closing mark to stop at, the quoted directive runs to the end of its line: "</h1>" is
  // part of the cause.
  QTest::newRow("a directive without its end")
      << "index.html" << kVersion + "<html>\n\n<h1><!--ZOB:ITEM_DATA:NAME</h1>\n</html>\n"
      << "The template file \u201Cindex.html\u201D cannot be used: line 4, <!--ZOB:ITEM_DATA:NAME</h1>.";
  QTest::newRow("a page template")
      << "Class.html" << kVersion + "<h1><!--ZOB:ITEM_DATA:NAME--></h1>\n<!--ZOB:LOOP:METHODS--><h2>\n"
      << "The template file \u201CClass.html\u201D cannot be used: line 3, <!--ZOB:LOOP:METHODS-->.";
  QTest::newRow("a page template the set lacks")
      << "index.html"
      << kVersion + "<!--ZOB:LOOP:CLASSES-->\n<!--ZOB:NEWFILE:Missing-->x<!--ZOB:END_NEWFILE:Missing-->\n"
                    "<!--ZOB:ENDLOOP:CLASSES-->\n"
      << "The template file \u201Cindex.html\u201D names a page template that the template set does not have: line 3, "
         "<!--ZOB:NEWFILE:Missing-->.";
  // Class.html opening Class would lead back to itself without end, so the second opening is
  // refused.
  QTest::newRow("a page template that opens itself")
      << "Class.html" << kVersion + "<h1>\n<!--ZOB:NEWFILE:Class-->x<!--ZOB:END_NEWFILE:Class--></h1>\n"
      << "The template file \u201CClass.html\u201D opens a page template that is already being opened: line 3, "
         "<!--ZOB:NEWFILE:Class-->.";
}

void TemplateFaultsTest::causeNamesFileLineAndDirective() {
  QFETCH(QString, file);
  QFETCH(QString, text);
  BrokenSet broken(file, text);
  DocBuildFixture fixture("Broken", "plain");
  QTemporaryDir chosen;
  Run build(fixture.db(), fixture.manualID, chosen.path());
  // A build that was killed would fail as well, so that is ruled out before the failure is
  // checked.
  QVERIFY(build.finished && !build.thread.WasKilled());
  QVERIFY(!build.thread.FinishedSuccessfully());
  // QTEST takes the expected value straight from the "cause" column, which is why that column is
  // not fetched above.
  QTEST(build.thread.FailureCause(), "cause");
  QVERIFY(EntriesOf(chosen.path()).isEmpty());
}

ZOB_REGISTER_TEST(TemplateFaultsTest)
#include "tst_TemplateFaults.moc"
