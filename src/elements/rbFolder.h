#pragma once

#include "model/ItemTypeCodes.h"
#include "model/rbElementCore.h"

// A folder of the project: made straight from its manifest line, it reads no
// file, has no namespace and no members.
class rbFolder : public rbElementCore {
 public:
  rbFolder() = default;
  rbFolder(qint64 objID, qint64 objContainerID, const QString& name);

  qint64 GetTypeID() const override { return ElementType::Folder; }
};
