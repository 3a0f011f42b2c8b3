#pragma once

#include "docbuild/RememberedAnswers.h"
#include "templates/TemplateBuildServices.h"

class DocSetProcessor;

// A build's services for a thread that renders passes while the build's
// thread waits: the processor's answers, with remembered answers of the
// thread's own, so that the threads share only what no one writes.
class RenderThreadServices : public TemplateBuildServices {
 public:
  explicit RenderThreadServices(const DocSetProcessor& processor) : pProcessor(processor) {}

  bool IncludeComments() const override;
  bool DocSetOptionAsBoolean(const QString& name) const override;
  QString BuildTypeLinkText(const QString& typeName) const override;
  QString BuildScopedTypeLinkText(const QString& typeName, const QString& scopeFullName) const override;
  QString LinkedParameters(const QString& parameters, const QString& scopeFullName) const override;
  const ItemSourceCode* SourceCodeOf(const rbCore& item) const override;

 private:
  const DocSetProcessor& pProcessor;
  mutable RememberedAnswers pAnswers;
};
