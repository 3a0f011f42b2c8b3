#include "model/ItemFileBlocks.h"

#include <algorithm>

namespace {

constexpr qsizetype kTagLength = 4;     // "#tag"
constexpr qsizetype kCloseLength = 8;   // "#tag End"
// Closing words are indexed this deep; a longer tag (none is near it) is
// checked against the closes found at that depth.
constexpr qsizetype kIndexedDepth = 64;
constexpr int kNoNode = -1;

// White space as the pattern's \s knows it.
bool isBlank(QChar c) {
  const char16_t u = c.unicode();
  return u == u' ' || u == u'\t' || u == u'\n' || u == u'\v' || u == u'\f' || u == u'\r';
}

char16_t folded(QChar c) { return c.toCaseFolded().unicode(); }

quint64 childKey(int node, QChar character) { return (quint64(node) << 16) | folded(character); }

bool isClose(const QString& text, qsizetype at) {
  return QStringView(text).mid(at, kCloseLength).compare(u"#tag End", Qt::CaseInsensitive) == 0;
}

}  // namespace

ItemFileBlocks::ItemFileBlocks(const QString& text) : pText(text) {
  pNodes.emplace_back();  // the root: every close
  pOpenings.reserve(size_t(pText.size() / 64));
  for (qsizetype at = pText.indexOf(u"#tag", 0, Qt::CaseInsensitive); at >= 0;
       at = pText.indexOf(u"#tag", at + kTagLength, Qt::CaseInsensitive)) {
    if (isClose(pText, at)) Index(at);

    // An opening needs a line start before it with nothing but blanks
    // between; the last such line start is the one a search may begin at.
    qsizetype lineStart = -1;
    qsizetype blank = at;
    for (; blank > 0 && isBlank(pText[blank - 1]); --blank)
      if (lineStart < 0 && pText[blank - 1] == u'\n') lineStart = blank;
    if (lineStart < 0 && blank == 0) lineStart = 0;
    if (lineStart >= 0) pOpenings.push_back({at, lineStart});
  }
}

void ItemFileBlocks::Index(qsizetype close) {
  int node = 0;
  const qsizetype word = close + kCloseLength;
  for (qsizetype i = word; i < pText.size() && i - word < kIndexedDepth && !isBlank(pText[i]); ++i) {
    const quint64 key = childKey(node, pText[i]);
    auto found = pChildren.constFind(key);
    if (found == pChildren.constEnd()) {
      found = pChildren.insert(key, int(pNodes.size()));
      pNodes[size_t(node)].children.push_back(int(pNodes.size()));
      pNodes.emplace_back();
    }
    node = *found;
  }
  pNodes[size_t(node)].ending.push_back(close);
}

int ItemFileBlocks::Child(int node, QChar character) const {
  return pChildren.value(childKey(node, character), kNoNode);
}

const std::vector<qsizetype>& ItemFileBlocks::ClosesBelow(int node) const {
  Node& at = pNodes[size_t(node)];
  if (!at.below) {
    std::vector<qsizetype> closes;
    std::vector<int> pending = {node};
    while (!pending.empty()) {
      const Node& next = pNodes[size_t(pending.back())];
      pending.pop_back();
      closes.insert(closes.end(), next.ending.begin(), next.ending.end());
      pending.insert(pending.end(), next.children.begin(), next.children.end());
    }
    std::sort(closes.begin(), closes.end());
    at.below = std::move(closes);
  }
  return *at.below;
}

std::optional<qsizetype> ItemFileBlocks::CloseAfter(int node, qsizetype tag, qsizetype length,
                                                    qsizetype from) const {
  const std::vector<qsizetype>& closes = ClosesBelow(node);
  auto it = std::lower_bound(closes.begin(), closes.end(), from);
  if (length <= kIndexedDepth) {
    if (it == closes.end()) return std::nullopt;
    return *it;
  }
  for (; it != closes.end(); ++it) {
    const qsizetype word = *it + kCloseLength;
    if (word + length > pText.size()) continue;
    qsizetype i = 0;
    while (i < length && folded(pText[word + i]) == folded(pText[tag + i])) ++i;
    if (i == length) return *it;
  }
  return std::nullopt;
}

std::optional<ItemFileBlocks::Block> ItemFileBlocks::Next(qsizetype from) const {
  auto it = std::lower_bound(pOpenings.begin(), pOpenings.end(), from,
                             [](const Opening& opening, qsizetype position) { return opening.at < position; });
  for (; it != pOpenings.end(); ++it) {
    if (it->lineStart < from) continue;
    if (std::optional<Block> block = BlockAt(*it)) return block;
  }
  return std::nullopt;
}

// The pattern tries, in this order: each blank after "#tag" that is a line
// end, or the first of spaces that end in a comma, as the end of an empty
// tag; then the word after the blanks cut at each comma in it, and whole
// when a line end, or spaces and a comma, follow it. The first of these
// whose close exists gives the block.
std::optional<ItemFileBlocks::Block> ItemFileBlocks::BlockAt(const Opening& opening) const {
  const qsizetype size = pText.size();
  const qsizetype afterTag = opening.at + kTagLength;
  qsizetype word = afterTag;
  while (word < size && isBlank(pText[word])) ++word;

  // An empty tag: any close ends the block. Should the first of them fail,
  // so does every later reading, which only starts later.
  const bool commaAfterBlanks = word < size && pText[word] == u',';
  // A line end among the blanks comes before the spaces that lead to a comma.
  qsizetype emptyTagBody = commaAfterBlanks ? word + 1 : -1;
  for (qsizetype i = afterTag; i < word; ++i)
    if (pText[i] == u'\n') {
      emptyTagBody = i + 1;
      break;
    }
  if (emptyTagBody >= 0) {
    const std::optional<qsizetype> close = CloseAfter(0, word, 0, emptyTagBody);
    if (!close) return std::nullopt;
    return Block{QString(), pText.mid(emptyTagBody, *close - emptyTagBody), *close + kCloseLength};
  }

  int node = 0;
  for (qsizetype last = word; last < size && !isBlank(pText[last]); ++last) {
    if (last - word < kIndexedDepth) {
      node = Child(node, pText[last]);
      if (node == kNoNode) return std::nullopt;  // no close begins with this tag, nor with a longer one
    }
    const qsizetype next = last + 1;
    qsizetype body = -1;
    if (next < size && pText[next] == u',') {
      body = next + 1;
    } else if (next < size && pText[next] == u'\n') {
      body = next + 1;
    } else if (next < size && pText[next] == u' ') {
      qsizetype comma = next;
      while (comma < size && pText[comma] == u' ') ++comma;
      if (comma < size && pText[comma] == u',') body = comma + 1;
    }
    if (body < 0) continue;
    const qsizetype length = next - word;
    if (const std::optional<qsizetype> close = CloseAfter(node, word, length, body))
      return Block{pText.mid(word, length), pText.mid(body, *close - body), *close + kCloseLength + length};
  }
  return std::nullopt;
}
