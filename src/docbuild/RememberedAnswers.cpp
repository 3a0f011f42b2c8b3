/*
 * Looks each answer up in a hash first and computes and stores it only on a miss. Links and
 * parameter lists are kept per scope, then by the exact text asked for; options have one hash by
 * name. Nothing here locks or drops an entry, so an object must stay with one thread and one
 * loaded set.
 */
#include "docbuild/RememberedAnswers.h"

#include "docbuild/DocSetProcessor.h"
#include "templates/TemplateBuildServices.h"

QString RememberedAnswers::ScopedTypeLink(const DocSetProcessor& processor, const QString& typeName,
                                          const QString& scopeFullName) {
  QHash<QString, QString>& links = pScopedTypeLinks.In(scopeFullName);
  const auto known = links.constFind(typeName);
  if (known != links.constEnd()) return *known;
  const QString link = processor.ResolveScopedTypeLink(typeName, scopeFullName);
  links.insert(typeName, link);
  return link;
}

QString RememberedAnswers::LinkedParameters(const TemplateBuildServices& services, const QString& parameters,
                                            const QString& scopeFullName) {
  QHash<QString, QString>& known = pLinkedParameters.In(scopeFullName);
  const auto found = known.constFind(parameters);
  if (found != known.constEnd()) return *found;
  // The qualified name bypasses virtual dispatch: RenderThreadServices overrides LinkedParameters
  // to call this method, so a virtual call would recurse without end.
  const QString markup = services.TemplateBuildServices::LinkedParameters(parameters, scopeFullName);
  known.insert(parameters, markup);
  return markup;
}

bool RememberedAnswers::OptionAsBoolean(const DocSetProcessor& processor, const QString& name) {
  const auto known = pBooleanOptions.constFind(name);
  if (known != pBooleanOptions.constEnd()) return *known;
  const std::optional<bool> answer = processor.StoredOptionAsBoolean(name);
  // Without options loaded yet the answer is not kept.
  if (answer) pBooleanOptions.insert(name, *answer);
  // With no stored answer this gives false, and the next call asks the processor again.
  return answer.value_or(false);
}
