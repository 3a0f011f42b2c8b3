#pragma once

#include "docbuild/ScopedAnswers.h"

#include <QHash>
#include <QString>

class DocSetProcessor;
class TemplateBuildServices;

// The answers a build's pages ask for again and again, kept for one thread:
// the pages of a set name the same few types in the same scopes over and
// over, every signature is shown on its element's page and on its own, and
// nearly every member asks for the same options. The set's types and
// options do not change once it is loaded, so every thread's answers are
// the same.
class RememberedAnswers {
 public:
  QString ScopedTypeLink(const DocSetProcessor& processor, const QString& typeName, const QString& scopeFullName);
  // The list linked as `services` link each type: the thread's own.
  QString LinkedParameters(const TemplateBuildServices& services, const QString& parameters,
                           const QString& scopeFullName);
  bool OptionAsBoolean(const DocSetProcessor& processor, const QString& name);

 private:
  ScopedAnswers pScopedTypeLinks;
  ScopedAnswers pLinkedParameters;
  QHash<QString, bool> pBooleanOptions;  // by the name as asked
};
