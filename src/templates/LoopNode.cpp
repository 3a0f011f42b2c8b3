/*
 * Renders a template loop: the body is repeated for the elements, members, lines or other entries
 * that the loop's name calls for. The constructor turns the name into type codes or a word, reads
 * the options and lifts the row and column blocks out of the body. ProcessInto then picks a method
 * by that word and by the kind of the current item. Loops over elements and members of one kind
 * meet in LayOut, which orders the items, frames rows and cells and may render passes on several
 * threads. Entries that a pass sets in the item info are put back afterwards, so that surrounding
 * blocks see their own values.
 */
#include "templates/LoopNode.h"

#include "pages/DocSetSourceContents.h"
#include "pages/ElementHierarchy.h"
#include "pages/InheritedMembers.h"
#include "pages/OutputShard.h"
#include "pages/zobMergedSubelementSet.h"
#include "pages/zobSourceDocOutput.h"
#include "elements/rbElement.h"
#include "elements/rbInterface.h"
#include "model/ItemTypeCodes.h"
#include "model/rbConstant.h"
#include "model/rbEnum.h"
#include "model/rbMethodCore.h"
#include "model/rbStructure.h"
#include "model/rbSubElement.h"
#include "platform/KillableThread.h"
#include "platform/KindCast.h"
#include "platform/RuntimeException.h"
#include "platform/TextCase.h"
#include "templates/LinkPlaceholder.h"
#include "templates/MemberTable.h"
#include "templates/OverviewPage.h"
#include "templates/ParallelPasses.h"
#include "templates/TemplateBuildServices.h"
#include "templates/TemplateExceptions.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// Moves a layout block of kind T out of the body into its field.
template <typename T>
bool TakeLayoutBlock(std::unique_ptr<TemplateNode>& node, std::unique_ptr<T>& field) {
  if (!dynamic_cast<T*>(node.get())) return false;
  // Each kind of block may appear once in a loop; a second row prefix, for instance, raises
  // instead of replacing the first.
  if (field) throw TemplateProcessingException();
  // release() leaves a null pointer among the subnodes, so the caller must erase that entry before
  // the body is walked.
  field.reset(static_cast<T*>(node.release()));
  return true;
}

struct LoopKind {
  const char* name;
  qint64 code;
};

// Loops over elements of one kind. CodeFor answers 0 for no match, so the table relies on type
// codes other than 0. INTERFACES is also a word in the constructor's list: without an item it runs
// over the source's interfaces, on an element over that element's own list.
const LoopKind kElementLoops[] = {{"CLASSES", ElementType::Class},
                                  {"INTERFACES", ElementType::Interface},
                                  {"MODULES", ElementType::Module},
                                  {"WINDOWS", ElementType::Window},
                                  {"CONTAINERCONTROLS", ElementType::ContainerControl},
                                  {"WEBPAGES", ElementType::WebPage},
                                  {"WEBDIALOGS", ElementType::WebDialog},
                                  {"WEBCONTAINERS", ElementType::WebContainer}};

// Member kinds that have a loop of their own. Notes have no entry, so a loop named NOTES gets code
// 0 here and is no member loop.
const LoopKind kMemberLoops[] = {{"CONSTANTS", MemberType::Constant},
                                 {"EVENTHANDLERS", MemberType::EventHandler},
                                 {"MENUHANDLERS", MemberType::MenuHandler},
                                 {"METHODS", MemberType::Method},
                                 {"EVENTDEFINITIONS", MemberType::EventDefinition},
                                 {"PROPERTIES", MemberType::Property},
                                 {"EXTERNALMETHODS", MemberType::ExternalMethod},
                                 {"SHAREDMETHODS", MemberType::SharedMethod},
                                 {"DELEGATES", MemberType::Delegate},
                                 {"COMPUTEDPROPERTIES", MemberType::ComputedProperty},
                                 {"SHAREDCOMPUTEDPROPERTIES", MemberType::SharedComputedProperty},
                                 {"SHAREDPROPERTIES", MemberType::SharedProperty},
                                 {"STRUCTURES", MemberType::Structure},
                                 {"ENUMERATIONS", MemberType::Enum}};

// Compared as they stand: every pass asks, and a QString of the word each
// time would cost more than the comparison.
bool Is(const QString& name, const char* word) { return name.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; }

// The type code a loop name stands for in the table, 0 for none.
template <size_t N>
qint64 CodeFor(const QString& name, const LoopKind (&table)[N]) {
  for (const LoopKind& kind : table)
    if (Is(name, kind.name)) return kind.code;
  return 0;
}


// Keys of the entries LayOut replaces around a pass, built once because passes use them again and
// again.
const CIKey kTypeLink(QStringLiteral("TYPE_LINK"));
const CIKey kLink(QStringLiteral("LINK"));

}  // namespace

LoopNode::LoopNode(const QString& startingTag, const QStringList& parts, const QString& endingTag,
                   const TemplateBlock& block)
    : zoPartProcessingNode(startingTag, endingTag) {
  // Both calls come first: the lookups below read pName, and the last loop of the constructor goes
  // through the subnodes made from the block.
  ExtractNames(parts);
  BuildFromTemplateText(block);
  pElementLoopCode = CodeFor(pName, kElementLoops);
  // Dropping the seven characters of NESTED_ lets the element table serve both forms:
  // NESTED_CLASSES is looked up as CLASSES. The full name matches no element entry, so
  // pElementLoopCode stays 0 for it.
  if (textStartsWith(pName, u"NESTED_")) pNestedLoopCode = CodeFor(pName.mid(7), kElementLoops);
  pMemberLoopCode = CodeFor(pName, kMemberLoops);
  struct Named {
    const char* name;
    Word word;
  };
  static const Named kWords[] = {{"ATTRIBUTES", Word::Attributes},
                                 {"BREADCRUMB_LINKS", Word::BreadcrumbLinks},
                                 {"NOTELINES", Word::NoteLines},
                                 {"SHARED_NOTE_PART_LINES", Word::SharedNotePartLines},
                                 {"INTERFACES", Word::Interfaces},
                                 {"AGGREGATES", Word::Aggregates},
                                 {"COMMENTLINES", Word::CommentLines},
                                 {"PARAMETERS", Word::Parameters},
                                 {"INSTANCES", Word::Instances},
                                 {"VALUES", Word::Values},
                                 {"PARAMETER_INFO", Word::ParameterInfo},
                                 {"NOTE_SECTIONS", Word::NoteSections},
                                 {"INFO_PAGES", Word::InfoPages},
                                 {"NOT_DOCUMENTED", Word::NotDocumented},
                                 {"ALL_MEMBERS", Word::AllMembers},
                                 {"SUBCLASSES", Word::Subclasses},
                                 {"IMPLEMENTORS", Word::Implementors},
                                 {"SUPERCLASSES", Word::Superclasses},
                                 {"GROUPS", Word::Groups},
                                 {"GROUP_ELEMENTS", Word::GroupElements},
                                 {"CLASS_TREE", Word::ClassTree},
                                 {"TREE_CLOSES", Word::TreeCloses},
                                 {"INTERFACE_TREE", Word::InterfaceTree},
                                 {"MEMBER_LETTERS", Word::MemberLetters},
                                 {"MEMBER_GROUPS", Word::MemberGroups},
                                 {"MEMBER_INDEX", Word::MemberIndex},
                                 {"COVERAGE", Word::Coverage},
                                 {"UNDOCUMENTED", Word::Undocumented}};
  // The names are distinct, so the search may run on after a match. A name that is not listed
  // leaves pWord as it was.
  for (const Named& entry : kWords)
    if (Is(pName, entry.name)) pWord = entry.word;

  // Options start at the third part and may come in any order. COLUMNS( is eight characters long
  // and the closing bracket one more, so for COLUMNS(3) the call is mid(8, 1), which hands "3" to
  // ColumnsValue. EXCEPT(A, B) gives the names A and B, with blank names dropped. An option that
  // fits none of these forms is ignored.
  for (qsizetype i = 2; i < parts.size(); ++i) {
    const QString& option = parts[i];
    if (textEquals(option, u"STAGGER"))
      pStaggerColumnData = true;
    else if (textEquals(option, u"MERGE"))
      pMergeSubElements = true;
    else if (option.size() >= 9 && textStartsWith(option, u"COLUMNS(") && option.endsWith(QLatin1Char(')')))
      pNumColumns = ColumnsValue(option.mid(8, option.size() - 9));
    else if (option.size() >= 8 && textStartsWith(option, u"EXCEPT(") && option.endsWith(QLatin1Char(')')))
      for (const QString& name : option.mid(7, option.size() - 8).split(u','))
        if (!name.trimmed().isEmpty()) pSkippedNames.append(name.trimmed());
    yieldPoint();
  }
  // COLUMNS(0), or a value without a leading number, arrives here as 0. LayOut and
  // BuildStaggeredItemOrder divide by the column count, so it must be at least 1.
  if (pNumColumns < 1) pNumColumns = 1;

  // Goes backwards because erasing entry i moves the later ones down; those were visited already,
  // so none is skipped. The blocks taken out no longer render with the body, and LayOut writes
  // them around rows and cells instead.
  for (qsizetype i = static_cast<qsizetype>(pSubnodes.size()) - 1; i >= 0; --i) {
    auto& node = pSubnodes[i];
    if (TakeLayoutBlock(node, pRowPrefixNode) || TakeLayoutBlock(node, pRowPostfixNode) ||
        TakeLayoutBlock(node, pColumnPrefixNode) || TakeLayoutBlock(node, pColumnPostfixNode))
      pSubnodes.erase(pSubnodes.begin() + i);
    yieldPoint();
  }
}

double LoopNode::LeadingNumber(const QString& text) {
  // Reads the number at the very start and ignores what follows: "3abc" gives 3 and "1.5e1x" gives
  // 15. "abc" gives 0, and so does " 3", because leading blanks are not skipped.
  static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
  const QRegularExpressionMatch match = number.match(text);
  return match.hasMatch() ? match.captured(0).toDouble() : 0.0;
}

qint64 LoopNode::ColumnsValue(const QString& text) {
  const double value = LeadingNumber(text);
  // Checked before the conversion: a double beyond the range of qint64 has
  // no defined conversion.
  if (!(value < static_cast<double>(kMaxColumns))) return kMaxColumns;
  // Fractions are cut off: 2.9 gives 2, and 0.5 gives 0, which the constructor raises to 1.
  return static_cast<qint64>(std::trunc(value));
}

// Gives the item numbers in the order the cells are written, row by row, so that the items read
// down the columns. Seven items in three columns make base 2, rem 1 and three rows: 1, 4, 6, then
// 2, 5, 7, then 3. The columns thus hold 1 to 3, 4 to 5 and 6 to 7. numColumns must not be 0, as
// it is a divisor; without items the list is empty.
QList<qint64> LoopNode::BuildStaggeredItemOrder(qint64 numItems, qint64 numColumns) {
  QList<qint64> order;
  const qint64 base = static_cast<qint64>(std::trunc(double(numItems) / double(numColumns)));
  const qint64 rem = numItems % numColumns;
  const qint64 rows = rem > 0 ? base + 1 : base;
  qint64 lastColumn = numColumns - 1;
  for (qint64 row = 1; row <= rows; ++row) {
    // The last row of an uneven split reaches only the first rem columns, which are one item
    // longer than the others.
    if (row == rows && rem > 0) lastColumn = rem - 1;
    for (qint64 column = 0; column <= lastColumn; ++column) {
      // Each earlier column holds base items, and the first rem columns hold one more. With seven
      // items in three columns, row 1 of column 2 is 2 * 2 + 1 + min(1, 2) = 6.
      qint64 number = column * base + row;
      if (column > 0 && rem > 0) number += std::min(rem, column);
      order.append(number);
      yieldPoint();
    }
    yieldPoint();
  }
  return order;
}

QString LoopNode::TestWalk() const {
  // The constructor moved the layout blocks out of the subnodes, so their text does not appear in
  // this walk.
  return QStringLiteral("LoopStart:") + pName + WalkSubnodes() + QStringLiteral("LoopEnd:") + pName;
}

// The unnamed number is the pass of the surrounding loop, which has no influence here: this loop
// counts its own passes from 1. Loops about the whole source are tested before the item, so they
// work on any page.
void LoopNode::ProcessInto(QString& out, const rbCore* item, const DocSetSourceContents* contents, qint64,
                           ItemInfo& info, zobSourceDocOutput* output, TemplateBuildServices& processor) const {
  // The source's pages are the same whatever item the page is about.
  if (pWord == Word::InfoPages) {
    ProcessInfoPages(out, contents, pSkippedNames, info, output, processor);
    return;
  }
  if (pWord == Word::Groups) {
    ProcessGroups(out, item, contents, info, output, processor);
    return;
  }
  if (pWord == Word::GroupElements) {
    ProcessGroupElements(out, contents, info, output, processor);
    return;
  }
  if (pWord == Word::NotDocumented) {
    ProcessNotDocumented(out, item, contents, info, output, processor);
    return;
  }
  if (IsOverviewLoop()) {
    ProcessOverview(out, item, contents, info, output, processor);
    return;
  }
  // An element, a member or a merged set alike.
  if (pWord == Word::Attributes) {
    if (item) ProcessAttributes(out, *item, contents, info, output, processor);
    return;
  }
  // From here the kind of the item decides. The element branch does not consult pElementLoopCode,
  // so a CLASSES loop on an element's page writes nothing; it runs without an item or on an
  // overview page. Any other kind of item ends the chain without output.
  if (const auto* element = KindCast<rbElementCore>(item))
    ProcessElement(out, *element, contents, info, output, processor);
  else if (const auto* member = KindCast<rbSubElement>(item))
    ProcessSubElement(out, *member, contents, info, output, processor);
  else if (item && !KindCast<OverviewPage>(item))
    return;
  else if (pElementLoopCode != 0)
    ProcessElements(out, contents, pElementLoopCode, info, output, processor);
  else if (pWord == Word::BreadcrumbLinks)
    ProcessBreadCrumbLinks(out, nullptr, contents, info, output, processor);
}

void LoopNode::ProcessElement(QString& out, const rbElementCore& element, const DocSetSourceContents* contents,
                              ItemInfo& info, zobSourceDocOutput* output, TemplateBuildServices& processor) const {
  // No name in the member table is also a nested name or a word, so at most one of these branches
  // can apply and their order does not matter.
  if (pMemberLoopCode != 0) {
    ProcessSubelements(out, element, pMemberLoopCode, contents, info, output, processor);
    return;
  }
  if (pNestedLoopCode != 0) {
    ProcessNestedElements(out, element, pNestedLoopCode, contents, info, output, processor);
    return;
  }
  switch (pWord) {
    case Word::NoteLines:
      ProcessNoteLines(out, element, contents, info, output, processor);
      return;
    case Word::NoteSections:
      ProcessNoteSections(out, element, pSkippedNames, contents, info, output, processor);
      return;
    // A plain element writes nothing here; the loop needs a merged set, or a method in
    // ProcessSubElement.
    case Word::SharedNotePartLines:
      if (KindCast<zobMergedSubelementSet>(&element))
        ProcessSharedNotePartLines(out, element, contents, info, output, processor);
      return;
    // Both names list through ProcessInterfaces, and the kind of the element decides which one
    // answers: AGGREGATES on an interface, INTERFACES on other elements. A template may therefore
    // hold both loops, and at most one of them writes.
    case Word::Interfaces:
    case Word::Aggregates: {
      const auto* withLists = KindCast<rbElement>(&element);
      const bool isInterface = KindCast<rbInterface>(&element) != nullptr;
      const bool wanted = pWord == Word::Interfaces ? !isInterface : isInterface;
      if (withLists && wanted) ProcessInterfaces(out, *withLists, contents, info, output, processor);
      return;
    }
    case Word::BreadcrumbLinks:
      ProcessBreadCrumbLinks(out, &element, contents, info, output, processor);
      return;
    case Word::AllMembers:
      ProcessAllMembers(out, element, contents, info, output, processor);
      return;
    case Word::Subclasses:
    case Word::Implementors: {
      // The relations come from the source's hierarchy and not from the element, so these two
      // loops raise when there are no contents.
      if (!contents) throw NilObjectException();
      const ElementHierarchy& hierarchy = contents->Hierarchy();
      ProcessRelatedElements(out,
                             pWord == Word::Subclasses ? hierarchy.Subclasses(element) : hierarchy.Implementors(element),
                             contents, info, output, processor);
      return;
    }
    case Word::Superclasses:
      ProcessSuperclasses(out, element, contents, info, output, processor);
      return;
    default:
      return;
  }
}

void LoopNode::ProcessAllMembers(QString& out, const rbElementCore& element, const DocSetSourceContents* contents,
                                 ItemInfo& info, zobSourceDocOutput* output, TemplateBuildServices& processor) const {
  static const CIKey kSummaries(QStringLiteral("MEMBER_SUMMARIES"));
  const QList<MemberTable::Row> rows = MemberTable::Rows(element, pMergeSubElements);
  // An element without rows leaves before the check below, so it needs no output.
  if (rows.isEmpty()) return;
  if (!output) throw NilObjectException();  // it files the links to the rows' pages
  // The summaries are made in a walk of their own because MEMBER_SUMMARIES must be set before the
  // first pass, when the template may already test it. One row with a summary is enough to make it
  // "1"; if all are empty, the entry becomes the empty text.
  QStringList summaries;
  summaries.reserve(rows.size());
  bool anySummary = false;
  for (const MemberTable::Row& row : rows) {
    summaries.append(MemberTable::SummaryLine(*row.item));
    anySummary = anySummary || !summaries.last().isEmpty();
  }
  // The same in every pass, so set once for the loop. A table has a row
  // per member: each pass sets as little as it can, the scope only where
  // the set shows scopes.
  const QString previousSummaries =
      SaveAndReplaceItemInfoEntry(info, kSummaries, anySummary ? QStringLiteral("1") : QString());
  const bool scopes = processor.DocSetOptionAsBoolean(QStringLiteral("ShowScope"));
  // The loop below fills these by index: 0 is LINK, 1 MEMBER_KIND, 2 SUMMARY and 3 MEMBER_SCOPE,
  // which exists only when the set shows scopes. A change of order here must be made there too.
  PassEntries entries{{QStringLiteral("LINK"), QString(), true},
                      {QStringLiteral("MEMBER_KIND"), QString(), true},  // the engine's own names
                      {QStringLiteral("SUMMARY"), QString()}};
  if (scopes) entries.append({QStringLiteral("MEMBER_SCOPE"), QString()});
  PassRun run(*this, info, entries);
  for (qsizetype k = 0; k < rows.size(); ++k) {
    const rbCore& item = *rows[k].item;
    // The link is a placeholder with the number the output gives this reference, because the
    // member's page may be written later than this table.
    entries[0].value = LinkPlaceholder::ForMemberReference(output->AddMemberReference(item, element.GetFullName()));
    entries[1].value = rbSubElement::GetSubElementTypeName(rows[k].kind, false);
    entries[2].value = summaries[k];
    if (scopes) entries[3].value = MemberTable::Scope(item);
    run.Run(out, entries, &item, contents, k + 1, output, processor);
  }
  RestoreItemInfoEntry(info, kSummaries, previousSummaries);
}

void LoopNode::ProcessElements(QString& out, const DocSetSourceContents* contents, qint64 elementTypeCode,
                               ItemInfo& info, zobSourceDocOutput* output, TemplateBuildServices& processor) const {
  if (!contents) throw NilObjectException();
  LayOut(
      out, contents->CountElements(elementTypeCode),
      [&](qint64 k) -> LayoutItem { return contents->GetElement(elementTypeCode, k); },
      [](const rbCore& item, const TemplateBuildServices& services) -> std::optional<QString> {
        // Without a value here, LayOut leaves TYPE_LINK as the surrounding block set it. An
        // element that names no superclass is linked to Object.
        const auto* element = KindCast<rbElement>(&item);
        if (!element) return std::nullopt;
        const QString superclass = element->GetSuperClass();
        // The superclass is named from the module around the class.
        return services.TypeLinkText(superclass.isEmpty() ? QStringLiteral("Object") : superclass,
                                     element->GetNamespace());
      },
      contents, info, output, processor, nullptr, processor.RenderThreads() > 1);
}

void LoopNode::ProcessSubelements(QString& out, const rbElementCore& element, qint64 memberTypeCode,
                                  const DocSetSourceContents* contents, ItemInfo& info, zobSourceDocOutput* output,
                                  TemplateBuildServices& processor) const {
  const auto typeLinkOf = [](const rbCore& item, const TemplateBuildServices& services) -> std::optional<QString> {
    // An item that is not a single member gets no type link of its own, and the surrounding
    // TYPE_LINK stays visible to its pass.
    const auto* member = KindCast<rbSubElement>(&item);
    if (!member) return std::nullopt;
    return services.TypeLinkText(member->GetValueType(), member->GetParentFullName());
  };
  // Inherited members are documented on their superclass's pages: each
  // pass links to the page the superclass gives the member.
  std::function<QString(const rbCore&)> pageLinkOf;
  if (KindCast<InheritedMembers>(&element)) {
    if (!output) throw NilObjectException();
    // The name is copied into the closure, but output is held as a pointer. That is enough because
    // LayOut calls the closure only before it returns.
    pageLinkOf = [output, superclass = element.GetFullName()](const rbCore& item) {
      return LinkPlaceholder::ForMemberReference(output->AddMemberReference(item, superclass));
    };
  }
  const qint64 count = element.CountSubElements(memberTypeCode);
  if (!pMergeSubElements) {
    LayOut(
        out, count, [&](qint64 k) -> LayoutItem { return element.GetSubElement(memberTypeCode, k); }, typeLinkOf,
        contents, info, output, processor, pageLinkOf);
    return;
  }

  // With MERGE the members are grouped first, and LayOut gets the number of sets instead of count:
  // five methods merged into three sets fill three cells. The k - 1 turns LayOut's numbering from
  // 1 into a list index.
  SubElementVector members;
  members.reserve(count);
  for (qint64 i = 1; i <= count; ++i) {
    members.append(element.GetSubElement(memberTypeCode, i));
    yieldPoint();
  }
  const QList<MergedSetRef> merged = zobMergedSubelementSet::MergeMembers(members);
  LayOut(
      out, merged.size(), [&](qint64 k) -> LayoutItem { return merged.value(k - 1); }, typeLinkOf, contents, info,
      output, processor, pageLinkOf);
}

void LoopNode::ProcessSubElement(QString& out, const rbSubElement& member, const DocSetSourceContents* contents,
                                 ItemInfo& info, zobSourceDocOutput* output, TemplateBuildServices& processor) const {
  // The counterpart of ProcessElement for a single member. Words that suit only some kinds check
  // the kind first: INSTANCES writes nothing unless the member is a constant, and VALUES nothing
  // unless it is an enumeration or a structure.
  switch (pWord) {
    case Word::NoteLines:
      ProcessNoteLines(out, member, contents, info, output, processor);
      return;
    case Word::CommentLines:
      ProcessCommentLines(out, member, contents, info, output, processor);
      return;
    case Word::SharedNotePartLines:
      if (KindCast<rbMethodCore>(&member))
        ProcessSharedNotePartLines(out, member, contents, info, output, processor);
      return;
    case Word::Parameters:
      ProcessParameters(out, member, contents, info, output, processor);
      return;
    case Word::BreadcrumbLinks:
      ProcessBreadCrumbLinks(out, &member, contents, info, output, processor);
      return;
    case Word::Instances:
      if (const auto* constant = KindCast<rbConstant>(&member))
        ProcessConstantInstances(out, *constant, contents, info, output, processor);
      return;
    case Word::Values:
      if (const auto* enumeration = KindCast<rbEnum>(&member))
        ProcessEnumValues(out, *enumeration, contents, info, output, processor);
      else if (const auto* structure = KindCast<rbStructure>(&member))
        ProcessStructureValues(out, *structure, contents, info, output, processor);
      return;
    case Word::ParameterInfo:
      ProcessParameterInfo(out, member, contents, info, output, processor);
      return;
    default:
      return;
  }
}

// Writes numItems items as a grid of pNumColumns columns. itemAt takes item numbers from 1;
// typeLinkOf and pageLinkOf give what a pass sees as TYPE_LINK and LINK, and pageLinkOf may be
// empty. mayRenderApart is only a permission: the output and the number of threads decide as well.
void LoopNode::LayOut(QString& out, qint64 numItems, const std::function<LayoutItem(qint64)>& itemAt,
                      const std::function<std::optional<QString>(const rbCore&, const TemplateBuildServices&)>& typeLinkOf,
                      const DocSetSourceContents* contents, ItemInfo& info, zobSourceDocOutput* output,
                      TemplateBuildServices& processor,
                      const std::function<QString(const rbCore&)>& pageLinkOf, bool mayRenderApart) const {
  const qint64 columns = pNumColumns;
  QList<qint64> order;
  // A single column has the same order either way, so the stagger is worked out only for two or
  // more.
  if (pStaggerColumnData && columns > 1) {
    order = BuildStaggeredItemOrder(numItems, columns);
  } else {
    order.reserve(numItems);
    for (qint64 k = 1; k <= numItems; ++k) {
      order.append(k);
      yieldPoint();
    }
  }
  const QString rowPrefix = pRowPrefixNode ? pRowPrefixNode->GetText() : QString();
  const QString rowPostfix = pRowPostfixNode ? pRowPostfixNode->GetText() : QString();
  const QString columnPrefix = pColumnPrefixNode ? pColumnPrefixNode->GetText() : QString();
  const QString columnPostfix = pColumnPostfixNode ? pColumnPostfixNode->GetText() : QString();

  const qsizetype positions = order.size();
  // The items are fetched here, in order, before a pass runs. Passes rendered apart then read this
  // vector by position and do not call itemAt.
  std::vector<LayoutItem> items;
  items.reserve(static_cast<size_t>(positions));
  for (const qint64 number : order) items.push_back(itemAt(number));
  // One pass: the item's body between its column blocks.
  const ParallelPasses::RenderPass pass = [&](QString& text, qint64 position1, ItemInfo& passInfo,
                                              zobSourceDocOutput* passOutput, TemplateBuildServices& services) {
    // position1 counts cells as they are written, not items: with seven items staggered over three
    // columns, pass 2 shows item 4. The body gets the same number as its loop pass, so LOOPPASS
    // conditions follow the page.
    const LayoutItem& held = items[static_cast<size_t>(position1 - 1)];
    if (!held) return;
    const rbCore& item = *held;
    const std::optional<QString> link = typeLinkOf(item, services);
    const QString previous = link ? SaveAndReplaceItemInfoEntry(passInfo, kTypeLink, *link) : QString();
    // LINK is set after TYPE_LINK and restored before it. The old values return once the body is
    // done, so that neither the next pass nor the block around the loop sees this item's links.
    const QString previousPage = pageLinkOf ? SaveAndReplaceItemInfoEntry(passInfo, kLink, pageLinkOf(item)) : QString();
    ProcessSubnodesInto(text, &item, contents, position1, passInfo, passOutput, services);
    if (pageLinkOf) RestoreItemInfoEntry(passInfo, kLink, previousPage);
    if (link) RestoreItemInfoEntry(passInfo, kTypeLink, previous);
  };
  // Declared after items and pass, and so destroyed before them: the passes refer to items while
  // they render.
  std::unique_ptr<ParallelPasses> apart;
  // Only the source's own output is shared out: a pass rendered apart
  // renders its own loops in order. A page link would be filed into the
  // output itself, so a loop with one renders in order.
  if (mayRenderApart && !pageLinkOf && output != nullptr && !dynamic_cast<const OutputShard*>(output)) {
    // With a share of one thread apart stays null, and the loop below renders the passes itself,
    // one after the other.
    ThreadBudget::Share threads = ParallelPasses::ThreadsFor(positions, processor.RenderThreads());
    if (threads.Threads() > 1)
      apart = std::make_unique<ParallelPasses>(positions, std::move(threads), info, *output, processor, pass);
  }

  out += rowPrefix;
  // The page text is put together here by position, whether a pass is rendered on the spot or
  // taken from apart, so both ways give the same order of cells.
  for (qsizetype i = 0; i < positions; ++i) {
    if (items[static_cast<size_t>(i)]) {
      out += columnPrefix;
      if (apart)
        apart->TakeInto(out, i + 1, info, processor);
      else
        pass(out, i + 1, info, output, processor);
      out += columnPostfix;
    }
    // With three columns a row closes after positions 3 and 6, and a new one opens only if more
    // items follow. Six items therefore end without an empty row.
    if ((i + 1) % columns == 0) {
      out += rowPostfix;
      if (i + 1 < positions) out += rowPrefix;
    }
    yieldPoint();
  }
  // An unfinished last row is filled up with empty cells: seven items in three columns leave a
  // remainder of 1, so two cells follow before the row closes. A full last row was already closed
  // in the loop above.
  const qint64 remainder = numItems % columns;
  if (remainder != 0) {
    for (qint64 cell = 0; cell < columns - remainder; ++cell) {
      out += columnPrefix;
      out += columnPostfix;
      yieldPoint();
    }
    out += rowPostfix;
  }
}
