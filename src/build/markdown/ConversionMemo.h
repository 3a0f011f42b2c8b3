#pragma once

#include "build/markdown/ConversionHook.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

namespace mmd {

class MarkdownConverter;

// The Markdown conversions of one build: every distinct text is converted
// once, through a long-lived converter process of its own (MarkdownConverter)
// while one can be had and through the "multimarkdown" command otherwise, and
// later requests for the same text get the same HTML back. Used by the thread
// that made it; ScopedConversionMemo installs one as that thread's hook.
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
  // helpers' start. Texts a helper could not convert are left for Convert.
  // On a worker thread a kill request stops the helpers and the thread.
  void ConvertAhead(const QStringList& texts, int processes = DefaultAheadProcesses());

  // How many conversions have run: one per distinct text.
  int Conversions() const { return conversions; }

  static int DefaultAheadProcesses();

 private:
  void lookForConverter();
  QString convertNew(const QString& markdown);

  QHash<QString, QString> results;
  QString scriptPath;
  std::unique_ptr<MarkdownConverter> converter;
  bool converterLookedFor = false;
  int conversions = 0;
};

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
