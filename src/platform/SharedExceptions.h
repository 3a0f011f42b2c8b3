#pragma once

#include "platform/RuntimeException.h"

// Errors shared across the subsystems (the item model, the database routines). The
// class alone tells what happened; where a statement failed, the message is
// SQLite's, for whoever looks into the failure (the users' texts stay fixed).

// An argument out of range: a missing connection, an id below 1.
ZOB_DECLARE_EXCEPTION(BadParametersException, RuntimeException);

// A statement on the document database failed (the connection's error flag
// was set, or a query gave nothing to read).
ZOB_DECLARE_EXCEPTION(DatabaseOperationFailedException, RuntimeException);
