#pragma once

#include "platform/RuntimeException.h"

// The table structure of a database could not be read; no error number.
// The message names the table that did not read, or is SQLite's message
// when the list of tables itself could not be read.
ZOB_DECLARE_EXCEPTION(kova_SQLiteDBInfoException, RuntimeException);
