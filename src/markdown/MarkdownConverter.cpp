#include "markdown/MarkdownConverter.h"

#include "platform/BundleResources.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

// How long one wait for the converter lasts before whileWaiting runs.
constexpr int kWaitSliceMs = 100;
// How long a converter told to end (its input closed) gets before it is killed.
constexpr int kEndWaitMs = 2000;
// A converter that keeps dying is left alone after this many starts.
constexpr int kMaxStarts = 3;
// An answer's length line is a handful of digits; more without a line feed
// means the converter is not speaking its protocol.
constexpr qsizetype kMaxHeaderBytes = 24;

}  // namespace

namespace mmd {

MarkdownConverter::MarkdownConverter(QString scriptPath) : scriptPath(std::move(scriptPath)) {}

MarkdownConverter::~MarkdownConverter() { endProcess(); }

QString MarkdownConverter::ScriptPath() {
  const QString resources = BundleResources::resourcesFolder();
  if (resources.isEmpty()) return {};
  const QString script = QDir(resources).filePath(QStringLiteral("markdown-converter"));
  return QFileInfo(script).isFile() ? script : QString();
}

bool MarkdownConverter::startProcess() {
  if (gaveUp || scriptPath.isEmpty() || starts >= kMaxStarts) {
    gaveUp = true;
    return false;
  }
  ++starts;
  pending.clear();
  process = std::make_unique<QProcess>();
  // Its warnings are not wanted, and an unread pipe could fill and stall it.
  process->setStandardErrorFile(QProcess::nullDevice());
  process->start(scriptPath, QStringList());
  if (!process->waitForStarted(-1)) {
    process.reset();
    gaveUp = true;
    return false;
  }
  return true;
}

void MarkdownConverter::endProcess() {
  if (!process) return;
  if (process->state() != QProcess::NotRunning) {
    process->closeWriteChannel();
    if (!process->waitForFinished(kEndWaitMs)) killProcess();
  }
  process.reset();
}

void MarkdownConverter::killProcess() {
  if (!process) return;
  process->kill();
  process->waitForFinished(-1);
  process.reset();
}

MarkdownConverter::Answer MarkdownConverter::unavailable() {
  killProcess();
  return {};
}

bool MarkdownConverter::waitForOutput(const std::function<void()>& whileWaiting, ConversionBudget::Watch& watch) {
  for (;;) {
    const bool ready = process->waitForReadyRead(watch.WaitMs(kWaitSliceMs));
    // A process that has ended may still leave output behind.
    const QByteArray output = process->readAllStandardOutput();
    if (!output.isEmpty()) {
      pending += output;
      return true;
    }
    if (!ready && process->state() == QProcess::NotRunning) return false;
    if (watch.OutOfTime()) {
      killProcess();
      timedOut = true;
      return false;
    }
    try {
      whileWaiting();
    } catch (...) {
      killProcess();
      throw;
    }
  }
}

MarkdownConverter::Answer MarkdownConverter::Convert(const QByteArray& markdown,
                                                     const std::function<void()>& whileWaiting,
                                                     ConversionBudget* budget) {
  ConversionBudget ownBudget = ConversionBudget::ForOneText();
  if (budget == nullptr) budget = &ownBudget;
  if (budget->Closed()) return {Outcome::TimedOut, {}};
  if (!process && !startProcess()) return {};

  ConversionBudget::Watch watch(*budget);
  process->write(QByteArray::number(markdown.size()) + '\n' + markdown);
  timedOut = false;
  // A process killed for its time is not one that keeps dying.
  const auto outOfTime = [this]() -> Answer {
    --starts;
    return {Outcome::TimedOut, {}};
  };

  qsizetype lineEnd;
  while ((lineEnd = pending.indexOf('\n')) < 0) {
    if (pending.size() > kMaxHeaderBytes) return unavailable();
    if (!waitForOutput(whileWaiting, watch)) return timedOut ? outOfTime() : unavailable();
  }
  const QByteArray header = pending.left(lineEnd);
  pending.remove(0, lineEnd + 1);
  if (header == "-1") return {Outcome::Failed, {}};

  bool isNumber = false;
  const qlonglong length = header.toLongLong(&isNumber);
  if (!isNumber || length < 0) return unavailable();
  while (pending.size() < length) {
    if (!waitForOutput(whileWaiting, watch)) return timedOut ? outOfTime() : unavailable();
  }
  Answer answer{Outcome::Converted, pending.left(length)};
  pending.remove(0, length);
  return answer;
}

}  // namespace mmd
