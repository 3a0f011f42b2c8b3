#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The file steps of a document window's safe save, each reporting the
// platform's error code (0 for none). A window uses the real steps unless a
// test gives it others that fail on purpose.
class DocumentFileSteps {
 public:
  struct WriteResult {
    int errorCode = 0;       // the stream's last error
    bool writeError = false; // not every byte was written
  };

  virtual ~DocumentFileSteps() = default;

  // Creates the file, never over an existing entry, and writes the bytes.
  virtual WriteResult CreateAndWrite(const QString& path, const QByteArray& bytes);
  virtual int Delete(const QString& path);
  virtual int MoveToTrash(const QString& path);
  virtual int Rename(const QString& from, const QString& to);

  virtual QDateTime Now();
  // Sixtieths of a second since the program's clock started.
  virtual qint64 Ticks();

  static DocumentFileSteps& Real();
};
