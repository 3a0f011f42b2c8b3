/*
 * Makes a path that exists but cannot be opened as a file, by binding a local socket to it and
 * holding that socket until destruction.
 */
#include "support/UnopenableFile.h"

#include "platform/RuntimeException.h"

#include <QFile>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

UnopenableFile::UnopenableFile(const QString& path) : pPath(path) {
  const QByteArray native = QFile::encodeName(path);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Refuses a length equal to the array too, which keeps a zero byte after the path.
  if (native.size() >= static_cast<qsizetype>(sizeof(address.sun_path)))
    throw IOException(QStringLiteral("socket path too long"));
  std::memcpy(address.sun_path, native.constData(), static_cast<size_t>(native.size()));
  pSocket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (pSocket < 0 || ::bind(pSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    // The destructor does not run when the constructor throws, so the descriptor must be closed
    // here.
    if (pSocket >= 0) ::close(pSocket);
    pSocket = -1;
    throw IOException(QStringLiteral("cannot make a socket file"));
  }
}

UnopenableFile::~UnopenableFile() {
  if (pSocket >= 0) ::close(pSocket);
  QFile::remove(pPath);
}
