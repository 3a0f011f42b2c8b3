#include "markdown/ConversionMemo.h"
#include "markdown/ConversionSubject.h"
#include "markdown/MarkdownCleaner.h"
#include "markdown/MarkdownConverter.h"
#include "markdown/mmd.h"
#include "platform/AppIdentity.h"
#include "platform/BundleResources.h"
#include "platform/HTMLEntities.h"
#include "platform/KillableThread.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <signal.h>

namespace {

// A stand-in converter that records how it was called beside itself: the
// number of arguments, the first argument and a copy of the file it names.
const char* const kRecordingPreamble =
    "#!/bin/sh\n"
    "here=$(dirname \"$0\")\n"
    "printf '%s' \"$#\" > \"$here/argc\"\n"
    "printf '%s' \"$1\" > \"$here/arg\"\n"
    "cat \"$1\" > \"$here/input\"\n";

QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeConverter(const QString& folder, const QByteArray& script, bool executable = true,
                    const QString& name = "multimarkdown") {
  QVERIFY(QDir().mkpath(folder));
  QFile file(QDir(folder).filePath(name));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(script);
  file.close();
  QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
  if (executable) permissions |= QFile::ExeOwner;
  QVERIFY(file.setPermissions(permissions));
}

// A stand-in long-lived converter speaking the real one's protocol: it logs
// its process id beside itself for every request and answers "conv:" and the
// text in capitals. %1 runs at its start, %2 before each answer, %3 after it;
// they see the request's text in $t and the requests so far in $n.
const char* const kStandInConverter = R"(#!/usr/bin/perl
use strict;
use warnings;
use File::Basename;
my $here = dirname($0);
binmode STDIN;
binmode STDOUT;
$| = 1;
%1
my $n = 0;
while (defined(my $header = <STDIN>)) {
  $header =~ /^(\d+)\n$/ or exit 3;
  my $t = '';
  read(STDIN, $t, $1) if $1;
  $n++;
  open(my $log, '>>', "$here/converter-log") or die;
  print $log "$$\n";
  close($log);
  %2
  my $answer = "conv:" . uc($t);
  print length($answer), "\n", $answer;
  %3
}
)";

// A stand-in command that logs its calls and prints "cmd:" and the text.
const char* const kStandInCommand =
    "#!/bin/sh\n"
    "echo call >> \"$(dirname \"$0\")/command-log\"\n"
    "printf 'cmd:'\n"
    "cat \"$1\"\n";

QStringList readLines(const QString& path) {
  return QString::fromUtf8(readFile(path)).split('\n', Qt::SkipEmptyParts);
}

// Lays out a Resources folder with both stand-ins and makes it the bundle's.
void useStandIns(const QString& resources, const QString& atStart, const QString& beforeAnswer,
                 const QString& afterAnswer, bool converterExecutable = true) {
  writeConverter(resources, kStandInCommand);
  writeConverter(resources,
                 QString::fromUtf8(kStandInConverter).arg(atStart, beforeAnswer, afterAnswer).toUtf8(),
                 converterExecutable, "markdown-converter");
  BundleResources::setResourcesFolderForTesting(resources);
}

bool processIsGone(qint64 pid) { return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH; }

// Texts the real converter must treat exactly as the command does, one of
// every kind of Markdown notes hold and a few that stress the reading.
QList<std::pair<QByteArray, QString>> sampleTexts() {
  QString longText = "\n";
  for (int i = 0; longText.size() < 70000; ++i) {
    longText += QString("## Section %1\n\nSome *text* with **bold**, a [link](http://example.com/%1 "
                        "\"title\") and `code`.\n\n- item\n- item %1\n    1. nested\n\n"
                        "    indented code %1\n\n")
                    .arg(i);
  }
  return {
      {"headings", "\n# One\n\n## Two ##\n\nThree\n=====\n\nFour\n----\n"},
      {"lists", "\n- a\n- b\n    - nested\n\n1. one\n2. two\n\n* loose\n\n* list\n"},
      {"table", "\n| Name | Value |\n| :--- | ----: |\n| a | 1 |\n| *b* | `2` |\n"},
      {"footnotes", "\nText with a note[^n] and another[^m].\n\n[^n]: The note.\n[^m]: More *here*.\n"},
      {"links", "\n[inline](http://example.com \"Title\"), [ref][r], <http://example.com/auto>, "
                "![image](pic.png)\n\n[r]: http://example.com/ref\n"},
      {"e-mail address", "\nWrite to <someone@example.com>.\n"},
      {"another e-mail address", "\nOr to <other.person@example.org> today.\n"},
      {"code blocks", "\nSay `a < b && c`:\n\n    if a < b then\n      return \"&\"\n    end if\n"},
      {"inline and block HTML", "\nSome <span class=\"x\">inline</span> HTML &amp; <b>bold</b>.\n\n"
                                "<div markdown=\"1\">\n*inside*\n</div>\n\n<table><tr><td>t</td></tr></table>\n"},
      {"emphasis and breaks", "\n*a* _b_ **c** __d__ ***e***  \nnext line\n\n> quoted\n> > twice\n\n---\n"},
      {"empty", ""},
      {"a line feed alone", "\n"},
      {"blank lines only", "\n\n  \n\t\n"},
      {"non-ASCII", "\n# Über naïve Größe\n\nΚείμενο, 日本語, emoji 🎉, a\u0301 combined, \u00a0nbsp.\n"},
      {"leading line feed before a heading", "\n# Heading"},
      {"no leading line feed, metadata", "Title: A Note\nAuthor: Someone\n\nBody *text*."},
      {"CR LF line ends", "\r\n# Title\r\n\r\n- one\r\n- two\r\n\r\nText\r\nmore\r\n"},
      {"CR line ends", "\r# Title\r\rText\r"},
      {"tabs and trailing blanks", "\n\tcode with tab\n\ntext   \n\t\n"},
      {"a very long text", longText},
  };
}

// Runs one conversion on a worker thread so that the thread can be killed.
class ConvertingWorker : public KillableThread {
 public:
  QString result;

 protected:
  void Work() override { result = mmd::Multimarkdown("\ntext"); }
};

}  // namespace

class MarkdownTest : public QObject {
  Q_OBJECT

 private slots:
  // The module scrambles e-mail addresses at random unless this seeds it;
  // with it, two runs of the command agree and can be compared.
  void initTestCase() { qputenv("SOURCE_DATE_EPOCH", "1700000000"); }
  void cleanupTestCase() { realConverter.reset(); }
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

  void converterMatchesTheCommand_data();
  void converterMatchesTheCommand();
  void aheadMatchesOneConverter();
  void memoConvertsEachTextOnce();
  void aheadSharesTheTextsAmongProcesses();
  void deadConverterFallsBack_data();
  void deadConverterFallsBack();
  void killStopsAConversionInTheConverter_data();
  void killStopsAConversionInTheConverter();
  void slowTextIsCutOffAndShownAsPlainText_data();
  void slowTextIsCutOffAndShownAsPlainText();
  void spentBudgetClosesOnTheNextLongText_data();
  void spentBudgetClosesOnTheNextLongText();
  void textsThatNeverEndShareOneBudgetSideBySide();
  void realConverterIsCutOffOnARunOfTabs();
  void unconvertedMessageNamesTheItems();

 private:
  bool useRealResources();

  // One converter for every row, so that each text also meets a process
  // that has converted the rows before it.
  std::unique_ptr<mmd::MarkdownConverter> realConverter;
};

void MarkdownTest::encodesTheFiveCharacters_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("expected");
  QTest::newRow("mixed") << "a<b & 'c'" << "a&lt;b &amp; &apos;c&apos;";
  QTest::newRow("double quote") << "say \"hi\"" << "say &quot;hi&quot;";
  QTest::newRow("all five, ampersand not re-encoded") << "&'\"<>"
                                                       << "&amp;&apos;&quot;&lt;&gt;";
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
  writeConverter(resources, QByteArray(kRecordingPreamble) +
                                "printf '<h1>\\303\\234ber</h1>\\n\\n  '\n");
  BundleResources::setResourcesFolderForTesting(resources);

  const QString markdown = QString::fromUtf8("\n# Über *this*\nline two");
  QCOMPARE(mmd::Multimarkdown(markdown), QString::fromUtf8("<h1>Über</h1>\n\n  "));

  QCOMPARE(readFile(resources + "/argc"), QByteArray("1"));
  QCOMPARE(readFile(resources + "/input"), markdown.toUtf8());
  const QString tempPath = QString::fromUtf8(readFile(resources + "/arg"));
  QVERIFY(QFileInfo(tempPath).fileName().startsWith(AppIdentity::identifier() + "-temp"));
  QVERIFY2(!QFileInfo::exists(tempPath), qPrintable(tempPath + " was left behind"));
}

void MarkdownTest::failuresGiveTheEmptyText_data() {
  QTest::addColumn<QString>("layout");  // "none", "empty", or the converter's body
  QTest::addColumn<bool>("executable");
  QTest::addColumn<bool>("runs");  // whether the converter gets to record its call

  QTest::newRow("no resources folder") << "none" << true << false;
  QTest::newRow("no converter in it") << "empty" << true << false;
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
    writeConverter(resources, QByteArray(kRecordingPreamble) + layout.toUtf8(), executable);
  }
  BundleResources::setResourcesFolderForTesting(resources);

  QCOMPARE(mmd::Multimarkdown("\n# Heading"), QString());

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
  QTest::newRow("identifier prefix, other case") << "/var/x/" + id.toUpper() + "-TEMP" << true;
  QTest::newRow("under /tmp/") << "/tmp/notes.md" << true;
  QTest::newRow(".TMP ending") << "/home/u/notes.TMP" << true;
  QTest::newRow("identifier without -temp") << "/var/x/" + id + "-notes" << false;
  QTest::newRow("tmp only inside the name") << "/home/u/tmp.notes" << false;
  QTest::newRow("/tmpfiles is not /tmp/") << "/tmpfiles/notes.md" << false;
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
  writeConverter(resources, QByteArray(kRecordingPreamble) + "exec sleep 60\n");
  BundleResources::setResourcesFolderForTesting(resources);

  ConvertingWorker worker;
  worker.start();
  QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(resources + "/arg"), 10000);
  worker.Kill();
  QVERIFY(worker.wait(10000));
  QVERIFY(worker.EndedByKill());
  QCOMPARE(worker.result, QString());
  const QString tempPath = QString::fromUtf8(readFile(resources + "/arg"));
  QVERIFY2(!QFileInfo::exists(tempPath), qPrintable(tempPath + " was left behind"));
}

void MarkdownTest::realConverterMakesHtml() {
  const QString resources = QStringLiteral(ZOBRIN_RESOURCES_DIR);
  if (!QFileInfo::exists(resources + "/multimarkdown")) {
    QSKIP("multimarkdown is not linked into the bundle's Resources folder");
  }
  BundleResources::setResourcesFolderForTesting(resources);

  const QString html = mmd::Multimarkdown("\n# Heading\n\nSome *text* & more.");
  QVERIFY2(html.contains("Heading</h1>"), qPrintable(html));
  QVERIFY2(html.contains("<p>Some <em>text</em> &amp; more.</p>"), qPrintable(html));
}

bool MarkdownTest::useRealResources() {
  const QString resources = QStringLiteral(ZOBRIN_RESOURCES_DIR);
  if (!QFileInfo::exists(resources + "/multimarkdown") ||
      !QFileInfo::exists(resources + "/markdown-converter")) {
    return false;
  }
  BundleResources::setResourcesFolderForTesting(resources);
  return true;
}

void MarkdownTest::converterMatchesTheCommand_data() {
  QTest::addColumn<QString>("markdown");
  for (const auto& [name, text] : sampleTexts()) QTest::newRow(name.constData()) << text;
}

void MarkdownTest::converterMatchesTheCommand() {
  QFETCH(QString, markdown);
  if (!useRealResources()) QSKIP("the converters are not in the bundle's Resources folder");
  if (!realConverter) {
    realConverter = std::make_unique<mmd::MarkdownConverter>(mmd::MarkdownConverter::ScriptPath());
  }

  const QByteArray byCommand = mmd::MultimarkdownByCommand(markdown).toUtf8();
  const mmd::MarkdownConverter::Answer answer = realConverter->Convert(markdown.toUtf8(), [] {});
  QCOMPARE(answer.outcome, mmd::MarkdownConverter::Outcome::Converted);
  QCOMPARE(answer.html, byCommand);
  if (!markdown.trimmed().isEmpty()) QVERIFY2(byCommand.contains('<'), byCommand.constData());
}

void MarkdownTest::aheadMatchesOneConverter() {
  // Enough texts for helper processes; each is checked against the answer of
  // one converter, which the test above holds to the command.
  if (!useRealResources()) QSKIP("the converters are not in the bundle's Resources folder");
  QStringList texts;
  const auto samples = sampleTexts();
  for (int copy = 0; texts.size() < 700; ++copy) {
    for (const auto& sample : samples) {
      if (sample.first != "a very long text") texts << sample.second + QString("\n\nCopy %1\n").arg(copy);
    }
  }
  mmd::MarkdownConverter one(mmd::MarkdownConverter::ScriptPath());
  QStringList expected;
  // The memo keeps the answers cleaned for a page.
  for (const QString& text : texts)
    expected << mmd::CleanConversion(text, QString::fromUtf8(one.Convert(text.toUtf8(), [] {}).html));

  mmd::ScopedConversionMemo scope;
  scope.Memo().ConvertAhead(texts, 3);
  QCOMPARE(scope.Memo().Conversions(), texts.size());
  for (qsizetype i = 0; i < texts.size(); ++i) QCOMPARE(mmd::Multimarkdown(texts[i]), expected[i]);
  QCOMPARE(scope.Memo().Conversions(), texts.size());
}

void MarkdownTest::memoConvertsEachTextOnce() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString resources = dir.filePath("Resources");
  useStandIns(resources, "", "", "");
  const QString log = resources + "/converter-log";
  {
    mmd::ScopedConversionMemo scope;
    QCOMPARE(mmd::Multimarkdown("\na"), QString("conv:\nA"));
    QCOMPARE(mmd::Multimarkdown("\na"), QString("conv:\nA"));
    QCOMPARE(mmd::Multimarkdown("\nb"), QString("conv:\nB"));
    QCOMPARE(mmd::Multimarkdown("\na"), QString("conv:\nA"));
    QCOMPARE(readLines(log).size(), 2);
    QCOMPARE(scope.Memo().Conversions(), 2);

    scope.Memo().ConvertAhead({"\nb", "\nc", "\nc", "\na"});
    QCOMPARE(readLines(log).size(), 3);
    QCOMPARE(mmd::Multimarkdown("\nc"), QString("conv:\nC"));
    QCOMPARE(scope.Memo().Conversions(), 3);

    // The memo answers only on the thread that installed it.
    QString elsewhere;
    std::unique_ptr<QThread> other(QThread::create([&] { elsewhere = mmd::Multimarkdown("\na"); }));
    other->start();
    QVERIFY(other->wait(30000));
    QCOMPARE(elsewhere, QString("cmd:\na"));
  }
  QCOMPARE(mmd::Multimarkdown("\na"), QString("cmd:\na"));
  QCOMPARE(readLines(log).size(), 3);
  QCOMPARE(readLines(resources + "/command-log").size(), 2);
}

void MarkdownTest::aheadSharesTheTextsAmongProcesses() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString resources = dir.filePath("Resources");
  // Slow enough that the helpers have started before the texts run out.
  useStandIns(resources, "", "select(undef, undef, undef, 0.005);", "");
  QStringList texts;
  for (int i = 0; i < 700; ++i) texts << QString("\ntext %1").arg(i);

  mmd::ScopedConversionMemo scope;
  scope.Memo().ConvertAhead(texts + texts, 3);
  const QStringList pids = readLines(resources + "/converter-log");
  QCOMPARE(pids.size(), texts.size());
  QCOMPARE(QSet<QString>(pids.begin(), pids.end()).size(), 3);
  for (const QString& text : texts) QCOMPARE(mmd::Multimarkdown(text), "conv:" + text.toUpper());
  QCOMPARE(scope.Memo().Conversions(), texts.size());
  QVERIFY(!QFileInfo::exists(resources + "/command-log"));
}

void MarkdownTest::deadConverterFallsBack_data() {
  QTest::addColumn<QString>("atStart");
  QTest::addColumn<QString>("beforeAnswer");
  QTest::addColumn<QString>("afterAnswer");
  QTest::addColumn<bool>("executable");
  // How the four texts one, two, three, four are answered: by the converter
  // ("conv"), by the command ("cmd") or with the empty text ("none").
  QTest::addColumn<QStringList>("answeredBy");
  QTest::addColumn<int>("starts");  // converter processes started

  QTest::newRow("cannot be started") << "" << "" << "" << false
                                     << QStringList{"cmd", "cmd", "cmd", "cmd"} << 0;
  QTest::newRow("dies on every start: given up after three")
      << "open(my $s, '>>', \"$here/starts\"); print $s \"$$\\n\"; close($s); exit 2;" << ""
      << "" << true << QStringList{"cmd", "cmd", "cmd", "cmd"} << 3;
  QTest::newRow("killed while converting one text")
      << "" << "kill('KILL', $$) if $t =~ /two/;" << "" << true
      << QStringList{"conv", "cmd", "conv", "conv"} << 2;
  QTest::newRow("ends after its first answer")
      << "" << "" << "exit 0;" << true << QStringList{"conv", "cmd", "conv", "cmd"} << 2;
  QTest::newRow("answer that is no length")
      << "" << "if ($t =~ /two/) { print \"<p>two</p>\\n\"; sleep 60; }" << "" << true
      << QStringList{"conv", "cmd", "conv", "conv"} << 2;
  QTest::newRow("answer cut short")
      << "" << "if ($t =~ /two/) { print \"100\\nabc\"; exit 0; }" << "" << true
      << QStringList{"conv", "cmd", "conv", "conv"} << 2;
  QTest::newRow("conversion that dies is the command's failure")
      << "" << "if ($t =~ /two/) { print \"-1\\n\"; next; }" << "" << true
      << QStringList{"conv", "none", "conv", "conv"} << 1;
}

void MarkdownTest::deadConverterFallsBack() {
  QFETCH(QString, atStart);
  QFETCH(QString, beforeAnswer);
  QFETCH(QString, afterAnswer);
  QFETCH(bool, executable);
  QFETCH(QStringList, answeredBy);
  QFETCH(int, starts);

  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString resources = dir.filePath("Resources");
  useStandIns(resources, atStart, beforeAnswer, afterAnswer, executable);

  mmd::ScopedConversionMemo scope;
  const QStringList texts{"\none", "\ntwo", "\nthree", "\nfour"};
  for (qsizetype i = 0; i < texts.size(); ++i) {
    const QString expected = answeredBy[i] == "conv"  ? "conv:" + texts[i].toUpper()
                             : answeredBy[i] == "cmd" ? "cmd:" + texts[i]
                                                      : QString();
    QCOMPARE(mmd::Multimarkdown(texts[i]), expected);
  }
  QCOMPARE(readLines(resources + "/command-log").size(), answeredBy.count("cmd"));
  QStringList pids = readLines(resources + "/converter-log");
  pids += readLines(resources + "/starts");
  pids.removeDuplicates();
  QCOMPARE(pids.size(), starts);
}

void MarkdownTest::killStopsAConversionInTheConverter_data() {
  QTest::addColumn<bool>("ahead");
  QTest::addColumn<int>("texts");  // converted ahead
  QTest::addColumn<int>("processes");
  QTest::newRow("converting a text") << false << 0 << 1;
  QTest::newRow("converting ahead with helpers") << true << 700 << 3;
  // Too few texts for helpers until the first runs past its grace.
  QTest::newRow("converting ahead, helpers joined for a long text") << true << 10 << 3;
}

void MarkdownTest::killStopsAConversionInTheConverter() {
  QFETCH(bool, ahead);
  QFETCH(int, texts);
  QFETCH(int, processes);

  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString resources = dir.filePath("Resources");
  useStandIns(resources, "", "sleep 60;", "");

  class Worker : public KillableThread {
   public:
    bool ahead = false;
    int texts = 0;
    QString result = "untouched";

   protected:
    void Work() override {
      mmd::ScopedConversionMemo scope;
      if (ahead) {
        QStringList aheadTexts;
        for (int i = 0; i < texts; ++i) aheadTexts << QString("\ntext %1").arg(i);
        scope.Memo().ConvertAhead(aheadTexts, 3);
      }
      result = mmd::Multimarkdown("\ntext");
    }
  } worker;
  worker.ahead = ahead;
  worker.texts = texts;
  worker.start();

  const QString log = resources + "/converter-log";
  QTRY_COMPARE_WITH_TIMEOUT(readLines(log).size(), processes, 20000);
  worker.Kill();
  QVERIFY(worker.wait(10000));
  QVERIFY(worker.EndedByKill());
  QCOMPARE(worker.result, QString("untouched"));
  QVERIFY(!QFileInfo::exists(resources + "/command-log"));
  for (const QString& pid : readLines(log)) {
    QVERIFY2(processIsGone(pid.toLongLong()), qPrintable("converter " + pid + " still runs"));
  }
}

namespace {

// Lowers the conversion time limit for one test.
// The waits below run for a second or two under a short limit a test sets.
// They are held to the default limit, several times that, which only a wait
// that ignored the short limit (or waited it out per text) reaches, so that
// a busy machine does not decide them.
constexpr qint64 kWithinTheDefaultLimit = mmd::kConversionTimeLimitMs;

struct ShortTimeLimit {
  explicit ShortTimeLimit(int milliseconds) { mmd::SetConversionTimeLimitMsForTesting(milliseconds); }
  ~ShortTimeLimit() { mmd::SetConversionTimeLimitMsForTesting(0); }
};

// A Resources folder of its own, made the bundle's, with stand-ins that hang
// on a text holding "slow" and answer any other: the command alone on the
// road "command", else both. Each logs its process id for every text it is
// handed.
struct HangingStandIns {
  explicit HangingStandIns(const QString& road) : road(road) {
    QVERIFY(dir.isValid());
    if (road == "command") {
      writeConverter(resources, "#!/bin/sh\n"
                                "echo $$ >> \"$(dirname \"$0\")/command-log\"\n"
                                "grep -q slow \"$1\" && exec sleep 60\n"
                                "printf 'cmd:'\ncat \"$1\"\n");
      BundleResources::setResourcesFolderForTesting(resources);
    } else {
      useStandIns(resources, "", "sleep 60 if $t =~ /slow/;", "");
    }
  }
  // The process ids logged on the road, one for every text.
  QStringList Requests() const {
    return readLines(resources + (road == "command" ? "/command-log" : "/converter-log"));
  }

  QTemporaryDir dir;
  const QString resources = dir.filePath("Resources");
  const QString road;
};

// Where a text that never ends is converted: by the command alone (no
// converter), by the converter when asked, or ahead on the converters.
void addRoadRows(const char* aheadRow) {
  QTest::addColumn<QString>("road");
  QTest::newRow("command") << "command";
  QTest::newRow("converter") << "converter";
  QTest::newRow(aheadRow) << "ahead";
}

// What a stand-in on the road answers for a text it converts.
QString standInAnswer(const QString& road, const QString& text) {
  return road == "command" ? "cmd:" + text : "conv:" + text.toUpper();
}

}  // namespace

void MarkdownTest::slowTextIsCutOffAndShownAsPlainText_data() { addRoadRows("converter ahead, on helpers"); }

void MarkdownTest::slowTextIsCutOffAndShownAsPlainText() {
  QFETCH(QString, road);
  const ShortTimeLimit limit(400);
  const HangingStandIns standIns(road);

  const QString slow = "\n// slow: a < b & \"c\"\n\t\t\t\t";
  const QStringList others{"\none", "\ntwo"};
  auto scope = std::make_unique<mmd::ScopedConversionMemo>();
  QElapsedTimer clock;
  clock.start();
  if (road == "ahead") {
    QStringList texts{slow};
    for (int i = 0; i < 700; ++i) texts << QString("\ntext %1").arg(i);
    scope->Memo().ConvertAhead(texts, 3);
  }
  QString html;
  {
    const mmd::ScopedConversionSubject subject([] { return QStringLiteral("Shapes.Circle.Draw"); });
    html = mmd::Multimarkdown(slow);
  }
  QCOMPARE(html, "<pre>// slow: a &lt; b &amp; &quot;c&quot;</pre>\n");
  // Cut off once its grace and the build's short budget have run (about a
  // second and a half, on its own or among 700 texts ahead): within the
  // default limit, which a wait by it would pass.
  QVERIFY2(clock.elapsed() < kWithinTheDefaultLimit, qPrintable(QString::number(clock.elapsed())));

  // Asked again, from another item and from none, it is not run again; each
  // asker is named once, in the order of asking.
  {
    const mmd::ScopedConversionSubject subject([] { return QStringLiteral("Shapes.Shape"); });
    QCOMPARE(mmd::Multimarkdown(slow), html);
    QCOMPARE(mmd::Multimarkdown(slow), html);
  }
  QCOMPARE(mmd::Multimarkdown(slow), html);
  QCOMPARE(scope->Memo().Unconverted(),
           QStringList({"Shapes.Circle.Draw", "Shapes.Shape", "\"// slow: a < b & \"c\"\""}));

  // The texts after it are converted as before: a killed converter is started
  // afresh, and the command is not tried for a text that ran out of time.
  for (const QString& text : others) QCOMPARE(mmd::Multimarkdown(text), standInAnswer(road, text));
  if (road != "command") QVERIFY(!QFileInfo::exists(standIns.resources + "/command-log"));

  // No stand-in is left running once the memo is gone.
  scope.reset();
  for (const QString& pid : standIns.Requests())
    QTRY_VERIFY2_WITH_TIMEOUT(processIsGone(pid.toLongLong()), qPrintable(pid + " still runs"), 5000);
}

void MarkdownTest::spentBudgetClosesOnTheNextLongText_data() { addRoadRows("converter ahead, on its own"); }

void MarkdownTest::spentBudgetClosesOnTheNextLongText() {
  QFETCH(QString, road);
  const ShortTimeLimit limit(300);
  const HangingStandIns standIns(road);

  const QStringList texts{"\nslow one", "\nfirst", "\nslow two", "\nsecond", "\nslow one"};
  mmd::ScopedConversionMemo scope;
  QElapsedTimer clock;
  clock.start();
  if (road == "ahead") scope.Memo().ConvertAhead(texts, 1);
  QStringList answers;
  for (const QString& text : texts) answers << mmd::Multimarkdown(text);
  const qint64 elapsed = clock.elapsed();

  // The first text that never ends spends the budget; an ordinary text
  // after it still converts in its grace; the next text that runs past its
  // grace closes the budget, and the text after that is not tried at all.
  QCOMPARE(answers, QStringList({mmd::PlainTextInPlaceOf(texts[0]), standInAnswer(road, texts[1]),
                                 mmd::PlainTextInPlaceOf(texts[2]), mmd::PlainTextInPlaceOf(texts[3]),
                                 mmd::PlainTextInPlaceOf(texts[0])}));
  QCOMPARE(standIns.Requests().size(), 3);
  QCOMPARE(scope.Memo().Unconverted(), QStringList({"\"slow one\"", "\"slow two\"", "\"second\""}));
  // A grace and the budget for the first, a grace for the second: two
  // seconds and a little, where the default limit for any would pass ten.
  QVERIFY2(elapsed < kWithinTheDefaultLimit, qPrintable(QString::number(elapsed)));
}

void MarkdownTest::textsThatNeverEndShareOneBudgetSideBySide() {
  // Too few texts to repay helpers, until one runs past its grace.
  const ShortTimeLimit limit(1000);
  const HangingStandIns standIns("converter");
  QStringList ordinary;
  QStringList slow;
  for (int i = 0; i < 8; ++i) ordinary << QString("\nnote %1").arg(i);
  for (int i = 0; i < 64; ++i) slow << QString("\nslow %1").arg(i);

  mmd::ScopedConversionMemo scope;
  QElapsedTimer clock;
  clock.start();
  scope.Memo().ConvertAhead(ordinary + slow, 4);
  const qint64 elapsed = clock.elapsed();

  for (const QString& text : ordinary) QCOMPARE(mmd::Multimarkdown(text), standInAnswer("converter", text));
  for (const QString& text : slow) QCOMPARE(mmd::Multimarkdown(text), mmd::PlainTextInPlaceOf(text));
  QCOMPARE(scope.Memo().Unconverted().size(), slow.size());
  // Four converters waited side by side (one after another, the first and
  // its restart would be all), and most texts were never tried: the whole
  // wait is the budget and a grace at either end, where each text on its
  // own limit would take a minute. The texts tried are counted; the clock
  // only tells a wait of seconds from one of a minute.
  const QStringList requests = standIns.Requests();
  QVERIFY2(QSet<QString>(requests.begin(), requests.end()).size() >= 4, qPrintable(requests.join(' ')));
  QVERIFY2(requests.size() < ordinary.size() + 16, qPrintable(QString::number(requests.size())));
  QVERIFY2(elapsed < kWithinTheDefaultLimit, qPrintable(QString::number(elapsed)));
}

void MarkdownTest::realConverterIsCutOffOnARunOfTabs() {
  if (!useRealResources()) QSKIP("the converters are not in the bundle's Resources folder");
  // A comment line and a run of tabs: the converter takes seconds on this,
  // and its time grows with the square of the run.
  const QString text = "\n// Draws the shape\n" + QString(256 * 1024, u'\t');
  const ShortTimeLimit limit(500);
  for (const bool withMemo : {false, true}) {
    std::unique_ptr<mmd::ScopedConversionMemo> scope;
    if (withMemo) scope = std::make_unique<mmd::ScopedConversionMemo>();
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(mmd::Multimarkdown(text), QString("<pre>// Draws the shape</pre>\n"));
    QVERIFY2(clock.elapsed() < kWithinTheDefaultLimit, qPrintable(QString::number(clock.elapsed())));
    if (scope) QCOMPARE(scope->Memo().Unconverted(), QStringList{"\"// Draws the shape\""});
  }
}

void MarkdownTest::unconvertedMessageNamesTheItems() {
  QCOMPARE(mmd::UnconvertedMessage({}), QString());
  const QString heading =
      "The Markdown of these items could not be converted in time; their pages show it as plain text:";
  QCOMPARE(mmd::UnconvertedMessage({"A.b", "C"}), heading + "\nA.b\nC");
  QStringList many;
  for (int i = 1; i <= 23; ++i) many << QString("Item%1").arg(i);
  const QString message = mmd::UnconvertedMessage(many);
  QVERIFY(message.contains("\nItem20\nand 3 more."));
  QVERIFY(!message.contains("Item21"));
}

ZOB_REGISTER_TEST(MarkdownTest)
#include "tst_markdown.moc"
