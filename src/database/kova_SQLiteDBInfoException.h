#pragma once

#include "platform/RuntimeException.h"

// The table structure of a database could not be read. The message is the
// name of the table that did not read, empty when the list of tables itself
// did not; no error number.
ZOB_DECLARE_EXCEPTION(kova_SQLiteDBInfoException, RuntimeException);
