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
#include "templates/ScopeMarks.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringTokenizer>
#include <algorithm>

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

class IndexWriter {
 public:
  explicit IndexWriter(const zobSourceDocOutput& output) : output(output) {}

  // The element's entry; its link, which its members fall back on.
  QString AddElement(const rbElementCore& element) {
    const QString link = output.ItemLink(&element);
    if (!link.isEmpty())
      AddItem({element.GetName(), ElementKind(element.GetTypeID()), owners.Position(element.GetNamespace()), link,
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
    AddItem({member.GetName(), MemberKind(member.GetTypeID()), owners.Position(ownerName), place.link,
             SearchIndex::PlainSummary(MemberTable::SummaryLine(member)), marks});
  }

  QByteArray Finish(const QString& source, const QStringList& others) {
    QByteArray out;
    out.reserve(items.size() * 64 + 4096);
    out += "/* The search index of these pages: every element and member they document. */\n";
    out += "(self.ZobrinSearchIndex = self.ZobrinSearchIndex || []).push({\n\"source\":";
    SearchIndex::AppendStringLiteral(out, source);
    out += ",\n\"kinds\":[";
    for (int i = 0; i < kinds.Texts().size(); ++i) {
      if (i > 0) out += ',';
      out += '[';
      SearchIndex::AppendStringLiteral(out, kinds.Texts()[i]);
      out += kindIsElement[i] ? ",1]" : ",0]";
    }
    out += "],\n\"owners\":[";
    AppendList(out, owners.Texts());
    out += "],\n\"others\":[";
    AppendList(out, others);
    out += "],\n\"items\":[\n";
    for (qsizetype i = 0; i < items.size(); ++i) {
      if (i > 0) out += ",\n";
      AppendItem(out, items[i]);
      if (i % 1024 == 0) yieldPoint();
    }
    out += "\n]});\n";
    return out;
  }

 private:
  struct Item {
    QString name;
    int kind;
    int owner;
    QString link;
    QString summary;
    int marks;
  };

  void AddItem(Item item) { items.append(std::move(item)); }

  static void AppendItem(QByteArray& out, const Item& item) {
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

  // An element kind and a member kind never share their words.
  int KindPosition(const QString& words, bool isElement) {
    const int position = kinds.Position(words);
    if (position == kindIsElement.size()) kindIsElement.append(isElement);
    return position;
  }

  // The kinds' positions, worked out once per kind.
  int ElementKind(qint64 typeCode) { return CachedKind(elementKinds, typeCode, true); }
  int MemberKind(qint64 typeCode) { return CachedKind(memberKinds, typeCode, false); }
  int CachedKind(QHash<qint64, int>& cache, qint64 typeCode, bool isElement) {
    auto found = cache.find(typeCode);
    if (found == cache.end())
      found = cache.insert(typeCode, KindPosition(isElement ? KindWords::OfElementType(typeCode)
                                                            : KindWords::OfMemberType(typeCode),
                                                  isElement));
    return found.value();
  }

  static void AppendList(QByteArray& out, const QStringList& texts) {
    for (int i = 0; i < texts.size(); ++i) {
      if (i > 0) out += ',';
      SearchIndex::AppendStringLiteral(out, texts[i]);
    }
  }

  const zobSourceDocOutput& output;
  InternTable kinds;
  QList<bool> kindIsElement;
  InternTable owners;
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

QByteArray Build(const DocSetSourceContents& contents, const zobSourceDocOutput& output, const QStringList& others) {
  IndexWriter writer(output);
  for (const ElementRef& element : contents.GetAllElements()) {
    if (!element || element->GetTypeID() == ElementType::Folder) continue;
    const QString link = writer.AddElement(*element);
    const QString fullName = element->GetFullName();
    QHash<QString, qsizetype> listed;
    for (const rbSubElementRef& member : element->GetAllSubElements())
      if (member) writer.AddMember(*member, fullName, link, listed);
    yieldPoint();
  }
  return writer.Finish(contents.DisplayName(), others);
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
    const QByteArray index = Build(*contents, *output, others);
    for (const QString& name : output->SearchIndexFileNames()) output->AddDataFile(name, index);
    yieldPoint();
  }
}

}  // namespace SearchIndex
