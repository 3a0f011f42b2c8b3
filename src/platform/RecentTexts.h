#pragma once

#include <QString>
#include <array>

// Hands out one shared copy of texts that recur from one read to the next
// (a scope, a type, the name of the element a run of members belongs to):
// the last few different texts are kept, and an equal one (compared
// exactly) is returned in place of the text given, whose own copy then goes
// when the caller lets it go. Keep one per kind of text and per thread.
class RecentTexts {
 public:
  QString Shared(const QString& text);

 private:
  static constexpr size_t kKept = 8;
  std::array<QString, kKept> pKept;
  size_t pNext = 0;  // the slot the next new text takes, oldest first
};
