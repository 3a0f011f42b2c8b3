#pragma once

#include "platform/sqlite/RowSet.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class SQLiteDatabase;

// A statement with "?" placeholders; values are bound by position from 0
// and kept, so the statement can run again with other values.
class PreparedStatement {
 public:
  PreparedStatement(SQLiteDatabase* database, const QString& sql);

  void BindText(int index, const QString& value);
  void BindInt64(int index, qint64 value);
  void BindBoolean(int index, bool value);

  // Run with the bound values; failures set the database's error flag.
  RowSetRef SQLSelect();   // nullptr on failure
  bool SQLExecute();

 private:
  void Bind(int index, const QVariant& value);

  SQLiteDatabase* pDatabase;
  QString pSQL;
  std::vector<QVariant> pValues;
};

using PreparedStatementRef = std::shared_ptr<PreparedStatement>;
