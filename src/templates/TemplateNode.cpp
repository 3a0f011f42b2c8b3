/*
 * Turns template text into a tree of nodes and renders that tree by appending to one output text.
 * Parsing takes literal runs and directives off the front of a block in turn; a block directive
 * hands its body to the constructor of its node, and a sub-page template is parsed once and shared
 * through the TemplateParse. Rendering walks the children in order with one ItemInfo, whose
 * entries a node may replace for a while and then put back. A parse fault gains its position in
 * the innermost text and, inside a sub-page template, its file name on the way out.
 */
#include "templates/TemplateNode.h"

#include "platform/KillableThread.h"
#include "platform/TextCase.h"
#include "templates/ConditionalNode.h"
#include "templates/LiteralNode.h"
#include "templates/LoopNode.h"
#include "templates/PageText.h"
#include "templates/NavTreeNode.h"
#include "templates/SearchIndexNode.h"
#include "templates/SubPageNodes.h"
#include "templates/TemplateBuildServices.h"
#include "templates/TemplateExceptions.h"
#include "templates/TemplateParse_p.h"
#include "templates/TemplateText_p.h"
#include "templates/ValueNodes.h"
#include "templates/zobTemplateSet.h"

#include <utility>

namespace {

const QString kTagEnd = QStringLiteral("-->");

struct TagWord {
  const char* word;
  TemplateNode::eTagType type;
};

// Several words may give one type: INFO_FIELD and VAR build the same node, as do ITEM_DATA and
// LVAR. A word that is not in this table becomes Unknown, and ExtractNextPart then drops the rest
// of the block.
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
    {"SEARCH_INDEX", TemplateNode::eTagType::SearchIndex},
    {"NAV_TREE", TemplateNode::eTagType::NavTree},
};

// The position just after marker i's tag.
qsizetype AfterTag(const TemplateText& text, qsizetype i) { return text.TagEnd(i) + kTagEnd.size(); }

}  // namespace

TemplateNode::TemplateNode(const QString& contents, const zobTemplateSet* templateSet, const QString& styleName,
                           PageStack& pageStack) {
  ParseRoot(contents, templateSet, styleName, pageStack);
}

// Both tags are kept as written, because ProcessSubnodesInto echoes them around the node's output
// when comments are included. A node without a block passes an empty ending tag.
TemplateNode::TemplateNode(const QString& startingTag, const QString& endingTag)
    : pEndingTag(endingTag), pStartingTag(startingTag) {}

TemplateNode::~TemplateNode() = default;

// The style name is not used. The parse and the scanned text live only until this returns, so a
// node must not keep the block or its references. Children are appended to those already there, so
// a node should be parsed once.
void TemplateNode::ParseRoot(const QString& contents, const zobTemplateSet* templateSet, const QString&,
                             PageStack& pageStack) {
  TemplateParse parse(templateSet, pageStack);
  const TemplateText text(contents);
  BuildFromTemplateText(TemplateBlock{parse, text, 0, contents.size(), 0});
}

// Each step either moves position forward or throws, which is what ends the loop. The depth
// counted by EnterText covers the nested blocks too, since their nodes are constructed inside
// ExtractNextPart.
void TemplateNode::BuildFromTemplateText(const TemplateBlock& block) {
  block.parse.EnterText();
  qsizetype position = block.begin;
  qsizetype marker = block.firstMarker;
  while (position < block.end) {
    try {
      ExtractNextPart(block, position, marker);
    } catch (TemplateFault& fault) {
      // ExtractNextPart moves position only after a node is made, so here it is still the start of
      // the failing directive. Outer blocks call Locate as well, but the first position stays.
      fault.Locate(block.text.Text(), position);
      throw;
    }
    yieldPoint();
  }
  block.parse.LeaveText();
}

void TemplateNode::ExtractNextPart(const TemplateBlock& block, qsizetype& position, qsizetype& marker) {
  const TemplateText& text = block.text;
  const QString& all = text.Text();
  // Markers at or beyond the end belong to the enclosing text, so the rest of this block is then
  // one literal.
  const qsizetype p = marker < text.MarkerCount() ? text.MarkerPosition(marker) : block.end;
  if (p >= block.end) {
    pSubnodes.push_back(std::make_unique<LiteralNode>(all.mid(position, block.end - position)));
    position = block.end;
    return;
  }
  if (p > position) {
    pSubnodes.push_back(std::make_unique<LiteralNode>(all.mid(position, p - position)));
    // The marker stays as it is: it now lies at position, and the next call takes its directive.
    position = p;
    return;
  }

  // The sign of TagEnd has to be tested first, as AfterTag adds three and could turn a negative
  // result into a plausible position. A tag that closes only beyond this block is malformed too.
  if (text.TagEnd(marker) < 0 || AfterTag(text, marker) > block.end) throw TemplateProcessingException();
  const qsizetype afterTag = AfterTag(text, marker);
  const QString tag = all.mid(p, afterTag - p);
  // Cuts the eight characters of the opener and the three of the tag end. A tag of 20 characters
  // leaves the 9 from index 8 on, which are then split at the colons into word and arguments.
  const QString directive = tag.mid(8, tag.size() - 11);
  const QStringList parts = directive.split(QLatin1Char(':'));
  auto moveAfter = [&](qsizetype i) {
    position = AfterTag(text, i);
    marker = text.NextAfterTag(i);
  };

  const eTagType type = GetTagType(parts);
  switch (type) {
    case eTagType::InfoField:
      pSubnodes.push_back(std::make_unique<InfoFieldNode>(tag, parts));
      moveAfter(marker);
      return;
    case eTagType::ItemData:
      pSubnodes.push_back(std::make_unique<ItemDataNode>(tag, parts));
      moveAfter(marker);
      return;
    case eTagType::AnchorDestination:
      pSubnodes.push_back(std::make_unique<AnchorDestinationNode>(tag));
      moveAfter(marker);
      return;
    case eTagType::SearchIndex:
      pSubnodes.push_back(std::make_unique<SearchIndexNode>(tag, parts));
      moveAfter(marker);
      return;
    case eTagType::NavTree:
      pSubnodes.push_back(std::make_unique<NavTreeNode>(tag, parts));
      moveAfter(marker);
      return;
    case eTagType::StartRowPrefix:
    case eTagType::StartRowPostfix:
    case eTagType::StartColumnPrefix:
    case eTagType::StartColumnPostfix: {
      // The first end marker closes the block, searched from the opening on.
      const qsizetype endMarker = text.NextLayoutEnd(marker);
      if (endMarker < 0 || AfterTag(text, endMarker) > block.end) throw TemplateProcessingException();
      const qsizetype m = text.MarkerPosition(endMarker);
      // The body goes to the node as plain text, so directives in it are not parsed here. An end
      // marker that starts inside the opening tag gives an empty body.
      const QString body = m > afterTag ? all.mid(afterTag, m - afterTag) : QString();
      if (type == eTagType::StartRowPrefix)
        pSubnodes.push_back(std::make_unique<RowPrefixNode>(body));
      else if (type == eTagType::StartRowPostfix)
        pSubnodes.push_back(std::make_unique<RowPostfixNode>(body));
      else if (type == eTagType::StartColumnPrefix)
        pSubnodes.push_back(std::make_unique<ColumnPrefixNode>(body));
      else
        pSubnodes.push_back(std::make_unique<ColumnPostfixNode>(body));
      moveAfter(endMarker);
      return;
    }
    case eTagType::InfoNote:
    case eTagType::If:
    case eTagType::Loop:
    case eTagType::NewFile: {
      PageStack& pageStack = block.parse.Pages();
      if (type == eTagType::NewFile) {
        // The whole directive is compared, arguments included, with the pages still being parsed.
        // If NEWFILE:A leads to a template that holds NEWFILE:A again, the second one throws
        // instead of recursing without end.
        for (const QString& entry : pageStack)
          if (textEquals(entry, directive)) throw TemplateLoopException();
        pageStack.append(directive);
        block.parse.NotePageOpened(directive);
      }
      // An IF, LOOP or NEWFILE without an argument has no end.
      const qsizetype ending = type != eTagType::InfoNote && parts.size() < 2 ? -1 : text.MatchingEnd(marker);
      if (ending < 0 || AfterTag(text, ending) > block.end) throw TemplateProcessingException();
      const qsizetype m = text.MarkerPosition(ending);
      const QString endingTag = all.mid(m, AfterTag(text, ending) - m);
      // An ending tag inside the opening tag leaves the block all the rest
      // of the text, as a cut with a negative length does.
      const TemplateBlock body{block.parse, text, afterTag, m >= afterTag ? m : block.end, text.NextAfterTag(marker)};
      if (type == eTagType::InfoNote) {
        pSubnodes.push_back(std::make_unique<InfoNoteNode>(tag, parts, endingTag, body));
      } else if (type == eTagType::If) {
        pSubnodes.push_back(std::make_unique<ConditionalNode>(tag, parts, endingTag, body));
      } else if (type == eTagType::Loop) {
        pSubnodes.push_back(std::make_unique<LoopNode>(tag, parts, endingTag, body));
      } else {
        auto node = std::make_unique<NewFileNode>(tag, parts, body);
        // The directive must stay on the stack while the node is constructed, so that parses
        // started there can detect a loop. It is taken off afterwards, which lets a later sibling
        // name the same page.
        pageStack.removeLast();
        pSubnodes.push_back(std::move(node));
        // Tells ProcessSubnodesInto that a child may leave "LINK" changed, so that the entry is
        // put back after the children have run.
        pChildSetsLink = true;
      }
      // The body was already handled by the node's constructor, so parsing goes on behind the
      // ending tag.
      moveAfter(ending);
      return;
    }
    default:
      // An unknown word or an end that closes no block: the rest is dropped.
      position = block.end;
      return;
  }
}

// A reused tree skips the parse but not its checks: ReuseSubPage tests loops and depth against the
// place that names the page now. The root is a plain TemplateNode, whose ProcessInto writes
// nothing, so its output comes from the ProcessSubnodes methods.
std::shared_ptr<const TemplateNode> TemplateNode::SubPageTree(TemplateParse& parse, const QString& pageName) {
  const QString fileName = pageName + QStringLiteral(".html");
  if (const TemplateParse::SubPage* parsed = parse.FindSubPage(pageName)) {
    try {
      parse.ReuseSubPage(*parsed);
    } catch (TemplateFault& fault) {
      fault.InFile(fileName, QString());  // met in the parsed tree: the file is known, its line not
      throw;
    }
    return parsed->tree;
  }
  parse.BeginSubPage();
  const TemplateText text(QString::fromUtf8(parse.TemplateSet()->SubPageTemplateContents(pageName)));
  auto tree = std::make_shared<TemplateNode>();
  try {
    // The same parse is passed on, so nesting depth and page stack continue from the block that
    // named this page.
    tree->BuildFromTemplateText(TemplateBlock{parse, text, 0, text.Text().size(), 0});
  } catch (TemplateFault& fault) {
    fault.InFile(fileName, text.Text());
    throw;
  }
  // The tree handed back may be an earlier one than that just built, as EndSubPage keeps the first
  // tree stored under a name.
  return parse.EndSubPage(pageName, std::move(tree)).tree;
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
  // Only a page block sets "LINK" without putting it back; every other
  // child leaves it as it found it, so it is put back only after a page
  // block, and an empty entry is removed as RestoreItemInfoEntry removes it.
  static const CIKey kLink(QStringLiteral("LINK"));
  // The text is copied before the children run, as they may change the dictionary and the pointer
  // is not used after that. With "LINK" at a.html and a page block setting b.html, later siblings
  // see b.html and the caller finds a.html again.
  const QString* entry = info.find(kLink);
  const bool restore = pChildSetsLink || (entry && entry->isEmpty());
  const QString link = restore && entry ? *entry : QString();
  const bool comments = processor.IncludeComments();
  for (const auto& child : pSubnodes) {
    if (comments) out += child->GetStartingTagText();
    child->ProcessInto(out, item, contents, loopPass, info, output, processor);
    if (comments) out += child->GetEndingTagText();
    yieldPoint();
  }
  if (restore) RestoreItemInfoEntry(info, kLink, link);
}

QString TemplateNode::ProcessSubnodes(const rbCore* item, const DocSetSourceContents* contents, qint64 loopPass,
                                      ItemInfo& info, zobSourceDocOutput* output,
                                      TemplateBuildServices& processor) const {
  QString result;
  // Relaxed order is enough, because the value only sizes the buffer and guards no other data.
  // After an output of 5000 characters the next call reserves 5000; a wrong guess costs memory or
  // regrowth, not correctness.
  const qsizetype hint = pOutputSizeHint.load(std::memory_order_relaxed);
  if (hint > 0) result.reserve(hint);
  ProcessSubnodesInto(result, item, contents, loopPass, info, output, processor);
  pOutputSizeHint.store(result.size(), std::memory_order_relaxed);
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

QString TemplateNode::EncodeHTMLEntities(const QString& text) { return PageText::FromText(text); }

// An absent entry comes back as an empty text, the same as one that was present but empty.
// RestoreItemInfoEntry therefore removes the entry in both cases.
QString TemplateNode::SaveAndReplaceItemInfoEntry(ItemInfo& info, const CIKeyView& name, const QString& value) {
  // One search: the entry is made (empty) when absent, as insert makes it.
  QString& entry = info[name];
  QString previous = std::exchange(entry, value);
  return previous;
}

void TemplateNode::RestoreItemInfoEntry(ItemInfo& info, const CIKeyView& name, const QString& previous) {
  if (!previous.isEmpty())
    info.insert(name, previous);
  else
    info.remove(name);
}

// Title[Alt] gives the name Title and the secondary name Alt; text behind the closing bracket is
// dropped. Without an opening bracket the secondary name stays empty.
void NamedNode::ExtractNames(const QStringList& parts) {
  pName = GetTagName(parts);
  const qsizetype o = pName.indexOf(QLatin1Char('['));
  if (o < 0) return;
  const qsizetype c = pName.indexOf(QLatin1Char(']'), o);
  if (c < 0) throw TemplateProcessingException();
  pSecondaryName = pName.mid(o + 1, c - o - 1);
  pName = pName.left(o);
}

// Brackets are not split off here, so they remain part of the name. A directive without an
// argument, or with an empty one, is refused.
SingleNode::SingleNode(const QString& tagText, const QStringList& parts) : NamedNode(tagText, QString()) {
  pName = GetTagName(parts);
  if (pName.isEmpty()) throw TemplateProcessingException();
}
