#include "build/markdown/ConversionMemo.h"

#include "build/markdown/MarkdownConverter.h"
#include "build/markdown/mmd.h"
#include "platform/KillableThread.h"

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
constexpr int kMaxAheadProcesses = 4;
// How long one wait for the helpers lasts before a kill request is checked.
constexpr int kJoinSliceMs = 100;

// Thrown into a helper's wait for its converter to make it stop.
struct HelperCancelled {};

QString htmlOf(const mmd::MarkdownConverter::Answer& answer) {
  return answer.outcome == mmd::MarkdownConverter::Outcome::Converted
             ? QString::fromUtf8(answer.html)
             : QString();
}

}  // namespace

namespace mmd {

ConversionMemo::ConversionMemo() = default;
ConversionMemo::~ConversionMemo() = default;

int ConversionMemo::DefaultAheadProcesses() {
  return std::clamp(QThread::idealThreadCount(), 1, kMaxAheadProcesses);
}

void ConversionMemo::lookForConverter() {
  if (converterLookedFor) return;
  converterLookedFor = true;
  // The converter stands in for the command, so it is used only where the
  // command itself is in place.
  if (CommandPath().isEmpty()) return;
  scriptPath = MarkdownConverter::ScriptPath();
  if (!scriptPath.isEmpty()) converter = std::make_unique<MarkdownConverter>(scriptPath);
}

QString ConversionMemo::convertNew(const QString& markdown) {
  lookForConverter();
  if (converter) {
    const MarkdownConverter::Answer answer = converter->Convert(markdown.toUtf8(), yieldPoint);
    if (answer.outcome != MarkdownConverter::Outcome::Unavailable) return htmlOf(answer);
  }
  return MultimarkdownByCommand(markdown);
}

QString ConversionMemo::Convert(const QString& markdown) {
  if (const auto known = results.constFind(markdown); known != results.cend()) return *known;
  const QString html = convertNew(markdown);
  ++conversions;
  results.insert(markdown, html);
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
  const qsizetype helpers =
      converter ? std::min<qsizetype>(processes - 1, fresh.size() / kTextsPerHelper) : 0;

  // This thread and the helpers take the next text in turn, so a converter
  // that starts late or meets long texts simply takes fewer.
  std::atomic<qsizetype> next{0};
  std::atomic<bool> cancel{false};
  std::vector<std::optional<QString>> helperResults(fresh.size());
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

  for (qsizetype i = 0; i < helpers; ++i) {
    threads.emplace_back(QThread::create([&] {
      MarkdownConverter own(scriptPath);
      const auto stopWhenCancelled = [&] {
        if (cancel) throw HelperCancelled();
      };
      try {
        for (qsizetype index; !cancel && (index = next++) < fresh.size();) {
          const MarkdownConverter::Answer answer =
              own.Convert(fresh[index].toUtf8(), stopWhenCancelled);
          if (answer.outcome == MarkdownConverter::Outcome::Unavailable) return;
          helperResults[index] = htmlOf(answer);
        }
      } catch (...) {
        // Whatever a helper leaves undone is converted when it is asked for.
      }
    }));
    threads.back()->start();
  }

  for (qsizetype index; (index = next++) < fresh.size();) {
    yieldPoint();
    Convert(fresh[index]);
  }
  for (const auto& thread : threads) {
    while (!thread->wait(QDeadlineTimer(kJoinSliceMs))) yieldPoint();
  }
  join.finished = true;

  for (qsizetype index = 0; index < fresh.size(); ++index) {
    if (!helperResults[index]) continue;
    results.insert(fresh[index], *helperResults[index]);
    ++conversions;
  }
}

}  // namespace mmd
