/*
 * Checks the conversion of Markdown to HTML by the external multimarkdown program, along with the
 * encoding of HTML's special characters and the rule for which paths count as temporary. For most
 * conversions a shell script takes the program's place in a temporary Resources folder, and
 * BundleResources is pointed there before mmd::Multimarkdown is called. The script records its
 * call in files beside itself, which the test reads afterwards to check the argument, the input
 * and the removal of the temporary file. The real program is used in one test, and only where it
 * is present.
 */
#include "build/markdown/mmd.h"
#include "platform/AppIdentity.h"
#include "platform/BundleResources.h"
#include "platform/HTMLEntities.h"
#include "platform/KillableThread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A stand-in converter that records how it was called beside itself: the
// number of arguments, the first argument and a copy of the file it names.
const char* const kRecordingPreamble =
    "#!/bin/sh\n"
    "here=$(dirname \"$0\")\n"
    "printf '%s' \"$#\" > \"$here/argc\"\n"
    "printf '%s' \"$1\" > \"$here/arg\"\n"
    "cat \"$1\" > \"$here/input\"\n";

// A missing file reads as empty, so a comparison with expected content fails rather than stopping
// the test.
QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file name is the one the conversion looks for. With `executable` false the script is there
// but cannot be started.
void writeConverter(const QString& folder, const QByteArray& script, bool executable = true) {
  QVERIFY(QDir().mkpath(folder));
  QFile file(QDir(folder).filePath("multimarkdown"));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(script);
  // Has to be closed before the script is run: the content must be on disk, and Linux refuses to
  // execute a file that is still open for writing.
  file.close();
  QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
  if (executable) permissions |= QFile::ExeOwner;
  QVERIFY(file.setPermissions(permissions));
}

// Runs one conversion on a worker thread so that the thread can be killed.
class ConvertingWorker : public KillableThread {
 public:
  // Written on the worker thread, so it may be read only after wait() has returned.
  QString result;

 protected:
  void Work() override { result = mmd::Multimarkdown("\ntext"); }
};

}  // namespace

class MarkdownTest : public QObject {
  Q_OBJECT

 private slots:
  // The folder setting is global and would otherwise go on pointing into a temporary folder that
  // the finished test has deleted.
  void cleanup() { BundleResources::resetResourcesFolder(); }

  void encodesTheFiveCharacters_data();
  void encodesTheFiveCharacters();

  void converterGetsTheFileAndItsOutputIsReturned();
  void failuresGiveTheEmptyText_data();
  void failuresGiveTheEmptyText();
  void deletesOnlyFilesThatLookTemporary_data();
  void deletesOnlyFilesThatLookTemporary();
  void killStopsAHungConverter();
  void realConverterMakesHtml();
};

void MarkdownTest::encodesTheFiveCharacters_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("expected");
  QTest::newRow("mixed") << "a<b & 'c'" << "a&lt;b &amp; &apos;c&apos;";
  QTest::newRow("double quote") << "say \"hi\"" << "say &quot;hi&quot;";
  // Ampersands have to be encoded first or in the same pass; done last, they would turn the new
  // "&lt;" into "&amp;lt;".
  QTest::newRow("all five, ampersand not re-encoded") << "&'\"<>"
                                                       << "&amp;&apos;&quot;&lt;&gt;";
  // Entities already in the text get no special treatment: their ampersand is encoded like any
  // other.
  QTest::newRow("existing entity encoded again") << "&amp;" << "&amp;amp;";
  QTest::newRow("nothing to encode") << "plain text\twith é and\nlines"
                                     << "plain text\twith é and\nlines";
  QTest::newRow("empty") << "" << "";
}

void MarkdownTest::encodesTheFiveCharacters() {
  QFETCH(QString, text);
  QFETCH(QString, expected);
  QCOMPARE(EncodeHTMLEntities(text), expected);
}

void MarkdownTest::converterGetsTheFileAndItsOutputIsReturned() {
  // Blanks in the bundle's path must not split the converter's path or its
  // argument.
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString resources = dir.filePath("My Bundle/Contents Here/Resources");
  // The doubled backslashes leave the octal codes to the shell's printf, which writes the bytes C3
  // 9C, the UTF-8 form of Ü.
  writeConverter(resources, QByteArray(kRecordingPreamble) +
                                "printf '<h1>\\303\\234ber</h1>\\n\\n  '\n");
  BundleResources::setResourcesFolderForTesting(resources);

  const QString markdown = QString::fromUtf8("\n# Über *this*\nline two");
  // The line breaks and the two blanks at the end have to come back too, so the output is not
  // trimmed.
  QCOMPARE(mmd::Multimarkdown(markdown), QString::fromUtf8("<h1>Über</h1>\n\n  "));

  // A path split at its blanks would give a count above 1.
  QCOMPARE(readFile(resources + "/argc"), QByteArray("1"));
  // Compared byte for byte, so the leading line break has to survive and no final one may be
  // added.
  QCOMPARE(readFile(resources + "/input"), markdown.toUtf8());
  const QString tempPath = QString::fromUtf8(readFile(resources + "/arg"));
  // This prefix is also one of the marks by which LooksLikeTemporaryFile recognises a file.
  QVERIFY(QFileInfo(tempPath).fileName().startsWith(AppIdentity::identifier() + "-temp"));
  QVERIFY2(!QFileInfo::exists(tempPath), qPrintable(tempPath + " was left behind"));
}

void MarkdownTest::failuresGiveTheEmptyText_data() {
  QTest::addColumn<QString>("layout");  // "none", "empty", or the converter's body
  QTest::addColumn<bool>("executable");
  QTest::addColumn<bool>("runs");  // whether the converter gets to record its call

  QTest::newRow("no resources folder") << "none" << true << false;
  QTest::newRow("no converter in it") << "empty" << true << false;
  // What was printed before the failure must not be returned as if it were the whole page.
  QTest::newRow("exit code 1 after printing") << "echo '<p>partial</p>'\nexit 1\n" << true << true;
  QTest::newRow("ended by a signal after printing")
      << "echo '<p>partial</p>'\nkill -KILL $$\n" << true << true;
  QTest::newRow("converter cannot be started") << "echo '<p>never</p>'\n" << false << false;
}

void MarkdownTest::failuresGiveTheEmptyText() {
  QFETCH(QString, layout);
  QFETCH(bool, executable);
  QFETCH(bool, runs);

  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString resources = dir.filePath("Resources");
  if (layout == "empty") {
    QVERIFY(QDir().mkpath(resources));
  } else if (layout != "none") {
    // The recording part runs ahead of the row's body, so the call is on record even when the body
    // exits or kills itself.
    writeConverter(resources, QByteArray(kRecordingPreamble) + layout.toUtf8(), executable);
  }
  BundleResources::setResourcesFolderForTesting(resources);

  QCOMPARE(mmd::Multimarkdown("\n# Heading"), QString());

  // The record tells a converter that ran and failed from one that never started; both give the
  // same empty text.
  QCOMPARE(QFileInfo::exists(resources + "/arg"), runs);
  if (runs) {
    const QString tempPath = QString::fromUtf8(readFile(resources + "/arg"));
    QVERIFY2(!QFileInfo::exists(tempPath), qPrintable(tempPath + " was left behind"));
  }
}

void MarkdownTest::deletesOnlyFilesThatLookTemporary_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<bool>("temporary");
  const QString id = AppIdentity::identifier();
  QTest::newRow("identifier prefix") << "/var/x/" + id + "-temp-abc" << true;
  // The match ignores case, both in the identifier and in "-temp".
  QTest::newRow("identifier prefix, other case") << "/var/x/" + id.toUpper() + "-TEMP" << true;
  QTest::newRow("under /tmp/") << "/tmp/notes.md" << true;
  QTest::newRow(".TMP ending") << "/home/u/notes.TMP" << true;
  QTest::newRow("identifier without -temp") << "/var/x/" + id + "-notes" << false;
  QTest::newRow("tmp only inside the name") << "/home/u/tmp.notes" << false;
  QTest::newRow("/tmpfiles is not /tmp/") << "/tmpfiles/notes.md" << false;
  // The prefix counts only at the start of the file's own name, not in a folder above it.
  QTest::newRow("prefix in a folder name only") << "/var/" + id + "-temp/notes.md" << false;
}

void MarkdownTest::deletesOnlyFilesThatLookTemporary() {
  QFETCH(QString, path);
  QFETCH(bool, temporary);
  QCOMPARE(mmd::LooksLikeTemporaryFile(path), temporary);
}

void MarkdownTest::killStopsAHungConverter() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString resources = dir.filePath("Resources");
  // With exec, sleep takes the shell's place, so killing the converter ends the sleep as well. As
  // a child of the shell it could live on and hold the output pipe open.
  writeConverter(resources, QByteArray(kRecordingPreamble) + "exec sleep 60\n");
  BundleResources::setResourcesFolderForTesting(resources);

  ConvertingWorker worker;
  worker.start();
  // The record appears once the script is running; a kill before that would not test a converter
  // that hangs.
  QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(resources + "/arg"), 10000);
  worker.Kill();
  // Well below the 60 seconds of the sleep, so a return in time cannot come from the converter
  // ending by itself.
  QVERIFY(worker.wait(10000));
  QVERIFY(worker.EndedByKill());
  // Holds whether Work was cut off before the assignment or got the empty text back.
  QCOMPARE(worker.result, QString());
  const QString tempPath = QString::fromUtf8(readFile(resources + "/arg"));
  QVERIFY2(!QFileInfo::exists(tempPath), qPrintable(tempPath + " was left behind"));
}

void MarkdownTest::realConverterMakesHtml() {
  const QString resources = QStringLiteral(ZOBRIN_RESOURCES_DIR);
  // The program is an optional part of the Resources folder, so its absence skips the test instead
  // of failing it.
  if (!QFileInfo::exists(resources + "/multimarkdown")) {
    QSKIP("multimarkdown is not linked into the bundle's Resources folder");
  }
  BundleResources::setResourcesFolderForTesting(resources);

  const QString html = mmd::Multimarkdown("\n# Heading\n\nSome *text* & more.");
  // Checks only the end of the heading, which leaves room for attributes such as an id in the
  // opening tag.
  QVERIFY2(html.contains("Heading</h1>"), qPrintable(html));
  QVERIFY2(html.contains("<p>Some <em>text</em> &amp; more.</p>"), qPrintable(html));
}

// Runs with a QCoreApplication only, so no display is needed.
QTEST_GUILESS_MAIN(MarkdownTest)
#include "tst_markdown.moc"
