#include "docbuild/OtherReferencedInfo.h"

#include "docbuild/DocSetProcessor.h"
#include "pages/OutputNames.h"
#include "selection/zobDocSetOptions.h"

OtherReferencedInfo::OtherReferencedInfo(SQLiteDatabase* db, qint64 docSetID, const QString& path)
    // Only the set's type links are asked for, never its pages' text: the
    // placeholders in its pages stay. Nor does it link to the language
    // reference: the referencing set asks the reference itself, first, and
    // only when it links there.
    : pDocSetProcessor(std::make_unique<DocSetProcessor>(db, docSetID, false, false,
                                                         DocSetProcessor::LinksResolved::WhenWritten, nullptr,
                                                         LanguageReferenceLinks::None())),
      pPath(path) {}

OtherReferencedInfo::~OtherReferencedInfo() = default;

bool OtherReferencedInfo::HasItemType(const QString& name) const {
  return pDocSetProcessor && pDocSetProcessor->HasItemType(name);
}

QStringList OtherReferencedInfo::KnownTypeNames() const {
  return pDocSetProcessor ? pDocSetProcessor->KnownTypeNames() : QStringList();
}

QString OtherReferencedInfo::LookupTypeLink(const QString& name) const {
  if (!pDocSetProcessor) return QString();
  const QString link = pDocSetProcessor->LookupTypeLink(name, nullptr);
  if (link.isEmpty()) return QString();
  QString result = pPath.endsWith(u'/') ? pPath : pPath + u'/';
  if (pDocSetProcessor->DocSetOptionAsBoolean(zobDocSetOptions::kUseTopLevelFolder))
    result += pDocSetProcessor->TopLevelFolderName() + u'/';
  // The referenced set's own link is encoded already; the path before it is
  // encoded here, once.
  return EncodeLinkPath(result) + link;
}
