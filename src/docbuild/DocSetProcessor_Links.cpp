// Type links: the link text written while pages render, the placeholders
// replaced once every page is rendered, and the referenced sets.
#include "docbuild/BuiltInXojoTypeTable.h"
#include "docbuild/DocSetProcessor.h"
#include "docbuild/OtherReferencedInfo.h"
#include "docbuild/TypeLinkTable.h"
#include "pages/OutputNames.h"
#include "pages/ScopedNames.h"
#include "pages/zobSourceDocOutput.h"
#include "platform/KillableThread.h"
#include "platform/TextCase.h"
#include "platform/sqlite/RowSet.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "selection/zobDocSetOptions.h"
#include "templates/LinkPlaceholder.h"

#include <QByteArray>

namespace {

// Whether a project type of the name is linked before the built-in one.
bool GivesWay(const QString& name) { return BuiltInXojoTypeTable::Shared().GivesWayToProjectTypes(name); }

// The type name as the look-ups take it: no parentheses, no blanks around.
QString LinkedName(const QString& typeName) {
  QString name = typeName;
  name.remove(u'(');
  name.remove(u')');
  return name.trimmed();
}

// The number a member reference placeholder holds, read from its bytes;
// 0 for text that is no number.
qint64 ReferenceNumber(QByteArrayView digits) {
  if (digits.isEmpty() || digits.size() > 18) return 0;
  qint64 number = 0;
  for (const char digit : digits) {
    if (digit < '0' || digit > '9') return 0;
    number = number * 10 + (digit - '0');
  }
  return number;
}

}  // namespace

QString DocSetProcessor::BuildTypeLinkText(const QString& typeName) const {
  if (typeName.isEmpty()) return QString();
  const QString name = LinkedName(typeName);
  const QString link = LinkBeforeFurtherBuiltIns(name);
  return link.isEmpty() ? BuiltInTypeURL(name) : link;
}

QString DocSetProcessor::LinkBeforeFurtherBuiltIns(const QString& name) const {
  const QString builtIn = BuiltInTypeURL(name);
  if (!builtIn.isEmpty() && !GivesWay(name)) return builtIn;
  if (HasItemType(name)) return LinkPlaceholder::kStart + name + LinkPlaceholder::kEnd;
  return QString();
}

QString DocSetProcessor::BuildScopedTypeLinkText(const QString& typeName, const QString& scopeFullName) const {
  return pAnswers.ScopedTypeLink(*this, typeName, scopeFullName);
}

QString DocSetProcessor::ResolveScopedTypeLink(const QString& typeName, const QString& scopeFullName) const {
  if (typeName.isEmpty()) return QString();
  const QString name = ScopedNames::WithoutArrayMarker(typeName);
  if (name.isEmpty()) return QString();
  const auto isKnown = [this](const QString& candidate) { return HasItemType(candidate); };
  const QString found = ScopedNames::ResolveInEnclosingScopes(scopeFullName, name, isKnown);
  const QString link = LinkBeforeFurtherBuiltIns(LinkedName(found.isEmpty() ? name : found));
  if (!link.isEmpty()) return link;
  // Found nowhere the links of earlier builds looked: the scopes the
  // language searches after those, then the built-in names it finds.
  const QString inherited = ScopedNames::ResolveInInheritedScopes(scopeFullName, name, pLanguageScopes, isKnown);
  if (!inherited.isEmpty()) return BuildTypeLinkText(inherited);
  const QString builtIn = BuiltInTypeURL(LinkedName(name));
  if (!builtIn.isEmpty()) return builtIn;
  const QString global = ScopedNames::WithoutGlobalPrefix(name);
  if (global != name) return BuildTypeLinkText(global);
  const QString outside = pLanguageScopes.OutsideSuperclass(scopeFullName);
  if (!outside.isEmpty()) return BuiltInTypeURL(ScopedNames::WithoutGlobalPrefix(outside) + u'.' + name);
  return QString();
}

QString DocSetProcessor::LinkedParameters(const QString& parameters, const QString& scopeFullName) const {
  return pAnswers.LinkedParameters(*this, parameters, scopeFullName);
}

QString DocSetProcessor::LookupTypeLink(const QString& typeName, const zobSourceDocOutput* output) const {
  if (typeName.isEmpty()) return QString();
  const QString builtIn = BuiltInTypeURL(typeName);
  if (!builtIn.isEmpty() && !GivesWay(typeName)) return builtIn;
  if (output != nullptr) {
    const QString link = output->GetTypeLink(typeName);
    if (!link.isEmpty()) return link;
  }
  for (const auto& other : pSourceDocOutputs) {
    if (other.get() == output) continue;
    const QString link = other->GetTypeLink(typeName);
    yieldPoint();
    if (link.isEmpty()) continue;
    const QString folder = EncodeLinkPath(other->FolderName());
    if (output != nullptr) return "../" + folder + u'/' + link;
    // Seen from another set. Its pages lie in their source folder whenever
    // it has several sources or writes a top-level folder (the layout the
    // build thread writes); a lone source without one is linked to directly.
    if (CountSourceDocOutputs() > 1 || DocSetOptionAsBoolean(zobDocSetOptions::kUseTopLevelFolder))
      return folder + u'/' + link;
    return link;
  }
  for (const auto& other : pOtherReferencedDocSetInfos) {
    const QString link = other->LookupTypeLink(typeName);
    yieldPoint();
    if (!link.isEmpty()) return link;
  }
  return QString();
}

void DocSetProcessor::LoadOtherReferencedDocSetsInfo(SQLiteDatabase* db) {
  const RowSetRef rows = db->SQLSelect(
      "SELECT otherDocSetID, path FROM docSetOtherReferencedDocSets WHERE primaryDocSetID=" +
      QString::number(pDocSetID));
  if (db->Error() || !rows) return;
  for (; !rows->AtEnd(); rows->MoveNext()) {
    const qint64 id = rows->Int64Column(QStringLiteral("otherDocSetID"));
    QString path = rows->TextColumn(QStringLiteral("path")).trimmed();
    if (id >= 1) {
      if (path.isEmpty()) path = QStringLiteral("./");
      if (!path.endsWith(u'/')) path += u'/';
      pOtherReferencedDocSetInfos.push_back(std::make_unique<OtherReferencedInfo>(db, id, path));
    }
    yieldPoint();
  }
}

void DocSetProcessor::ResolveLinks() {
  for (const auto& output : pSourceDocOutputs) {
    ResolveLinksForOutput(*output);
    yieldPoint();
  }
}

void DocSetProcessor::ResolveLinksForOutput(zobSourceDocOutput& output) {
  const TypeLinkTable typeLinks = TypeLinksSeenFrom(output);
  const qint64 count = output.CountFiles();
  for (qint64 i = 1; i <= count; ++i) {
    const GeneratedFileInfoRef page = output.FileInfo(i);
    if (page) page->SetContentsUtf8(ResolvedPageUtf8(page->ContentsUtf8(), output, typeLinks));
    yieldPoint();
  }
}

QStringList DocSetProcessor::KnownTypeNames() const {
  QStringList names;
  CIDictionary<bool> seen;
  for (const auto& output : pSourceDocOutputs) {
    for (const QString& name : output->TypeNames()) {
      bool& met = seen[name];
      if (!met) names.append(name);
      met = true;
    }
    yieldPoint();
  }
  return names;
}

TypeLinkTable DocSetProcessor::TypeLinksSeenFrom(const zobSourceDocOutput& output) const {
  // A placeholder names a type that this set or a referenced set knows
  // (BuildTypeLinkText), unless a template or a text wrote it: the table
  // holds the first, TypeLinkTable::Link answers the others. A type's link
  // depends only on its name, without regard to case.
  TypeLinkTable table(pReferenceLinks);
  const auto add = [&](const QStringList& names) {
    for (const QString& name : names) {
      if (!table.Has(name)) table.Insert(name, LookupTypeLink(name, &output));
      yieldPoint();
    }
  };
  add(KnownTypeNames());
  for (const auto& other : pOtherReferencedDocSetInfos) add(other->KnownTypeNames());
  return table;
}

QByteArray DocSetProcessor::ResolvedPageUtf8(const QByteArray& text, const zobSourceDocOutput& output,
                                             const TypeLinkTable& typeLinks) {
  static const QByteArray start = LinkPlaceholder::kStart.toUtf8();
  static const QByteArray end = LinkPlaceholder::kEnd.toUtf8();
  static const QByteArray memberPage = LinkPlaceholder::kMemberPage.toUtf8();
  static const QByteArray notFound = kLinkNotFound.toUtf8();
  qsizetype at = text.indexOf(start);
  if (at < 0) return text;

  QByteArray result;
  result.reserve(text.size());
  qsizetype copied = 0;  // the text before this is in the result
  while (at >= 0) {
    const qsizetype closing = text.indexOf(end, at);
    if (closing < 0) break;
    const qsizetype nameStart = at + start.size();
    if (QByteArrayView(text.constData() + nameStart, closing - nameStart).startsWith(memberPage)) {
      // A member reference: each is named once, so it is looked up by its
      // number, without the table of names.
      const qsizetype numberStart = nameStart + memberPage.size();
      const QByteArray found = output.MemberReferenceLinkUtf8(
          ReferenceNumber(QByteArrayView(text.constData() + numberStart, closing - numberStart)));
      result.append(text.constData() + copied, at - copied);
      result.append(found.isEmpty() ? notFound : found);
      copied = closing + end.size();
    } else if (closing > nameStart) {  // a placeholder without a name stays as it is
      const QString name = QString::fromUtf8(text.constData() + nameStart, closing - nameStart);
      QByteArray link;
      if (textStartsWith(name, LinkPlaceholder::kElementPage)) {
        link = output.ElementPageLinkUtf8(name.mid(LinkPlaceholder::kElementPage.size()));
        if (link.isEmpty()) link = notFound;
      } else {
        link = typeLinks.Link(name);
      }
      result.append(text.constData() + copied, at - copied);
      result.append(link);
      copied = closing + end.size();
    }
    at = text.indexOf(start, closing);
  }
  result.append(text.constData() + copied, text.size() - copied);
  result.squeeze();
  return result;
}

QString DocSetProcessor::EncodeLink(const QString& link) {
  QString encoded = EncodeLinkPath(link);
  const qsizetype lastSegment = encoded.lastIndexOf(u'/') + 1;
  return encoded.left(lastSegment) + encoded.mid(lastSegment).replace(QStringLiteral("%23"), QStringLiteral("#"));
}
