/*
 * Runs a template node's body once for each part of a documented item, such as an enum value, a
 * parameter, a nested element or a line of a note. The loops fetch their parts from the item or
 * from the document set, build the item-info entries of a pass and hand them to RunPass, or to a
 * PassRun that spans the whole loop. Both end in ProcessSubnodesInto, which appends to the out
 * string. The item info is shared with the enclosing loops, so a PassRun notes the old values
 * before the first pass and its destructor puts them back. ProcessSubelements sets no entries and
 * calls the body directly.
 */
#include "templates/zoPartProcessingNode.h"

#include "pages/ElementHierarchy.h"
#include "pages/zobMergedSubelementSet.h"
#include "pages/zobSourceDocOutput.h"
#include "elements/rbElement.h"
#include "elements/rbInterface.h"
#include "model/rbConstant.h"
#include "model/rbEnum.h"
#include "model/rbMethodCore.h"
#include "model/rbNote.h"
#include "model/rbStructure.h"
#include "model/zobConstantInstance.h"
#include "platform/KillableThread.h"
#include "platform/KindCast.h"
#include "platform/RuntimeException.h"
#include "platform/TextCase.h"
#include "pages/DocSetSourceContents.h"
#include "templates/LinkPlaceholder.h"
#include "templates/TemplateBuildServices.h"

#include <QRegularExpression>

namespace {

// Both link entries are set side by side in a pass, so a template can use either form of the
// address for one type name.
const QString kTypeLink = QStringLiteral("TYPE_LINK");
const QString kScopedTypeLink = QStringLiteral("SCOPED_TYPE_LINK");
// ProcessNoteSections picks note keys by this prefix and cuts it off to get the section's name.
const QString kSectionKeyStart = QStringLiteral("SECTION:");

// A plain scan of the list for each name asked about; an empty list skips nothing.
bool IsSkipped(const QStringList& skipped, const QString& name) {
  for (const QString& entry : skipped)
    if (textEquals(entry, name)) return true;
  return false;
}

// The pass entry for the link of a type name written inside the element of
// that full name: the build's own address.
zoPartProcessingNode::PassEntry TypeLinkEntry(const TemplateBuildServices& processor, const QString& typeName,
                                              const QString& scopeFullName) {
  // The true marks the value as markup, so PassRun::Run sets it as it is; encoding it a second
  // time could change the address.
  return {kTypeLink, processor.TypeLinkText(typeName, scopeFullName), true};
}

// The same for the name as it is found from inside the element of that full
// name (its own types first, then its modules').
zoPartProcessingNode::PassEntry ScopedTypeLinkEntry(const TemplateBuildServices& processor, const QString& typeName,
                                                    const QString& scopeFullName) {
  return {kScopedTypeLink, processor.BuildScopedTypeLinkText(typeName, scopeFullName), true};
}

}  // namespace

// The PassRun lives for this one call, so the old entries are back when it returns, and also when
// the body throws.
void zoPartProcessingNode::RunPass(QString& out, const PassEntries& entries, const rbCore* item,
                                   const DocSetSourceContents* contents, qint64 pass, ItemInfo& info,
                                   zobSourceDocOutput* output, TemplateBuildServices& processor) const {
  PassRun run(*this, info, entries);
  run.Run(out, entries, item, contents, pass, output, processor);
}

// Only the names of the entries are read here, their values are ignored. The old values must be
// saved before the first Run overwrites them. Nothing is written to the item info yet, so a name
// listed twice would save the same old value twice and still be restored correctly.
zoPartProcessingNode::PassRun::PassRun(const zoPartProcessingNode& node, ItemInfo& info, const PassEntries& entries)
    : pNode(node), pInfo(info) {
  pNames.reserve(entries.size());
  pPrevious.reserve(entries.size());
  for (const PassEntry& entry : entries) {
    pNames.push_back(entry.name);
    pPrevious.append(info.value(entry.name));
  }
}

// pNames and pPrevious are filled in step by the constructor, so one index serves both. The item
// info is held by reference and must outlive this object.
zoPartProcessingNode::PassRun::~PassRun() {
  for (size_t i = 0; i < pNames.size(); ++i) RestoreItemInfoEntry(pInfo, pNames[i], pPrevious[qsizetype(i)]);
}

// The names in entries should be those given to the constructor: one that was not listed there is
// set all the same but never put back. Values from the pass before are simply overwritten, with no
// restore in between.
void zoPartProcessingNode::PassRun::Run(QString& out, const PassEntries& entries, const rbCore* item,
                                        const DocSetSourceContents* contents, qint64 pass, zobSourceDocOutput* output,
                                        TemplateBuildServices& processor) {
  for (const PassEntry& entry : entries) pInfo[entry.name] = entry.isMarkup ? entry.value : EncodeHTMLEntities(entry.value);
  pNode.ProcessSubnodesInto(out, item, contents, pass, pInfo, output, processor);
  yieldPoint();
}

// Numbers its passes from 0, while the other loops here start at 1. The text "a", line feed, line
// feed, "b" gives the passes 0, 1 and 2, the middle one with an empty line; a line feed at the end
// gives a last empty line too.
void zoPartProcessingNode::RunLinePasses(QString& out, const QString& text, const QString& entryName,
                                         const rbCore& item, const DocSetSourceContents* contents, ItemInfo& info,
                                         zobSourceDocOutput* output, TemplateBuildServices& processor) const {
  // Splitting an empty text still yields one empty piece, which would run the body once for no
  // line at all.
  if (text.isEmpty()) return;
  const QStringList lines = text.split(u'\n');
  // One list serves the whole run: the passes differ only in the value of its single entry.
  PassEntries entries{{entryName, QString()}};
  PassRun run(*this, info, entries);
  for (qsizetype k = 0; k < lines.size(); ++k) {
    entries[0].value = lines[k];
    run.Run(out, entries, &item, contents, k, output, processor);
  }
}

// The passes set no entries; the body can tell them apart by the pass number alone, from 1 up to
// the count read before the loop. The item is handed on unread, so it may be null as far as this
// loop goes.
void zoPartProcessingNode::ProcessBreadCrumbLinks(QString& out, const rbCore* item,
                                                  const DocSetSourceContents* contents, ItemInfo& info,
                                                  zobSourceDocOutput* output, TemplateBuildServices& processor) const {
  if (!output) throw NilObjectException();
  const qint64 count = output->CountFilesInCurrentHeirarchy();
  for (qint64 pass = 1; pass <= count; ++pass) RunPass(out, {}, item, contents, pass, info, output, processor);
}

void zoPartProcessingNode::ProcessCommentLines(QString& out, const rbSubElement& member,
                                               const DocSetSourceContents* contents, ItemInfo& info,
                                               zobSourceDocOutput* output, TemplateBuildServices& processor) const {
  const QStringList lines = member.CommentLines();
  // The list counts from 0 and the passes from 1, so the first comment line is pass 1.
  for (qsizetype i = 0; i < lines.size(); ++i)
    RunPass(out, {{QStringLiteral("COMMENTLINE"), lines[i]}}, &member, contents, i + 1, info, output, processor);
}

void zoPartProcessingNode::ProcessConstantInstances(QString& out, const rbConstant& constant,
                                                    const DocSetSourceContents* contents, ItemInfo& info,
                                                    zobSourceDocOutput* output,
                                                    TemplateBuildServices& processor) const {
  const qint64 count = constant.CountInstances();
  for (qint64 i = 1; i <= count; ++i) {
    const ConstantInstanceRef instance = constant.GetInstance(i);
    // With three instances of which the second is missing, the body runs as pass 1 and pass 3. The
    // skip goes round RunPass and the yield in it, so this branch yields for itself.
    if (!instance) {
      // The number is used up: later instances keep their own.
      yieldPoint();
      continue;
    }
    RunPass(out,
            {{QStringLiteral("PLATFORM"), instance->pPlatform},
             {QStringLiteral("LANGUAGE"), instance->pLanguage},
             {QStringLiteral("DEFINITION"), instance->pDefinition}},
            &constant, contents, i, info, output, processor);
  }
}

void zoPartProcessingNode::ProcessEnumValues(QString& out, const rbEnum& enumeration,
                                             const DocSetSourceContents* contents, ItemInfo& info,
                                             zobSourceDocOutput* output, TemplateBuildServices& processor) const {
  const qint64 count = enumeration.CountValues();
  for (qint64 i = 1; i <= count; ++i) {
    // The value's text is also the key under which its description is looked up in the enum's
    // note, so the two must match for a description to show.
    const QString value = enumeration.GetValue(i);
    RunPass(out,
            {{QStringLiteral("VALUE"), value},
             {QStringLiteral("DESCRIPTION"), enumeration.GetNoteSection(QStringLiteral("COMPONENT"), value)}},
            &enumeration, contents, i, info, output, processor);
  }
}

void zoPartProcessingNode::ProcessStructureValues(QString& out, const rbStructure& structure,
                                                  const DocSetSourceContents* contents, ItemInfo& info,
                                                  zobSourceDocOutput* output, TemplateBuildServices& processor) const {
  // One per thread: the passes of a build may render on several.
  thread_local const QRegularExpression kAs(QStringLiteral(" as "), QRegularExpression::CaseInsensitiveOption);
  const qint64 count = structure.CountValues();
  for (qint64 i = 1; i <= count; ++i) {
    // The blanks belong to the separator, so a name that merely contains "as" is not cut. "Count
    // As Int32" gives "Count" and "Int32".
    const QStringList pieces = structure.GetValue(i).split(kAs);
    QString name, type, description;
    // A line with no separator, or with more than one, leaves name, type and description empty.
    // Its pass still runs, so the lines after it keep their numbers.
    if (pieces.size() == 2) {
      name = pieces[0].trimmed();
      type = pieces[1].trimmed();
      description = structure.GetNoteSection(QStringLiteral("COMPONENT"), name);
    }
    // Empty entries are set as well, not left out: otherwise a value of the same name from an
    // enclosing loop would show through. The type is looked up from the element that holds the
    // structure.
    RunPass(out,
            {{QStringLiteral("VALUENAME"), name},
             {QStringLiteral("VALUETYPE"), type},
             {QStringLiteral("DESCRIPTION"), description},
             TypeLinkEntry(processor, type, structure.GetParentFullName()),
             ScopedTypeLinkEntry(processor, type, structure.GetParentFullName())},
            &structure, contents, i, info, output, processor);
  }
}

void zoPartProcessingNode::ProcessInterfaces(QString& out, const rbElement& element,
                                             const DocSetSourceContents* contents, ItemInfo& info,
                                             zobSourceDocOutput* output, TemplateBuildServices& processor) const {
  const QString list = element.GetInterfaces();
  // Without this an empty list would split into one empty piece and run a pass for an interface
  // with no name.
  if (list.isEmpty()) return;
  // Chosen once, as it depends on the element and not on the piece: an interface lists its parts
  // as aggregates, any other element as interfaces.
  const QString entryName =
      KindCast<rbInterface>(&element) ? QStringLiteral("AGGREGATE") : QStringLiteral("INTERFACE");
  const QStringList pieces = list.split(u',');
  // "A, B" runs pass 1 for "A" and pass 2 for "B", the blank trimmed off. An empty piece between
  // two commas still takes a pass and a number.
  for (qsizetype k = 0; k < pieces.size(); ++k) {
    const QString name = pieces[k].trimmed();
    // What a class implements is named from the module around it.
    RunPass(out,
            {{entryName, name}, TypeLinkEntry(processor, name, element.GetNamespace()),
             ScopedTypeLinkEntry(processor, name, element.GetNamespace())},
            &element, contents, k + 1, info, output, processor);
  }
}

void zoPartProcessingNode::ProcessInfoPages(QString& out, const DocSetSourceContents* contents,
                                            const QStringList& skipped, ItemInfo& info, zobSourceDocOutput* output,
                                            TemplateBuildServices& processor) const {
  if (!contents) throw NilObjectException();
  qint64 pass = 0;
  for (const QString& name : contents->InfoPageNames()) {
    // A skipped page uses up no number, unlike a missing constant instance: of the pages A, B and
    // C with B skipped, A is pass 1 and C is pass 2.
    if (IsSkipped(skipped, name)) continue;
    // The note is made for this pass and the body gets a bare pointer to it, so nothing may keep
    // that pointer beyond the pass.
    const auto page = rbNote::FromText(contents->GetInfoNote(name));
    RunPass(out, {{QStringLiteral("PAGE_NAME"), name}}, page.get(), contents, ++pass, info, output, processor);
  }
}

void zoPartProcessingNode::ProcessNotDocumented(QString& out, const rbCore* item,
                                                const DocSetSourceContents* contents, ItemInfo& info,
                                                zobSourceDocOutput* output, TemplateBuildServices& processor) const {
  if (!contents) throw NilObjectException();
  // The values stay empty because this list only tells the PassRun which names to save. Each pass
  // brings its own list with the same three names; a name added there has to be added here too.
  const PassEntries names = {{QStringLiteral("NOT_DOCUMENTED_NAME"), QString()},
                             {QStringLiteral("NOT_DOCUMENTED_KIND"), QString()},
                             {QStringLiteral("NOT_DOCUMENTED_REASON"), QString()}};
  PassRun run(*this, info, names);
  qint64 pass = 0;
  for (const NotDocumentedItem& listed : contents->NotDocumented())
    run.Run(out,
            {{QStringLiteral("NOT_DOCUMENTED_NAME"), listed.Name()},
             {QStringLiteral("NOT_DOCUMENTED_KIND"), listed.Kind()},
             {QStringLiteral("NOT_DOCUMENTED_REASON"), listed.Reason()}},
            item, contents, ++pass, output, processor);
}

// The current item changes to the nested element for each pass, and LINK is marked as markup so
// that the placeholder goes through unencoded and can still be recognised later.
void zoPartProcessingNode::ProcessNestedElements(QString& out, const rbElementCore& element, qint64 elementTypeCode,
                                                 const DocSetSourceContents* contents, ItemInfo& info,
                                                 zobSourceDocOutput* output, TemplateBuildServices& processor) const {
  if (!contents) throw NilObjectException();
  qint64 pass = 0;
  for (const ElementRef& nested : contents->NestedElements(element, elementTypeCode)) {
    // The page of the nested element may not be written yet: the link is
    // resolved by full name once every page is.
    const QString link = LinkPlaceholder::ForElementPage(nested->GetFullName());
    RunPass(out, {{QStringLiteral("LINK"), link, true}}, nested.get(), contents, ++pass, info, output, processor);
  }
}

// The caller chooses the elements, so the document set is only handed on and, unlike in
// ProcessNestedElements, not checked for null. The list must hold no null entry, as each is asked
// for its full name.
void zoPartProcessingNode::ProcessRelatedElements(QString& out, const ElementVector& elements,
                                                  const DocSetSourceContents* contents, ItemInfo& info,
                                                  zobSourceDocOutput* output, TemplateBuildServices& processor) const {
  qint64 pass = 0;
  for (const ElementRef& related : elements) {
    const QString link = LinkPlaceholder::ForElementPage(related->GetFullName());
    RunPass(out, {{QStringLiteral("LINK"), link, true}}, related.get(), contents, ++pass, info, output, processor);
  }
}

void zoPartProcessingNode::ProcessSuperclasses(QString& out, const rbElementCore& element,
                                               const DocSetSourceContents* contents, ItemInfo& info,
                                               zobSourceDocOutput* output, TemplateBuildServices& processor) const {
  if (!contents) throw NilObjectException();
  qint64 pass = 0;
  for (const InheritedMembersRef& inherited : contents->Hierarchy().Inherited(element)) {
    const QString link = LinkPlaceholder::ForElementPage(inherited->SuperclassFullName());
    // The item of the pass is the set of inherited members, not the superclass itself; the
    // superclass is reached through LINK.
    RunPass(out, {{QStringLiteral("LINK"), link, true}}, inherited.get(), contents, ++pass, info, output, processor);
  }
}

void zoPartProcessingNode::ProcessNoteSections(QString& out, const rbElementCore& element,
                                               const QStringList& skipped, const DocSetSourceContents* contents,
                                               ItemInfo& info, zobSourceDocOutput* output,
                                               TemplateBuildServices& processor) const {
  qint64 pass = 0;
  for (const QString& key : element.NoteSectionKeys()) {
    // The note holds keys of other kinds as well; these are passed by without using up a number.
    if (!textStartsWith(key, kSectionKeyStart)) continue;
    // The prefix has 8 characters, so "SECTION:Usage" leaves "Usage".
    const QString name = key.mid(kSectionKeyStart.size());
    // A key that is nothing but the prefix names no section and is dropped like a skipped one.
    if (name.isEmpty() || IsSkipped(skipped, name)) continue;
    // The lookup takes the whole key, prefix included, and not the cut name. ProcessNoteLines
    // instead passes the kind and the name apart.
    const auto section = rbNote::FromText(element.GetNoteSection(QString(), key));
    // Set to empty for a marked section, so that a "1" from an enclosing loop cannot be read as
    // this section's.
    const QString unmarked = element.IsUnmarkedNoteSectionKey(key) ? QStringLiteral("1") : QString();
    RunPass(out, {{QStringLiteral("SECTION_NAME"), name}, {QStringLiteral("UNMARKED_NOTE"), unmarked}},
            section.get(), contents, ++pass, info, output, processor);
  }
}

void zoPartProcessingNode::ProcessNoteLines(QString& out, const rbCore& item, const DocSetSourceContents* contents,
                                            ItemInfo& info, zobSourceDocOutput* output,
                                            TemplateBuildServices& processor) const {
  QString text;
  // The first match decides where the text comes from. A note, such as ProcessInfoPages and
  // ProcessNoteSections make for their passes, gives its own value. For an element pSecondaryName
  // names a section, for an enum or structure a component; for other items it is not used.
  if (const auto* note = KindCast<rbNote>(&item))
    text = note->GetValue();
  else if (KindCast<rbElement>(&item))
    text = item.GetNoteSection(QStringLiteral("SECTION"), pSecondaryName);
  else if (KindCast<rbEnum>(&item) || KindCast<rbStructure>(&item))
    text = item.GetNoteSection(QStringLiteral("COMPONENT"), pSecondaryName);
  else
    text = item.GetNoteSection(QString(), QString());
  RunLinePasses(out, text, QStringLiteral("NOTELINE"), item, contents, info, output, processor);
}

void zoPartProcessingNode::ProcessSharedNotePartLines(QString& out, const rbCore& item,
                                                      const DocSetSourceContents* contents, ItemInfo& info,
                                                      zobSourceDocOutput* output,
                                                      TemplateBuildServices& processor) const {
  // Stays empty for an item of neither kind below, and RunLinePasses then runs nothing.
  QString text;
  if (const auto* merged = KindCast<zobMergedSubelementSet>(&item))
    text = merged->SharedNote();
  else if (const auto* method = KindCast<rbMethodCore>(&item))
    text = method->GetSharedNote();
  RunLinePasses(out, text, QStringLiteral("SHARED_NOTE_PART_LINE"), item, contents, info, output, processor);
}

void zoPartProcessingNode::ProcessParameterInfo(QString& out, const rbSubElement& member,
                                                const DocSetSourceContents* contents, ItemInfo& info,
                                                zobSourceDocOutput* output, TemplateBuildServices& processor) const {
  const qint64 count = member.CountParamDocInfo();
  for (qint64 i = 1; i <= count; ++i) {
    const ParamDocInfo* doc = member.GetParamDocInfo(i);
    // A parameter without documentation keeps its number: if only the second of two has any, the
    // body runs once, as pass 2.
    if (!doc) {
      yieldPoint();
      continue;
    }
    RunPass(out,
            {{QStringLiteral("PARAMETER_NAME"), doc->Name()},
             {QStringLiteral("PARAMETER_TYPE"), doc->Type()},
             {QStringLiteral("PARAMETER_COMMENT"), doc->Comment()},
             TypeLinkEntry(processor, doc->Type(), member.GetParentFullName()),
             ScopedTypeLinkEntry(processor, doc->Type(), member.GetParentFullName())},
            &member, contents, i, info, output, processor);
  }
}

// The entry names have no underscore after PARAMETER, so they do not clash with those of
// ProcessParameterInfo. The two type links are shared by both loops: nested in one another, the
// inner loop hides the outer one's links until its pass ends.
void zoPartProcessingNode::ProcessParameters(QString& out, const rbSubElement& member,
                                             const DocSetSourceContents* contents, ItemInfo& info,
                                             zobSourceDocOutput* output, TemplateBuildServices& processor) const {
  // Held in a local for the whole loop, since parameter refers into it during each pass.
  const ParameterList parameters = member.GetParameterList();
  for (qsizetype k = 0; k < parameters.size(); ++k) {
    const zobParameter& parameter = parameters[k];
    RunPass(out,
            {{QStringLiteral("PARAMETERQUALIFIERS"), parameter.Qualifiers()},
             {QStringLiteral("PARAMETERNAME"), parameter.Name()},
             {QStringLiteral("PARAMETERTYPE"), parameter.Type()},
             {QStringLiteral("PARAMETERDEFAULT"), parameter.DefaultValue()},
             TypeLinkEntry(processor, parameter.Type(), member.GetParentFullName()),
             ScopedTypeLinkEntry(processor, parameter.Type(), member.GetParentFullName())},
            &member, contents, k + 1, info, output, processor);
  }
}

void zoPartProcessingNode::ProcessSubelements(QString& out, const rbElementCore& element, qint64 memberTypeCode,
                                              const DocSetSourceContents* contents, ItemInfo& info,
                                              zobSourceDocOutput* output, TemplateBuildServices& processor) const {
  const qint64 count = element.CountSubElements(memberTypeCode);
  for (qint64 i = 1; i <= count; ++i) {
    const rbSubElementRef member = element.GetSubElement(memberTypeCode, i);
    // With no entries to save or restore, the body is called without a PassRun, and the yield has
    // to be made here. A missing member runs nothing but still uses up its index and yields.
    if (member) ProcessSubnodesInto(out, member.get(), contents, i, info, output, processor);
    yieldPoint();
  }
}
