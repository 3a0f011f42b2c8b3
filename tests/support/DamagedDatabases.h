#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Document database files that opening must refuse, and sound ones it must
// open, made on disk for the tests and as seeds of the database fuzz target.
namespace DamagedDatabases {

// Writes the file at `path` (and, for some, its journal); false when it could
// not be made.
using Maker = std::function<bool(const QString& path)>;

struct Case {
  QString name;
  Maker make;
  bool writesNothing = true;  // opening it leaves its bytes as they are
  qint64 elementRows = 0;     // sound files: the rows of elements that read back unchanged
};

// A document database whose elements table holds `rows` rows, spread over
// pages of `pageSize` bytes, then the given statements run on it.
bool MakeDocumentDatabase(const QString& path, int rows, int pageSize, const QStringList& afterwards = {});

// Version rows that hold no version, pages that are damaged, files cut
// short, indexes out of step with their tables, and a rollback journal that
// brings a damaged page back.
QList<Case> Refused(int rows, int pageSize);

// A new file, files with rows and free pages, and a file a crash left in the
// middle of a transaction with its journal.
QList<Case> Sound(int rows, int pageSize);

}  // namespace DamagedDatabases
