/*
 * Answers both questions from hashes keyed by path text, filled on first demand and not refreshed,
 * so one object keeps its first answer even when the disk changes later.
 */
#include "projectreader/FolderEntryLookup.h"

#include "platform/KillableThread.h"
#include "platform/TextCase.h"

#include <QDir>
#include <QFileInfo>

FolderEntryLookup::Kind FolderEntryLookup::KindOf(const FileLocation& location) {
  if (location.isNone()) return Kind::Missing;
  const auto known = pKinds.constFind(location.path());
  if (known != pKinds.constEnd()) return *known;
  const QFileInfo info(location.path());
  const Kind kind = !info.exists() ? Kind::Missing : info.isDir() ? Kind::Folder : Kind::File;
  pKinds.insert(location.path(), kind);
  return kind;
}

FileLocation FolderEntryLookup::UniqueEntryIgnoringCase(const FileLocation& folder, const QString& name) {
  if (folder.isNone()) return FileLocation();
  auto listing = pListings.find(folder.path());
  if (listing == pListings.end()) {
    QHash<QString, QStringList> byKey;
    const QStringList entries =
        QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
      // Names differing only in case share one key: "Main.txt" and "main.txt" make a list of two,
      // so the lookup gives none instead of picking one.
      byKey[textKey(entry)].append(entry);
      yieldPoint();  // a folder may hold many thousand entries
    }
    // Stored only after the loop, so leaving it early keeps no partial listing.
    listing = pListings.insert(folder.path(), byKey);
  }
  const QStringList matches = listing->value(textKey(name));
  return matches.size() == 1 ? folder.child(matches.first()) : FileLocation();
}
