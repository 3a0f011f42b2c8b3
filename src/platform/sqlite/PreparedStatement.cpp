/*
 * Keeps a statement's text and its bound values and hands both to the database at each run, so a
 * value stays bound from run to run until its index is bound again.
 */
#include "platform/sqlite/PreparedStatement.h"

#include "platform/sqlite/SQLiteDatabase.h"

PreparedStatement::PreparedStatement(SQLiteDatabase* database, const QString& sql)
    : pDatabase(database), pSQL(sql) {}

// Binding index 2 first makes three values, the first two invalid QVariants.
void PreparedStatement::Bind(int index, const QVariant& value) {
  if (index < 0) throw OutOfBoundsException(QStringLiteral("placeholder index below 0"));
  const auto at = static_cast<size_t>(index);
  if (pValues.size() <= at) pValues.resize(at + 1);  // placeholders left unbound stay NULL
  pValues[at] = value;
}

void PreparedStatement::BindText(int index, const QString& value) {
  Bind(index, value.isNull() ? QString("") : value);
}

void PreparedStatement::BindInt64(int index, qint64 value) { Bind(index, value); }

void PreparedStatement::BindBoolean(int index, bool value) { Bind(index, qint64(value ? 1 : 0)); }

RowSetRef PreparedStatement::SQLSelect() { return pDatabase->SelectWith(pSQL, pValues); }

bool PreparedStatement::SQLExecute() { return pDatabase->ExecuteWith(pSQL, pValues); }
