// Indexes for the writes of the change application. The file format is the
// tables alone (the structure check reads nothing else), so the indexes are
// made by the first change application that writes to a file, old or new,
// inside its transaction; without them every per-item delete of a member and
// every rewrite of a constant's instances would walk its whole table.

#include "database/zobDatabase.h"

bool zobDatabase::EnsureChangeIndexes() {
  return ExecuteAll({
      "CREATE INDEX IF NOT EXISTS zob_subelements_element ON subelements (sourceID, elementID)",
      "CREATE INDEX IF NOT EXISTS zob_constantInstances_member ON constantInstances (sourceID, elementID, subElementID)",
      "CREATE INDEX IF NOT EXISTS zob_docSetElements_element ON docSetElements (sourceID, elementID)",
      "CREATE INDEX IF NOT EXISTS zob_docSetSubElements_member ON docSetSubElements (sourceID, elementID, subElementID)",
  });
}
