#include "templates/SubPageNodes.h"

#include "platform/KillableThread.h"
#include "platform/TextCase.h"
#include "templates/TemplateExceptions.h"
#include "templates/zobTemplateSet.h"

NewFileNode::NewFileNode(const QString& startingTag, const QStringList& parts, const QString& block,
                         const zobTemplateSet* templateSet, const QString& styleName, PageStack& pageStack)
    : zoPartProcessingNode(startingTag, QString()) {
  BuildFromTemplateText(block, templateSet, styleName, pageStack);
  if (!templateSet) throw SubPageProcessingFailedException();
  pName = GetTagName(parts);
  const QString pageName = GetBestPageName(pName, templateSet);
  if (pageName.isEmpty() || !templateSet->HasSubPageTemplate(pageName)) throw MissingSubPageTemplateException();
  pContents = std::make_unique<TemplateNode>(QString::fromUtf8(templateSet->SubPageTemplateContents(pageName)),
                                             templateSet, styleName, pageStack);
  if (pName.trimmed().isEmpty()) throw SubPageProcessingFailedException();
}

QString NewFileNode::GetBestPageName(const QString& name, const zobTemplateSet* templateSet) {
  if (!templateSet) return QString();
  QString candidate = name;
  while (!candidate.isEmpty()) {
    if (templateSet->HasSubPageTemplate(candidate)) break;
    candidate = GetMoreGenericPageName(candidate);
    yieldPoint();
  }
  return candidate;
}

QString NewFileNode::GetMoreGenericPageName(const QString& name) {
  static const char* const kElements[] = {"Class",   "Interface", "Module",    "Window",
                                          "ContainerControl", "WebPage", "WebDialog", "WebContainer"};
  static const char* const kMembers[] = {"EventHandler",   "MenuHandler",     "Method",
                                         "Property",       "ComputedProperty", "Constant",
                                         "Delegate",       "Enumeration",     "EventDefinition",
                                         "ExternalMethod", "SharedComputedProperty", "SharedMethod",
                                         "SharedProperty", "Structure"};
  for (const char* word : kElements)
    if (textEquals(name, QString::fromLatin1(word))) return QStringLiteral("Element");
  for (const char* word : kMembers)
    if (textEquals(name, QString::fromLatin1(word))) return QStringLiteral("SubElement");
  return QString();
}
