#pragma once

#include <QString>

namespace mmd {

// Answers Multimarkdown calls on the thread that installed it, in place of
// running the command for every text. An answer must be the command's HTML
// for the text, cleaned for a page (MarkdownCleaner.h).
class ConversionHook {
 public:
  virtual ~ConversionHook() = default;
  virtual QString Convert(const QString& markdown) = 0;
};

// The hook installed for the calling thread, or nullptr.
ConversionHook* CurrentConversionHook();

// Installs a hook for the calling thread for its lifetime and puts the one it
// replaced back when it ends. Other threads keep their own hooks.
class ScopedConversionHook {
 public:
  explicit ScopedConversionHook(ConversionHook* hook);
  ~ScopedConversionHook();
  ScopedConversionHook(const ScopedConversionHook&) = delete;
  ScopedConversionHook& operator=(const ScopedConversionHook&) = delete;

 private:
  ConversionHook* previous;
};

}  // namespace mmd
