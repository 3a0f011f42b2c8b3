#include "markdown/ConversionMemo.h"

#include "markdown/ConversionSubject.h"
#include "markdown/MarkdownCleaner.h"
#include "markdown/MarkdownConverter.h"
#include "markdown/mmd.h"
#include "platform/KillableThread.h"
#include "platform/MessageBoxes.h"
#include "platform/ThreadBudget.h"

#include <QDeadlineTimer>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <optional>
#include <vector>

namespace {

// A helper's converter costs a process start and loading the module before
// its first answer; it repays that only with this many texts to share.
constexpr qsizetype kTextsPerHelper = 300;
// How long one wait for the helpers lasts before a kill request is checked.
constexpr int kJoinSliceMs = 100;

// Thrown into a helper's wait for its converter to make it stop.
struct HelperCancelled {};

// What a converter's answer stands for in a page: a text that ran out of
// time shows as plain text.
QString htmlOf(const mmd::MarkdownConverter::Answer& answer, const QString& markdown) {
  switch (answer.outcome) {
    case mmd::MarkdownConverter::Outcome::Converted:
      return QString::fromUtf8(answer.html);
    case mmd::MarkdownConverter::Outcome::TimedOut:
      return mmd::PlainTextInPlaceOf(markdown);
    default:
      return QString();
  }
}

}  // namespace

namespace mmd {

ConversionMemo::ConversionMemo() = default;
ConversionMemo::~ConversionMemo() = default;

void ConversionMemo::lookForConverter() {
  if (converterLookedFor) return;
  converterLookedFor = true;
  // The converter stands in for the command, so it is used only where the
  // command itself is in place.
  if (CommandPath().isEmpty()) return;
  scriptPath = MarkdownConverter::ScriptPath();
  if (!scriptPath.isEmpty()) converter = std::make_unique<MarkdownConverter>(scriptPath);
}

const QString& ConversionMemo::convertNew(const QString& markdown, const std::function<void()>& whileWaiting) {
  lookForConverter();
  if (converter) {
    const MarkdownConverter::Answer answer = converter->Convert(markdown.toUtf8(), whileWaiting, &budget);
    // A text that ran out of time in the converter would in the command too.
    if (answer.outcome != MarkdownConverter::Outcome::Unavailable) {
      keep(markdown, htmlOf(answer, markdown), answer.outcome == MarkdownConverter::Outcome::TimedOut);
      return results[markdown];
    }
  }
  bool ranOutOfTime = false;
  const QString html = MultimarkdownByCommand(markdown, &ranOutOfTime, &budget);
  keep(markdown, html, ranOutOfTime);
  return results[markdown];
}

void ConversionMemo::keep(const QString& markdown, const QString& html, bool ranOutOfTime) {
  results.insert(markdown, CleanConversion(markdown, html));
  if (ranOutOfTime) timedOut.insert(markdown);
  ++conversions;
}

void ConversionMemo::noteUnconverted(const QString& markdown) {
  QString subject = CurrentConversionSubject();
  if (subject.isEmpty()) subject = u'"' + TextFitForMessage(markdown.trimmed()) + u'"';
  if (!unconverted.contains(subject)) unconverted.append(subject);
}

QString UnconvertedMessage(const QStringList& unconverted) {
  if (unconverted.isEmpty()) return QString();
  QString message = QStringLiteral(
      "The Markdown of these items could not be converted in time; their pages show it as plain text:");
  for (const QString& name : unconverted.first(std::min(unconverted.size(), kMostNamedUnconverted)))
    message += u'\n' + name;
  if (unconverted.size() > kMostNamedUnconverted)
    message += QStringLiteral("\nand %1 more.").arg(unconverted.size() - kMostNamedUnconverted);
  return message;
}

QString ConversionMemo::Convert(const QString& markdown) {
  const auto known = results.constFind(markdown);
  const QString html = known != results.cend() ? *known : convertNew(markdown, yieldPoint);
  if (timedOut.contains(markdown)) noteUnconverted(markdown);
  return html;
}

void ConversionMemo::ConvertAhead(const QStringList& texts, int processes) {
  QStringList fresh;
  QSet<QString> listed;
  for (const QString& text : texts) {
    if (results.contains(text) || listed.contains(text)) continue;
    listed.insert(text);
    fresh.append(text);
  }
  if (fresh.isEmpty()) return;
  lookForConverter();
  // This thread converts too: the helpers, one for every kTextsPerHelper
  // texts, come on top of it. Declared before the threads, the shares are
  // held until the helpers have ended.
  std::vector<ThreadBudget::Share> shares;
  if (converter)
    shares.push_back(ThreadBudget::Machine().Take({fresh.size() + kTextsPerHelper, processes, kTextsPerHelper}));

  // This thread and the helpers take the next text in turn, so a converter
  // that starts late or meets long texts simply takes fewer.
  std::atomic<qsizetype> next{0};
  std::atomic<bool> cancel{false};
  std::vector<std::optional<QString>> helperResults(fresh.size());
  std::vector<char> helperTimedOut(fresh.size(), 0);
  std::vector<std::unique_ptr<QThread>> threads;

  // On every way out the helpers end before what they use goes away; on an
  // error or a kill they are told to stop first.
  struct HelperJoin {
    std::vector<std::unique_ptr<QThread>>& threads;
    std::atomic<bool>& cancel;
    bool finished = false;
    ~HelperJoin() {
      if (!finished) cancel = true;
      for (const auto& thread : threads) thread->wait();
    }
  } join{threads, cancel};

  const auto startHelpers = [&](qsizetype count) {
    for (qsizetype i = 0; i < count; ++i) {
      threads.emplace_back(QThread::create([&] {
        MarkdownConverter own(scriptPath);
        const auto stopWhenCancelled = [&] {
          if (cancel) throw HelperCancelled();
        };
        try {
          for (qsizetype index; !cancel && (index = next++) < fresh.size();) {
            const MarkdownConverter::Answer answer =
                own.Convert(fresh[index].toUtf8(), stopWhenCancelled, &budget);
            if (answer.outcome == MarkdownConverter::Outcome::Unavailable) return;
            helperResults[index] = htmlOf(answer, fresh[index]);
            helperTimedOut[index] = answer.outcome == MarkdownConverter::Outcome::TimedOut;
          }
        } catch (...) {
          // Whatever a helper leaves undone is converted when it is asked for.
        }
      }));
      threads.back()->start();
    }
  };
  if (!shares.empty()) startHelpers(shares.front().Threads() - 1);

  // A text that runs long holds up only the converter it is on: once one
  // does, as many helpers as the thread budget gives join in for the texts
  // still waiting, whether or not they repay their start.
  bool grown = false;
  const auto growWhenATextRunsLong = [&] {
    if (grown || shares.empty() || !budget.SomeTextRunsLong()) return;
    grown = true;
    const qsizetype waiting = fresh.size() - next;
    const int more = processes - 1 - static_cast<int>(threads.size());
    if (waiting <= 0 || more <= 0) return;
    shares.push_back(ThreadBudget::Machine().Take({waiting, more}));
    startHelpers(shares.back().Threads());
  };
  const auto whileWaiting = [&] {
    yieldPoint();
    growWhenATextRunsLong();
  };

  // Converted here without naming what asks for them: the requests that
  // come when the pages are made do that.
  for (qsizetype index; (index = next++) < fresh.size();) {
    whileWaiting();
    if (!results.contains(fresh[index])) convertNew(fresh[index], whileWaiting);
  }
  for (const auto& thread : threads) {
    while (!thread->wait(QDeadlineTimer(kJoinSliceMs))) yieldPoint();
  }
  join.finished = true;

  for (qsizetype index = 0; index < fresh.size(); ++index) {
    if (helperResults[index]) keep(fresh[index], *helperResults[index], helperTimedOut[index]);
  }
}

}  // namespace mmd
