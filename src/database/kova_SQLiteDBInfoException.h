#pragma once

#include "platform/RuntimeException.h"

// The table structure of a database could not be read; carries no error
// number, and a message only when the query of the tables failed (SQLite's).
ZOB_DECLARE_EXCEPTION(kova_SQLiteDBInfoException, RuntimeException);
