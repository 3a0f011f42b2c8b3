#pragma once

#include "model/records/eChangeType.h"

#include <QString>

// The root of the change records: the change type, fixed at construction.
class zob_DB_ChangeCore {
 public:
  explicit zob_DB_ChangeCore(qint64 changeType) : pChangeType(changeType) {}
  virtual ~zob_DB_ChangeCore() = default;
  zob_DB_ChangeCore(const zob_DB_ChangeCore&) = delete;
  zob_DB_ChangeCore& operator=(const zob_DB_ChangeCore&) = delete;

  qint64 GetType() const { return pChangeType; }
  // "Added", "Removed" or "Modified"; empty for any other value.
  QString GetTypeAsString() const;

 private:
  qint64 pChangeType;
};
