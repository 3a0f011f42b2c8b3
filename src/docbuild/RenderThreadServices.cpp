/*
 * Forwards each request to the shared processor, passing options, scoped type links and parameter
 * lists through this object's own remembered answers first. Those change even in const methods,
 * without a lock, so each rendering thread needs its own object.
 */
#include "docbuild/RenderThreadServices.h"

#include "docbuild/DocSetProcessor.h"

bool RenderThreadServices::IncludeComments() const { return pProcessor.IncludeComments(); }

bool RenderThreadServices::DocSetOptionAsBoolean(const QString& name) const {
  return pAnswers.OptionAsBoolean(pProcessor, name);
}

// Not remembered: each call goes to the processor.
QString RenderThreadServices::BuildTypeLinkText(const QString& typeName) const {
  return pProcessor.BuildTypeLinkText(typeName);
}

QString RenderThreadServices::BuildScopedTypeLinkText(const QString& typeName, const QString& scopeFullName) const {
  return pAnswers.ScopedTypeLink(pProcessor, typeName, scopeFullName);
}

// Passes itself on, so that a miss runs the base class's linking on this object.
QString RenderThreadServices::LinkedParameters(const QString& parameters, const QString& scopeFullName) const {
  return pAnswers.LinkedParameters(*this, parameters, scopeFullName);
}

const ItemSourceCode* RenderThreadServices::SourceCodeOf(const rbCore& item) const {
  return pProcessor.SourceCodeOf(item);
}
