#include "support/TestRegistry.h"

#include "platform/AppIdentity.h"
#include "platform/BackgroundRelease.h"
#include "platform/CIDictionary.h"
#include "platform/FileLocation.h"
#include "platform/FrameworkText.h"
#include "platform/KillableThread.h"
#include "platform/KindCast.h"
#include "platform/MessageBoxes.h"
#include "platform/RawText.h"
#include "platform/RecentTexts.h"
#include "platform/RuntimeException.h"
#include "platform/SavedLocation.h"
#include "platform/TextCase.h"
#include "platform/UserTrash.h"
#include "platform/WebAddress.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <future>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Loops through yieldPoint() inside a handler for runtime errors until it is
// killed; the handler must not stop the thread's end.
class LoopingWorker : public KillableThread {
 public:
  std::atomic<int> passes{0};
  std::atomic<bool> runtimeHandlerRan{false};
  std::atomic<bool> reachedEnd{false};

 protected:
  void Work() override {
    try {
      for (;;) {
        ++passes;
        yieldPoint();
        QThread::msleep(1);
      }
    } catch (const RuntimeException&) {
      runtimeHandlerRan = true;
    }
    reachedEnd = true;
  }
};

// Notes the thread and the order in which it is destroyed; the first of a
// test may wait for a signal first.
struct Recorded {
  struct Log {
    std::mutex mutex;
    QList<int> order;
    QList<Qt::HANDLE> threads;
  };
  Recorded(Log& log, int number, std::shared_future<void> gate = {}) : log(log), number(number), gate(gate) {}
  ~Recorded() {
    if (gate.valid()) gate.wait();
    const std::lock_guard lock(log.mutex);
    log.order.append(number);
    log.threads.append(QThread::currentThreadId());
  }
  Log& log;
  int number;
  std::shared_future<void> gate;
};

// A small class tree for the cached casts: a mix-in first, so that the
// base a cast starts from lies at an offset inside the object.
struct CastMixin {
  virtual ~CastMixin() = default;
  int mixed = 1;
};
struct CastBase {
  virtual ~CastBase() = default;
};
struct CastLeft : CastBase {};
struct CastRight : CastBase {};
struct CastBoth : CastMixin, CastLeft {};
struct CastDeeper : CastBoth {};

}  // namespace

class PlatformTest : public QObject {
  Q_OBJECT

 private slots:
  void webAddressesThatStandInAnHref_data();
  void webAddressesThatStandInAnHref();
  void textHelpersIgnoreCase();
  void textKeyFoldsAsUnicodeDoes_data();
  void textKeyFoldsAsUnicodeDoes();
  void textEqualsAnswersAsQtDoes();
  void dictionaryKeepsFirstSpellingAndOrder();
  void dictionaryRemoveKeepsOrder();
  void dictionaryLooksUpAlikeAtEverySize();
  void kindCastAnswersAsDynamicCast();
  void frameworkText_data();
  void frameworkText();
  void fieldHelpers_data();
  void fieldHelpers();
  void val_data();
  void val();
  void truncatedToInt64_data();
  void truncatedToInt64();
  void textFitForMessage_data();
  void textFitForMessage();
  void exceptionsCarryNumberAndMessage();
  void killedWorkerEndsByThreadEnd();
  void applicationEndReachesWorker();
  void killAfterTheLastYieldPointStillDropsTheRun();
  void workerWaitSaysWhetherTheWorkerEnded();
  void yieldPointOnMainThreadDoesNothing();
  void backgroundReleaseFreesInOrderOnItsThread();
  void backgroundReleaseFinishesWhatIsQueued();
  void backgroundReleaseEndsBeforeTheProgram();
  void backgroundReleaseReturnsFreedMemory();
  void fileLocationAnswers();
  void rawTextKeepsBytesAndMark();
  void recentTextsShareOnlyEqualTexts();
  void identityVersionCanBeReplacedForTests();
  void trashHoldsOnlyWhatLiesInsideIt();
  void identitySearchIsRememberedUntilAFolderChanges();
};

void PlatformTest::textHelpersIgnoreCase() {
  QVERIFY(textEquals(u"Hello", u"hELLO"));
  QVERIFY(!textEquals(u"Hello", u"Hell"));
  QCOMPARE(textFind(u"abcABC", u"Bc", 2), 4);
  QVERIFY(textStartsWith(u"#Tag Class", u"#tag"));
  QVERIFY(textEndsWith(u"Project.XOJO_PROJECT", u".xojo_project"));
  QCOMPARE(textKey("ÄBC"), textKey("äbc"));  // beyond ASCII
  QVERIFY(TextLess()("apple", "Banana"));
}

// The comparison takes a shortcut for ASCII: every pair of a table of
// awkward texts, each also cut short and shifted in case, must compare as
// Qt's own comparison without regard to case does.
void PlatformTest::textEqualsAnswersAsQtDoes() {
  const QStringList texts = {"", "a", "A", "Name", "NAME", "name ", "Nam", "Names", "k", "K", "\u212A",
                             "\u212Aelvin", "KELVIN", "Straße", "STRASSE", "strasse", "ß", "ss", "ÀB", "àb",
                             "\u00C1b", "ΟΔΟΣ", "οδος", "οδοσ", "Ǆ", "ǆ", "ǅ", "\U00010400", "\U00010428",
                             "x\U00010400", "X\U00010428", "[\\]^_`", "{|}~", "@", "`"};
  QStringList all = texts;
  for (const QString& text : texts) {
    all.append(text.toUpper());
    all.append(text.toLower());
    if (!text.isEmpty()) all.append(text.chopped(1));
  }
  for (const QString& a : all)
    for (const QString& b : all)
      if (textEquals(a, b) != (a.compare(b, Qt::CaseInsensitive) == 0))
        QFAIL(qPrintable(QStringLiteral("\"%1\" against \"%2\"").arg(a, b)));
}

void PlatformTest::textKeyFoldsAsUnicodeDoes_data() {
  QTest::addColumn<QString>("text");
  QTest::newRow("empty") << QString("");
  QTest::newRow("null") << QString();
  QTest::newRow("folded ASCII") << QString("savedinfo_1");
  QTest::newRow("upper ASCII") << QString("SAVEINFO");
  QTest::newRow("mixed ASCII with signs") << QString("Parent.Method(x As Integer)@[]{}`~");
  QTest::newRow("upper after a fold") << QString("abcD");
  QTest::newRow("beyond ASCII first") << QString("ÄBC");
  QTest::newRow("beyond ASCII after an upper") << QString("ABCÄ");
  QTest::newRow("sharp s") << QString("Straße");
  QTest::newRow("Greek final sigma") << QString("ΟΔΟΣ ὀδός");
  QTest::newRow("Kelvin sign") << QString("\u212A");
}

void PlatformTest::textKeyFoldsAsUnicodeDoes() {
  QFETCH(QString, text);
  QCOMPARE(textKey(text), text.toCaseFolded());
}

void PlatformTest::dictionaryKeepsFirstSpellingAndOrder() {
  CIDictionary<int> d;
  d.insert("Name", 1);
  d.insert("type", 2);
  d.insert("NAME", 3);
  QCOMPARE(d.count(), 2);
  QCOMPARE(d.keys(), QStringList({"Name", "type"}));
  QCOMPARE(d.value("name"), 3);
  QVERIFY(d.hasKey("TYPE"));
  QCOMPARE(d.value("missing", -1), -1);
  QVERIFY(d.find("missing") == nullptr);
  d["Scope"] += 5;
  QCOMPARE(d.keyAt(2), QString("Scope"));
  QCOMPARE(d.valueAt(2), 5);
}

void PlatformTest::dictionaryRemoveKeepsOrder() {
  CIDictionary<QString> d;
  for (const char* k : {"a", "b", "c", "d"}) d.insert(k, k);
  QVERIFY(d.remove("B"));
  QVERIFY(!d.remove("b"));
  QCOMPARE(d.keys(), QStringList({"a", "c", "d"}));
  QCOMPARE(d.value("d"), QString("d"));
  d.insert("b", "again");
  QCOMPARE(d.keys(), QStringList({"a", "c", "d", "b"}));
}

// Small dictionaries are searched in order and large ones through a hash
// index: both must find exactly the keys that fold alike, before and after
// the index is made, and after removals on either side of it.
void PlatformTest::dictionaryLooksUpAlikeAtEverySize() {
  // ASCII keys asked with other characters that fold onto them, or not.
  const QStringList stored = {"Name", "STRASSE", "\u212A", "ΟΔΟΣ", "Ǆ", "x1", "ÀB", "kelvin", "Ab"};
  const QStringList asked = {"nAME", "strasse", "k", "οδος", "ǆ", "X1", "àb", "\u212AELVIN", "\u00C1b"};
  for (int extra = 0; extra < 30; ++extra) {
    CIDictionary<int> d;
    for (int i = 0; i < extra; ++i) d.insert("Key" + QString::number(i), i);
    for (qsizetype i = 0; i < stored.size(); ++i) d.insert(stored[i], 100 + int(i));
    for (qsizetype i = 0; i < asked.size(); ++i) {
      const bool alike = textKey(asked[i]) == textKey(stored[i]);
      QCOMPARE(d.hasKey(asked[i]), alike);
      QCOMPARE(d.value(asked[i], -1), alike ? 100 + int(i) : -1);
      // A key made once for many searches finds what its text finds.
      const CIKey prepared(asked[i]);
      QCOMPARE(d.hasKey(prepared), alike);
      QCOMPARE(d.value(prepared, -1), alike ? 100 + int(i) : -1);
    }
    QVERIFY(!d.hasKey("Nam"));
    QVERIFY(!d.hasKey("Names"));
    if (extra > 0) {
      QVERIFY(d.remove("KEY0"));
      QVERIFY(!d.hasKey("key0"));
    }
    QVERIFY(d.remove("name"));
    QCOMPARE(d.value("STRASSE"), 101);
    QCOMPARE(d.keyAt(d.count() - 1), stored.last());
    for (int i = 1; i < extra; ++i) QCOMPARE(d.value("key" + QString::number(i), -1), i);
    d["NAME"] = 7;
    QCOMPARE(d.keyAt(d.count() - 1), QString("NAME"));
    QCOMPARE(d.value("Name"), 7);
    const CIKey kelvin(QStringLiteral("\u212Aelvin"));
    QVERIFY(d.remove(kelvin));
    QVERIFY(!d.hasKey("KELVIN"));
    d[kelvin] = 8;
    QCOMPARE(d.keyAt(d.count() - 1), kelvin.text());
    QCOMPARE(d.value("kelvin"), 8);
  }
}

// Asked twice, so that the second answer comes from what was kept, and in
// an order where one type's answer could leak into another's.
void PlatformTest::kindCastAnswersAsDynamicCast() {
  const CastBase base;
  const CastLeft left;
  const CastRight right;
  const CastBoth both;
  const CastDeeper deeper;
  const std::vector<const CastBase*> objects = {&both, &left, &right, &base, &deeper, nullptr, &both};
  for (int round = 0; round < 2; ++round) {
    for (const CastBase* object : objects) {
      QCOMPARE(KindCast<CastLeft>(object), dynamic_cast<const CastLeft*>(object));
      QCOMPARE(KindCast<CastRight>(object), dynamic_cast<const CastRight*>(object));
      QCOMPARE(KindCast<CastBoth>(object), dynamic_cast<const CastBoth*>(object));
      QCOMPARE(KindCast<CastMixin>(object), dynamic_cast<const CastMixin*>(object));  // across the tree
    }
  }
  QCOMPARE(KindCast<CastBoth>(static_cast<const CastBase*>(&deeper)), static_cast<const CastBoth*>(&deeper));
  QCOMPARE(KindCast<CastMixin>(static_cast<const CastBase*>(&deeper))->mixed, 1);
}

void PlatformTest::frameworkText_data() {
  QTest::addColumn<QString>("op");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("a");
  QTest::addColumn<int>("b");
  QTest::addColumn<QString>("expected");
  QTest::newRow("mid from 2") << "mid" << "Hello" << 2 << 3 << "ell";
  QTest::newRow("mid to end") << "mid" << "Hello" << 3 << -1 << "llo";
  QTest::newRow("mid start 0 clamps") << "mid" << "Hello" << 0 << 2 << "He";
  QTest::newRow("mid past end") << "mid" << "Hello" << 9 << 2 << "";
  QTest::newRow("mid long length") << "mid" << "Hello" << 4 << 99 << "lo";
  QTest::newRow("left") << "left" << "Hello" << 2 << 0 << "He";
  QTest::newRow("left negative") << "left" << "Hello" << -1 << 0 << "";
  QTest::newRow("left too long") << "left" << "Hi" << 5 << 0 << "Hi";
  QTest::newRow("right") << "right" << "Hello" << 3 << 0 << "llo";
  QTest::newRow("right zero") << "right" << "Hello" << 0 << 0 << "";
}

void PlatformTest::frameworkText() {
  QFETCH(QString, op);
  QFETCH(QString, text);
  QFETCH(int, a);
  QFETCH(int, b);
  QFETCH(QString, expected);
  QString result;
  if (op == "mid") result = Mid(text, a, b);
  if (op == "left") result = Left(text, a);
  if (op == "right") result = Right(text, a);
  QCOMPARE(result, expected);
}

void PlatformTest::fieldHelpers_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("separator");
  QTest::addColumn<int>("count");
  QTest::addColumn<QStringList>("fields");
  QTest::newRow("three") << "a;b;c" << ";" << 3 << QStringList({"a", "b", "c"});
  QTest::newRow("empty fields count") << ";;" << ";" << 3 << QStringList({"", "", ""});
  QTest::newRow("empty text") << "" << ";" << 0 << QStringList();
  QTest::newRow("no separator") << "abc" << ";" << 1 << QStringList({"abc"});
  QTest::newRow("separator ignores case") << "aXbxc" << "x" << 3 << QStringList({"a", "b", "c"});
  QTest::newRow("long separator") << "a::b" << "::" << 2 << QStringList({"a", "b"});
}

void PlatformTest::fieldHelpers() {
  QFETCH(QString, text);
  QFETCH(QString, separator);
  QFETCH(int, count);
  QFETCH(QStringList, fields);
  QCOMPARE(CountFields(text, separator), count);
  for (int i = 0; i < fields.size(); ++i) QCOMPARE(NthField(text, separator, i + 1), fields[i]);
  QCOMPARE(NthField(text, separator, count + 1), QString());
  QCOMPARE(NthField(text, separator, 0), QString());
  QCOMPARE(InStr(3, "abcabc", "A"), 4);
  QCOMPARE(InStr(0, "abc", "c"), 3);
  QCOMPARE(InStr("abc", "x"), 0);
  QCOMPARE(InStr("abc", ""), 0);
}

void PlatformTest::val_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<double>("expected");
  QTest::newRow("hex") << "&h10" << 16.0;
  QTest::newRow("hex upper") << "&HFF" << 255.0;
  QTest::newRow("hex leading zeros") << "&h0000000000000010" << 16.0;
  QTest::newRow("hex stops at non-digit") << "&h1G" << 1.0;
  QTest::newRow("hex no digits") << "&h" << 0.0;
  QTest::newRow("octal") << "&o17" << 15.0;
  QTest::newRow("binary") << "&b101" << 5.0;
  QTest::newRow("decimal") << "16" << 16.0;
  QTest::newRow("blanks first") << "  42abc" << 42.0;
  QTest::newRow("negative fraction") << "-1.5" << -1.5;
  QTest::newRow("exponent") << "2e3" << 2000.0;
  QTest::newRow("dangling exponent") << "2e" << 2.0;
  QTest::newRow("letters") << "abc" << 0.0;
  QTest::newRow("empty") << "" << 0.0;
  QTest::newRow("sign only") << "-" << 0.0;
}

void PlatformTest::val() {
  QFETCH(QString, text);
  QFETCH(double, expected);
  QCOMPARE(Val(text), expected);
}

void PlatformTest::truncatedToInt64_data() {
  QTest::addColumn<double>("value");
  QTest::addColumn<qint64>("expected");
  QTest::addColumn<bool>("isNumber");
  const qint64 most = std::numeric_limits<qint64>::max();
  const qint64 least = std::numeric_limits<qint64>::min();
  QTest::newRow("fraction toward zero") << 2.75 << qint64(2) << true;
  QTest::newRow("negative fraction toward zero") << -2.75 << qint64(-2) << true;
  QTest::newRow("largest below 2^63") << 9223372036854774784.0 << qint64(9223372036854774784LL) << true;
  QTest::newRow("2^63") << 9223372036854775808.0 << most << true;
  QTest::newRow("1e23") << 1e23 << most << true;
  QTest::newRow("-2^63 itself") << -9223372036854775808.0 << least << true;
  QTest::newRow("-1e23") << -1e23 << least << true;
  QTest::newRow("infinity") << qInf() << most << true;
  QTest::newRow("minus infinity") << -qInf() << least << true;
  QTest::newRow("NaN") << qQNaN() << qint64(0) << false;
}

void PlatformTest::truncatedToInt64() {
  QFETCH(double, value);
  QFETCH(qint64, expected);
  QFETCH(bool, isNumber);
  const std::optional<qint64> integer = TruncatedToInt64(value);
  QCOMPARE(integer.has_value(), isNumber);
  if (isNumber) QCOMPARE(*integer, expected);
}

void PlatformTest::textFitForMessage_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("shown");
  const QString mark{QChar(QChar::ReplacementCharacter)};
  QTest::newRow("a version as written") << "2.0a1" << "2.0a1";
  QTest::newRow("blanks and symbols print") << "4.0 'final' \u2603" << "4.0 'final' \u2603";
  QTest::newRow("controls become marks") << QString::fromUtf8("a\tb\nc\0d\x1b", 8)
                                         << "a" + mark + "b" + mark + "c" + mark + "d" + mark;
  QTest::newRow("format characters too") << "a\u200Bb" << "a" + mark + "b";
  QTest::newRow("exactly the most") << QString(kMostShownCharacters, 'x') << QString(kMostShownCharacters, 'x');
  QTest::newRow("one more is cut") << QString(kMostShownCharacters + 1, 'x')
                                   << QString(kMostShownCharacters, 'x') + "...";
  QTest::newRow("wide characters stay whole") << QString(kMostShownCharacters - 1, 'x') + "\U0001F600\U0001F600"
                                              << QString(kMostShownCharacters - 1, 'x') + "\U0001F600...";
  QTest::newRow("empty") << "" << "";
}

void PlatformTest::textFitForMessage() {
  QFETCH(QString, text);
  QTEST(TextFitForMessage(text), "shown");
}

void PlatformTest::exceptionsCarryNumberAndMessage() {
  try {
    throw OutOfBoundsException();
  } catch (const RuntimeException& e) {
    QCOMPARE(e.ErrorNumber(), 0);
    QCOMPARE(e.Message(), QString());
  }
  try {
    throw IOException(5, "disk gone");
  } catch (const RuntimeException& e) {
    QCOMPARE(e.ErrorNumber(), 5);
    QCOMPARE(QString(e.what()), QString("disk gone"));
  }
  // The termination errors are no runtime errors.
  static_assert(!std::is_base_of_v<RuntimeException, EndException>);
  static_assert(!std::is_base_of_v<RuntimeException, ThreadEndException>);
}

void PlatformTest::killedWorkerEndsByThreadEnd() {
  LoopingWorker worker;
  worker.start();
  QTRY_VERIFY(worker.passes > 3);
  worker.Kill();
  QVERIFY(worker.wait(5000));
  QVERIFY(worker.EndedByKill() && worker.WasKilled());
  QVERIFY(!worker.runtimeHandlerRan);
  QVERIFY(!worker.reachedEnd);
}

void PlatformTest::applicationEndReachesWorker() {
  LoopingWorker worker;
  worker.start();
  QTRY_VERIFY(worker.passes > 0);
  requestApplicationEnd();
  const bool finished = worker.wait(5000);
  clearApplicationEnd();
  QVERIFY(finished);
  QVERIFY(worker.EndedByApplicationEnd());
  QVERIFY(!worker.EndedByKill());
  // No kill was asked, yet the run's results are to be dropped as a kill's.
  QVERIFY(!worker.KillRequested() && worker.WasKilled());
  QVERIFY(!worker.runtimeHandlerRan);
}

// A kill asked while the worker has passed its last yield point cannot stop
// it, but whoever reads its results learns that they were cancelled.
void PlatformTest::killAfterTheLastYieldPointStillDropsTheRun() {
  struct Finishing : KillableThread {
    std::promise<void> working;
    std::promise<void> release;
    void Work() override {
      working.set_value();
      release.get_future().wait();  // no yield point from here on
    }
  } worker;
  QVERIFY(!worker.WasKilled());
  worker.start();
  worker.working.get_future().wait();
  worker.Kill();
  worker.release.set_value();
  QVERIFY(worker.wait(5000));
  QVERIFY(!worker.EndedByKill() && !worker.EndedByApplicationEnd());
  QVERIFY(worker.WasKilled());
}

// A worker's wait, in each of Qt's forms, says whether the worker ended in
// the time: false while it still works, true once it has, the largest
// number of milliseconds waiting for ever.
void PlatformTest::workerWaitSaysWhetherTheWorkerEnded() {
  struct Held : KillableThread {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    void Work() override { released.wait(); }
  } worker;
  worker.start();
  QVERIFY(!worker.wait(20));
  QVERIFY(!worker.wait(QDeadlineTimer(20)));
  QVERIFY(worker.isRunning());
  worker.release.set_value();
  QVERIFY(worker.wait(std::numeric_limits<unsigned long>::max()));
  QVERIFY(worker.isFinished());
  QVERIFY(worker.wait(QDeadlineTimer(0)));
}

void PlatformTest::yieldPointOnMainThreadDoesNothing() {
  requestApplicationEnd();
  yieldPoint();  // must not throw here
  clearApplicationEnd();
}

void PlatformTest::backgroundReleaseFreesInOrderOnItsThread() {
  Recorded::Log log;
  std::promise<void> open;
  BackgroundRelease::Release(std::make_unique<Recorded>(log, 1, open.get_future().share()));
  BackgroundRelease::Release(std::make_unique<Recorded>(log, 2));
  BackgroundRelease::Release(std::shared_ptr<const void>(std::make_shared<Recorded>(log, 3)));
  BackgroundRelease::Release(std::unique_ptr<Recorded>());  // nothing to hand over
  // The first holds up the rest; the callers went on at once.
  QCOMPARE(BackgroundRelease::Pending(), 3);
  QVERIFY(log.order.isEmpty());
  open.set_value();
  BackgroundRelease::WaitUntilIdle();
  QCOMPARE(BackgroundRelease::Pending(), 0);
  QCOMPARE(log.order, QList<int>({1, 2, 3}));
  for (const Qt::HANDLE thread : log.threads) {
    QCOMPARE(thread, log.threads.first());
    QVERIFY(thread != QThread::currentThreadId());
  }
}

void PlatformTest::backgroundReleaseFinishesWhatIsQueued() {
  Recorded::Log log;
  std::promise<void> open;
  BackgroundRelease::Release(std::make_unique<Recorded>(log, 1, open.get_future().share()));
  BackgroundRelease::Release(std::make_unique<Recorded>(log, 2));
  std::thread opener([&open] {
    QThread::msleep(50);
    open.set_value();
  });
  BackgroundRelease::Finish();
  opener.join();
  QCOMPARE(log.order, QList<int>({1, 2}));
  // A later hand-over starts the thread again.
  BackgroundRelease::Release(std::make_unique<Recorded>(log, 3));
  BackgroundRelease::WaitUntilIdle();
  QCOMPARE(log.order, QList<int>({1, 2, 3}));
  QVERIFY(log.threads.last() != QThread::currentThreadId());
}

void PlatformTest::backgroundReleaseEndsBeforeTheProgram() {
  QTemporaryDir folder;
  const QString marker = folder.filePath("freed");
  QProcess child;
  child.start(QStringLiteral(ZOBRIN_RELEASE_AT_EXIT), {marker});
  QVERIFY(child.waitForFinished(30000));
  QCOMPARE(child.exitStatus(), QProcess::NormalExit);
  QCOMPARE(child.exitCode(), 0);
  QVERIFY(QFile::exists(marker));
}

namespace {

// The process's resident memory in bytes, or -1 where it cannot be read.
qint64 ResidentBytes() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return -1;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() < 2 ? -1 : fields[1].toLongLong() * 4096;
}

}  // namespace

void PlatformTest::backgroundReleaseReturnsFreedMemory() {
#ifndef __GLIBC__
  QSKIP("the allocator cannot give freed memory back");
#endif
  if (ResidentBytes() < 0) QSKIP("no resident size to read");
  // A worker thread frees most of what it took, between small blocks it
  // keeps: its arena holds the freed memory, none of it at the end where
  // the allocator would give it back by itself.
  constexpr int kBlocks = 1000;
  constexpr int kBlockSize = 64 * 1024;  // below the size given memory of its own
  std::vector<std::unique_ptr<char[]>> kept(kBlocks);
  qint64 before = 0;
  std::thread worker([&] {
    std::vector<std::unique_ptr<char[]>> freed(kBlocks);
    for (int i = 0; i < kBlocks; ++i) {
      freed[i] = std::make_unique<char[]>(kBlockSize);
      std::fill_n(freed[i].get(), kBlockSize, char(i));
      kept[i] = std::make_unique<char[]>(16);
    }
    freed.clear();
    before = ResidentBytes();
  });
  worker.join();
  BackgroundRelease::ReturnFreedMemory();
  BackgroundRelease::WaitUntilIdle();
  const qint64 after = ResidentBytes();
  const qint64 freedBytes = qint64(kBlocks) * kBlockSize;
  QVERIFY2(before - after > freedBytes / 2,
           qPrintable(QString("resident %1 MB before, %2 MB after").arg(before >> 20).arg(after >> 20)));
}

void PlatformTest::fileLocationAnswers() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  FileLocation none;
  QVERIFY(none.isNone());
  QVERIFY(!none.exists());
  QVERIFY(!none.isFolder());
  QVERIFY(none.parent().isNone());

  FileLocation folder(dir.path());
  QVERIFY(folder.exists());
  QVERIFY(folder.isFolder());
  FileLocation file = folder.child("notes.txt");
  QVERIFY(!file.exists());
  QFile f(file.path());
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.close();
  QVERIFY(file.exists());
  QVERIFY(!file.isFolder());
  QCOMPARE(file.name(), QString("notes.txt"));
  QCOMPARE(file.parent(), folder);
}

void PlatformTest::rawTextKeepsBytesAndMark() {
  const QByteArray latin1("caf\xe9");
  RawText plain(latin1);
  QVERIFY(!plain.hasEncoding());
  RawText marked = plain;
  marked.setEncoding("ISO-8859-1");
  QCOMPARE(marked.bytes(), latin1);
  QCOMPARE(marked.toQString(), QString::fromUtf8("caf\xc3\xa9"));
  QCOMPARE(RawText(QByteArray("a\r\nb")).toQString(), QString("a\r\nb"));
}

// A shared text must be the very text given, to the letter: "Public" never
// stands in for "public". Within the last few different texts an equal one
// is handed out in place of the new copy; an older one is not kept.
void PlatformTest::recentTextsShareOnlyEqualTexts() {
  RecentTexts recent;
  const QString first = recent.Shared(QString("Public"));
  const QString again = recent.Shared(QString("Pub") + "lic");
  QCOMPARE(again, QString("Public"));
  QCOMPARE(again.constData(), first.constData());
  QCOMPARE(recent.Shared(QString("public")), QString("public"));
  QCOMPARE(recent.Shared(QString("Public ")), QString("Public "));
  QVERIFY(recent.Shared(QString()).isNull());
  QCOMPARE(recent.Shared(QString("")), QString(""));

  QStringList others;
  for (int i = 0; i < 8; ++i) others.append(recent.Shared("type" + QString::number(i)));
  // "Public" has gone out of the kept texts: a new one is its own copy.
  const QString fresh = QString("Pub") + "lic";
  QCOMPARE(recent.Shared(fresh).constData(), fresh.constData());
  // The newest of the others are still shared.
  QCOMPARE(recent.Shared(QString("type7")).constData(), others.last().constData());
}

void PlatformTest::identityVersionCanBeReplacedForTests() {
  QVERIFY(!AppIdentity::identifier().isEmpty());
  QCOMPARE(AppIdentity::displayName(), QString("Zobrin"));
  const AppVersion built = AppIdentity::version();
  AppIdentity::setVersionForTesting({7, 8, 9, 1, 42});
  QCOMPARE(AppIdentity::version().minor, 8);
  QCOMPARE(AppIdentity::version().nonRelease, 42);
  AppIdentity::resetVersion();
  QCOMPARE(AppIdentity::version().major, built.major);
}

void PlatformTest::trashHoldsOnlyWhatLiesInsideIt() {
  QStandardPaths::setTestModeEnabled(true);
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  const QString trash = data + "/Trash";
  QDir(trash).removeRecursively();
  QDir(data + "/Trash2").removeRecursively();
  QVERIFY(!UserTrash::IsInTrash(trash + "/files/a.zobrin"));  // no trash folder yet
  QVERIFY(QDir().mkpath(trash + "/files"));
  QVERIFY(QDir().mkpath(data + "/Trash2"));
  QCOMPARE(UserTrash::Folder(), trash);
  QVERIFY(UserTrash::IsInTrash(trash + "/files/a.zobrin"));
  QVERIFY(UserTrash::IsInTrash(trash + "/files/../files/a.zobrin"));
  QVERIFY(!UserTrash::IsInTrash(data + "/Trash2/a.zobrin"));  // a near miss
  QVERIFY(!UserTrash::IsInTrash(data + "/trash/files/a.zobrin"));  // case counts
  QVERIFY(!UserTrash::IsInTrash(trash));
  QVERIFY(!UserTrash::IsInTrash(QString()));
  QDir(trash).removeRecursively();
  QDir(data + "/Trash2").removeRecursively();
  QStandardPaths::setTestModeEnabled(false);
}

void PlatformTest::identitySearchIsRememberedUntilAFolderChanges() {
  // Projects moved away from two folders: one where 25,000 files sit beside
  // it (more than the search looks at, so what it finds there depends on
  // the order the folder lists them in), and a small one with a subfolder.
  QTemporaryDir place;
  QVERIFY(place.isValid());
  const QString big = place.filePath("big");
  const QString small = place.filePath("small");
  const QString deeper = small + "/sub/deeper";
  QVERIFY(QDir().mkpath(big) && QDir().mkpath(deeper));
  auto touch = [](const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
  };
  for (int i = 0; i < 25000; ++i) QVERIFY(touch(QStringLiteral("%1/file%2.txt").arg(big).arg(i)));
  QVERIFY(touch(small + "/a.txt") && touch(deeper + "/b.txt"));
  auto movedAway = [&](const QString& folder, const QString& name) {
    const QString path = folder + '/' + name;
    if (!touch(path)) return SavedLocation();
    const SavedLocation location = SavedLocation::ForPath(path);
    return QFile::rename(path, place.filePath(name)) ? location : SavedLocation();
  };
  const SavedLocation inBig = movedAway(big, "Big.xojo_project");
  const SavedLocation intoSubfolder = movedAway(small, "First.xojo_project");
  const SavedLocation intoFolder = movedAway(small, "Second.xojo_project");
  QVERIFY(inBig.IsValid() && intoSubfolder.IsValid() && intoFolder.IsValid());
  // A search of folders changed a moment ago is not remembered.
  QTest::qSleep((SavedLocation::kSettledSeconds + 1) * 1000);

  const qint64 firstBefore = SavedLocation::EntriesSearched();
  for (const SavedLocation* location : {&inBig, &intoSubfolder, &intoFolder}) QCOMPARE(location->Resolve(), QString());
  QVERIFY(SavedLocation::EntriesSearched() - firstBefore >= SavedLocation::kSearchLimit);  // the large folder's walk
  // Checked again, the remembered answer stands: no entry of the large
  // folder is looked at again (counted, so a busy machine cannot fail it).
  const qint64 searchedBefore = SavedLocation::EntriesSearched();
  for (int check = 0; check < 5; ++check) QCOMPARE(inBig.Resolve(), QString());
  QCOMPARE(SavedLocation::EntriesSearched() - searchedBefore, qint64(0));

  // Moved into the subfolder's subfolder: only that folder's times change.
  QVERIFY(QFile::rename(place.filePath("First.xojo_project"), deeper + "/Moved.xojo_project"));
  QCOMPARE(intoSubfolder.Resolve(), deeper + "/Moved.xojo_project");
  // Into the folder itself, under another name.
  QVERIFY(QFile::rename(place.filePath("Second.xojo_project"), small + "/Back.xojo_project"));
  QCOMPARE(intoFolder.Resolve(), small + "/Back.xojo_project");
  // A project found that moves on is followed, and one deleted is gone.
  QVERIFY(QFile::rename(deeper + "/Moved.xojo_project", small + "/sub/Again.xojo_project"));
  QCOMPARE(intoSubfolder.Resolve(), small + "/sub/Again.xojo_project");
  QVERIFY(QFile::remove(small + "/Back.xojo_project"));
  QCOMPARE(intoFolder.Resolve(), QString());
}

// What may stand, unencoded, before a page name in every href of a build.
void PlatformTest::webAddressesThatStandInAnHref_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("accepted");
  const auto row = [](const char* name, const QString& text, bool accepted) {
    QTest::newRow(name) << text << accepted;
  };
  row("the reference's own", "https://docs.xojo.com/", true);
  row("http, a port, a path", "http://localhost:8080/ref/", true);
  row("scheme in capitals", "HTTPS://Docs.Example.org/", true);
  row("a query to put the page name in", "https://example.org/find?page=", true);
  row("no closing slash", "https://example.org/api", true);
  row("an IPv6 host", "http://[::1]:8000/", true);
  row("an escape", "https://example.org/My%20Ref/", true);
  row("a folder on this machine", "file:///usr/share/doc/ref/", false);
  row("another scheme", "ftp://example.org/ref/", false);
  row("a script", "javascript:alert(1)//", false);
  row("no scheme", "docs.xojo.com/", false);
  row("no host", "https://", false);
  row("no host before the path", "https:///ref/", false);
  row("one slash", "https:/example.org/", false);
  row("a blank inside", "https://example.org/my ref/", false);
  row("surrounding blanks are the caller's to trim", " https://example.org/", false);
  row("a line end after it", "https://example.org/\n", false);
  row("a quote that ends the attribute", "https://example.org/\"onmouseover=\"x", false);
  row("an apostrophe", "https://example.org/it's/", false);
  row("angle brackets", "https://example.org/<b>/", false);
  row("a back slash", "https://example.org\\ref\\", false);
  row("a lone percent", "https://example.org/100%/", false);
  row("a percent before one digit", "https://example.org/%2/", false);
  row("letters outside ASCII", QStringLiteral("https://example.org/r\u00E9f/"), false);
  row("empty", "", false);
}

void PlatformTest::webAddressesThatStandInAnHref() {
  QFETCH(QString, text);
  QTEST(IsWebAddress(text), "accepted");
}

ZOB_REGISTER_TEST(PlatformTest)
#include "tst_platform.moc"
