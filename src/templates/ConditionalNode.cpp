/*
 * Renders a template block only when the condition its tag names holds. The constructor builds the
 * subnodes and resolves the name once into a word, type codes, bounds and flags, which rendering
 * then only reads. ProcessInto tries the loop-pass bound first and otherwise asks Evaluate, which
 * applies a leading "~" to the answer of EvaluateFor. There an entry of the ItemInfo goes before
 * the built-in words, and a word that does not suit the item answers false. The ItemInfo is shared
 * with the subnodes, so a TYPE block changes it only while they run.
 */
#include "templates/ConditionalNode.h"

#include "templates/AttributeLabels.h"

#include "pages/DocSetSourceContents.h"
#include "pages/ElementHierarchy.h"
#include "pages/InheritedMembers.h"
#include "pages/zobMergedSubelementSet.h"
#include "elements/rbElement.h"
#include "elements/rbInterface.h"
#include "model/rbConstant.h"
#include "model/rbExternalMethod.h"
#include "model/rbMethodCore.h"
#include "model/rbPropertyCore.h"
#include "platform/KindCast.h"
#include "platform/TextCase.h"
#include "selection/zobDocSetOptions.h"
#include "templates/LoopNode.h"
#include "templates/MemberTable.h"
#include "templates/ScopeMarks.h"
#include "templates/OverviewPage.h"
#include "templates/TemplateBuildServices.h"
#include "templates/ValueDisplay.h"

ConditionalNode::ConditionalNode(const QString& startingTag, const QStringList& parts, const QString& endingTag,
                                 const TemplateBlock& block)
    : NamedNode(startingTag, endingTag) {
  ExtractNames(parts);
  pContentName = GetContentName(parts);
  BuildFromTemplateText(block);
  // Comes last because all it stores is derived from pName; a later change of the name would leave
  // the word, codes and bounds out of step with it.
  ResolveWords();
}

// Puts the name at both ends of the subnodes' walk, so nested blocks can be told apart; no
// separator is added between the parts.
QString ConditionalNode::TestWalk() const {
  return QStringLiteral("ConditionalStart:") + pName + WalkSubnodes() + QStringLiteral("ConditionalEnd:") + pName;
}

namespace {

// The entry a TYPE block fills for its subnodes. A nested condition named TYPE_LINK finds it too,
// and holds when the link text is not empty.
const CIKey kTypeLink(QStringLiteral("TYPE_LINK"));

// Tests the prefix only; the operator and bound behind it are read by ResolveWords.
bool IsLoopPassName(const QString& name) { return textStartsWith(name, u"LOOPPASS"); }

// Names answered by the count of one kind, with its type code.
struct CountedName {
  const char* name;
  // Must not be 0, since the evaluation takes a stored code of 0 to mean that the name is no
  // count.
  qint64 code;
};

// Serves plain names, counted over the whole source, and names after "NESTED_", counted within one
// element. INTERFACES is also a word of its own: without an item it counts the source's
// interfaces, on an element it asks for that element's interface list.
const CountedName kSourceCounts[] = {{"CLASSES", 1},        {"INTERFACES", 2},        {"MODULES", 3},
                                     {"WINDOWS", 4},        {"CONTAINERCONTROLS", 6}, {"WEBPAGES", 8},
                                     {"WEBDIALOGS", 9},     {"WEBCONTAINERS", 10}};

// Asked of elements only. The codes go to CountSubElements and are a numbering apart from the
// source codes: 4 is METHODS here and WINDOWS there.
const CountedName kMemberCounts[] = {{"CONSTANTS", 1},           {"EVENTHANDLERS", 2},
                                     {"MENUHANDLERS", 3},        {"METHODS", 4},
                                     {"EVENTDEFINITIONS", 5},    {"PROPERTIES", 6},
                                     {"EXTERNALMETHODS", 8},     {"SHAREDMETHODS", 9},
                                     {"DELEGATES", 10},          {"COMPUTEDPROPERTIES", 11},
                                     {"SHAREDCOMPUTEDPROPERTIES", 12}, {"SHAREDPROPERTIES", 13},
                                     {"STRUCTURES", 14},         {"ENUMERATIONS", 15}};

// Compared as they stand: every evaluation asks, and a QString of the word
// each time would cost more than the comparison.
bool Is(const QString& name, const char* word) { return name.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; }

// Returns the first match, or nullptr for a name that is no count; `end` is one past the last
// entry.
const CountedName* FindCounted(const QString& name, const CountedName* begin, const CountedName* end) {
  for (auto it = begin; it != end; ++it)
    if (Is(name, it->name)) return it;
  return nullptr;
}

// Inside a superclass's pass, whether it gives the element any member;
// elsewhere, whether any project superclass does.
bool InheritsMembers(const rbElement& element, const DocSetSourceContents& contents) {
  // An InheritedMembers item is an element that already holds just one superclass's members, so
  // its own count is the answer and the hierarchy is not asked.
  if (KindCast<InheritedMembers>(&element)) return element.CountSubElements() > 0;
  for (const InheritedMembersRef& inherited : contents.Hierarchy().Inherited(element))
    if (inherited->CountSubElements() > 0) return true;
  return false;
}

}  // namespace

// Fills the fields that the evaluation reads. The parts are independent, so one name may set both
// a word and a count code, and a name found in no table can still be answered by an ItemInfo
// entry.
void ConditionalNode::ResolveWords() {
  pIsLoopPass = IsLoopPassName(pName);
  if (pIsLoopPass) {
    // Skips the eight letters of "LOOPPASS": "LOOPPASS<3" leaves "<3", giving the operator "<" and
    // the bound 3, so the block shows on passes below 3.
    const QString rest = pName.mid(8);
    if (!rest.isEmpty() && (rest[0] == u'<' || rest[0] == u'>' || rest[0] == u'=')) {
      pLoopPassOp = rest[0].unicode();
      pLoopPassBound = LoopNode::LeadingNumber(rest.mid(1));
    }
  }
  // Compares the full name, so "~TYPE" does not match: a block shown because there is no type has
  // no type to link.
  pSetsTypeLink = Is(pName, "TYPE");
  // "~NOTE" becomes the bare name "NOTE" with the negation kept apart, so the tables and the
  // ItemInfo look-up below need no negated forms.
  pNegated = pName.startsWith(QLatin1Char('~'));
  pBareName = pNegated ? pName.mid(1) : pName;
  pBareKey = CIKey(pBareName);

  struct Named {
    const char* name;
    Word word;
  };
  static const Named kWords[] = {
      {"INFO_NOTE", Word::InfoNote},     {"INFO_FIELD", Word::InfoField},
      {"MMD", Word::Mmd},                {"SHARED_NOTE_PART", Word::SharedNotePart},
      {"CAN_INHERIT", Word::CanInherit}, {"NOTE", Word::Note},
      {"DECLARED_NOTE", Word::DeclaredNote},
      {"INTERFACES", Word::Interfaces},  {"AGGREGATES", Word::Aggregates},
      {"SHOWSCOPE", Word::ShowScope},    {"COMMENTS", Word::Comments},
      {"TYPE", Word::Type},              {"VALUE", Word::Value},
      {"INSTANCES", Word::Instances},    {"ALIAS", Word::Alias},
      {"SOFT", Word::Soft},              {"PARAMETER_INFO", Word::ParameterInfo},
      {"RETURN_INFO", Word::ReturnInfo}, {"QUOTED_VALUE", Word::QuotedValue},
      {"LONG_VALUE", Word::LongValue},   {"SCOPED_TYPE_LINK", Word::ScopedTypeLink},
      {"MEMBER_SCOPES", Word::MemberScopes}, {"MEMBER_SUMMARIES", Word::MemberSummaries},
      {"PARAMETER_DEFAULTS", Word::ParameterDefaults}, {"VALUE_DESCRIPTIONS", Word::ValueDescriptions},
      {"SUBCLASSES", Word::Subclasses},  {"IMPLEMENTORS", Word::Implementors},
      {"SUPERCLASSES", Word::Superclasses}, {"INHERITED_MEMBERS", Word::InheritedMembers},
      {"NOT_DOCUMENTED", Word::NotDocumented}, {"SUPERCLASS_NOT_DOCUMENTED", Word::SuperclassNotDocumented},
      {"ATTRIBUTES", Word::Attributes},  {"DEPRECATED", Word::Deprecated},
      {"SHOW_SOURCE_CODE", Word::ShowSourceCode}, {"SOURCE_CODE", Word::SourceCode},
      {"LONG_SOURCE_CODE", Word::LongSourceCode}, {"SOURCE_PLACE", Word::SourcePlace},
      {"SOURCE_LINK", Word::SourceLink}, {"SOURCE_NOTICE", Word::SourceNotice},
      {"SCOPE_MARK", Word::ScopeMark}};
  // The loop runs on after a match, which does no harm as long as each name stands in the table
  // once.
  for (const Named& entry : kWords)
    if (Is(pBareName, entry.name)) pWord = entry.word;
  if (const CountedName* counted = FindCounted(pBareName, std::begin(kSourceCounts), std::end(kSourceCounts)))
    pSourceCountCode = counted->code;
  // Skips the seven characters of "NESTED_", so "NESTED_CLASSES" is looked up as "CLASSES" and
  // gets code 1.
  if (textStartsWith(pBareName, u"NESTED_"))
    if (const CountedName* counted =
            FindCounted(pBareName.mid(7), std::begin(kSourceCounts), std::end(kSourceCounts)))
      pNestedCountCode = counted->code;
  if (const CountedName* counted = FindCounted(pBareName, std::begin(kMemberCounts), std::end(kMemberCounts)))
    pMemberCountCode = counted->code;
  // MEMBER_COUNT<n, MEMBER_COUNT>n or MEMBER_COUNT=n: the element's members
  // against a bound read as LOOPPASS reads its own.
  static const QString kMemberCount = QStringLiteral("MEMBER_COUNT");
  // The length test ensures that a character follows the prefix. In "MEMBER_COUNT>5" the operator
  // is at index 12 and the bound is 5, so the block shows from six members on.
  if (pBareName.size() > kMemberCount.size() && textStartsWith(pBareName, kMemberCount)) {
    const QChar op = pBareName[kMemberCount.size()];
    if (op == u'<' || op == u'>' || op == u'=') {
      pMemberCountOp = op.unicode();
      pMemberCountBound = LoopNode::LeadingNumber(pBareName.mid(kMemberCount.size() + 1));
    }
  }
}

// Appends the block's output to `out` when the condition holds and leaves `out` alone otherwise,
// also when there are no contents.
void ConditionalNode::ProcessInto(QString& out, const rbCore* item, const DocSetSourceContents* contents,
                                  qint64 loopPass, ItemInfo& info, zobSourceDocOutput* output,
                                  TemplateBuildServices& processor) const {
  if (!contents) return;
  bool holds = EvaluateLoopPass(loopPass);
  // A loop-pass name is decided by its bound alone; it never reaches Evaluate, so an ItemInfo
  // entry of the same name cannot turn it on.
  if (!holds && !pIsLoopPass) holds = Evaluate(item, contents, info, processor);
  if (!holds) return;

  // Only a member shown in a TYPE block gets a type link; for other blocks and items the ItemInfo
  // stays untouched here.
  const auto* member = pSetsTypeLink ? KindCast<rbSubElement>(item) : nullptr;
  QString previousTypeLink;
  if (member)
    previousTypeLink = SaveAndReplaceItemInfoEntry(info, kTypeLink,
                                                   processor.TypeLinkText(member->GetValueType(), member->GetParentFullName()));
  ProcessSubnodesInto(out, item, contents, loopPass, info, output, processor);
  // Puts back what an enclosing block had stored, so the text after this block does not see this
  // member's link.
  if (member) RestoreItemInfoEntry(info, kTypeLink, previousTypeLink);
}

// Answers the five source words from the item's source record; without an item or a record each of
// them is false.
bool ConditionalNode::HasSourcePart(const rbCore* item, const TemplateBuildServices& processor) const {
  const ItemSourceCode* source = item ? processor.SourceCodeOf(*item) : nullptr;
  if (!source) return false;
  switch (pWord) {
    case Word::SourceCode:
      return !source->code.isEmpty();
    case Word::LongSourceCode:
      // Strictly more: code of exactly kUnfoldedLines lines does not count as long.
      return source->codeLines > ItemSourceCode::kUnfoldedLines;
    case Word::SourcePlace:
      return !source->path.isEmpty();
    case Word::SourceLink:
      return !source->link.isEmpty();
    case Word::SourceNotice:
      return !source->notice.isEmpty();
    default:
      return false;
  }
}

// Gives false when no operator was stored, which is how ProcessInto gets past this test for
// ordinary names.
bool ConditionalNode::EvaluateLoopPass(qint64 loopPass) const {
  const double pass = double(loopPass);
  switch (pLoopPassOp) {
    case u'<':
      return pass < pLoopPassBound;
    case u'>':
      return pass > pLoopPassBound;
    case u'=':
      return pass == pLoopPassBound;
    default:
      return false;
  }
}

bool ConditionalNode::Evaluate(const rbCore* item, const DocSetSourceContents* contents, const ItemInfo& info,
                               const TemplateBuildServices& processor) const {
  // Without contents the answer is false for a negated name as well, as the negation is applied
  // only below.
  if (!contents) return false;
  // The comparison flips the answer when the name is negated. Each false of EvaluateFor thus makes
  // the "~" form hold, also where the word does not suit the item: "~COMMENTS" holds on an
  // element, because only members answer COMMENTS.
  return EvaluateFor(item, contents, info, processor) != pNegated;
}

// The order of the tests matters: ItemInfo entries, then words that can be answered without an
// item, then the source counts of a page without one, then attributes, elements and members.
bool ConditionalNode::EvaluateFor(const rbCore* item, const DocSetSourceContents* contents, const ItemInfo& info,
                                  const TemplateBuildServices& processor) const {
  // An entry that is present decides for good: an empty one gives false and does not fall through
  // to a built-in word of the same name.
  if (const QString* entry = info.find(pBareKey)) return !entry->isEmpty();
  if (pWord == Word::InfoNote) return contents->HasInfoNote(pContentName);
  if (pWord == Word::InfoField) return contents->HasInfoField(pContentName);
  if (pWord == Word::Mmd) return processor.DocSetOptionAsBoolean(QStringLiteral("useMultiMarkdown"));
  // Asks the option alone, whereas SHOWSCOPE further down also needs the item to have a scope.
  if (pWord == Word::MemberScopes) return processor.DocSetOptionAsBoolean(QStringLiteral("ShowScope"));
  if (pWord == Word::NotDocumented) return !contents->NotDocumented().isEmpty();
  if (pWord == Word::SuperclassNotDocumented) return !contents->NotDocumentedSuperclassReason(item).isEmpty();
  if (pWord == Word::ShowSourceCode) return processor.DocSetOptionAsBoolean(zobDocSetOptions::kShowSourceCode);
  // Relies on the order of the Word enumeration: the five source words must stay together,
  // SourceCode first and SourceNotice last. Another word placed between them would end in
  // HasSourcePart and answer false.
  if (pWord >= Word::SourceCode && pWord <= Word::SourceNotice) return HasSourcePart(item, processor);

  // An overview page is about the whole source, as the main page is.
  if (!item || KindCast<OverviewPage>(item))
    return pSourceCountCode != 0 && contents->CountElements(pSourceCountCode) > 0;
  // Elements, members and merged sets carry attributes alike.
  if (pWord == Word::Attributes) return !item->GetAttributeText().isEmpty();
  if (pWord == Word::Deprecated) return AttributeLabels::IsDeprecated(*item);
  if (pWord == Word::ScopeMark) return !ScopeMarks::Label(*item).isEmpty();

  // A lambda, so the option is looked up only when SHOWSCOPE is the word asked.
  const auto showScope = [&] { return processor.DocSetOptionAsBoolean(QStringLiteral("ShowScope")); };
  // A merged member set is an element too; members, the most asked, are
  // told apart from elements with one cast.
  if (const auto* element = KindCast<rbElement>(item)) {
    // Must come before the other element tests, as a merged set would pass for an ordinary element
    // there. It answers SHARED_NOTE_PART only; counts and other words are false for it.
    if (const auto* merged = KindCast<zobMergedSubelementSet>(element))
      return pWord == Word::SharedNotePart && !merged->SharedNote().isEmpty();
    if (pMemberCountCode != 0) return element->CountSubElements(pMemberCountCode) > 0;
    if (pNestedCountCode != 0) return !contents->NestedElements(*element, pNestedCountCode).isEmpty();
    // Compares the number of members of all kinds together, while the count names above look at
    // one kind.
    if (pMemberCountOp != 0) {
      const double count = double(element->CountSubElements());
      return pMemberCountOp == u'<' ? count < pMemberCountBound
             : pMemberCountOp == u'>' ? count > pMemberCountBound
                                      : count == pMemberCountBound;
    }
    // Put off until INTERFACES or AGGREGATES asks, so the other words do not pay for the cast.
    const auto isInterface = [&] { return KindCast<rbInterface>(item) != nullptr; };
    switch (pWord) {
      case Word::CanInherit:
        return element->CanInherit();
      case Word::Note:
        // With a secondary name "Usage" the section asked for is "SECTION:Usage"; without one the
        // empty text is passed.
        return element->HasNoteSection(pSecondaryName.isEmpty() ? QString() : "SECTION:" + pSecondaryName);
      case Word::Interfaces:
        // INTERFACES and AGGREGATES read the same list and split it by the kind of the element, so
        // at most one of them holds.
        return !isInterface() && !element->GetInterfaces().isEmpty();
      case Word::Aggregates:
        return isInterface() && !element->GetInterfaces().isEmpty();
      case Word::ShowScope:
        return showScope() && !element->GetScope().isEmpty();
      case Word::MemberSummaries:
        return MemberTable::AnySummaryLine(*element);
      case Word::Subclasses:
        return !contents->Hierarchy().Subclasses(*element).isEmpty();
      case Word::Implementors:
        return !contents->Hierarchy().Implementors(*element).isEmpty();
      case Word::Superclasses:
        return contents->Hierarchy().Superclass(*element) != nullptr;
      case Word::InheritedMembers:
        return InheritsMembers(*element, *contents);
      default:
        return false;
    }
  }
  if (const auto* member = KindCast<rbSubElement>(item)) {
    switch (pWord) {
      case Word::Note:
        return member->HasNote();
      case Word::DeclaredNote: {
        const auto* property = KindCast<rbPropertyCore>(item);
        // Only properties have a declared note; other members answer false.
        return property && property->HasDeclaredNote();
      }
      case Word::SharedNotePart: {
        const auto* method = KindCast<rbMethodCore>(item);
        // For a single member only a method can have a shared note; merged sets were answered
        // above.
        return method && method->HasSharedNote();
      }
      case Word::Comments:
        return member->HasComments();
      case Word::Type:
        return !member->GetValueType().isEmpty();
      case Word::Value:
        return !member->GetValue().isEmpty();
      case Word::QuotedValue:
        return ValueDisplay::IsQuotedType(member->GetValueType());
      case Word::LongValue:
        return ValueDisplay::IsLong(member->GetValue());
      case Word::Instances: {
        const auto* constant = KindCast<rbConstant>(item);
        // Needs both the option and a constant with at least one instance.
        return processor.DocSetOptionAsBoolean(QStringLiteral("includeConstantInstances")) && constant &&
               constant->CountInstances() > 0;
      }
      case Word::Alias: {
        const auto* external = KindCast<rbExternalMethod>(item);
        // An alias of nothing but white space counts as none.
        return external && !external->Alias().trimmed().isEmpty();
      }
      case Word::Soft: {
        const auto* external = KindCast<rbExternalMethod>(item);
        return external && external->IsSoft();
      }
      case Word::ShowScope:
        return showScope() && !member->GetScope().isEmpty();
      case Word::ParameterInfo:
        return member->CountParamDocInfo() > 0;
      case Word::ReturnInfo:
        return member->HasReturnInfo();
      case Word::ScopedTypeLink:
        // Builds the link text just to see whether there is one, from the same type and parent
        // name that a TYPE block uses for its link.
        return !processor.BuildScopedTypeLinkText(member->GetValueType(), member->GetParentFullName()).isEmpty();
      case Word::ParameterDefaults:
        return MemberTable::AnyParameterDefault(*member);
      case Word::ValueDescriptions:
        return MemberTable::AnyValueDescription(*member);
      default:
        return false;
    }
  }
  // Reached by an item that is neither an element nor a member; its "~" forms therefore hold.
  return false;
}
