#pragma once

#include <QString>

// One text file of the bundle's Resources folder, read on first use and kept
// for the rest of the run. The file is tried once only: a file that is missing
// or unreadable at the first call stays empty text, even after it appears,
// and a file changed on disk keeps its first content.
class BundleTextResource {
 public:
  explicit BundleTextResource(const QString& fileName) : fileName(fileName) {}

  // The file's whole content decoded as UTF-8; empty when it is missing,
  // unreadable or empty.
  QString Text();

  // Lets the next Text() read the file again; for tests, which point the
  // Resources folder elsewhere between cases.
  void ForgetForTesting();

 private:
  QString fileName;
  bool loaded = false;  // set before the file is read, so a failure is not retried
  QString permaText;
};
