/*
 * Charges the time that long texts run past their grace to one total shared by all watches. Each
 * Watch adds its own overrun through OutOfTime, and the atomic total lets watches on several
 * threads draw at once.
 */
#include "markdown/ConversionBudget.h"

#include "markdown/mmd.h"

#include <algorithm>

namespace mmd {

ConversionBudget::ConversionBudget(qint64 budgetMs, qint64 graceMs)
    : budgetMs(std::max<qint64>(budgetMs, 0)), graceMs(std::max<qint64>(graceMs, 0)) {}

ConversionBudget ConversionBudget::ForBuild() { return ConversionBudget(ConversionTimeLimitMs(), kConversionGraceMs); }

ConversionBudget ConversionBudget::ForOneText() { return ConversionBudget(ConversionTimeLimitMs(), 0); }

ConversionBudget::Watch::Watch(ConversionBudget& budget) : budget(budget) { clock.start(); }

ConversionBudget::Watch::~Watch() {
  if (pastGrace) --budget.runningLong;
}

bool ConversionBudget::Watch::OutOfTime() {
  if (budget.Closed()) return true;
  const qint64 overrun = clock.elapsed() - budget.graceMs;
  if (overrun < 0) return false;
  if (!pastGrace) {
    pastGrace = true;
    // Read before this text draws anything, so its own overrun alone does not make the budget look
    // spent.
    spentAtGrace = budget.spent();
    ++budget.runningLong;
  }
  // With a grace of 1000 ms, calls at 1300 and 1500 ms draw 300 and then 200, so no time is
  // charged twice.
  const qint64 total = budget.drawnMs += overrun - drawn;
  drawn = overrun;
  if (total < budget.budgetMs) return false;
  // A text that ran long on a budget already spent: the texts after it
  // would most likely do the same.
  if (spentAtGrace) budget.closed = true;
  return true;
}

int ConversionBudget::Watch::WaitMs(int slice) const {
  const qint64 untilGraceEnds = budget.graceMs - clock.elapsed();
  const qint64 until = untilGraceEnds > 0 ? untilGraceEnds : budget.budgetMs - budget.drawnMs.load();
  // A spent budget makes until zero or negative; the wait is still 1 ms.
  return static_cast<int>(std::clamp<qint64>(until, 1, std::max(slice, 1)));
}

}  // namespace mmd
