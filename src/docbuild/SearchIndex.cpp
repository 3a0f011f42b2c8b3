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

#include <QHash>
#include <QSet>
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

class IndexWriter {
 public:
  explicit IndexWriter(const zobSourceDocOutput& output) : output(output) {}

  // The element's entry; its link, which its members fall back on.
  QString AddElement(const rbElementCore& element) {
    const QString link = output.ItemLink(&element);
    if (!link.isEmpty())
      AddItem(element.GetName(), rbElementCore::GetElementTypeName(element.GetTypeID(), false), true,
              element.GetNamespace(), link);
    return link;
  }

  // Overloads documented together are listed once: `listed` holds the
  // element's links so far, and the names of members found at its own link.
  void AddMember(const rbSubElement& member, const QString& ownerName, const QString& ownerLink,
                 QSet<QString>& listed) {
    QString link = output.ItemLink(&member);
    if (link.isEmpty()) link = ownerLink;
    if (link.isEmpty()) return;
    const QString name = member.GetName();
    if (link == ownerLink) {
      // Members without a place of their own share their element's link.
      const QString key = textKey(name);
      if (listed.contains(key)) return;
      listed.insert(key);
    } else {
      if (listed.contains(link)) return;
      listed.insert(link);
    }
    AddItem(name, MemberKindName(member.GetTypeID()), false, ownerName, link);
  }

  QByteArray Finish(const QString& source, const QStringList& others) {
    QByteArray out;
    out.reserve(items.size() + 4096);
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
    out += items;
    out += "\n]});\n";
    return out;
  }

 private:
  void AddItem(const QString& name, const QString& kind, bool isElement, const QString& owner, const QString& link) {
    // An element kind and a member kind never share a name.
    const int kindPosition = kinds.Position(kind);
    if (kindPosition == kindIsElement.size()) kindIsElement.append(isElement);
    if (!items.isEmpty()) items += ",\n";
    items += '[';
    SearchIndex::AppendStringLiteral(items, name);
    items += ',';
    AppendNumber(items, kindPosition);
    items += ',';
    AppendNumber(items, owners.Position(owner));
    items += ',';
    SearchIndex::AppendStringLiteral(items, link);
    items += ']';
  }

  // The kinds' names, asked of the model once per kind.
  const QString& MemberKindName(qint64 typeCode) {
    auto found = memberKindNames.find(typeCode);
    if (found == memberKindNames.end())
      found = memberKindNames.insert(typeCode, rbSubElement::GetSubElementTypeName(typeCode, false));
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
  QHash<qint64, QString> memberKindNames;
  QByteArray items;
};

}  // namespace

namespace SearchIndex {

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
    QSet<QString> listed;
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
