#include "templates/TemplateText_p.h"

#include "platform/KillableThread.h"
#include "platform/TextCase.h"

#include <QHash>

namespace {

const QString kMarker = QStringLiteral("<!--ZOB:");
const QString kTagEnd = QStringLiteral("-->");

enum class Role { Other, Opening, Ending };
enum Block { NoBlock, IfBlock, LoopBlock, NewFileBlock, InfoNoteBlock };

struct Word {
  const char* text;
  Block block;
  Role role;
  int layout;  // the TemplateText::LayoutKind of a layout block's marker, else -1
  bool layoutStart;
};

const Word kWords[] = {
    {"IF", IfBlock, Role::Opening, -1, false},
    {"ENDIF", IfBlock, Role::Ending, -1, false},
    {"LOOP", LoopBlock, Role::Opening, -1, false},
    {"ENDLOOP", LoopBlock, Role::Ending, -1, false},
    {"NEWFILE", NewFileBlock, Role::Opening, -1, false},
    {"END_NEWFILE", NewFileBlock, Role::Ending, -1, false},
    {"INFO_NOTE", InfoNoteBlock, Role::Opening, -1, false},
    {"END_INFO_NOTE", InfoNoteBlock, Role::Ending, -1, false},
    {"StartRowPrefix", NoBlock, Role::Other, TemplateText::RowPrefix, true},
    {"StartRowPostfix", NoBlock, Role::Other, TemplateText::RowPostfix, true},
    {"StartColumnPrefix", NoBlock, Role::Other, TemplateText::ColumnPrefix, true},
    {"StartColumnPostfix", NoBlock, Role::Other, TemplateText::ColumnPostfix, true},
    {"EndRowPrefix", NoBlock, Role::Other, TemplateText::RowPrefix, false},
    {"EndRowPostfix", NoBlock, Role::Other, TemplateText::RowPostfix, false},
    {"EndColumnPrefix", NoBlock, Role::Other, TemplateText::ColumnPrefix, false},
    {"EndColumnPostfix", NoBlock, Role::Other, TemplateText::ColumnPostfix, false},
};

const Word* FindWord(QStringView word) {
  if (word.size() > 18) return nullptr;
  for (const Word& entry : kWords)
    if (word.compare(QLatin1String(entry.text), Qt::CaseInsensitive) == 0) return &entry;
  return nullptr;
}

// A piece of text by its case-folded characters, as the searches without
// regard to case compare it: a hash modulo 2^61 - 1 and the length.
struct Key {
  int block = NoBlock;
  quint64 hash = 0;
  qsizetype length = 0;
  bool operator==(const Key& other) const {
    return block == other.block && hash == other.hash && length == other.length;
  }
};

size_t qHash(const Key& key, size_t seed = 0) { return qHashMulti(seed, key.block, key.hash, key.length); }

constexpr quint64 kModulus = (quint64(1) << 61) - 1;
constexpr quint64 kBase = 0x1f3d5b79a2c4e6dULL % kModulus;

quint64 MultiplyModulo(quint64 a, quint64 b) {
  const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  quint64 result = static_cast<quint64>(product & kModulus) + static_cast<quint64>(product >> 61);
  while (result >= kModulus) result -= kModulus;
  return result;
}

char32_t FoldedAt(const QString& text, qsizetype i) {
  const char16_t c = text[i].unicode();
  if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
    return QChar::highSurrogate(QChar::toCaseFolded(QChar::surrogateToUcs4(c, text[i + 1].unicode())));
  if (QChar::isLowSurrogate(c) && i > 0 && QChar::isHighSurrogate(text[i - 1].unicode()))
    return QChar::lowSurrogate(QChar::toCaseFolded(QChar::surrogateToUcs4(text[i - 1].unicode(), c)));
  return QChar::toCaseFolded(char32_t(c));
}

// Hashes of the pieces of one stretch of the text, from its prefix hashes,
// so that the many tags a stretch can hold cost no more than the stretch.
class StretchHashes {
 public:
  void Reset(const QString& text, qsizetype from, qsizetype to) {
    start = from;
    prefix.assign(1, 0);
    prefix.reserve(to - from + 1);
    for (qsizetype i = from; i < to; ++i)
      prefix.push_back((MultiplyModulo(prefix.back(), kBase) + FoldedAt(text, i)) % kModulus);
    while (static_cast<qsizetype>(powers.size()) <= to - from)
      powers.push_back(powers.empty() ? 1 : MultiplyModulo(powers.back(), kBase));
  }
  Key Of(int block, qsizetype from, qsizetype to) const {
    const quint64 whole = prefix[to - start];
    const quint64 before = MultiplyModulo(prefix[from - start], powers[to - from]);
    return {block, (whole + kModulus - before) % kModulus, to - from};
  }

 private:
  qsizetype start = 0;
  std::vector<quint64> prefix;
  std::vector<quint64> powers;
};

// A marker that opens or ends a block. Openings of one kind with the same
// ending tag share a group; within a group, openings with the same text
// share a stack.
struct Event {
  qsizetype marker;
  Role role;
  Key group;
  Key opening;
  qsizetype ownEnd = -1;  // an ending tag of its group inside its own tag
};

qsizetype ColonIn(const QString& text, qsizetype from, qsizetype to) {
  const qsizetype c = QStringView(text).mid(from, to - from).indexOf(QLatin1Char(':'));
  return c < 0 ? -1 : from + c;
}

}  // namespace

TemplateText::TemplateText(const QString& contents) : text(contents) {
  FindMarkers();
  MatchEnds();
}

void TemplateText::FindMarkers() {
  for (qsizetype from = 0;;) {
    const qsizetype p = textFind(text, kMarker, from);
    if (p < 0) break;
    markers.push_back(Marker{p});
    from = p + kMarker.size();
    yieldPoint();
  }
  // A tag ends at the first "-->" after its marker; the markers written
  // inside one tag share its end.
  qsizetype end = -1;
  bool noMore = false;
  for (Marker& marker : markers) {
    if (!noMore && end < marker.position + kMarker.size()) {
      end = text.indexOf(kTagEnd, marker.position + kMarker.size());
      noMore = end < 0;
    }
    marker.tagEnd = noMore ? -1 : end;
  }
  const qsizetype count = MarkerCount();
  qsizetype next = 0;
  for (Marker& marker : markers) {
    if (marker.tagEnd < 0) {
      marker.nextAfterTag = count;
      continue;
    }
    while (next < count && markers[next].position < marker.tagEnd + kTagEnd.size()) ++next;
    marker.nextAfterTag = next;
  }
}

void TemplateText::MatchEnds() {
  const qsizetype count = MarkerCount();
  // Per marker: 1 + the layout kind it ends, or -1 - the kind it starts.
  std::vector<signed char> layoutOf(count, 0);
  QHash<Key, QHash<Key, std::vector<qsizetype>>> open;
  StretchHashes hashes;
  std::vector<Event> events;

  // A group of markers: one tag and the markers written inside it.
  for (qsizetype first = 0; first < count && markers[first].tagEnd >= 0;) {
    const qsizetype tagEnd = markers[first].tagEnd;
    qsizetype last = first;
    while (last + 1 < count && markers[last + 1].tagEnd == tagEnd) ++last;
    bool hashed = false;
    auto keyOf = [&](int block, qsizetype from, qsizetype to) {
      if (!hashed) hashes.Reset(text, markers[first].position, tagEnd);
      hashed = true;
      return hashes.Of(block, from, to);
    };
    events.clear();
    for (qsizetype i = first; i <= last; ++i) {
      // The next marker of the tag has a ":" in it, so no search for a
      // colon passes it.
      const qsizetype limit = i < last ? markers[i + 1].position + kMarker.size() : tagEnd;
      const qsizetype wordStart = markers[i].position + kMarker.size();
      const qsizetype colon = ColonIn(text, wordStart, limit);
      const qsizetype wordEnd = colon < 0 ? tagEnd : colon;
      const Word* word = FindWord(QStringView(text).mid(wordStart, wordEnd - wordStart));
      if (!word) continue;
      if (word->layoutStart) {
        layoutOf[i] = static_cast<signed char>(-1 - word->layout);
        continue;
      }
      if (word->layout >= 0) {
        if (colon < 0) layoutOf[i] = static_cast<signed char>(1 + word->layout);
        continue;
      }
      // Every ending tag has a colon; so has every opening but INFO_NOTE's.
      if (word->role == Role::Ending || word->block != InfoNoteBlock) {
        if (colon < 0) continue;
        events.push_back({i, word->role, keyOf(word->block, colon + 1, tagEnd), Key{}});
        continue;
      }
      // INFO_NOTE: its ending tag repeats part 1 only.
      qsizetype nameEnd = colon;
      if (colon >= 0) {
        nameEnd = ColonIn(text, colon + 1, limit);
        if (nameEnd < 0) nameEnd = tagEnd;
      }
      const Key group = colon < 0 ? Key{InfoNoteBlock, 0, 0} : keyOf(InfoNoteBlock, colon + 1, nameEnd);
      events.push_back({i, Role::Opening, group, keyOf(InfoNoteBlock, wordEnd, tagEnd)});
    }
    if (events.size() > 1) {
      QHash<Key, qsizetype> nearestEnd;
      for (auto e = events.rbegin(); e != events.rend(); ++e) {
        if (e->role == Role::Opening) {
          const auto found = nearestEnd.constFind(e->group);
          if (found != nearestEnd.constEnd()) e->ownEnd = found.value();
        } else {
          nearestEnd.insert(e->group, e->marker);
        }
      }
    }
    for (const Event& e : events) {
      if (e.role == Role::Opening) {
        // Closed inside its own tag, it is no opening for the blocks
        // around it.
        if (e.ownEnd >= 0)
          markers[e.marker].matchingEnd = e.ownEnd;
        else
          open[e.group][e.opening].push_back(e.marker);
        continue;
      }
      const auto group = open.find(e.group);
      if (group == open.end()) continue;
      for (auto stack = group->begin(); stack != group->end();) {
        markers[stack->back()].matchingEnd = e.marker;
        stack->pop_back();
        stack = stack->empty() ? group->erase(stack) : std::next(stack);
      }
      if (group->isEmpty()) open.erase(group);
    }
    first = last + 1;
    yieldPoint();
  }

  qsizetype next[kLayoutKinds] = {-1, -1, -1, -1};
  for (qsizetype i = count - 1; i >= 0; --i) {
    if (layoutOf[i] > 0) next[layoutOf[i] - 1] = i;
    if (layoutOf[i] < 0) markers[i].nextLayoutEnd = next[-1 - layoutOf[i]];
  }
}
