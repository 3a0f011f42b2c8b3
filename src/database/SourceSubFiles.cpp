/*
 * Keeps the list of item files belonging to a source. Replace deletes the old rows and inserts the
 * new ones in batches, and Load reads them back by ascending id, which gives the stored order.
 * StoreUnchangedScan wraps Replace and the update of the source's own details in one transaction,
 * while a direct caller of Replace must supply the transaction itself.
 */
#include "database/SourceSubFiles.h"

#include "database/DB_Routines.h"
#include "database/DB_RoutinesSupport.h"
#include "platform/KillableThread.h"
#include "platform/SharedExceptions.h"
#include "platform/sqlite/RowSet.h"
#include "platform/sqlite/Transaction.h"

#include <algorithm>
#include <vector>

using namespace DB_Routines::Support;

namespace SourceSubFiles {

namespace {

// Rows per insert: most of the work of a row inserted alone is the
// statement's own (the id sequence read and written back, cursors sought).
constexpr qsizetype kRowsPerInsert = 32;
// Must equal the number of placeholders per row in insertText and of values appended per file in
// Replace. A full batch binds 32 * 6 = 192 values.
constexpr qsizetype kValuesPerRow = 6;

// The insert of that many rows for the source; each row takes its values in
// the order of the columns after sourceID.
QString insertText(qint64 sourceID, qsizetype rows) {
  // Expects at least one row, since VALUES with nothing after it is a syntax error. For two rows
  // the text ends in two bracketed groups parted by a comma, with twelve placeholders.
  QString sql = QStringLiteral(
      "INSERT INTO sourceSubFiles (sourceID, name, saveinfo, path, modification, size, lastUpdated) VALUES ");
  const QString row = "(" + SQLID(sourceID) + ", ?, ?, ?, ?, ?, ?)";
  for (qsizetype i = 0; i < rows; ++i) {
    if (i > 0) sql += u',';
    sql += row;
  }
  return sql;
}

// QString("") is empty but not null, so a missing text is handed on as an empty string and not as
// a null one.
QString textValue(const QString& text) { return text.isNull() ? QString("") : text; }

}  // namespace

bool Replace(SQLiteDatabase* db, qint64 sourceID, const ItemFiles& files) {
  SQLiteDatabase& connection = Required(db);
  // The delete comes before the check for an empty list, so storing no files still clears the rows
  // of the previous scan.
  if (!connection.SQLExecute("DELETE FROM sourceSubFiles WHERE sourceID=" + SQLID(sourceID))) return false;
  if (files.isEmpty()) return true;
  // Taken once before the loop, so rows of different batches carry the same time.
  const QString now = SQLDateTime(QDateTime::currentDateTime());
  // The rows go in order, so each takes the id its own insert would have.
  const QString fullText = insertText(sourceID, kRowsPerInsert);
  std::vector<QVariant> values;
  values.reserve(static_cast<size_t>(kRowsPerInsert * kValuesPerRow));
  for (qsizetype start = 0; start < files.size(); start += kRowsPerInsert) {
    // The last batch may be short: 70 files go in as 32, 32 and 6, and just the 6 need a statement
    // text of their own.
    const qsizetype rows = std::min(kRowsPerInsert, files.size() - start);
    values.clear();
    for (qsizetype i = start; i < start + rows; ++i) {
      const ItemFile& file = files[i];
      values.emplace_back(textValue(file.name));
      values.emplace_back(textValue(file.saveInfo));
      values.emplace_back(textValue(file.path));
      values.emplace_back(textValue(file.modification));
      values.emplace_back(file.size);
      values.emplace_back(now);
    }
    if (!connection.ExecuteWith(rows == kRowsPerInsert ? fullText : insertText(sourceID, rows), values)) return false;
    yieldPoint();
  }
  return true;
}

ItemFiles Load(SQLiteDatabase* db, qint64 sourceID) {
  SQLiteDatabase& connection = Required(db);
  RowSetRef rows = connection.SQLSelect("SELECT name,path,modification,size FROM sourceSubFiles WHERE sourceID=" +
                                        SQLID(sourceID) + " ORDER BY id");
  // Raising keeps a failed read from passing as a source with no item files.
  if (!rows) throw DatabaseOperationFailedException(connection.ErrorMessage());
  ItemFiles files;
  files.reserve(rows->RowCount());
  for (; !rows->AtEnd(); rows->MoveNext()) {
    ItemFile file;
    file.name = rows->TextColumn(QStringLiteral("name"));
    file.path = rows->TextColumn(QStringLiteral("path"));
    file.modification = rows->TextColumn(QStringLiteral("modification"));
    file.size = rows->Int64Column(QStringLiteral("size"));
    files.append(file);
  }
  return files;
}

bool StoreUnchangedScan(SQLiteDatabase* db, qint64 sourceID, const ItemFiles& files, const QDateTime& modification,
                        quint64 size) {
  SQLiteDatabase& connection = Required(db);
  // Checked before the transaction begins, so an invalid date touches nothing; a null connection
  // has already raised by then.
  if (!modification.isValid()) return false;
  return Transaction(connection).Run([&] {
    // Replace runs only if the details were written, and a false from either makes the whole
    // transaction fail.
    return DB_Routines::WriteSourceUpdatedDetails(db, sourceID, modification, size) &&
           Replace(db, sourceID, files);
  });
}

}  // namespace SourceSubFiles
