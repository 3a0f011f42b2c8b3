#include "templates/AttributeLabels.h"

#include "model/rbCore.h"
#include "platform/TextCase.h"

namespace AttributeLabels {

bool IsDeprecation(const rbElementGrammars::ItemAttribute& attribute) {
  return textEquals(attribute.name, u"Deprecated");
}

bool IsDeprecated(const rbCore& item) {
  for (const rbElementGrammars::ItemAttribute& attribute : item.GetAttributes())
    if (IsDeprecation(attribute)) return true;
  return false;
}

}  // namespace AttributeLabels
