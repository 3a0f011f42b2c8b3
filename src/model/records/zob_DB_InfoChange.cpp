/*
 * Holds the old and new contents of one change and turns them into display text. A single test on
 * the type code picks the path: list entries get fixed names and a description rebuilt from name
 * and contents, while pages use the member type names and their text unaltered.
 */
#include "model/records/zob_DB_InfoChange.h"

#include "model/NotDocumentedItem.h"
#include "model/rbSubElement.h"

zob_DB_InfoChange::zob_DB_InfoChange(qint64 changeType, qint64, qint64 infoType, const QString& name,
                                     const QString& storedContents, const QString& newContents)
    : zob_DB_ChangeCore(changeType),
      pInfoName(name),
      pInfoNewContents(newContents),
      pInfoOldContents(storedContents),
      pInfoType(infoType) {}

QString zob_DB_InfoChange::InfoTypeAsString(bool plural) const {
  if (IsNotDocumentedItem())
    return plural ? QStringLiteral("Not documented items") : QStringLiteral("Not documented item");
  return rbSubElement::GetSubElementTypeName(pInfoType, plural);
}

bool zob_DB_InfoChange::IsNotDocumentedItem() const { return pInfoType == NotDocumentedItem::kRowType; }

QString zob_DB_InfoChange::DisplayOf(const QString& contents) const {
  // Empty contents stand for a side that does not exist, so no entry is built from them.
  if (!IsNotDocumentedItem() || contents.isEmpty()) return contents;
  return NotDocumentedItem::FromRow(pInfoName, contents).Description();
}
