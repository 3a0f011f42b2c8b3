#pragma once

#include "platform/RuntimeException.h"

// The scanning parser's errors. None carries a message or a number: the class
// alone tells what happened. Catching Exceptions::Core catches them all and
// still lets the application-end and thread-end errors pass.
namespace kova_ScanningParser::Exceptions {

ZOB_DECLARE_EXCEPTION(Core, RuntimeException);

// A component given to AddComponent was nothing.
ZOB_DECLARE_EXCEPTION(NilComponent, Core);
// A named component was added where its identifier is already taken.
ZOB_DECLARE_EXCEPTION(DuplicateComponentIdentifier, Core);
// A component was looked up by the empty identifier.
ZOB_DECLARE_EXCEPTION(BadComponentIdentifier, Core);
// A component was constructed from unusable arguments.
ZOB_DECLARE_EXCEPTION(BadComponent, Core);
// The text does not fit: a required component did not match, or a sequence
// ended outside its limits.
ZOB_DECLARE_EXCEPTION(FailedMatch, Core);

}  // namespace kova_ScanningParser::Exceptions
