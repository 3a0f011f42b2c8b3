/*
 * Runs an external command once per text to turn Markdown into HTML. Without a conversion hook on
 * the thread, the text goes into a temporary file, the tool reads that file, and its standard
 * output passes through the cleaner. A budget bounds the wait, and a text it gives up comes back
 * as escaped plain text instead. The only state kept between calls is the atomic time limit for
 * tests.
 */
#include "markdown/mmd.h"

#include "markdown/ConversionBudget.h"
#include "markdown/ConversionHook.h"
#include "markdown/MarkdownCleaner.h"

#include "platform/AppIdentity.h"
#include "platform/BundleResources.h"
#include "platform/HTMLEntities.h"
#include "platform/KillableThread.h"
#include "platform/RuntimeException.h"
#include "platform/TextCase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <atomic>

namespace {

// How long one wait for the converter lasts before the thread checks whether
// it has been told to stop.
constexpr int kWaitSliceMs = 100;

// Zero or less means no override. Atomic because conversions on other threads may read it while a
// test sets it.
std::atomic<int> gTimeLimitForTesting{0};

QString temporaryFilePrefix() { return AppIdentity::identifier() + QStringLiteral("-temp"); }

// Deletes the temporary file on every way out, errors included, but only when
// it looks like one of ours.
class TemporaryFileRemover {
 public:
  explicit TemporaryFileRemover(const QString& path) : pPath(path) {}
  ~TemporaryFileRemover() {
    // A path that fails the check is left on disk, so a wrong path cannot cost a user's file.
    if (!pPath.isEmpty() && mmd::LooksLikeTemporaryFile(pPath)) QFile::remove(pPath);
  }
  TemporaryFileRemover(const TemporaryFileRemover&) = delete;
  TemporaryFileRemover& operator=(const TemporaryFileRemover&) = delete;

 private:
  QString pPath;
};

// kill() does not wait for the end, so the wait makes sure the process is gone before its QProcess
// is destroyed and the caller deletes its input file.
void killAndWait(QProcess& process) {
  process.kill();
  process.waitForFinished(-1);
}

// Runs the converter on the file and waits for it, at most until the budget
// gives it up. On a worker thread a kill request is honoured between waits:
// the converter is stopped first, so a hung converter never keeps the thread
// from ending.
QString runConverter(const QString& tool, const QString& markdownFile, mmd::ConversionBudget& budget,
                     bool& timedOut) {
  QProcess process;
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  mmd::ConversionBudget::Watch watch(budget);
  process.start(tool, {markdownFile});
  if (!process.waitForStarted(-1)) return {};
  // The state is asked first because waitForFinished also returns false for a process that has
  // already ended, which would look like a slice that ran out.
  while (process.state() != QProcess::NotRunning && !process.waitForFinished(watch.WaitMs(kWaitSliceMs))) {
    if (watch.OutOfTime()) {
      killAndWait(process);
      timedOut = true;
      return {};
    }
    try {
      // A kill request leaves here as an exception, so the converter has to be ended before it
      // passes on.
      yieldPoint();
    } catch (...) {
      killAndWait(process);
      throw;
    }
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

namespace mmd {

bool LooksLikeTemporaryFile(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  return textStartsWith(name, temporaryFilePrefix()) ||
         textStartsWith(path, QStringLiteral("/tmp/")) ||
         textEndsWith(name, QStringLiteral(".tmp"));
}

QString CommandPath() {
  const QString resources = BundleResources::resourcesFolder();
  if (resources.isEmpty() || !QFileInfo(resources).isDir()) return {};
  const QString tool = QDir(resources).filePath(QStringLiteral("multimarkdown"));
  return QFileInfo::exists(tool) ? tool : QString();
}

QString Multimarkdown(const QString& markdown) {
  // The hook's answer is returned as it comes; only the command's output goes through the cleaner
  // here.
  if (ConversionHook* hook = CurrentConversionHook()) return hook->Convert(markdown);
  return CleanConversion(markdown, MultimarkdownByCommand(markdown));
}

int ConversionTimeLimitMs() {
  const int forTesting = gTimeLimitForTesting.load(std::memory_order_relaxed);
  return forTesting > 0 ? forTesting : kConversionTimeLimitMs;
}

void SetConversionTimeLimitMsForTesting(int milliseconds) { gTimeLimitForTesting = milliseconds; }

QString PlainTextInPlaceOf(const QString& markdown) {
  return QStringLiteral("<pre>") + EncodeHTMLEntities(markdown.trimmed()) + QStringLiteral("</pre>\n");
}

QString MultimarkdownByCommand(const QString& markdown, bool* timedOut, ConversionBudget* budget) {
  if (timedOut) *timedOut = false;
  const QString tool = CommandPath();
  if (tool.isEmpty()) return {};
  // Declared outside the condition so that it outlives the pointer to it, which is used until the
  // converter has ended.
  ConversionBudget ownBudget = ConversionBudget::ForOneText();
  if (budget == nullptr) budget = &ownBudget;
  if (budget->Closed()) {
    if (timedOut) *timedOut = true;
    return PlainTextInPlaceOf(markdown);
  }

  QTemporaryFile file(QDir(QDir::tempPath())
                          .filePath(temporaryFilePrefix() + QStringLiteral("-XXXXXX.tmp")));
  // Deleting is left to the remover below, which accepts this name for its prefix and its ".tmp"
  // ending.
  file.setAutoRemove(false);
  if (!file.open()) return {};
  const QString markdownFile = file.fileName();
  TemporaryFileRemover remover(markdownFile);

  const QByteArray bytes = markdown.toUtf8();
  // Writes are buffered, so a full disk may show only at the flush; the converter must not start
  // on a truncated text.
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    throw IOException(QStringLiteral("Could not write the Markdown to ") + markdownFile);
  }
  file.close();

  bool outOfTime = false;
  const QString html = runConverter(tool, markdownFile, *budget, outOfTime);
  if (!outOfTime) return html;
  if (timedOut) *timedOut = true;
  return PlainTextInPlaceOf(markdown);
}

}  // namespace mmd
