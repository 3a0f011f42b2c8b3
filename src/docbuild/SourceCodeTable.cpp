#include "docbuild/SourceCodeTable.h"

#include "database/SourceProjectFile.h"
#include "database/SourceSubFiles.h"
#include "model/ItemTypeCodes.h"
#include "model/OverloadIdentity.h"
#include "model/rbElementCore.h"
#include "model/rbSubElement.h"
#include "pages/DocSetSourceContents.h"
#include "pages/OutputNames.h"
#include "platform/FileLocation.h"
#include "platform/KillableThread.h"
#include "platform/RuntimeException.h"
#include "platform/TextCase.h"
#include "projectreader/kova_FileProcessing.h"
#include "projectreader/xojoProject.h"

#include <QDir>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

using kova_XojoProjectProcessing::xojoProject;

namespace {

// A line of an item file that opens or closes a "#tag" block.
bool isTagLine(QStringView line) { return textStartsWith(line.trimmed(), u"#tag"); }
bool isEndTagLine(QStringView line) { return textStartsWith(line.trimmed(), u"#tag End"); }
bool isNoteTagLine(QStringView line) {
  const QStringView word = line.trimmed().mid(4).trimmed();
  return textStartsWith(word, u"Note") && (word.size() == 4 || !word[4].isLetterOrNumber());
}

// The kinds declared on their "#tag" line rather than on a line of their own.
bool declaredOnTagLine(qint64 typeCode) {
  return typeCode == MemberType::Constant || typeCode == MemberType::Structure || typeCode == MemberType::Enum;
}

// One item file's text as the reader read it, with its line starts.
class ItemFileText {
 public:
  explicit ItemFileText(const QString& nativePath) {
    pText = xojoProject::LoadItemFileText(FileLocation(nativePath));
    pLineStarts.push_back(0);
    for (qsizetype i = 0; i < pText.size(); ++i)
      if (pText[i] == u'\n') pLineStarts.push_back(i + 1);
  }
  qsizetype LineCount() const { return qsizetype(pLineStarts.size()); }
  // 0-based index of the line that holds the offset.
  qsizetype LineAt(qsizetype offset) const {
    return qsizetype(std::upper_bound(pLineStarts.begin(), pLineStarts.end(), offset) - pLineStarts.begin()) - 1;
  }
  bool StartsLine(qsizetype offset) const { return offset == 0 || pText[offset - 1] == u'\n'; }
  QStringView Line(qsizetype index0) const {
    const qsizetype start = pLineStarts[size_t(index0)];
    const qsizetype end = index0 + 1 < LineCount() ? pLineStarts[size_t(index0) + 1] - 1 : pText.size();
    return QStringView(pText).mid(start, end - start);
  }
  // The line of the element's declaration: the one after its first "#tag" line.
  qint64 ElementLine1() const {
    const qsizetype tag = textFind(pText, u"#tag");
    return tag < 0 ? 1 : LineAt(tag) + 2;
  }

 private:
  QString pText;
  std::vector<qsizetype> pLineStarts;
};

// The leading tabs of a line.
qsizetype tabsOf(QStringView line) {
  qsizetype tabs = 0;
  while (tabs < line.size() && line[tabs] == u'\t') ++tabs;
  return tabs;
}

// A member's code and declaration line from its block: the body's lines up
// to the block's closing "#tag End" line, without the "#tag" lines of the
// blocks inside it (a computed property's getter and setter) and without the
// notes inside it, the indentation the IDE gives the whole block removed.
void cutMemberCode(const ItemFileText& file, const rbSubElement& member, ItemSourceCode& place) {
  const qsizetype offset = member.ItemFileOffset();
  const qsizetype tagLine = file.LineAt(offset) - (file.StartsLine(offset) ? 1 : 0);
  QList<QStringView> lines;
  qsizetype declarationLine = -1;
  int depth = 0;
  bool inNote = false;
  for (qsizetype index = tagLine + 1; index < file.LineCount(); ++index) {
    const QStringView line = file.Line(index);
    if (isEndTagLine(line)) {
      if (depth == 0) break;
      --depth;
      inNote = false;
      continue;
    }
    if (isTagLine(line)) {
      ++depth;
      inNote = isNoteTagLine(line);
      continue;
    }
    if (inNote) continue;
    if (depth == 0 && declarationLine < 0 && !line.trimmed().isEmpty()) declarationLine = index;
    lines.append(line);
  }
  place.line = 1 + (declaredOnTagLine(member.GetTypeID()) || declarationLine < 0 ? tagLine : declarationLine);

  qsizetype indent = -1;
  for (const QStringView line : lines)
    if (!line.trimmed().isEmpty()) indent = indent < 0 ? tabsOf(line) : std::min(indent, tabsOf(line));
  indent = std::max<qsizetype>(indent, 0);
  QStringList code;
  for (const QStringView line : lines) code.append(line.mid(std::min(indent, tabsOf(line))).toString());
  while (!code.isEmpty() && code.last().trimmed().isEmpty()) code.removeLast();
  place.code = code.join(u'\n');
  place.codeLines = code.size();
}

QString memberKey(const QString& elementFullName, const rbSubElement& member) {
  return textKey(elementFullName) + u'\x1f' + textKey(OverloadIdentity::Of(member).Text());
}

// What one source's project gave: places by folded full name and member key.
struct ProjectPlaces {
  QHash<QString, ItemSourceCode> elements;
  QHash<QString, ItemSourceCode> members;
};

// The notice every item of a source gets when its project is not read, or
// the empty text when the places were read.
QString ReadProject(SQLiteDatabase& db, qint64 sourceID, const QString& savedLocationBase,
                    const QSet<QString>& wanted, ProjectPlaces& places) {
  const std::optional<SourceProjectFile> source = SourceProjectFile::Find(db, sourceID, savedLocationBase);
  if (!source || source->path.isEmpty()) return SourceCodeTable::kNotFoundNotice;
  const ItemFiles recorded = SourceSubFiles::Load(&db, sourceID);
  if (recorded.isEmpty()) return SourceCodeTable::kRescanNotice;

  const FileLocation manifest(source->path);
  std::unique_ptr<xojoProject> project;
  try {
    const QString text = kova_FileProcessing::LoadTextFileContents(manifest).toQString();
    project = std::make_unique<xojoProject>(text, manifest.parent());
  } catch (const RuntimeException&) {
    // The stored scan read it: what no longer reads has changed.
    return SourceCodeTable::kChangedNotice;
  }

  QHash<QString, const ItemFile*> recordedByName;
  for (const ItemFile& file : recorded) recordedByName.insert(file.name, &file);
  QHash<QString, const ItemFile*> readByPath;
  for (const ItemFile& file : project->ReadItemFiles()) readByPath.insert(file.path, &file);
  const QDir manifestFolder(manifest.parent().nativePath());

  for (qint64 index1 = 1; index1 <= project->CountElements(); ++index1) {
    const std::shared_ptr<rbElementCore> element = project->GetElement(index1);
    if (!element) continue;
    // Only the set's elements are looked up; the others' files stay unread.
    const QString elementKey = textKey(element->GetFullName());
    if (!wanted.contains(elementKey)) continue;
    const ItemFile* read = readByPath.value(element->ItemFilePath());
    if (read == nullptr) continue;
    const ItemFile* stored = recordedByName.value(read->name);
    const bool unchanged = stored && !read->modification.isEmpty() &&
                           stored->modification == read->modification && stored->size == read->size;
    if (!unchanged) {
      places.elements.insert(elementKey, ItemSourceCode{{}, 0, {}, {}, 0, SourceCodeTable::kChangedNotice});
      element->ForEachSubElement([&](const rbSubElementRef& member) {
        places.members.insert(memberKey(element->GetFullName(), *member),
                              ItemSourceCode{{}, 0, {}, {}, 0, SourceCodeTable::kChangedNotice});
      });
      continue;
    }
    std::unique_ptr<ItemFileText> text;
    try {
      text = std::make_unique<ItemFileText>(element->ItemFilePath());
    } catch (const RuntimeException&) {
      places.elements.insert(elementKey, ItemSourceCode{{}, 0, {}, {}, 0, SourceCodeTable::kChangedNotice});
      continue;
    }
    const QString path = QDir::fromNativeSeparators(manifestFolder.relativeFilePath(element->ItemFilePath()));
    places.elements.insert(elementKey, ItemSourceCode{path, text->ElementLine1(), {}, {}, 0, {}});
    element->ForEachSubElement([&](const rbSubElementRef& member) {
      if (member->ItemFileOffset() < 0) return;
      ItemSourceCode place{path, 0, {}, {}, 0, {}};
      cutMemberCode(*text, *member, place);
      // The first of two members of one identity is the one a stored row stands for.
      const QString key = memberKey(element->GetFullName(), *member);
      if (!places.members.contains(key)) places.members.insert(key, place);
    });
    yieldPoint();
  }
  return QString();
}

}  // namespace

SourceCodeTable::SourceCodeTable(const QString& linkAddress) : pLinkAddress(linkAddress.trimmed()) {}

void SourceCodeTable::AddSource(SQLiteDatabase& db, qint64 sourceID, const DocSetSourceContents& contents,
                                const QString& savedLocationBase) {
  QSet<QString> wanted;
  for (const ElementRef& element : contents.GetAllElements()) wanted.insert(textKey(element->GetFullName()));
  ProjectPlaces places;
  const QString notice = ReadProject(db, sourceID, savedLocationBase, wanted, places);
  const auto withLink = [this](ItemSourceCode place) {
    if (!pLinkAddress.isEmpty() && !place.path.isEmpty()) place.link = LineLink(pLinkAddress, place.path, place.line);
    return place;
  };
  const ItemSourceCode noticeOnly{{}, 0, {}, {}, 0, notice};
  const ItemSourceCode changed{{}, 0, {}, {}, 0, kChangedNotice};
  for (const ElementRef& element : contents.GetAllElements()) {
    const QString fullName = element->GetFullName();
    if (!notice.isEmpty()) {
      pElements.insert(element->GetDBID(), noticeOnly);
    } else {
      const auto found = places.elements.constFind(textKey(fullName));
      pElements.insert(element->GetDBID(), found == places.elements.cend() ? changed : withLink(*found));
    }
    element->ForEachSubElement([&](const rbSubElementRef& member) {
      if (!notice.isEmpty()) {
        pMembers.insert(member->GetDBID(), noticeOnly);
        return;
      }
      const auto found = places.members.constFind(memberKey(fullName, *member));
      pMembers.insert(member->GetDBID(), found == places.members.cend() ? changed : withLink(*found));
    });
    yieldPoint();
  }
}

const ItemSourceCode* SourceCodeTable::Find(const rbCore& item) const {
  const auto* member = dynamic_cast<const rbSubElement*>(&item);
  const QHash<qint64, ItemSourceCode>& table = member ? pMembers : pElements;
  const auto found = table.constFind(item.GetDBID());
  return found == table.cend() ? nullptr : &*found;
}

QString SourceCodeTable::LineLink(const QString& address, const QString& path, qint64 line) {
  QString base = address;
  while (base.endsWith(u'/')) base.chop(1);
  QString relative = path;
  while (relative.startsWith(u'/')) relative.remove(0, 1);
  return base + u'/' + EncodeLinkPath(relative) + QStringLiteral("#L") + QString::number(line);
}
