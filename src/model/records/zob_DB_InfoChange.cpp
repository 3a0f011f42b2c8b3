#include "model/records/zob_DB_InfoChange.h"

#include "model/rbSubElement.h"

zob_DB_InfoChange::zob_DB_InfoChange(qint64 changeType, qint64, qint64 infoType, const QString& name,
                                     const QString& storedContents, const QString& newContents)
    : zob_DB_ChangeCore(changeType),
      pInfoName(name),
      pInfoNewContents(newContents),
      pInfoOldContents(storedContents),
      pInfoType(infoType) {}

QString zob_DB_InfoChange::InfoTypeAsString(bool plural) const {
  return rbSubElement::GetSubElementTypeName(pInfoType, plural);
}
