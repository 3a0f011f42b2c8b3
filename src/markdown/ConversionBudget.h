#pragma once

#include <QElapsedTimer>
#include <QtGlobal>
#include <atomic>

namespace mmd {

// The time that Markdown conversions may spend on texts that run long. A
// text converts freely for its grace; past it, the time it keeps running is
// drawn from the budget, which every converter sharing it draws on at once.
// Once the budget is spent, a text past its grace is given up (it shows as
// plain text). A text still gets its grace after that, so ordinary texts
// keep converting, but the first text to run past it then closes the
// budget: from then on every text is given up, those still waiting without
// being tried. So a build spends at most the budget and two graces waiting
// on texts that do not end, however many it has. Shared by the threads that
// convert.
class ConversionBudget {
 public:
  ConversionBudget(qint64 budgetMs, qint64 graceMs);
  ConversionBudget(const ConversionBudget&) = delete;
  ConversionBudget& operator=(const ConversionBudget&) = delete;

  // A build's: the time limit of one conversion (ConversionTimeLimitMs())
  // for all its texts together, and the grace of kConversionGraceMs.
  static ConversionBudget ForBuild();
  // A text converted on its own: the time limit of one conversion, from its
  // start.
  static ConversionBudget ForOneText();

  // Whether every text is given up, at once.
  bool Closed() const { return closed.load(); }
  // Whether a text is running past its grace at this moment.
  bool SomeTextRunsLong() const { return runningLong.load() > 0; }

  // One text's conversion, timed from the watch's making. Used by one
  // thread.
  class Watch {
   public:
    explicit Watch(ConversionBudget& budget);
    ~Watch();
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    // Draws the time the text has run past its grace since the last call
    // from the budget; true when the text is to be given up now.
    bool OutOfTime();
    // How long a wait for the text may last, at most `slice`, so that no
    // wait runs past the end of its grace or of the budget.
    int WaitMs(int slice) const;

   private:
    ConversionBudget& budget;
    QElapsedTimer clock;
    qint64 drawn = 0;
    bool pastGrace = false;
    bool spentAtGrace = false;  // the budget was spent when the grace ended
  };

 private:
  bool spent() const { return drawnMs.load() >= budgetMs; }

  const qint64 budgetMs;
  const qint64 graceMs;
  std::atomic<qint64> drawnMs{0};
  std::atomic<int> runningLong{0};
  std::atomic<bool> closed{false};
};

}  // namespace mmd
