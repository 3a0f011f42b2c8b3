#pragma once

#include "platform/RuntimeException.h"

// The table structure of a database could not be read; carries no message
// and no error number.
ZOB_DECLARE_EXCEPTION(kova_SQLiteDBInfoException, RuntimeException);
