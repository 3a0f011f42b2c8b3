#pragma once

#include <QtGlobal>

// The change type of every change record, stored as a plain 64-bit integer so
// a record can carry any value it was given (only these three have a name).
namespace eChangeType {
enum : qint64 {
  Added = 0,     // in the project, not stored
  Removed = 1,   // stored, no longer in the project
  Modified = 2,  // in both; fields or members differ
};
}  // namespace eChangeType
