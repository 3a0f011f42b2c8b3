#pragma once

#include "platform/FileLocation.h"
#include "platform/RuntimeException.h"

#include <QString>
#include <QtGlobal>

// A file of the build that could not be created or written: the message is
// the system's cause in SystemCause's words ("disk full", "permission
// denied", ...), and the file is named beside it.
class OutputFileException : public IOException {
 public:
  OutputFileException(const QString& systemMessage, const FileLocation& file)
      : IOException(systemMessage), pFile(file) {}
  FileLocation File() const { return pFile; }

 private:
  FileLocation pFile;
};

// Writing the build's files: each is written once, whole, as the UTF-8 bytes
// of its text, without a byte-order mark and without line ends changed.
namespace OutputFiles {

// Creates (or empties) the file of that name in the folder, writes the text
// and closes it; the file. Raises OutputFileException when it cannot be
// opened, written or closed without error.
FileLocation WriteNewTextFile(const FileLocation& folder, const QString& name, const QString& text);
// The same with the text already in UTF-8.
FileLocation WriteNewUtf8File(const FileLocation& folder, const QString& name, const QByteArray& bytes);

// A page's file in two steps, for folders of many pages: adding a name to a
// folder is kernel work that one folder does one at a time, while writing
// into files that exist runs on many threads at once.
// Creates the file of that name in the folder, empty; raises
// OutputFileException when it cannot, also when the name is taken.
void CreateEmptyFile(const FileLocation& folder, const QString& name);

// A folder held open while many files are created in it: each name is then
// created in the folder held, without the system walking the folder's path
// again, which takes a tenth of a create. When the folder cannot be opened
// nothing is held, and the files are created by their paths.
class OpenFolder {
 public:
  explicit OpenFolder(const FileLocation& folder);
  ~OpenFolder();
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;
  const FileLocation& Location() const { return pLocation; }

 private:
  friend void CreateEmptyFile(const OpenFolder& folder, const QString& name);
  friend bool HasSizeAndTime(const OpenFolder& folder, const QString& name, qint64 size, qint64 modified);
  FileLocation pLocation;
  int pHandle = -1;
};
// As CreateEmptyFile by the folder's location does.
void CreateEmptyFile(const OpenFolder& folder, const QString& name);
// Whether the file of that name in the folder has that size and that
// modification time (ModifiedTimeOf); one look at its entry, never read.
// Safe on any thread.
bool HasSizeAndTime(const OpenFolder& folder, const QString& name, qint64 size, qint64 modified);
// Writes the bytes into the file of that name, which must exist and be
// empty, and closes it; never creates or truncates a file. Raises
// OutputFileException as WriteNewUtf8File does, and when the file is not
// there. Safe on any thread. With `modified`, the file's modification time
// once written goes there (ModifiedTimeOf).
void FillEmptyFile(const FileLocation& folder, const QString& name, const QByteArray& bytes,
                   qint64* modified = nullptr);
// Removes the file of that name from the folder; nothing when it is gone.
void RemoveFile(const FileLocation& folder, const QString& name);

// What a file being replaced is written as, beside it, before it takes the
// file's name: this, then the file's name.
inline const QString kReplacementPrefix = QStringLiteral(".zobrin-new-");
// Makes the file of that name in the folder hold the bytes, unless it holds
// them already: then it is not touched, and keeps its time and its number
// on the disk. A file of other bytes is replaced in one step: the bytes are
// written beside it and renamed over it, so that it is the old file or the
// new one whenever it is looked at. Whether it was written. Raises
// OutputFileException as WriteNewUtf8File does; the old file then stays.
// Safe on any thread. With `modified`, the modification time of the file
// that holds the bytes goes there (ModifiedTimeOf).
bool ReplaceUnlessSame(const FileLocation& folder, const QString& name, const QByteArray& bytes,
                       qint64* modified = nullptr);

// The modification time of the open file in nanoseconds since 1970, as the
// file system keeps it; 0 when it is no regular file.
qint64 ModifiedTimeOf(int descriptor);

// For tests: while set, a write of a file of this name, or of this folder's
// name and file name ("folder/name"), fails as on a full disk, with the
// cause for it. Empty (the default) turns it off.
void FailWritesNamedForTesting(const QString& name);

}  // namespace OutputFiles
