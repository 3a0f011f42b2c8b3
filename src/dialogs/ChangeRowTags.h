#pragma once

#include "model/records/zob_DB_ChangeCore.h"

#include <QVariant>
#include <memory>

// The change record a row of the review lists shows, kept in its row tag.
using ChangeRecordRef = std::shared_ptr<zob_DB_ChangeCore>;
Q_DECLARE_METATYPE(ChangeRecordRef)

inline QVariant ChangeTag(const ChangeRecordRef& change) { return QVariant::fromValue(change); }

// The record of the tag as that kind, or none.
template <typename Kind>
std::shared_ptr<Kind> ChangeOfTag(const QVariant& tag) {
  if (!tag.canConvert<ChangeRecordRef>()) return nullptr;
  return std::dynamic_pointer_cast<Kind>(tag.value<ChangeRecordRef>());
}
