/*
 * Turns the change type into a word; the default branch is needed because any 64-bit value can be
 * constructed.
 */
#include "model/records/zob_DB_ChangeCore.h"

QString zob_DB_ChangeCore::GetTypeAsString() const {
  switch (pChangeType) {
    case eChangeType::Added:
      return QStringLiteral("Added");
    case eChangeType::Removed:
      return QStringLiteral("Removed");
    case eChangeType::Modified:
      return QStringLiteral("Modified");
    default:
      return QString();
  }
}
