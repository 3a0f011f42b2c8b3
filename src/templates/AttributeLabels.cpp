/*
 * Tells whether an attribute, or some attribute of an item, has a given name. Both item questions
 * share one scan that stops at the first match and looks at the name alone, so an attribute's
 * value makes no difference.
 */
#include "templates/AttributeLabels.h"

#include "model/rbCore.h"
#include "platform/TextCase.h"

namespace AttributeLabels {

bool IsDeprecation(const rbElementGrammars::ItemAttribute& attribute) {
  return textEquals(attribute.name, u"Deprecated");
}

namespace {

bool HasAttribute(const rbCore& item, QStringView name) {
  if (item.GetAttributeText().isEmpty()) return false;  // most items: no clause to read
  for (const rbElementGrammars::ItemAttribute& attribute : item.GetAttributes())
    if (textEquals(attribute.name, name)) return true;
  return false;
}

}  // namespace

bool IsDeprecated(const rbCore& item) { return HasAttribute(item, u"Deprecated"); }

bool IsHidden(const rbCore& item) { return HasAttribute(item, u"Hidden"); }

}  // namespace AttributeLabels
