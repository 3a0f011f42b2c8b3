#include "templates/TemplateNode.h"

#include "platform/HTMLEntities.h"
#include "platform/KillableThread.h"
#include "platform/TextCase.h"
#include "templates/ConditionalNode.h"
#include "templates/LiteralNode.h"
#include "templates/LoopNode.h"
#include "templates/SubPageNodes.h"
#include "templates/TemplateBuildServices.h"
#include "templates/TemplateExceptions.h"
#include "templates/ValueNodes.h"

namespace {

const QString kMarker = QStringLiteral("<!--ZOB:");
const QString kTagEnd = QStringLiteral("-->");

struct TagWord {
  const char* word;
  TemplateNode::eTagType type;
};

const TagWord kTagWords[] = {
    {"StartRowPrefix", TemplateNode::eTagType::StartRowPrefix},
    {"EndRowPrefix", TemplateNode::eTagType::EndRowPrefix},
    {"StartRowPostfix", TemplateNode::eTagType::StartRowPostfix},
    {"EndRowPostfix", TemplateNode::eTagType::EndRowPostfix},
    {"StartColumnPrefix", TemplateNode::eTagType::StartColumnPrefix},
    {"EndColumnPrefix", TemplateNode::eTagType::EndColumnPrefix},
    {"StartColumnPostfix", TemplateNode::eTagType::StartColumnPostfix},
    {"EndColumnPostfix", TemplateNode::eTagType::EndColumnPostfix},
    {"IF", TemplateNode::eTagType::If},
    {"ENDIF", TemplateNode::eTagType::EndIf},
    {"INFO_FIELD", TemplateNode::eTagType::InfoField},
    {"VAR", TemplateNode::eTagType::InfoField},
    {"INFO_NOTE", TemplateNode::eTagType::InfoNote},
    {"END_INFO_NOTE", TemplateNode::eTagType::EndInfoNote},
    {"ITEM_DATA", TemplateNode::eTagType::ItemData},
    {"LVAR", TemplateNode::eTagType::ItemData},
    {"LOOP", TemplateNode::eTagType::Loop},
    {"ENDLOOP", TemplateNode::eTagType::EndLoop},
    {"NEWFILE", TemplateNode::eTagType::NewFile},
    {"END_NEWFILE", TemplateNode::eTagType::EndNewFile},
    {"ANCHOR_DESTINATION", TemplateNode::eTagType::AnchorDestination},
};

// Parts 1 to the last joined again: the directive text after its word.
QString ArgumentText(const QStringList& parts) {
  QString result;
  for (qsizetype i = 1; i < parts.size(); ++i) {
    if (i > 1) result += QLatin1Char(':');
    result += parts[i];
    yieldPoint();
  }
  return result;
}

// The ending tag X of a block opened by O, found by counting depth: every
// further O before the next X opens an identical block nested inside, which
// that X closes first. Chains of identical blocks, and identical blocks side
// by side inside one, are matched this way.
qsizetype FindMatchingEnd(qsizetype start, const QString& text, const QString& opening, const QString& ending) {
  qsizetype depth = 1;
  qsizetype from = start + 1;
  for (;;) {
    const qsizetype x = textFind(text, ending, from);
    if (x < 0) return -1;
    const qsizetype o = textFind(text, opening, from);
    if (o >= 0 && o + opening.size() <= x) {
      ++depth;
      from = o + 1;
      continue;
    }
    if (--depth == 0) return x;
    from = x + 1;
  }
}

qsizetype FindArgumentBlockEnd(qsizetype start, const QString& text, const QStringList& parts,
                               const char* endWord) {
  if (parts.size() < 2) return -1;
  const QString ending = kMarker + QLatin1String(endWord) + QLatin1Char(':') + ArgumentText(parts) + kTagEnd;
  const QString opening = kMarker + parts.join(QLatin1Char(':')) + kTagEnd;
  return FindMatchingEnd(start, text, opening, ending);
}

}  // namespace

TemplateNode::TemplateNode(const QString& contents, const zobTemplateSet* templateSet, const QString& styleName,
                           PageStack& pageStack) {
  BuildFromTemplateText(contents, templateSet, styleName, pageStack);
}

TemplateNode::TemplateNode(const QString& startingTag, const QString& endingTag)
    : pEndingTag(endingTag), pStartingTag(startingTag) {}

TemplateNode::~TemplateNode() = default;

void TemplateNode::ParseRoot(const QString& contents, const zobTemplateSet* templateSet, const QString& styleName,
                             PageStack& pageStack) {
  BuildFromTemplateText(contents, templateSet, styleName, pageStack);
}

void TemplateNode::BuildFromTemplateText(const QString& contents, const zobTemplateSet* templateSet,
                                         const QString& styleName, PageStack& pageStack) {
  QString remaining = contents;
  while (!remaining.isEmpty()) {
    try {
      remaining = ExtractNextPart(remaining, templateSet, styleName, pageStack);
    } catch (TemplateFault& fault) {
      fault.Locate(remaining, contents.size() - remaining.size());
      throw;
    }
    yieldPoint();
  }
}

QString TemplateNode::ExtractNextPart(const QString& remaining, const zobTemplateSet* templateSet,
                                      const QString& styleName, PageStack& pageStack) {
  const qsizetype p = textFind(remaining, kMarker);
  if (p < 0) {
    pSubnodes.push_back(std::make_unique<LiteralNode>(remaining));
    return QString();
  }
  if (p > 0) {
    pSubnodes.push_back(std::make_unique<LiteralNode>(remaining.left(p)));
    return remaining.mid(p);
  }

  const qsizetype e = textFind(remaining, kTagEnd);
  if (e < 0) throw TemplateProcessingException();
  const QString tag = remaining.left(e + 3);
  const QString directive = tag.mid(8, tag.size() - 11);
  const QStringList parts = directive.split(QLatin1Char(':'));
  const QString afterTag = remaining.mid(e + 3);

  const eTagType type = GetTagType(parts);
  switch (type) {
    case eTagType::InfoField:
      pSubnodes.push_back(std::make_unique<InfoFieldNode>(tag, parts));
      return afterTag;
    case eTagType::ItemData:
      pSubnodes.push_back(std::make_unique<ItemDataNode>(tag, parts));
      return afterTag;
    case eTagType::AnchorDestination:
      pSubnodes.push_back(std::make_unique<AnchorDestinationNode>(tag));
      return afterTag;
    case eTagType::StartRowPrefix:
    case eTagType::StartRowPostfix:
    case eTagType::StartColumnPrefix:
    case eTagType::StartColumnPostfix: {
      const char* endMarker = type == eTagType::StartRowPrefix      ? "<!--ZOB:EndRowPrefix-->"
                              : type == eTagType::StartRowPostfix   ? "<!--ZOB:EndRowPostfix-->"
                              : type == eTagType::StartColumnPrefix ? "<!--ZOB:EndColumnPrefix-->"
                                                                    : "<!--ZOB:EndColumnPostfix-->";
      const QString marker = QLatin1String(endMarker);
      // The first marker closes the block, searched from the text's start
      // like the parse of the whole text.
      const qsizetype m = textFind(remaining, marker);
      if (m < 0) throw TemplateProcessingException();
      const QString block = m > e + 3 ? remaining.mid(e + 3, m - (e + 3)) : QString();
      if (type == eTagType::StartRowPrefix)
        pSubnodes.push_back(std::make_unique<RowPrefixNode>(block));
      else if (type == eTagType::StartRowPostfix)
        pSubnodes.push_back(std::make_unique<RowPostfixNode>(block));
      else if (type == eTagType::StartColumnPrefix)
        pSubnodes.push_back(std::make_unique<ColumnPrefixNode>(block));
      else
        pSubnodes.push_back(std::make_unique<ColumnPostfixNode>(block));
      return remaining.mid(m + marker.size());
    }
    case eTagType::InfoNote:
    case eTagType::If:
    case eTagType::Loop:
    case eTagType::NewFile: {
      if (type == eTagType::NewFile) {
        for (const QString& entry : pageStack)
          if (textEquals(entry, directive)) throw TemplateLoopException();
        pageStack.append(directive);
      }
      const qsizetype m = type == eTagType::InfoNote ? FindInfoNoteEnd(0, remaining, parts)
                          : type == eTagType::If     ? FindConditionalEnd(0, remaining, parts)
                          : type == eTagType::Loop   ? FindLoopEnd(0, remaining, parts)
                                                     : FindNewFileEnd(0, remaining, parts);
      if (m < 0) throw TemplateProcessingException();
      const qsizetype c = textFind(remaining, kTagEnd, m);
      const QString ending = remaining.mid(m, c + 3 - m);
      const QString block = remaining.mid(e + 3, m - (e + 3));
      if (type == eTagType::InfoNote) {
        pSubnodes.push_back(
            std::make_unique<InfoNoteNode>(tag, parts, ending, block, templateSet, styleName, pageStack));
      } else if (type == eTagType::If) {
        pSubnodes.push_back(
            std::make_unique<ConditionalNode>(tag, parts, ending, block, templateSet, styleName, pageStack));
      } else if (type == eTagType::Loop) {
        pSubnodes.push_back(
            std::make_unique<LoopNode>(tag, parts, ending, block, templateSet, styleName, pageStack));
      } else {
        auto node = std::make_unique<NewFileNode>(tag, parts, block, templateSet, styleName, pageStack);
        pageStack.removeLast();
        pSubnodes.push_back(std::move(node));
      }
      return remaining.mid(c + 3);
    }
    default:
      // An unknown word or an end that closes no block: the rest is dropped.
      return QString();
  }
}

qsizetype TemplateNode::FindConditionalEnd(qsizetype start, const QString& text, const QStringList& parts) {
  return FindArgumentBlockEnd(start, text, parts, "ENDIF");
}

qsizetype TemplateNode::FindLoopEnd(qsizetype start, const QString& text, const QStringList& parts) {
  return FindArgumentBlockEnd(start, text, parts, "ENDLOOP");
}

qsizetype TemplateNode::FindNewFileEnd(qsizetype start, const QString& text, const QStringList& parts) {
  return FindArgumentBlockEnd(start, text, parts, "END_NEWFILE");
}

qsizetype TemplateNode::FindInfoNoteEnd(qsizetype start, const QString& text, const QStringList& parts) {
  const QString ending = kMarker + QStringLiteral("END_INFO_NOTE:") + GetTagName(parts) + kTagEnd;
  const QString opening = kMarker + parts.join(QLatin1Char(':')) + kTagEnd;
  return FindMatchingEnd(start, text, opening, ending);
}

QString TemplateNode::GetTagName(const QStringList& parts) { return parts.size() < 2 ? QString() : parts[1]; }

TemplateNode::eTagType TemplateNode::GetTagType(const QStringList& parts) {
  if (parts.isEmpty()) return eTagType::Unknown;
  for (const TagWord& entry : kTagWords)
    if (textEquals(parts[0], QString::fromLatin1(entry.word))) return entry.type;
  return eTagType::Unknown;
}

void TemplateNode::ProcessInto(QString&, const rbCore*, const DocSetSourceContents*, qint64, ItemInfo&,
                               zobSourceDocOutput*, TemplateBuildServices&) const {}

QString TemplateNode::Process(const rbCore* item, const DocSetSourceContents* contents, qint64 loopPass, ItemInfo& info,
                              zobSourceDocOutput* output, TemplateBuildServices& processor) const {
  QString result;
  ProcessInto(result, item, contents, loopPass, info, output, processor);
  return result;
}

void TemplateNode::ProcessSubnodesInto(QString& out, const rbCore* item, const DocSetSourceContents* contents,
                                       qint64 loopPass, ItemInfo& info, zobSourceDocOutput* output,
                                       TemplateBuildServices& processor) const {
  const QString link = info.value(QStringLiteral("LINK"));
  const bool comments = processor.IncludeComments();
  for (const auto& child : pSubnodes) {
    if (comments) out += child->GetStartingTagText();
    child->ProcessInto(out, item, contents, loopPass, info, output, processor);
    if (comments) out += child->GetEndingTagText();
    yieldPoint();
  }
  RestoreItemInfoEntry(info, QStringLiteral("LINK"), link);
}

QString TemplateNode::ProcessSubnodes(const rbCore* item, const DocSetSourceContents* contents, qint64 loopPass,
                                      ItemInfo& info, zobSourceDocOutput* output,
                                      TemplateBuildServices& processor) const {
  QString result;
  if (pOutputSizeHint > 0) result.reserve(pOutputSizeHint);
  ProcessSubnodesInto(result, item, contents, loopPass, info, output, processor);
  pOutputSizeHint = result.size();
  return result.isEmpty() ? QString() : result;
}

QString TemplateNode::WalkSubnodes() const {
  QString result;
  for (const auto& child : pSubnodes) {
    result += child->TestWalk();
    yieldPoint();
  }
  return result;
}

QString TemplateNode::TestWalk() const { return WalkSubnodes(); }

QString TemplateNode::EncodeHTMLEntities(const QString& text) { return ::EncodeHTMLEntities(text); }

QString TemplateNode::SaveAndReplaceItemInfoEntry(ItemInfo& info, const QString& name, const QString& value) {
  const QString previous = info.value(name);
  info.insert(name, value);
  return previous;
}

void TemplateNode::RestoreItemInfoEntry(ItemInfo& info, const QString& name, const QString& previous) {
  if (!previous.isEmpty())
    info.insert(name, previous);
  else
    info.remove(name);
}

void NamedNode::ExtractNames(const QStringList& parts) {
  pName = GetTagName(parts);
  const qsizetype o = pName.indexOf(QLatin1Char('['));
  if (o < 0) return;
  const qsizetype c = pName.indexOf(QLatin1Char(']'), o);
  if (c < 0) throw TemplateProcessingException();
  pSecondaryName = pName.mid(o + 1, c - o - 1);
  pName = pName.left(o);
}

SingleNode::SingleNode(const QString& tagText, const QStringList& parts) : NamedNode(tagText, QString()) {
  pName = GetTagName(parts);
  if (pName.isEmpty()) throw TemplateProcessingException();
}
