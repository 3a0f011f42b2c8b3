// The attribute loop of the part-processing nodes.

#include "templates/AttributeLabels.h"
#include "templates/TemplateBuildServices.h"
#include "templates/zoPartProcessingNode.h"

#include "model/rbSubElement.h"

// Returns before any parsing when the item has no attribute clause. Otherwise one PassRun spans
// all attributes, so the entries of an enclosing loop come back only after the last one.
void zoPartProcessingNode::ProcessAttributes(QString& out, const rbCore& item, const DocSetSourceContents* contents,
                                             ItemInfo& info, zobSourceDocOutput* output,
                                             TemplateBuildServices& processor) const {
  if (item.GetAttributeText().isEmpty()) return;
  const QList<rbElementGrammars::ItemAttribute> attributes = item.GetAttributes();
  // A replacement is looked up where the item's own types are.
  const auto* member = dynamic_cast<const rbSubElement*>(&item);
  // A member has its types looked up from the element that holds it, any other item from itself.
  const QString scope = member ? member->GetParentFullName() : item.GetFullName();
  // The loop fills these by position, 0 to 3, so their order must not change. Only the values are
  // replaced, so the link keeps its markup mark in every pass.
  PassEntries entries{{QStringLiteral("ATTRIBUTE_NAME"), QString()},
                      {QStringLiteral("ATTRIBUTE_VALUE"), QString()},
                      {QStringLiteral("ATTRIBUTE_DEPRECATED"), QString()},
                      {QStringLiteral("ATTRIBUTE_LINK"), QString(), true}};
  PassRun run(*this, info, entries);
  for (qsizetype i = 0; i < attributes.size(); ++i) {
    const rbElementGrammars::ItemAttribute& attribute = attributes[i];
    entries[0].value = attribute.name;
    entries[1].value = attribute.value;
    entries[2].value = AttributeLabels::IsDeprecation(attribute) ? QStringLiteral("1") : QString();
    // An attribute without a value names no type, so no lookup is made and the link is empty.
    entries[3].value =
        attribute.value.isEmpty() ? QString() : processor.BuildScopedTypeLinkText(attribute.value, scope);
    run.Run(out, entries, &item, contents, i + 1, output, processor);
  }
}
