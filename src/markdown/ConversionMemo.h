#pragma once

#include "markdown/ConversionBudget.h"
#include "markdown/ConversionHook.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace mmd {

class MarkdownConverter;

// The Markdown conversions of one build: every distinct text is converted
// once, through a long-lived converter process of its own (MarkdownConverter)
// while one can be had and through the "multimarkdown" command otherwise, and
// later requests for the same text get the same HTML back, cleaned for a page
// as it is kept (MarkdownCleaner.h). All conversions share one time budget
// (ConversionBudget::ForBuild): a text it gives up is answered as plain text
// (PlainTextInPlaceOf), and what asks for it is noted for the message at the
// end of the build. Used by the thread that made it; ScopedConversionMemo
// installs one as that thread's hook.
class ConversionMemo : public ConversionHook {
 public:
  ConversionMemo();
  ~ConversionMemo() override;

  // The HTML for the text, converted now unless it has been before. On a
  // worker thread a kill request stops a conversion and the thread.
  QString Convert(const QString& markdown) override;

  // Converts the texts that have not been converted yet ahead of their use,
  // on this thread and on up to processes - 1 helper threads, each with a
  // converter process of its own, when there are enough texts to repay the
  // helpers' start, or a text runs past its grace, and the thread budget
  // gives the cores. Texts a helper could not convert are left for Convert.
  // On a worker thread a kill request stops the helpers and the thread.
  static constexpr int kMostAheadProcesses = 4;
  void ConvertAhead(const QStringList& texts, int processes = kMostAheadProcesses);

  // How many conversions have run: one per distinct text.
  int Conversions() const { return conversions; }

  // What asked for a text that ran out of time, once each, in the order of
  // their first request: the subject set then (ConversionSubject.h) or,
  // without one, the start of the text in quotes.
  const QStringList& Unconverted() const { return unconverted; }

 private:
  void lookForConverter();
  // Converts a text not met before and keeps its answer; whileWaiting runs
  // between waits for the converter.
  const QString& convertNew(const QString& markdown, const std::function<void()>& whileWaiting);
  void keep(const QString& markdown, const QString& html, bool ranOutOfTime);
  void noteUnconverted(const QString& markdown);

  QHash<QString, QString> results;
  QSet<QString> timedOut;  // the texts of results that ran out of time
  QStringList unconverted;
  QString scriptPath;
  ConversionBudget budget = ConversionBudget::ForBuild();
  std::unique_ptr<MarkdownConverter> converter;
  bool converterLookedFor = false;
  int conversions = 0;
};

// The message that names what asked for texts that ran out of time
// (ConversionMemo::Unconverted), at most kMostNamedUnconverted of them; the
// empty text when there are none.
constexpr qsizetype kMostNamedUnconverted = 20;
QString UnconvertedMessage(const QStringList& unconverted);

// A conversion memo installed as the calling thread's hook for the lifetime
// of this object: a build makes one on its thread before it renders.
class ScopedConversionMemo {
 public:
  ScopedConversionMemo() : install(&memo) {}
  ConversionMemo& Memo() { return memo; }

 private:
  ConversionMemo memo;
  ScopedConversionHook install;
};

}  // namespace mmd
