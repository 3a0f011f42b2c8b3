#include "model/ItemFileBlocks.h"

#include "platform/KillableThread.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

constexpr qsizetype kTagLength = 4;    // "#tag"
constexpr qsizetype kCloseLength = 8;  // "#tag End"
constexpr qsizetype kNoClose = std::numeric_limits<qsizetype>::max();

// White space as the pattern's \s knows it.
bool isBlank(QChar c) {
  const char16_t u = c.unicode();
  return u == u' ' || u == u'\t' || u == u'\n' || u == u'\v' || u == u'\f' || u == u'\r';
}

char16_t folded(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80) return u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u;
  return c.toCaseFolded().unicode();
}

bool isClose(const QString& text, qsizetype at) {
  return QStringView(text).mid(at, kCloseLength).compare(u"#tag End", Qt::CaseInsensitive) == 0;
}

}  // namespace

ItemFileBlocks::ItemFileBlocks(const QString& text) : pText(text) {
  std::vector<Word> closeWords;
  for (qsizetype at = pText.indexOf(u"#tag", 0, Qt::CaseInsensitive); at >= 0;
       at = pText.indexOf(u"#tag", at + kTagLength, Qt::CaseInsensitive)) {
    if (isClose(pText, at)) {
      const qsizetype word = at + kCloseLength;
      qsizetype length = 0;
      while (length < kIndexedLength && word + length < pText.size() && !isBlank(pText[word + length])) ++length;
      pCloses.push_back(at);
      closeWords.push_back({word, length});
    }

    // An opening needs a line start before it with nothing but blanks
    // between; the last such line start is the one a search may begin at.
    qsizetype lineStart = -1;
    qsizetype blank = at;
    for (; blank > 0 && isBlank(pText[blank - 1]); --blank)
      if (lineStart < 0 && pText[blank - 1] == u'\n') lineStart = blank;
    if (lineStart < 0 && blank == 0) lineStart = 0;
    if (lineStart >= 0) pOpenings.push_back({at, lineStart});
    // A yield point per tag here, and per opening tried, close swept and
    // close compared below: a file of many thousand tags stops soon on a
    // kill, and the steps of its search can be counted.
    yieldPoint();
  }

  // The distinct words in order, and each close's rank among them.
  std::vector<int> order(pCloses.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return CompareWith(closeWords[size_t(a)], closeWords[size_t(b)].start, closeWords[size_t(b)].length) < 0;
  });
  pCloseWord.resize(pCloses.size());
  for (const int close : order) {
    const Word& word = closeWords[size_t(close)];
    if (pWords.empty() || CompareWith(pWords.back(), word.start, word.length) != 0) pWords.push_back(word);
    pCloseWord[size_t(close)] = int(pWords.size()) - 1;
  }

  pNextWithWord.assign(pCloses.size(), -1);
  pFirstWithWord.assign(pWords.size(), -1);
  for (int close = int(pCloses.size()) - 1; close >= 0; --close) {
    int& first = pFirstWithWord[size_t(pCloseWord[size_t(close)])];
    pNextWithWord[size_t(close)] = first;
    first = close;
  }
  pSweptTo = kNoClose;  // the first search lays the sweep out
}

int ItemFileBlocks::CompareWith(const Word& word, qsizetype tag, qsizetype length) const {
  const qsizetype common = std::min(word.length, length);
  for (qsizetype i = 0; i < common; ++i) {
    const char16_t a = folded(pText[word.start + i]);
    const char16_t b = folded(pText[tag + i]);
    if (a != b) return a < b ? -1 : 1;
  }
  return word.length == length ? 0 : word.length < length ? -1 : 1;
}

ItemFileBlocks::WordRange ItemFileBlocks::WordsBeginningWith(qsizetype tag, qsizetype length, WordRange within) const {
  const qsizetype compared = std::min(length, kIndexedLength);
  const auto first = std::partition_point(pWords.begin() + within.first, pWords.begin() + within.end,
                                          [&](const Word& word) { return CompareWith(word, tag, compared) < 0; });
  const auto end = std::partition_point(first, pWords.begin() + within.end, [&](const Word& word) {
    return word.length >= compared && CompareWith({word.start, compared}, tag, compared) == 0;
  });
  return {int(first - pWords.begin()), int(end - pWords.begin())};
}

void ItemFileBlocks::SetFirstClose(int word, int close) const {
  pFirstUnswept[size_t(word)] = close;
  size_t node = pWords.size() + size_t(word);
  pSmallest[node] = close < 0 ? kNoClose : pCloses[size_t(close)];
  for (node /= 2; node >= 1; node /= 2) pSmallest[node] = std::min(pSmallest[2 * node], pSmallest[2 * node + 1]);
}

void ItemFileBlocks::SweepTo(qsizetype position) const {
  // Searches move forward through the text; one that starts further back
  // lays the sweep out again.
  if (position < pSweptTo) {
    const size_t words = pWords.size();
    pFirstUnswept = pFirstWithWord;
    pSmallest.assign(2 * words, kNoClose);
    for (size_t word = 0; word < words; ++word) {
      pSmallest[words + word] = pCloses[size_t(pFirstWithWord[word])];
      yieldPoint();
    }
    for (size_t node = words - 1; node >= 1; --node)
      pSmallest[node] = std::min(pSmallest[2 * node], pSmallest[2 * node + 1]);
    pSwept = 0;
  }
  for (; pSwept < qsizetype(pCloses.size()) && pCloses[size_t(pSwept)] < position; ++pSwept) {
    SetFirstClose(pCloseWord[size_t(pSwept)], pNextWithWord[size_t(pSwept)]);
    yieldPoint();
  }
  pSweptTo = position;
}

std::optional<qsizetype> ItemFileBlocks::CloseAfter(WordRange words, qsizetype tag, qsizetype length,
                                                    qsizetype from) const {
  if (words.first >= words.end) return std::nullopt;
  SweepTo(from);
  if (length <= kIndexedLength) {
    qsizetype smallest = kNoClose;
    for (size_t low = pWords.size() + size_t(words.first), high = pWords.size() + size_t(words.end); low < high;
         low /= 2, high /= 2) {
      if (low & 1) smallest = std::min(smallest, pSmallest[low++]);
      if (high & 1) smallest = std::min(smallest, pSmallest[--high]);
    }
    if (smallest == kNoClose) return std::nullopt;
    return smallest;
  }
  // Only the word of the tag's first characters is left; the rest of the
  // tag is checked at each of its closes.
  for (int close = pFirstUnswept[size_t(words.first)]; close >= 0; close = pNextWithWord[size_t(close)]) {
    const qsizetype word = pCloses[size_t(close)] + kCloseLength;
    if (word + length > pText.size()) continue;
    qsizetype i = kIndexedLength;
    while (i < length && folded(pText[word + i]) == folded(pText[tag + i])) ++i;
    if (i == length) return pCloses[size_t(close)];
    yieldPoint();
  }
  return std::nullopt;
}

std::optional<ItemFileBlocks::Block> ItemFileBlocks::Next(qsizetype from) const {
  auto it = std::lower_bound(pOpenings.begin(), pOpenings.end(), from,
                             [](const Opening& opening, qsizetype position) { return opening.at < position; });
  for (; it != pOpenings.end(); ++it) {
    if (it->lineStart < from) continue;
    if (std::optional<Block> block = BlockAt(*it)) return block;
    yieldPoint();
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
  const WordRange allWords{0, int(pWords.size())};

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
    const std::optional<qsizetype> close = CloseAfter(allWords, word, 0, emptyTagBody);
    if (!close) return std::nullopt;
    return Block{QString(), pText.mid(emptyTagBody, *close - emptyTagBody), *close + kCloseLength, emptyTagBody};
  }

  // Each reading of the tag narrows the words that may close it.
  WordRange words = allWords;
  for (qsizetype last = word; last < size && !isBlank(pText[last]); ++last) {
    const qsizetype next = last + 1;
    qsizetype body = -1;
    if (next < size && (pText[next] == u',' || pText[next] == u'\n')) {
      body = next + 1;
    } else if (next < size && pText[next] == u' ') {
      qsizetype comma = next;
      while (comma < size && pText[comma] == u' ') ++comma;
      if (comma < size && pText[comma] == u',') body = comma + 1;
    }
    if (body < 0) continue;
    const qsizetype length = next - word;
    words = WordsBeginningWith(word, length, words);
    if (words.first >= words.end) return std::nullopt;  // no close begins with this tag, nor with a longer one
    if (const std::optional<qsizetype> close = CloseAfter(words, word, length, body))
      return Block{pText.mid(word, length), pText.mid(body, *close - body), *close + kCloseLength + length, body};
  }
  return std::nullopt;
}
