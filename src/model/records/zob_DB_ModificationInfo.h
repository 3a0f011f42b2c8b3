#pragma once

#include <QString>
#include <memory>

// One changed field of an item: its name, the stored and the new value.
class zob_DB_ModificationInfo {
 public:
  zob_DB_ModificationInfo(const QString& changedItemName, const QString& originalValue, const QString& newValue)
      : pChangedItemName(changedItemName), pNewValue(newValue), pOriginalValue(originalValue) {}

  QString GetChangedItemName() const { return pChangedItemName; }
  QString GetNewValue() const { return pNewValue; }
  QString GetOriginalValue() const { return pOriginalValue; }  // the stored value

 private:
  QString pChangedItemName;
  QString pNewValue;
  QString pOriginalValue;
};

using ModificationInfoRef = std::shared_ptr<zob_DB_ModificationInfo>;
