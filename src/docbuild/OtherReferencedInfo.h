#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

class DocSetProcessor;
class SQLiteDatabase;

// A documentation set that another set links into: rendered in memory by a
// processor of its own (without directive comments and without references of
// its own, so references never recurse) and never written. Its pages lie at
// the path, as seen from the referencing set's pages.
class OtherReferencedInfo {
 public:
  // Raises what the referenced set's processor raises.
  OtherReferencedInfo(SQLiteDatabase* db, qint64 docSetID, const QString& path);
  ~OtherReferencedInfo();

  bool HasItemType(const QString& name) const;
  // The type names the set's sources know (DocSetProcessor::KnownTypeNames).
  QStringList KnownTypeNames() const;
  // The path, the set's top-level folder when it writes one, then the link
  // the set gives; empty when the set has no page for the type.
  QString LookupTypeLink(const QString& name) const;

 private:
  std::unique_ptr<DocSetProcessor> pDocSetProcessor;
  QString pPath;
};
