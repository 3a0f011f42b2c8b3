#pragma once

#include "platform/RuntimeException.h"
#include "platform/SharedExceptions.h"  // BadParametersException, DatabaseOperationFailedException

// Errors of filters and documentation-set options. None carries a message:
// the class alone tells what happened.

// A filter component added under a key the filter already holds.
ZOB_DECLARE_EXCEPTION(DuplicateFilterComponentException, RuntimeException);
// A control name that does not begin with "pop_" given as a filter popup.
ZOB_DECLARE_EXCEPTION(UnexpectedControlNameException, RuntimeException);
// An option added under a name the options already hold.
ZOB_DECLARE_EXCEPTION(DuplicateDocSetOption, RuntimeException);
