/*
 * Passes byte-array paths and plain descriptors to POSIX calls, without retrying an interrupted
 * call or completing a short write. A descriptor from one of the opens is the caller's to hand to
 * Close. The three status functions share StatusFrom and fill their output only on success.
 */
#include "platform/SystemCalls.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SystemCalls {

int CreateNewFile(const QByteArray& path) {
  // O_EXCL makes the check for the name and the creation one step, and a symbolic link at the name
  // fails too, even a dangling one. The umask narrows 0666.
  return ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

int CreateNewFileIn(int folder, const QByteArray& name) {
  return ::openat(folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

int OpenFolder(const QByteArray& path) { return ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

int OpenForWriting(const QByteArray& path) { return ::open(path.constData(), O_WRONLY | O_CLOEXEC); }

int OpenForReadingNoWait(const QByteArray& path) {
  return ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

int Close(int descriptor) { return ::close(descriptor); }

qint64 Write(int descriptor, const char* data, qint64 size) {
  // The size must be 0 or more, as a negative one would become a huge size_t.
  return ::write(descriptor, data, static_cast<size_t>(size));
}

qint64 Read(int descriptor, char* data, qint64 size) { return ::read(descriptor, data, static_cast<size_t>(size)); }

void RemoveFile(const QByteArray& path) { ::unlink(path.constData()); }

int RenameOver(const QByteArray& from, const QByteArray& to) { return ::rename(from.constData(), to.constData()); }

bool IsRegularFile(int descriptor, qint64& size) {
  struct stat info {};
  // For a folder, FIFO or device fstat has succeeded, so errno does not explain that false; size
  // is then left as it was.
  if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  size = info.st_size;
  return true;
}

namespace {
EntryStatus StatusFrom(const struct stat& info) {
  // The file number is unique only within one device, and the device is not kept.
  return {static_cast<qint64>(info.st_size), static_cast<qint64>(info.st_mtim.tv_sec),
          static_cast<qint64>(info.st_mtim.tv_nsec), static_cast<quint64>(info.st_ino)};
}
}  // namespace

bool StatusOf(const QByteArray& path, EntryStatus& status) {
  struct stat info;
  if (::stat(path.constData(), &info) != 0) return false;
  status = StatusFrom(info);
  return true;
}

bool StatusOfIn(int folder, const QByteArray& name, EntryStatus& status) {
  struct stat info;
  // Flags of 0 follow a symbolic link. An absolute name would make the system ignore the folder.
  if (::fstatat(folder, name.constData(), &info, 0) != 0) return false;
  status = StatusFrom(info);
  return true;
}

bool StatusOfRegularFile(int descriptor, EntryStatus& status) {
  struct stat info;
  if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  status = StatusFrom(info);
  return true;
}

void ShareWithAdministrators(const QByteArray& path) {
  const passwd* root = ::getpwnam("root");
  const group* admin = ::getgrnam("admin");
  if (root) {
    // A group id of -1 tells chown to leave the group as it is.
    const gid_t gid = admin ? admin->gr_gid : static_cast<gid_t>(-1);
    [[maybe_unused]] const int ignored = ::chown(path.constData(), root->pw_uid, gid);
  }
  ::chmod(path.constData(), 0775);
}

bool MakeSocketPair(int sockets[2]) { return ::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets) == 0; }

void HandleTerminateRequests(void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // Without SA_RESTART, a blocking read interrupted by the handler would fail with EINTR, which
  // Read returns as a plain -1.
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
}

void EndOnTerminateRequests() { ::signal(SIGTERM, SIG_DFL); }

}  // namespace SystemCalls
