#pragma once

#include <QByteArray>
#include <QString>

// A remembered file or folder that can be found again after it was renamed
// or moved nearby. The record holds the absolute path, the path relative to
// an optional base folder (the home or preferences folder, say), whether it
// is a file or a folder, and the file system's identity of it: device, inode
// and, where the file system keeps one, the birth time.
//
// Resolving tries, in order: the base folder plus the relative path, the
// absolute path, then a bounded search below the nearest existing ancestor
// of the absolute path for an entry with the same identity (remembered
// until a folder it read changes). A path that
// exists wins over the identity, so a file replaced under its name resolves
// to that name. A deleted file or folder resolves to nothing.
//
// The record is stored as bytes (ToData) or as Base64 text in lines of 76
// (ToBase64); both carry a version, and damaged or foreign data reads as an
// invalid record.
class SavedLocation {
 public:
  enum class Kind : quint8 { File = 0, Folder = 1 };

  SavedLocation() = default;  // invalid: names nothing

  // The record of an existing file or folder; invalid when it does not
  // exist. With a base folder, the relative path is kept too.
  static SavedLocation ForPath(const QString& path, const QString& baseFolder = QString());

  static SavedLocation FromData(const QByteArray& data);
  static SavedLocation FromBase64(const QString& text);
  QByteArray ToData() const;
  QString ToBase64() const;

  bool IsValid() const { return pValid; }
  QString AbsolutePath() const { return pAbsolutePath; }
  QString RelativePath() const { return pRelativePath; }
  Kind GetKind() const { return pKind; }

  // The current path of the file or folder, or the empty text when it cannot
  // be found. `baseFolder` is the folder the relative path is taken from
  // now; empty skips that step.
  QString Resolve(const QString& baseFolder = QString()) const;

  // Records of the same file are equal, whatever base they were made with.
  bool operator==(const SavedLocation& other) const;

  // Entries the identity search looks at before it gives up.
  static constexpr int kSearchLimit = 20000;
  // The answer of a search is remembered until one of the folders it read
  // changes, provided none had changed within this many seconds before it.
  static constexpr int kSettledSeconds = 2;
  // The entries identity searches have looked at so far, in every thread: a
  // remembered answer adds none. For tests, which count work, not time.
  static qint64 EntriesSearched();

 private:
  struct Identity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 birthMs = -1;  // -1 where the file system keeps no birth time
    bool operator==(const Identity&) const = default;
  };
  static bool IdentityOf(const QString& path, Identity& identity);
  bool Matches(const QString& path) const;
  QString SearchByIdentity() const;

  bool pValid = false;
  QString pAbsolutePath;
  QString pRelativePath;
  Kind pKind = Kind::File;
  Identity pIdentity;
};
