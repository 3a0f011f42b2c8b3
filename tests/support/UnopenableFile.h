#pragma once

#include "platform/FileLocation.h"

#include <QString>

// A file that exists, is not a folder, and that nothing can open: a local
// socket. Tests run as root, so file permissions cannot make an open fail.
// The socket file is removed with the object.
class UnopenableFile {
 public:
  explicit UnopenableFile(const QString& path);  // raises IOException when it cannot be made
  ~UnopenableFile();
  UnopenableFile(const UnopenableFile&) = delete;
  UnopenableFile& operator=(const UnopenableFile&) = delete;

  FileLocation file() const { return FileLocation(pPath); }

 private:
  QString pPath;
  int pSocket = -1;
};
