#include "templates/SubPageNodes.h"

#include "docbuild/pages/OutputNames.h"
#include "docbuild/pages/zobSourceDocOutput.h"
#include "model/rbSubElement.h"
#include "model/zoItemForType.h"
#include "platform/KillableThread.h"
#include "platform/KindCast.h"
#include "platform/RuntimeException.h"
#include "platform/TextCase.h"
#include "templates/TemplateExceptions.h"
#include "templates/TemplateParse_p.h"
#include "templates/zobTemplateSet.h"

NewFileNode::NewFileNode(const QString& startingTag, const QStringList& parts, const TemplateBlock& block)
    : zoPartProcessingNode(startingTag, QString()) {
  BuildFromTemplateText(block);
  const zobTemplateSet* templateSet = block.parse.TemplateSet();
  if (!templateSet) throw SubPageProcessingFailedException();
  pName = GetTagName(parts);
  const QString pageName = GetBestPageName(pName, templateSet);
  if (pageName.isEmpty() || !templateSet->HasSubPageTemplate(pageName)) throw MissingSubPageTemplateException();
  pContents = SubPageTree(block.parse, pageName);
  if (pName.trimmed().isEmpty()) throw SubPageProcessingFailedException();
}

namespace {

// A member declared global in a module is also named by its bare name.
bool IsGlobalMember(const rbCore& item) {
  const auto* member = KindCast<rbSubElement>(&item);
  return member && textEquals(member->GetScope(), u"Global");
}

}  // namespace

void NewFileNode::ProcessInto(QString&, const rbCore* item, const DocSetSourceContents* contents, qint64 loopPass,
                              ItemInfo& info, zobSourceDocOutput* output, TemplateBuildServices& processor) const {
  if (!item) return;
  if (!output) throw NilObjectException();
  const QString displayName = ProcessSubnodes(item, contents, loopPass, info, output, processor);
  const QString fullName = item->GetFullName();
  const GeneratedFileInfoRef page = output->AddFileForItem(displayName, fullName, QString());
  const QString fileName = page->FileName();
  output->AddToCurrentFileHeirarchy(page);
  if (KindCast<zoItemForType>(item)) {
    output->AddTypeLinkLookup(fullName, fileName);
    if (IsGlobalMember(*item)) output->AddTypeLinkLookup(item->GetName(), fileName);
  }
  // Set directly: the enclosing ProcessSubnodes puts "LINK" back. A link,
  // so the file name is percent-encoded.
  info.insert(QStringLiteral("LINK"), PageLink(fileName));
  page->SetContents(ProcessContents(item, contents, loopPass, info, output, processor));
  output->RemoveLastInCurrentFileHierarchy();
}

QString NewFileNode::ProcessContents(const rbCore* item, const DocSetSourceContents* contents, qint64 loopPass,
                                     ItemInfo& info, zobSourceDocOutput* output,
                                     TemplateBuildServices& processor) const {
  return pContents ? pContents->ProcessSubnodes(item, contents, loopPass, info, output, processor) : QString();
}

void AnchorDestinationNode::ProcessInto(QString&, const rbCore* item, const DocSetSourceContents*, qint64, ItemInfo&,
                                        zobSourceDocOutput* output, TemplateBuildServices&) const {
  if (!item) return;
  if (!output) throw NilObjectException();
  const QString fullName = item->GetFullName();
  if (!output->HasItemType(fullName)) return;
  const QString currentFile = output->FileNameForCurrentFileInHeirarchy();
  if (currentFile.isEmpty()) return;
  const QString anchor = item->GetAnchorName();
  output->AddAnchorToTypeLinkLookup(fullName, currentFile, anchor);
  if (IsGlobalMember(*item)) output->AddAnchorToTypeLinkLookup(item->GetName(), currentFile, anchor);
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
