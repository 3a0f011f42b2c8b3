/*
 * Links the subjects set on a thread into a chain, innermost first.
 */
#include "markdown/ConversionSubject.h"

namespace {
thread_local const mmd::ScopedConversionSubject* tCurrentSubject = nullptr;
}  // namespace

namespace mmd {

ScopedConversionSubject::ScopedConversionSubject(std::function<QString()> name)
    : name(std::move(name)), previous(tCurrentSubject) {
  tCurrentSubject = this;
}

ScopedConversionSubject::~ScopedConversionSubject() { tCurrentSubject = previous; }

QString CurrentConversionSubject() {
  // An innermost subject with an empty function gives the empty text; outer subjects are not
  // tried.
  return tCurrentSubject && tCurrentSubject->name ? tCurrentSubject->name() : QString();
}

}  // namespace mmd
