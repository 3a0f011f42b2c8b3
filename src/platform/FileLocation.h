#pragma once

#include <QString>

// A place in the file system that may be "none" (no file given). It answers
// the questions callers ask of a file before they open it.
class FileLocation {
 public:
  FileLocation() = default;  // none
  explicit FileLocation(const QString& path);

  bool isNone() const { return pPath.isEmpty(); }
  bool exists() const;
  bool isFolder() const;

  QString name() const;        // last path component
  QString nativePath() const;  // absolute path in the system's own form
  QString path() const { return pPath; }

  FileLocation parent() const;  // none for the root or for none
  FileLocation child(const QString& name) const;

  bool operator==(const FileLocation& other) const { return pPath == other.pPath; }

 private:
  QString pPath;  // absolute and cleaned; empty for none
};
