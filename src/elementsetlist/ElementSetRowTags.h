#pragma once

#include "model/rbSubElement.h"
#include "selection/zobElementSet.h"

#include <QString>
#include <QVariant>
#include <memory>

// The values the element set list keeps in its row and first-cell tags: an
// element, a member, or a group tag text such as "CLs" or "MTs". Hosts tell
// a selected row by them.
Q_DECLARE_METATYPE(ElementRef)
Q_DECLARE_METATYPE(rbSubElementRef)

namespace ElementSetRowTags {

inline QVariant ElementTag(const ElementRef& element) { return QVariant::fromValue(element); }
inline QVariant MemberTag(const rbSubElementRef& member) { return QVariant::fromValue(member); }

// The element or member a tag holds, or none.
inline ElementRef ElementOfTag(const QVariant& tag) {
  return tag.metaType() == QMetaType::fromType<ElementRef>() ? tag.value<ElementRef>() : nullptr;
}
inline rbSubElementRef MemberOfTag(const QVariant& tag) {
  return tag.metaType() == QMetaType::fromType<rbSubElementRef>() ? tag.value<rbSubElementRef>() : nullptr;
}
// Whether the tag is a text: a group tag or "zob_Info".
inline bool IsTextTag(const QVariant& tag) { return tag.metaType() == QMetaType::fromType<QString>(); }

}  // namespace ElementSetRowTags
