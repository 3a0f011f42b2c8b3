#include "support/TestRegistry.h"

#include "platform/BackgroundRelease.h"
#include "platform/ThreadBudget.h"

#include <QtTest>
#include <algorithm>
#include <future>
#include <memory>
#include <optional>
#include <vector>

// The budget shares its cores among the parts that hold threads at once;
// the tests use budgets of their own size, so they do not depend on the
// machine's.
class ThreadBudgetTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { ThreadBudget::SetThreadsForTesting(0); }

  void aPartGetsWhatItsWorkIsWorth_data();
  void aPartGetsWhatItsWorkIsWorth();
  void partsAtOnceShareTheCores();
  void ownThreadsCountAndNeverWait();
  void keepingFewerGivesTheRestBack();
  void theOverrideGivesEveryPartItsCount();
  void backgroundReleaseHoldsACoreWhileItFrees();
};

namespace {
using Work = ThreadBudget::Work;
}  // namespace

Q_DECLARE_METATYPE(ThreadBudget::Work)

void ThreadBudgetTest::aPartGetsWhatItsWorkIsWorth_data() {
  QTest::addColumn<int>("cores");
  QTest::addColumn<int>("heldByOthers");
  QTest::addColumn<Work>("work");
  QTest::addColumn<int>("threads");
  QTest::newRow("every core") << 4 << 0 << Work{1000, 16} << 4;
  QTest::newRow("the part's own ceiling") << 15 << 0 << Work{1000, 8} << 8;
  QTest::newRow("one thread per item at most") << 15 << 0 << Work{5, 16} << 5;
  QTest::newRow("items per thread") << 15 << 0 << Work{12000, 8, 5000} << 2;
  QTest::newRow("fewer items than one thread repays") << 15 << 0 << Work{4999, 8, 5000} << 1;
  QTest::newRow("just below the fewest") << 15 << 0 << Work{15, 14, 1, 16} << 1;
  QTest::newRow("at the fewest") << 15 << 0 << Work{16, 14, 1, 16} << 14;
  QTest::newRow("what the others leave") << 15 << 1 << Work{1000, 16} << 14;
  QTest::newRow("others hold every core but one") << 4 << 3 << Work{1000, 16} << 1;
  QTest::newRow("others hold every core") << 2 << 2 << Work{1000, 16} << 1;
  QTest::newRow("others hold more than the cores") << 2 << 5 << Work{1000, 16} << 1;
  QTest::newRow("no items") << 8 << 0 << Work{0, 8} << 1;
  QTest::newRow("no ceiling") << 8 << 0 << Work{1000, 0} << 1;
  QTest::newRow("a machine of one core") << 1 << 0 << Work{1000, 16} << 1;
}

void ThreadBudgetTest::aPartGetsWhatItsWorkIsWorth() {
  QFETCH(int, cores);
  QFETCH(int, heldByOthers);
  QFETCH(Work, work);
  QFETCH(int, threads);
  ThreadBudget budget(cores);
  std::vector<ThreadBudget::Share> others;
  for (int i = 0; i < heldByOthers; ++i) others.push_back(budget.TakeOwnThread());
  {
    const ThreadBudget::Share share = budget.Take(work);
    QCOMPARE(share.Threads(), threads);
    QCOMPARE(budget.Held(), heldByOthers + threads);
  }
  QCOMPARE(budget.Held(), heldByOthers);
}

// Two parts at once never take more than the cores between them as long as
// the first leaves the second one: a build's pages rendering beside their
// files being made, then the writer once the renderer is done.
void ThreadBudgetTest::partsAtOnceShareTheCores() {
  for (const int cores : {2, 3, 15}) {
    ThreadBudget budget(cores);
    std::optional<ThreadBudget::Share> files = budget.TakeOwnThread();
    std::optional<ThreadBudget::Share> render = budget.Take({100000, 16, 1, 8});
    QCOMPARE(render->Threads(), cores - 1);
    QCOMPARE(budget.Held(), cores);
    render.reset();
    files.reset();
    QCOMPARE(budget.Held(), 0);
    const ThreadBudget::Share write = budget.Take({100000, 16});
    QCOMPARE(write.Threads(), cores);

    // Two parts asking at the same moment from two threads: what one takes
    // the other does not.
    ThreadBudget shared(cores);
    std::promise<void> go;
    const std::shared_future<void> start = go.get_future().share();
    auto take = [&] {
      start.wait();
      return shared.Take({100000, 16});
    };
    auto first = std::async(std::launch::async, take);
    auto second = std::async(std::launch::async, take);
    go.set_value();
    const ThreadBudget::Share a = first.get();
    const ThreadBudget::Share b = second.get();
    QCOMPARE(a.Threads() + b.Threads(), cores + 1);  // the later gets the one it always gets
    QVERIFY(std::min(a.Threads(), b.Threads()) == 1);
    QCOMPARE(shared.Held(), cores + 1);
  }
}

void ThreadBudgetTest::ownThreadsCountAndNeverWait() {
  ThreadBudget budget(2);
  const ThreadBudget::Share all = budget.Take({1000, 16});
  QCOMPARE(all.Threads(), 2);
  // Beyond the cores: a thread of its own is had whatever is held.
  ThreadBudget::Share own = budget.TakeOwnThread();
  QCOMPARE(own.Threads(), 1);
  QCOMPARE(budget.Held(), 3);
  // A share moved away is given back once, by its last holder.
  ThreadBudget::Share moved = std::move(own);
  own = ThreadBudget::Share();
  QCOMPARE(budget.Held(), 3);
  moved = ThreadBudget::Share();
  QCOMPARE(budget.Held(), 2);
  QCOMPARE(moved.Threads(), 1);
}

void ThreadBudgetTest::keepingFewerGivesTheRestBack() {
  ThreadBudget budget(15);
  ThreadBudget::Share render = budget.Take({1000, 16});
  QCOMPARE(render.Threads(), 15);
  render.KeepOnly(3);  // only three threads could be started
  QCOMPARE(render.Threads(), 3);
  QCOMPARE(budget.Held(), 3);
  QCOMPARE(budget.Take({1000, 16}).Threads(), 12);
  render.KeepOnly(5);  // never more than it held
  QCOMPARE(budget.Held(), 3);
  render.KeepOnly(0);  // none started: the caller does the work, uncounted
  QCOMPARE(render.Threads(), 1);
  QCOMPARE(budget.Held(), 0);
}

// The one override for tests: every part takes that many threads however
// small its work, whatever its ceiling and the others hold, but no more
// than it has items.
void ThreadBudgetTest::theOverrideGivesEveryPartItsCount() {
  ThreadBudget budget(1);
  const ThreadBudget::Share held = budget.TakeOwnThread();
  ThreadBudget::SetThreadsForTesting(3);
  QCOMPARE(budget.Take({20, 1, 1, 16}).Threads(), 3);
  QCOMPARE(budget.Take({100, 16, 5000}).Threads(), 3);
  QCOMPARE(budget.Take({2, 16}).Threads(), 2);
  {
    const ThreadBudget::Share forced = budget.Take({100, 16});
    QCOMPARE(budget.Held(), 4);
  }
  QCOMPARE(budget.TakeOwnThread().Threads(), 1);
  ThreadBudget::SetThreadsForTesting(0);
  QCOMPARE(budget.Take({20, 1, 1, 16}).Threads(), 1);
  QCOMPARE(budget.Held(), 1);
}

// The freeing thread holds a core of the machine's budget while it frees,
// and gives it back once it is idle.
void ThreadBudgetTest::backgroundReleaseHoldsACoreWhileItFrees() {
  BackgroundRelease::WaitUntilIdle();
  ThreadBudget& machine = ThreadBudget::Machine();
  const int before = machine.Held();
  std::promise<void> freeing;
  std::promise<void> release;
  struct Blocking {
    std::promise<void>& freeing;
    std::shared_future<void> release;
    ~Blocking() {
      freeing.set_value();
      release.wait();
    }
  };
  BackgroundRelease::Release(std::unique_ptr<Blocking>(new Blocking{freeing, release.get_future().share()}));
  freeing.get_future().wait();
  QCOMPARE(machine.Held(), before + 1);
  release.set_value();
  BackgroundRelease::WaitUntilIdle();
  QCOMPARE(machine.Held(), before);
}

ZOB_REGISTER_TEST(ThreadBudgetTest)
#include "tst_ThreadBudget.moc"
