#pragma once

#include "platform/RuntimeException.h"
#include "platform/SharedExceptions.h"  // BadParametersException, DatabaseOperationFailedException

// Errors of the item model. None carries a message: the class alone tells
// what happened.

// An item file or block whose text does not read.
ZOB_DECLARE_EXCEPTION(zoProjectParsingException, RuntimeException);
// A stored row that does not build an item.
ZOB_DECLARE_EXCEPTION(zobItemConstructionException, RuntimeException);
// A member filed into a list that already holds its row id.
ZOB_DECLARE_EXCEPTION(DuplicateSubElementException, RuntimeException);
// Two elements merged that are not copies of one stored element.
ZOB_DECLARE_EXCEPTION(MismatchedElementsException, RuntimeException);
