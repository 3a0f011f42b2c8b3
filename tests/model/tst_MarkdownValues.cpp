/*
 * Asks items for their Markdown keys through GetInfo and watches whether, and with what, an
 * external converter is started. The tests point BundleResources at a folder holding a program
 * named multimarkdown; in most rows it is a shell script that leaves files beside itself, which
 * the test reads back once GetInfo has returned. itemWith turns a short source word into an item
 * whose text was set the way that source needs. One last test uses the real converter when it is
 * present.
 */
#include "support/TestRegistry.h"
#include "ModelTestSupport.h"

#include "model/rbExternalMethod.h"
#include "model/rbMethod.h"
#include "model/rbNote.h"
#include "model/rbProperty.h"
#include "platform/AppIdentity.h"
#include "platform/BundleResources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// A stand-in converter that records each call beside itself (one line per
// call, the argument count, the argument and a copy of the file it names)
// and prints a fixed text.
const char* const kRecordingConverter =
    "#!/bin/sh\n"
    "here=$(dirname \"$0\")\n"
    "echo call >> \"$here/calls\"\n"
    "printf '%s' \"$#\" > \"$here/argc\"\n"
    "printf '%s' \"$1\" > \"$here/arg\"\n"
    "cat \"$1\" > \"$here/input\"\n"
    "printf '<p>converted</p>'\n";

// A file that cannot be opened reads as empty, so a missing "calls" file compares equal to the
// empty array expected when the converter was not started.
QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is closed before it gets its execute permission, so the whole script is on disk by the
// time it is started. A short write counts as failure.
bool writeConverter(const QString& folder, const QByteArray& script) {
  QFile file(QDir(folder).filePath("multimarkdown"));
  if (!file.open(QIODevice::WriteOnly) || file.write(script) != script.size()) return false;
  file.close();
  return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// An item whose Markdown key reads the given text, set up as loading it from
// its row would.
std::shared_ptr<rbCore> itemWith(const QString& source, const QString& text) {
  if (source == "member note" || source == "member note, never split") {
    auto property = namedMember<rbProperty>("Count");
    property->setNote(text);
    // The main section exists only after this call; without it the note has text, but MMD_NOTE
    // finds nothing to convert.
    if (source == "member note") property->ExtractNoteSections();
    return property;
  }
  if (source == "element note") {
    auto element = std::make_shared<TestClass>();
    element->setNote(text);
    element->ExtractNoteSections();
    return element;
  }
  if (source == "note text") return rbNote::FromText(text);
  if (source == "comments") {
    auto method = namedMember<rbMethod>("Run");
    method->setUpAsFromRow(QString(), text);
    return method;
  }
  if (source == "shared note") {
    auto method = namedMember<rbMethod>("Run");
    method->setSharedNote(text);
    return method;
  }
  if (source == "external shared note") {
    auto external = namedMember<rbExternalMethod>("Beep");
    external->setSharedNote(text);
    return external;
  }
  // An unknown source word gives null, which the main test checks before using the item.
  return nullptr;
}

}  // namespace

// When the Markdown keys run the converter, and what they hand it.
class MarkdownValuesTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest runs this after each data row, also after a failed one, so the folder of a removed
  // temporary directory does not carry over into the next test.
  void cleanup() { BundleResources::resetResourcesFolder(); }

  void converterRunsExactlyWhenTheTestPasses_data();
  void converterRunsExactlyWhenTheTestPasses();
  void failedConversionGivesTheEmptyText_data();
  void failedConversionGivesTheEmptyText();
  void realConverter();
};

void MarkdownValuesTest::converterRunsExactlyWhenTheTestPasses_data() {
  QTest::addColumn<QString>("source");
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("runs");
  QTest::addColumn<QString>("converted");  // what the converter gets after its line feed

  // "MMD_NOTE" of items other than notes: the main section, at least one character.
  QTest::newRow("member main section, one blank") << "member note" << "MMD_NOTE" << " " << true << " ";
  // One blank was enough in the row before, so for members the text is tested for length and not
  // trimmed.
  QTest::newRow("member main section, empty") << "member note" << "MMD_NOTE" << "" << false << "";
  // The key is found in any case. The main section ends where the marker begins and keeps its line
  // feed, so "Intro\n" is converted.
  QTest::newRow("member main section before a marker")
      << "member note" << "mmd_note" << "Intro\n[ZOB:SECTION:More]\nrest" << true << "Intro\n";
  // Nothing stands before the marker, so the main section is empty although the note is not.
  QTest::newRow("member note beginning with a marker")
      << "member note" << "MMD_NOTE" << "[ZOB:SECTION:More]\nrest" << false << "";
  QTest::newRow("member note never split") << "member note, never split" << "MMD_NOTE" << "Text" << false << "";
  QTest::newRow("element main section, one blank") << "element note" << "MMD_NOTE" << " " << true << " ";
  // "MMD_NOTE" of a note: its text, trimmed.
  QTest::newRow("note text") << "note text" << "MMD_NOTE" << "*Hi* there" << true << "*Hi* there";
  // Unlike a member's main section, the text of a note is trimmed first, and blanks alone start
  // nothing.
  QTest::newRow("note text of blanks") << "note text" << "MMD_NOTE" << " \n " << false << "";
  // "MMD_COMMENTS": the regular comments, trimmed.
  QTest::newRow("comments") << "comments" << "MMD_COMMENTS" << "Some *text*\nreturn:: x" << true
                            << "Some *text*";
  QTest::newRow("comments of blanks and line feeds") << "comments" << "MMD_COMMENTS" << " \n\t" << false << "";
  // Keyword lines are taken out of the regular comments, which leaves nothing to convert here; in
  // the row with "Some *text*" just that line remains.
  QTest::newRow("comments of keyword lines only") << "comments" << "MMD_COMMENTS" << "return:: x" << false << "";
  // "MMD_SHARED_NOTE_PART": at least one character.
  QTest::newRow("shared note, one blank") << "shared note" << "MMD_SHARED_NOTE_PART" << " " << true << " ";
  QTest::newRow("shared note, empty") << "shared note" << "MMD_SHARED_NOTE_PART" << "" << false << "";
  QTest::newRow("external method's shared note")
      << "external shared note" << "MMD_SHARED_NOTE_PART" << "Text" << true << "Text";
  // The property does have a note, but it does not answer this key, so the result is empty and no
  // process is started.
  QTest::newRow("shared note asked of a property") << "member note" << "MMD_SHARED_NOTE_PART" << "Text" << false
                                                   << "";
}

void MarkdownValuesTest::converterRunsExactlyWhenTheTestPasses() {
  QFETCH(QString, source);
  QFETCH(QString, key);
  QFETCH(QString, text);
  QFETCH(bool, runs);
  QFETCH(QString, converted);

  // A fresh folder per row keeps the recorded files of one row from being counted in another.
  QTemporaryDir resources;
  QVERIFY(resources.isValid());
  QVERIFY(writeConverter(resources.path(), kRecordingConverter));
  BundleResources::setResourcesFolderForTesting(resources.path());

  const std::shared_ptr<rbCore> item = itemWith(source, text);
  QVERIFY(item != nullptr);
  QCOMPARE(item->GetInfo(key), runs ? QString("<p>converted</p>") : QString());

  // The script appends to this file, so a second start would leave two lines and fail the
  // comparison.
  QCOMPARE(readFile(resources.filePath("calls")), runs ? QByteArray("call\n") : QByteArray());
  // The remaining files exist only when the script has run.
  if (!runs) return;
  QCOMPARE(readFile(resources.filePath("argc")), QByteArray("1"));
  // The converter's input begins with an extra line feed: the main section "Intro\n" arrives as
  // "\nIntro\n".
  QCOMPARE(readFile(resources.filePath("input")), ("\n" + converted).toUtf8());
  // The text reaches the converter through a temporary file that must be gone once GetInfo
  // returns. That is why the script copies the contents instead of leaving the test to open the
  // path.
  const QString tempPath = QString::fromUtf8(readFile(resources.filePath("arg")));
  QVERIFY(QFileInfo(tempPath).fileName().startsWith(AppIdentity::identifier() + "-temp"));
  QVERIFY2(!QFileInfo::exists(tempPath), qPrintable(tempPath + " was left behind"));
}

void MarkdownValuesTest::failedConversionGivesTheEmptyText_data() {
  QTest::addColumn<QByteArray>("converter");  // empty: no converter at all

  QTest::newRow("no converter") << QByteArray();
  // The script prints something before it fails; output of a run with a nonzero exit code must be
  // dropped, not returned in part.
  QTest::newRow("exit code 1") << QByteArray("#!/bin/sh\necho '<p>partial</p>'\nexit 1\n");
}

void MarkdownValuesTest::failedConversionGivesTheEmptyText() {
  QFETCH(QByteArray, converter);
  QTemporaryDir resources;
  QVERIFY(resources.isValid());
  if (!converter.isEmpty()) QVERIFY(writeConverter(resources.path(), converter));
  BundleResources::setResourcesFolderForTesting(resources.path());

  QCOMPARE(rbNote::FromText("Text")->GetInfo("MMD_NOTE"), QString());
  QCOMPARE(itemWith("comments", "Text")->GetInfo("MMD_COMMENTS"), QString());
}

void MarkdownValuesTest::realConverter() {
  const QString resources = QStringLiteral(ZOBRIN_RESOURCES_DIR);
  // The real program is optional for a build, so its absence skips the test instead of failing it.
  if (!QFileInfo::exists(resources + "/multimarkdown"))
    QSKIP("multimarkdown is not linked into the bundle's Resources folder");
  BundleResources::setResourcesFolderForTesting(resources);

  auto method = namedMember<rbMethod>("Run");
  method->setNote("# Usage\n\nCall it *twice* & wait.\n[ZOB:SECTION:More]\nnot this");
  method->ExtractNoteSections();
  const QString html = method->GetInfo("MMD_NOTE");
  // Only the end of the heading is compared, so attributes in its opening tag do not matter.
  QVERIFY2(html.contains("Usage</h1>"), qPrintable(html));
  QVERIFY2(html.contains("<p>Call it <em>twice</em> &amp; wait.</p>"), qPrintable(html));
  // Text behind the section marker is cut off before the conversion and must not appear in the
  // result.
  QVERIFY2(!html.contains("not this"), qPrintable(html));
}

ZOB_REGISTER_TEST(MarkdownValuesTest)
#include "tst_MarkdownValues.moc"
