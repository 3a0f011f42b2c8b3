#pragma once

#include <QString>
#include <functional>

namespace mmd {

// Names what the texts converted on the calling thread belong to, for the
// message about texts that could not be converted in time. The name is asked
// for only then, so setting a subject costs no text.
class ScopedConversionSubject {
 public:
  explicit ScopedConversionSubject(std::function<QString()> name);
  ~ScopedConversionSubject();
  ScopedConversionSubject(const ScopedConversionSubject&) = delete;
  ScopedConversionSubject& operator=(const ScopedConversionSubject&) = delete;

 private:
  std::function<QString()> name;
  const ScopedConversionSubject* previous;

  friend QString CurrentConversionSubject();
};

// The name of the innermost subject set on the calling thread, or the empty
// text when none is set.
QString CurrentConversionSubject();

}  // namespace mmd
