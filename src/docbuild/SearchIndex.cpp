#include "docbuild/SearchIndex.h"

#include "docbuild/DocSetProcessor.h"
#include "pages/DocSetSourceContents.h"
#include "pages/OutputNames.h"
#include "pages/zobSourceDocOutput.h"
#include "model/ItemTypeCodes.h"
#include "model/rbElementCore.h"
#include "model/rbSubElement.h"
#include "platform/KillableThread.h"
#include "platform/TextCase.h"
#include "templates/AttributeLabels.h"
#include "templates/KindWords.h"
#include "templates/MemberPlace.h"
#include "templates/MemberTable.h"
#include "templates/ParallelChunks.h"
#include "templates/ScopeMarks.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringTokenizer>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Hands out positions of texts in the order they are first met.
class InternTable {
 public:
  int Position(const QString& text) {
    const auto found = positions.constFind(text);
    if (found != positions.constEnd()) return found.value();
    const int position = static_cast<int>(texts.size());
    positions.insert(text, position);
    texts.append(text);
    return position;
  }
  const QStringList& Texts() const { return texts; }

 private:
  QHash<QString, int> positions;
  QStringList texts;
};

void AppendNumber(QByteArray& out, int number) { out += QByteArray::number(number); }

enum Mark { kPrivate = 1, kProtected = 2, kHidden = 4 };

int MarksOf(const rbCore& item) {
  const QString scope = ScopeMarks::Label(item);
  const int scopeMark = scope.isEmpty() ? 0 : textEquals(scope, u"Private") ? kPrivate : kProtected;
  return scopeMark | (AttributeLabels::IsHidden(item) ? kHidden : 0);
}

// The first line of the element's own note that holds more than blanks.
QString ElementSummaryLine(const rbElementCore& element) {
  for (const QStringView line : QStringTokenizer(element.GetNoteSection(QString(), QString()), u'\n')) {
    const QStringView trimmed = line.trimmed();
    if (!trimmed.isEmpty()) return trimmed.toString();
  }
  return QString();
}

struct Item {
  QString name;
  int kind;
  int owner;
  QString link;
  QString summary;
  int marks;
};

void AppendItem(QByteArray& out, const Item& item) {
  out += '[';
  SearchIndex::AppendStringLiteral(out, item.name);
  out += ',';
  AppendNumber(out, item.kind);
  out += ',';
  AppendNumber(out, item.owner);
  out += ',';
  SearchIndex::AppendStringLiteral(out, item.link);
  if (!item.summary.isEmpty() || item.marks != 0) {
    out += ',';
    SearchIndex::AppendStringLiteral(out, item.summary);
  }
  if (item.marks != 0) {
    out += ',';
    AppendNumber(out, item.marks);
  }
  out += ']';
}

void AppendList(QByteArray& out, const QStringList& texts) {
  for (int i = 0; i < texts.size(); ++i) {
    if (i > 0) out += ',';
    SearchIndex::AppendStringLiteral(out, texts[i]);
  }
}

// The kinds' words in the order first met, each with whether it is an
// element's: an element kind and a member kind never share their words.
class KindTable {
 public:
  int Position(const QString& text, bool isElement) {
    const int position = words.Position(text);
    if (position == elementKinds.size()) elementKinds.append(isElement);
    return position;
  }
  const QStringList& Texts() const { return words.Texts(); }
  bool IsElement(int position) const { return elementKinds[position]; }

 private:
  InternTable words;
  QList<bool> elementKinds;
};

// The items of a run of elements, their kinds and owners numbered in the
// run's own tables; the runs' tables are joined in order afterwards.
class IndexChunk {
 public:
  explicit IndexChunk(const zobSourceDocOutput& output) : output(output) {}

  // The element's entry and its members'.
  void Add(const rbElementCore& element) {
    const QString link = AddElement(element);
    const QString fullName = element.GetFullName();
    QHash<QString, qsizetype> listed;
    for (const rbSubElementRef& member : element.GetAllSubElements())
      if (member) AddMember(*member, fullName, link, listed);
  }

  // The items renumbered into the source's tables and written, one after
  // the other.
  void Write(const QList<int>& kindPositions, const QList<int>& ownerPositions) {
    text.reserve(items.size() * 64);
    for (qsizetype i = 0; i < items.size(); ++i) {
      Item& item = items[i];
      item.kind = kindPositions[item.kind];
      item.owner = ownerPositions[item.owner];
      if (i > 0) text += ",\n";
      AppendItem(text, item);
    }
    items.clear();
  }

  KindTable kinds;
  InternTable owners;
  QByteArray text;

 private:
  // The element's entry; its link, which its members fall back on.
  QString AddElement(const rbElementCore& element) {
    const QString link = output.ItemLink(&element);
    if (!link.isEmpty())
      items.append({element.GetName(), ElementKind(element.GetTypeID()), owners.Position(element.GetNamespace()), link,
                    SearchIndex::PlainSummary(ElementSummaryLine(element)), MarksOf(element)});
    return link;
  }

  // Overloads documented together are listed once: `listed` holds, per
  // link of the element so far and per name of a member found at the
  // element's own link, the position of its item.
  void AddMember(const rbSubElement& member, const QString& ownerName, const QString& ownerLink,
                 QHash<QString, qsizetype>& listed) {
    const MemberPlace place = MemberPlace::Of(output, member, ownerLink);
    if (place.link.isEmpty()) return;
    const int marks = MarksOf(member);
    const auto found = listed.constFind(place.key);
    if (found != listed.constEnd()) {
      Item& item = items[found.value()];
      item.marks &= marks;
      if (item.summary.isEmpty()) item.summary = SearchIndex::PlainSummary(MemberTable::SummaryLine(member));
      return;
    }
    listed.insert(place.key, items.size());
    items.append({member.GetName(), MemberKind(member.GetTypeID()), owners.Position(ownerName), place.link,
                  SearchIndex::PlainSummary(MemberTable::SummaryLine(member)), marks});
  }

  // The kinds' positions, worked out once per kind.
  int ElementKind(qint64 typeCode) { return CachedKind(elementKinds, typeCode, true); }
  int MemberKind(qint64 typeCode) { return CachedKind(memberKinds, typeCode, false); }
  int CachedKind(QHash<qint64, int>& cache, qint64 typeCode, bool isElement) {
    auto found = cache.find(typeCode);
    if (found == cache.end())
      found = cache.insert(typeCode, kinds.Position(isElement ? KindWords::OfElementType(typeCode)
                                                              : KindWords::OfMemberType(typeCode),
                                                    isElement));
    return found.value();
  }

  const zobSourceDocOutput& output;
  QHash<qint64, int> elementKinds;
  QHash<qint64, int> memberKinds;
  QList<Item> items;
};

}  // namespace

namespace SearchIndex {

QString PlainSummary(const QString& line) {
  if (line.isEmpty()) return QString();
  // One per thread: the sources' indexes may be built on several.
  // A link's target may hold one level of brackets, as "a_(b)" does.
  thread_local const QRegularExpression kLink(QStringLiteral(R"(!?\[([^\]]*)\]\((?:[^()]|\([^()]*\))*\))"));
  thread_local const QRegularExpression kMarkup(QStringLiteral(R"([`*]+|(?<!\w)_+|_+(?!\w))"));
  QString text = line;
  text.replace(kLink, QStringLiteral("\\1")).replace(kMarkup, QString());
  text = text.simplified();
  if (text.size() <= kSummaryLength) return text;
  qsizetype cut = text.lastIndexOf(u' ', kSummaryLength);
  if (cut < kSummaryLength / 2) cut = kSummaryLength;
  return text.left(cut).trimmed() + QChar(0x2026);
}

void AppendStringLiteral(QByteArray& out, QStringView text) {
  static const char kHex[] = "0123456789abcdef";
  // Written through a pointer into room made for the longest form (every
  // character escaped): an index holds tens of thousands of names.
  const qsizetype start = out.size();
  const qsizetype longest = start + 2 + 6 * text.size();
  if (out.capacity() < longest) out.reserve(std::max(longest, 2 * out.capacity()));
  out.resize(longest);
  char* at = out.data() + start;
  *at++ = '"';
  for (const QChar qc : text) {
    const char16_t c = qc.unicode();
    if (c == u'"' || c == u'\\') {
      *at++ = '\\';
      *at++ = static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7f && c != u'<') {
      *at++ = static_cast<char>(c);
    } else {
      // "<" too, so no "</script>" or "<!--" is ever written.
      for (const char escaped : {'\\', 'u', kHex[c >> 12], kHex[(c >> 8) & 0xf], kHex[(c >> 4) & 0xf], kHex[c & 0xf]})
        *at++ = escaped;
    }
  }
  *at++ = '"';
  out.resize(at - out.constData());
}

QByteArray Build(const DocSetSourceContents& contents, const zobSourceDocOutput& output, const QStringList& others,
                 int wantedThreads) {
  // Runs of elements are listed on threads of their own, each numbering
  // its kinds and owners in its own tables; joined in order, the tables
  // give every text the position it has when first met in element order.
  const ElementVector elements = contents.GetAllElements();
  const ParallelChunks runs(elements.size(), ParallelChunks::ThreadsFor(elements.size(), wantedThreads));
  std::vector<IndexChunk> chunks(static_cast<size_t>(runs.Count()), IndexChunk(output));
  runs.Run([&](qint64 chunk0) {
    for (qint64 e = runs.First(chunk0); e < runs.End(chunk0); ++e) {
      const ElementRef& element = elements[e];
      if (element && element->GetTypeID() != ElementType::Folder) chunks[static_cast<size_t>(chunk0)].Add(*element);
    }
  });
  KindTable kinds;
  InternTable owners;
  std::vector<std::pair<QList<int>, QList<int>>> positions(chunks.size());
  for (size_t c = 0; c < chunks.size(); ++c) {
    const IndexChunk& chunk = chunks[c];
    for (int k = 0; k < chunk.kinds.Texts().size(); ++k)
      positions[c].first.append(kinds.Position(chunk.kinds.Texts()[k], chunk.kinds.IsElement(k)));
    for (const QString& owner : chunk.owners.Texts()) positions[c].second.append(owners.Position(owner));
  }
  runs.Run([&](qint64 chunk0) {
    const auto c = static_cast<size_t>(chunk0);
    chunks[c].Write(positions[c].first, positions[c].second);
  });

  qsizetype size = 4096;
  for (const IndexChunk& chunk : chunks) size += chunk.text.size() + 2;
  QByteArray out;
  out.reserve(size);
  out += "/* The search index of these pages: every element and member they document. */\n";
  out += "(self.ZobrinSearchIndex = self.ZobrinSearchIndex || []).push({\n\"source\":";
  AppendStringLiteral(out, contents.DisplayName());
  out += ",\n\"kinds\":[";
  for (int i = 0; i < kinds.Texts().size(); ++i) {
    if (i > 0) out += ',';
    out += '[';
    AppendStringLiteral(out, kinds.Texts()[i]);
    out += kinds.IsElement(i) ? ",1]" : ",0]";
  }
  out += "],\n\"owners\":[";
  AppendList(out, owners.Texts());
  out += "],\n\"others\":[";
  AppendList(out, others);
  out += "],\n\"items\":[\n";
  bool first = true;
  for (const IndexChunk& chunk : chunks) {
    if (chunk.text.isEmpty()) continue;
    if (!first) out += ",\n";
    out += chunk.text;
    first = false;
  }
  out += "\n]});\n";
  return out;
}

void AddIndexFiles(const DocSetProcessor& processor) {
  const qint64 count = processor.CountSourceDocOutputs();
  QStringList links;  // per output: the link to its index from a sibling folder, or ""
  for (qint64 i = 1; i <= count; ++i) {
    const zobSourceDocOutput* output = processor.GetSourceDocOutput(i);
    const QStringList names = output ? output->SearchIndexFileNames() : QStringList();
    links.append(names.isEmpty() ? QString()
                                 : QStringLiteral("../") + EncodeLinkPath(output->FolderName()) + u'/' +
                                       PageLink(names.first()));
  }
  for (qint64 i = 1; i <= count; ++i) {
    zobSourceDocOutput* output = processor.GetSourceDocOutput(i);
    const DocSetSourceContents* contents = processor.GetDocSetSourceContents(i);
    if (!output || !contents || links[i - 1].isEmpty()) continue;
    QStringList others;
    for (qint64 j = 1; j <= count; ++j)
      if (j != i && !links[j - 1].isEmpty()) others.append(links[j - 1]);
    const QByteArray index = Build(*contents, *output, others, processor.RenderThreads());
    for (const QString& name : output->SearchIndexFileNames()) output->AddDataFile(name, index);
    yieldPoint();
  }
}

}  // namespace SearchIndex
