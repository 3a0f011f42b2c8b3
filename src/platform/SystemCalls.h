#pragma once

#include <QByteArray>
#include <QtGlobal>

// The operating system's own calls that the folders above use where Qt has
// no equivalent, each a thin pass-through: paths are in the system's encoding
// (QFile::encodeName), descriptors are plain ints, and a failure is returned
// as the system returns it, its cause left in errno. A port to another system
// replaces this file pair.
namespace SystemCalls {

// --- Files by descriptor ----------------------------------------------------
// Each open returns the descriptor, or -1. None is inherited by a child
// process.

// Creates the file for writing; fails when the name is taken.
int CreateNewFile(const QByteArray& path);
// The same for a name in the folder held open by `folder` (see OpenFolder).
int CreateNewFileIn(int folder, const QByteArray& name);
// Holds a folder open, for CreateNewFileIn.
int OpenFolder(const QByteArray& path);
// Opens a file that exists for writing, without truncating it.
int OpenForWriting(const QByteArray& path);
// Opens a file for reading without waiting for anything: a FIFO without a
// writer opens at once.
int OpenForReadingNoWait(const QByteArray& path);
// 0 when closed, else -1.
int Close(int descriptor);
// The bytes written (possibly fewer than asked), or -1.
qint64 Write(int descriptor, const char* data, qint64 size);
// The bytes read, 0 at the end, or -1.
qint64 Read(int descriptor, char* data, qint64 size);
// Removes the file; its failure is not reported.
void RemoveFile(const QByteArray& path);
// Gives the file the other name in one step, replacing a file of that name
// there: a reader sees the one or the other, never a part. 0, else -1.
int RenameOver(const QByteArray& from, const QByteArray& to);
// Whether the open descriptor is a regular file, with its size then.
bool IsRegularFile(int descriptor, qint64& size);

// --- What a path's entry tells ----------------------------------------------
// The size, the modification time to the nanosecond and the file's number on
// its device, of the file at the path (links followed); false when it cannot
// be read.
struct EntryStatus {
  qint64 size = -1;
  qint64 seconds = 0;
  qint64 nanoseconds = 0;
  quint64 fileNumber = 0;
};
bool StatusOf(const QByteArray& path, EntryStatus& status);
// The same of the open descriptor; false also when it is no regular file.
bool StatusOfRegularFile(int descriptor, EntryStatus& status);
// The same of a name in the folder held open by `folder` (see OpenFolder).
bool StatusOfIn(int folder, const QByteArray& name, EntryStatus& status);

// Gives the folder to root, and to the group "admin" where the system has
// one, readable and searchable by all and writable by owner and group.
// Failures are not reported: without the rights the folder stays as made.
void ShareWithAdministrators(const QByteArray& path);

// --- The terminate signal ---------------------------------------------------
// A connected pair of local stream sockets; false when none could be made.
bool MakeSocketPair(int sockets[2]);
// Calls the handler on each terminate request to the process (SIGTERM); the
// interrupted calls restart. The handler may make async-signal-safe calls
// only (Write is one).
void HandleTerminateRequests(void (*handler)(int));
// The system's own answer to a terminate request again: the process ends.
void EndOnTerminateRequests();

}  // namespace SystemCalls
