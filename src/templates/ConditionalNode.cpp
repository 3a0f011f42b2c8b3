#include "templates/ConditionalNode.h"

#include "build/pages/DocSetSourceContents.h"
#include "build/pages/zobMergedSubelementSet.h"
#include "elements/rbElement.h"
#include "elements/rbInterface.h"
#include "model/rbConstant.h"
#include "model/rbExternalMethod.h"
#include "model/rbMethodCore.h"
#include "platform/TextCase.h"
#include "templates/LoopNode.h"
#include "templates/TemplateBuildServices.h"

ConditionalNode::ConditionalNode(const QString& startingTag, const QStringList& parts, const QString& endingTag,
                                 const QString& block, const zobTemplateSet* templateSet,
                                 const QString& styleName, PageStack& pageStack)
    : NamedNode(startingTag, endingTag) {
  ExtractNames(parts);
  pContentName = GetContentName(parts);
  BuildFromTemplateText(block, templateSet, styleName, pageStack);
}

QString ConditionalNode::TestWalk() const {
  return QStringLiteral("ConditionalStart:") + pName + WalkSubnodes() + QStringLiteral("ConditionalEnd:") + pName;
}

namespace {

bool IsLoopPassName(const QString& name) { return textStartsWith(name, u"LOOPPASS"); }

// Names answered by the count of one kind, with its type code.
struct CountedName {
  const char* name;
  qint64 code;
};

const CountedName kSourceCounts[] = {{"CLASSES", 1},        {"INTERFACES", 2},        {"MODULES", 3},
                                     {"WINDOWS", 4},        {"CONTAINERCONTROLS", 6}, {"WEBPAGES", 8},
                                     {"WEBDIALOGS", 9},     {"WEBCONTAINERS", 10}};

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

const CountedName* FindCounted(const QString& name, const CountedName* begin, const CountedName* end) {
  for (auto it = begin; it != end; ++it)
    if (Is(name, it->name)) return it;
  return nullptr;
}

}  // namespace

QString ConditionalNode::Process(const rbCore* item, const DocSetSourceContents* contents, qint64 loopPass,
                                 ItemInfo& info, zobSourceDocOutput* output,
                                 TemplateBuildServices& processor) const {
  if (!contents) return QString();
  bool holds = EvaluateLoopPass(loopPass);
  if (!holds && !IsLoopPassName(pName)) holds = Evaluate(item, contents, info, processor);
  if (!holds) return QString();

  const auto* member = dynamic_cast<const rbSubElement*>(item);
  const bool setsTypeLink = member && Is(pName, "TYPE");
  QString previousTypeLink;
  if (setsTypeLink)
    previousTypeLink = SaveAndReplaceItemInfoEntry(info, QStringLiteral("TYPE_LINK"),
                                                   processor.BuildTypeLinkText(member->GetValueType()));
  const QString text = ProcessSubnodes(item, contents, loopPass, info, output, processor);
  if (setsTypeLink) RestoreItemInfoEntry(info, QStringLiteral("TYPE_LINK"), previousTypeLink);
  return text;
}

bool ConditionalNode::EvaluateLoopPass(qint64 loopPass) const {
  if (!IsLoopPassName(pName)) return false;
  const QString rest = pName.mid(8);
  if (rest.isEmpty()) return false;
  const double bound = LoopNode::LeadingNumber(rest.mid(1));
  const double pass = double(loopPass);
  switch (rest[0].unicode()) {
    case '<':
      return pass < bound;
    case '>':
      return pass > bound;
    case '=':
      return pass == bound;
    default:
      return false;
  }
}

bool ConditionalNode::Evaluate(const rbCore* item, const DocSetSourceContents* contents, const ItemInfo& info,
                               const TemplateBuildServices& processor) const {
  if (!contents) return false;
  const bool negated = pName.startsWith(QLatin1Char('~'));
  const QString name = negated ? pName.mid(1) : pName;
  return EvaluateFor(name, item, contents, info, processor) != negated;
}

bool ConditionalNode::EvaluateFor(const QString& name, const rbCore* item, const DocSetSourceContents* contents,
                                  const ItemInfo& info, const TemplateBuildServices& processor) const {
  if (const QString* entry = info.find(name)) return !entry->isEmpty();
  if (Is(name, "INFO_NOTE")) return contents->HasInfoNote(pContentName);
  if (Is(name, "INFO_FIELD")) return contents->HasInfoField(pContentName);
  if (Is(name, "MMD")) return processor.DocSetOptionAsBoolean(QStringLiteral("useMultiMarkdown"));

  if (!item) {
    const CountedName* counted = FindCounted(name, std::begin(kSourceCounts), std::end(kSourceCounts));
    return counted && contents->CountElements(counted->code) > 0;
  }
  if (const auto* merged = dynamic_cast<const zobMergedSubelementSet*>(item))
    return Is(name, "SHARED_NOTE_PART") && !merged->SharedNote().isEmpty();

  const auto showScope = [&] { return processor.DocSetOptionAsBoolean(QStringLiteral("ShowScope")); };
  if (const auto* element = dynamic_cast<const rbElement*>(item)) {
    if (const CountedName* counted = FindCounted(name, std::begin(kMemberCounts), std::end(kMemberCounts)))
      return element->CountSubElements(counted->code) > 0;
    const bool isInterface = dynamic_cast<const rbInterface*>(item) != nullptr;
    if (Is(name, "CAN_INHERIT")) return element->CanInherit();
    if (Is(name, "NOTE"))
      return element->HasNoteSection(pSecondaryName.isEmpty() ? QString() : "SECTION:" + pSecondaryName);
    if (Is(name, "INTERFACES")) return !isInterface && !element->GetInterfaces().isEmpty();
    if (Is(name, "AGGREGATES")) return isInterface && !element->GetInterfaces().isEmpty();
    if (Is(name, "SHOWSCOPE")) return showScope() && !element->GetScope().isEmpty();
    return false;
  }
  if (const auto* member = dynamic_cast<const rbSubElement*>(item)) {
    const auto* method = dynamic_cast<const rbMethodCore*>(item);
    const auto* external = dynamic_cast<const rbExternalMethod*>(item);
    const auto* constant = dynamic_cast<const rbConstant*>(item);
    if (Is(name, "NOTE")) return member->HasNote();
    if (Is(name, "SHARED_NOTE_PART")) return method && method->HasSharedNote();
    if (Is(name, "COMMENTS")) return member->HasComments();
    if (Is(name, "TYPE")) return !member->GetValueType().isEmpty();
    if (Is(name, "VALUE")) return !member->GetValue().isEmpty();
    if (Is(name, "INSTANCES"))
      return processor.DocSetOptionAsBoolean(QStringLiteral("includeConstantInstances")) && constant &&
             constant->CountInstances() > 0;
    if (Is(name, "ALIAS")) return external && !external->Alias().trimmed().isEmpty();
    if (Is(name, "SOFT")) return external && external->IsSoft();
    if (Is(name, "SHOWSCOPE")) return showScope() && !member->GetScope().isEmpty();
    if (Is(name, "PARAMETER_INFO")) return member->CountParamDocInfo() > 0;
    if (Is(name, "RETURN_INFO")) return member->HasReturnInfo();
    return false;
  }
  return false;
}
