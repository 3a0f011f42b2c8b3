/*
 * Gives an item a page of its own and records where items can be linked to. The page node settles
 * its sub-page template at parse time. When processed, it renders its own subnodes as the display
 * name, registers the file, puts it on the output's breadcrumb chain after its enclosing modules,
 * renders the contents and takes those entries off again. An anchor node asks the output for the
 * current file of that chain, so it depends on running while a page is on it. Neither node adds
 * text at its own place.
 */
#include "templates/SubPageNodes.h"

#include "pages/DocSetSourceContents.h"
#include "pages/OutputNames.h"
#include "pages/zobSourceDocOutput.h"
#include "model/rbElementCore.h"
#include "model/rbSubElement.h"
#include "model/zoItemForType.h"
#include "platform/KillableThread.h"
#include "platform/KindCast.h"
#include "platform/RuntimeException.h"
#include "platform/TextCase.h"
#include "templates/LinkPlaceholder.h"
#include "templates/PageText.h"
#include "templates/TemplateExceptions.h"
#include "templates/TemplateParse_p.h"
#include "templates/zobTemplateSet.h"

NewFileNode::NewFileNode(const QString& startingTag, const QStringList& parts, const TemplateBlock& block)
    : zoPartProcessingNode(startingTag, QString()) {
  BuildFromTemplateText(block);
  const zobTemplateSet* templateSet = block.parse.TemplateSet();
  if (!templateSet) throw SubPageProcessingFailedException();
  pName = GetTagName(parts);
  // The name found may be more generic than the tag's. An empty one means that no fallback had a
  // template either, and the tag is refused at parse time rather than at the first page.
  const QString pageName = GetBestPageName(pName, templateSet);
  if (pageName.isEmpty() || !templateSet->HasSubPageTemplate(pageName)) throw MissingSubPageTemplateException();
  pContents = SubPageTree(block.parse, pageName);
  pTemplateText = templateSet->SubPageTemplateContents(pageName);
  if (pName.trimmed().isEmpty()) throw SubPageProcessingFailedException();
}

namespace {

// A member declared global in a module is also named by its bare name.
bool IsGlobalMember(const rbCore& item) {
  const auto* member = KindCast<rbSubElement>(&item);
  return member && textEquals(member->GetScope(), u"Global");
}

// Puts the pages of the modules an element is declared in (outermost
// first) into the breadcrumb chain, those the set takes; answers how many.
// Their pages may not be written yet, so each is named by the link
// placeholder of its full name, resolved once every page is.
qint64 AddEnclosingModules(const rbCore& item, const DocSetSourceContents* contents, zobSourceDocOutput& output) {
  const auto* element = KindCast<rbElementCore>(&item);
  // Zero tells the caller that only the page itself has to come off the chain.
  if (!element || !contents || element->GetNamespace().isEmpty()) return 0;
  qint64 added = 0;
  QString fullName;
  for (const QString& part : element->GetNamespace().split(u'.')) {
    // For the namespace "A.B" the names looked up are "A", then "A.B". A part without a module
    // adds no entry but still prefixes the next name.
    fullName += fullName.isEmpty() ? part : u'.' + part;
    const ElementRef module = contents->ModuleNamed(fullName);
    if (!module) continue;
    output.AddToCurrentFileHeirarchy(std::make_shared<GeneratedFileInfo>(
        PageText::FromText(module->GetName()), LinkPlaceholder::ForElementPage(module->GetFullName()),
        QString()));
    ++added;
  }
  return added;
}

}  // namespace

void NewFileNode::ProcessInto(QString&, const rbCore* item, const DocSetSourceContents* contents, qint64 loopPass,
                              ItemInfo& info, zobSourceDocOutput* output, TemplateBuildServices& processor) const {
  // A null item makes no page, and is no error even when there is no output.
  if (!item) return;
  if (!output) throw NilObjectException();
  const QString displayName = ProcessSubnodes(item, contents, loopPass, info, output, processor);
  const QString fullName = item->GetFullName();
  // Registered before the contents are rendered: the link, the lookups and the chain below all
  // need the page or its file name.
  const GeneratedFileInfoRef page = output->AddFileForItem(displayName, fullName, QString());
  const QString fileName = page->FileName();
  const qint64 enclosing = AddEnclosingModules(*item, contents, *output);
  // Added after the modules, so that the page is the last entry while its contents are rendered.
  output->AddToCurrentFileHeirarchy(page);
  // A link, so the file name is percent-encoded.
  const QString link = PageLink(fileName);
  if (KindCast<rbElementCore>(item)) output->AddElementPage(fullName, fileName);
  output->RecordItemPage(item, link);
  if (KindCast<zoItemForType>(item)) {
    output->AddTypeLinkLookup(fullName, fileName);
    if (IsGlobalMember(*item)) output->AddTypeLinkLookup(item->GetName(), fileName);
  }
  // Set directly: the enclosing ProcessSubnodes puts "LINK" back.
  static const CIKey kLink(QStringLiteral("LINK"));
  info.insert(kLink, link);
  page->SetContents(ProcessContents(item, contents, loopPass, info, output, processor), pTemplateText);
  // Runs once more than the modules added: with two, k goes 0, 1, 2 and three entries come off,
  // the page and both modules. The chain is then as it was for the page that holds this tag.
  for (qint64 k = 0; k <= enclosing; ++k) output->RemoveLastInCurrentFileHierarchy();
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
  const QString currentFile = output->FileNameForCurrentFileInHeirarchy();
  if (currentFile.isEmpty()) return;
  const QString anchor = item->GetAnchorName();
  // Recorded for any item on a page; the lookup by name below is filled only for full names that
  // the output has as an item type.
  output->RecordItemAnchor(item, PageLink(currentFile, anchor));
  const QString fullName = item->GetFullName();
  if (!output->HasItemType(fullName)) return;
  output->AddAnchorToTypeLinkLookup(fullName, currentFile, anchor);
  if (IsGlobalMember(*item)) output->AddAnchorToTypeLinkLookup(item->GetName(), currentFile, anchor);
}

QString NewFileNode::GetBestPageName(const QString& name, const zobTemplateSet* templateSet) {
  if (!templateSet) return QString();
  QString candidate = name;
  // Ends after two lookups at most: "SharedMethod" without a template becomes "SubElement", and
  // that has no more generic name, so the candidate turns empty.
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
  // Also the answer for "Element" and "SubElement" themselves, which is what stops the search in
  // GetBestPageName.
  return QString();
}
