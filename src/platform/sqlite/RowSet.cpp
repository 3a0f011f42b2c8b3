/*
 * Steps through the rows of a finished select, reads their cells by column name and writes edited
 * cells back. A read turns the name into a column index, takes the table row that pRows holds for
 * the cursor, and converts the cell by the kind it was stored as. Sorting rearranges pRows alone,
 * so row sets that share the table are not disturbed; setting a cell does change the table, and
 * copies it first when it is shared. An edit runs in a fixed order: Edit, then the Set calls, then
 * Update, with no move between them.
 */
#include "platform/sqlite/RowSet.h"

#include "platform/FrameworkText.h"
#include "platform/TextCase.h"
#include "platform/sqlite/QuotedName.h"
#include "platform/sqlite/SQLiteDatabase.h"

#include <algorithm>
#include <cstring>

namespace {

const QString kIdColumn = QStringLiteral("id");

}  // namespace

RowSetColumns::RowSetColumns(QStringList names) : pNames(std::move(names)) {
  // The check keeps the first position of a repeated name: for id, name, ID the index holds id at
  // 0 and name at 1, and the third column can be reached only by its position.
  for (int i = 0; i < pNames.size(); ++i)
    if (!pIndex.hasKey(pNames[i])) pIndex.insert(pNames[i], i);
}

namespace {

std::shared_ptr<RowTable> tableOf(qsizetype columnCount, const std::vector<std::vector<QVariant>>& rows) {
  auto table = std::make_shared<RowTable>(static_cast<int>(columnCount));
  for (const std::vector<QVariant>& row : rows) {
    // The table finds a cell by arithmetic on the column count, so one short or long row would
    // shift the cells of every row after it.
    if (static_cast<qsizetype>(row.size()) != columnCount)
      throw OutOfBoundsException(QStringLiteral("a row without a cell for each column"));
    for (const QVariant& cell : row) table->Append(cell);
    // With no columns nothing was appended for this row, so it has to be counted by itself.
    if (columnCount == 0) table->AppendRowWithoutCells();
  }
  return table;
}

}  // namespace

// The names are copied and not moved: the arguments are evaluated in no fixed order, and another
// of them reads columns.size().
RowSet::RowSet(SQLiteDatabase* database, QStringList columns, const std::vector<std::vector<QVariant>>& rows)
    : RowSet(database, std::make_shared<const RowSetColumns>(columns), tableOf(columns.size(), rows)) {}

RowSet::RowSet(SQLiteDatabase* database, RowSetColumnsRef columns, std::shared_ptr<RowTable> table)
    : pDatabase(database), pColumns(std::move(columns)), pTable(std::move(table)) {
  // Asks pTable, because the parameter was moved from above. Each position starts out naming the
  // table row of the same number.
  pRows.resize(static_cast<size_t>(pTable->RowCount()));
  for (size_t row = 0; row < pRows.size(); ++row) pRows[row] = static_cast<qsizetype>(row);
}

RowSet::RowSet(SQLiteDatabase* database, RowSetColumnsRef columns, std::shared_ptr<RowTable> table,
               std::vector<qsizetype> rows)
    : pDatabase(database), pColumns(std::move(columns)), pTable(std::move(table)), pRows(std::move(rows)) {}

// At the end the cursor stays where it is, at RowCount(), but an open edit is still dropped.
void RowSet::MoveNext() {
  if (!AtEnd()) ++pCurrent;
  AbandonEdit();
}

void RowSet::MoveTo(qsizetype row) {
  // With 3 rows, -1 becomes 0 and 7 becomes 3, which is the end.
  pCurrent = std::clamp<qsizetype>(row, 0, RowCount());
  AbandonEdit();
}

void RowSet::SortByInt64Column(const QString& name) {
  MoveFirst();
  AbandonEdit();
  // An empty set returns before the column is looked up, since the look-up needs a current row; a
  // missing column therefore raises only when there are rows.
  if (pRows.empty()) return;
  const int column = ColumnOfCurrentRow(name);
  std::vector<std::pair<qint64, size_t>> keys;
  keys.reserve(pRows.size());
  // Each key pairs the value with its position in pRows. Values 5, 3, 5 give (5,0), (3,1), (5,2),
  // which sort into the positions 1, 0, 2. A NULL counts as 0.
  for (size_t row = 0; row < pRows.size(); ++row) {
    const qsizetype at = pRows[row];
    keys.emplace_back(Int64Of(CellRef{*pTable, pTable->At(at, column), at, column}), row);
  }
  // Rows read through an index of ids given in order mostly come in order.
  if (std::is_sorted(keys.begin(), keys.end())) return;
  std::sort(keys.begin(), keys.end());  // the position breaks ties: stable
  // The keys hold positions in the old order, so the new order is built beside it and swapped in
  // afterwards.
  std::vector<qsizetype> sorted;
  sorted.reserve(pRows.size());
  for (const auto& key : keys) sorted.push_back(pRows[key.second]);
  pRows = std::move(sorted);
}

// Moving abandons an edit that was not written.
void RowSet::AbandonEdit() {
  if (!IsEditing()) return;
  // An empty table name is what IsEditing takes as no edit.
  pEditTable.clear();
  pEditedColumns.clear();
}

// The end is tested before the names already found, so a remembered name cannot give a column when
// there is no row. Only names that were found are remembered; a missing one raises each time. The
// columns of a row set do not change, so what is remembered stays right.
int RowSet::ColumnOfCurrentRow(const QString& name) const {
  if (AtEnd()) throw OutOfBoundsException(QStringLiteral("no current row"));
  if (auto asked = pColumnsAsAsked.constFind(name); asked != pColumnsAsAsked.constEnd()) return *asked;
  const int* index = pColumns->Find(name);
  if (!index) throw MissingColumnException(QStringLiteral("no column named ") + name);
  pColumnsAsAsked.insert(name, *index);
  return *index;
}

// The caller has made sure there is a current row. The result refers into the table, so it must be
// used before a cell is set, which may replace the table.
RowSet::CellRef RowSet::CellAt(int column) const {
  const qsizetype row = pRows[static_cast<size_t>(pCurrent)];
  return CellRef{*pTable, pTable->At(row, column), row, column};
}

RowSet::CellRef RowSet::Cell(const QString& name) const { return CellAt(ColumnOfCurrentRow(name)); }

namespace {

// Whether an ASCII column name is the spelled-out one, without regard to case.
bool asciiNameEquals(const QString& column, const char* name, qsizetype size) {
  if (column.size() != size) return false;
  const QChar* chars = column.constData();
  for (qsizetype i = 0; i < size; ++i) {
    const char16_t a = chars[i].unicode();
    const char16_t b = static_cast<unsigned char>(name[i]);
    if (a == b) continue;
    if (a >= 0x80 || b >= 0x80) return false;
    // Setting bit 0x20 folds A (0x41) to a (0x61). The range test is needed because other pairs
    // differ by that bit too: @ (0x40) and the backquote (0x60) both give 0x60, which is no
    // letter.
    if ((a | 0x20) != (b | 0x20) || (a | 0x20) < u'a' || (a | 0x20) > u'z') return false;
  }
  return true;
}

}  // namespace

RowSet::CellRef RowSet::LiteralCell(const char* name, size_t capacity) const {
  if (AtEnd()) throw OutOfBoundsException(QStringLiteral("no current row"));
  // The capacity bounds the search for the end, as an array may hold no terminating zero.
  const qsizetype size = static_cast<qsizetype>(qstrnlen(name, capacity));
  // The name is checked as well as its address: an array that is not a
  // literal may hold another name by the next read. The bytes found there
  // before are compared as they are, which is cheaper than the column's name.
  for (const LiteralColumn& known : pLiteralColumns)
    if (known.address == name && known.spelled.size() == size && std::memcmp(known.spelled.constData(), name, size) == 0)
      return CellAt(known.column);
  const int column = ColumnOfCurrentRow(QString::fromUtf8(name, size));
  // Only a name that matches the column by ASCII folding is remembered; another takes the longer
  // way at each read. The bytes are copied, since the array may be refilled later, and a refilled
  // array gets a second entry under the same address.
  if (asciiNameEquals(pColumns->Names()[column], name, size))
    pLiteralColumns.push_back(LiteralColumn{name, QByteArray(name, size), column});
  return CellAt(column);
}

QVariant RowSet::Value(const QString& name) const { return ValueOf(Cell(name)); }

QString RowSet::TextColumn(const QString& name) const { return TextOf(Cell(name)); }

qint64 RowSet::Int64Column(const QString& name) const { return Int64Of(Cell(name)); }

bool RowSet::BooleanColumn(const QString& name) const { return BooleanOf(Cell(name)); }

// A text or an integer is taken out directly; anything else converts as
// its QVariant converts.
QString RowSet::TextOf(const CellRef& cell) {
  switch (cell.cell.kind) {
    case RowTable::Kind::Text:
      return cell.table.TextOf(cell.cell);
    case RowTable::Kind::Null:
      return QString("");
    default:
      return ValueOf(cell).toString();
  }
}

qint64 RowSet::Int64Of(const CellRef& cell) {
  switch (cell.cell.kind) {
    case RowTable::Kind::Null:
      return 0;
    case RowTable::Kind::Integer:
      return cell.cell.integer;
    case RowTable::Kind::Real:
      // Truncated, as SQLite reads it; a REAL beyond the 64-bit range (1e23
      // in an integer column of a damaged file) clamps.
      return TruncatedToInt64(cell.cell.real).value_or(0);
    default: {
      // A text that holds a number: its leading number, as the language reads it.
      const QString text = ValueOf(cell).toString().trimmed();
      bool ok = false;
      // The whole text is tried as an integer first, to keep all its digits: 9007199254740993
      // (2^53 + 1) has no exact double.
      const qint64 whole = text.toLongLong(&ok);
      return ok ? whole : TruncatedToInt64(Val(text)).value_or(0);
    }
  }
}

bool RowSet::BooleanOf(const CellRef& cell) {
  switch (cell.cell.kind) {
    case RowTable::Kind::Null:
      return false;
    case RowTable::Kind::Integer:
      // Every integer but 0 is true, so 2 and -1 are as well.
      return cell.cell.integer != 0;
    case RowTable::Kind::Real:
      return cell.cell.real != 0.0;
    default: {
      // Trimmed first, so " true " still matches the word; a text that is neither word is judged
      // by its number.
      const QString text = ValueOf(cell).toString().trimmed();
      if (textEquals(text, u"true")) return true;
      if (textEquals(text, u"false")) return false;
      return Val(text) != 0.0;
    }
  }
}

// Calling this during an edit starts a new one: the list of changed columns is emptied, and Update
// writes only those set from here on.
void RowSet::Edit(const QString& table) {
  if (AtEnd()) throw OutOfBoundsException(QStringLiteral("no current row to edit"));
  pEditTable = table;
  pEditedColumns.clear();
}

void RowSet::SetCell(const QString& name, const QVariant& value) {
  if (!IsEditing()) throw RuntimeException(QStringLiteral("the row is not being edited"));
  const int column = ColumnOfCurrentRow(name);
  // The table may be shared with other row sets of the same read; they keep
  // the cells as read.
  if (pTable.use_count() > 1) pTable = std::make_shared<RowTable>(*pTable);
  // A copied table keeps its row positions and columns, so pRows and the remembered columns still
  // fit it.
  pTable->Set(pRows[static_cast<size_t>(pCurrent)], column, value);
  // Listed under the result's own spelling, so setting "name" and then "NAME" makes one
  // assignment, and the value set last is written.
  const QString& spelled = pColumns->Names()[column];
  if (!pEditedColumns.contains(spelled)) pEditedColumns.append(spelled);
}

void RowSet::SetTextColumn(const QString& name, const QString& value) {
  SetCell(name, value.isNull() ? QString("") : value);
}

void RowSet::SetInt64Column(const QString& name, qint64 value) { SetCell(name, value); }

void RowSet::SetBooleanColumn(const QString& name, bool value) { SetCell(name, qint64(value ? 1 : 0)); }

bool RowSet::Update() {
  if (!pDatabase) return false;
  if (!IsEditing() || AtEnd()) {
    pDatabase->SetError(-1, QStringLiteral("the row is not being edited"));
    return false;
  }
  // Tested here so that a missing id is reported through the error flag; reading it below would
  // raise instead.
  if (!HasColumn(kIdColumn)) {
    pDatabase->SetError(-1, QStringLiteral("the row has no id column"));
    return false;
  }
  // An edit that set nothing succeeds without running a statement.
  if (pEditedColumns.isEmpty()) {
    pEditTable.clear();
    pDatabase->ClearError();
    return true;
  }
  QStringList assignments;
  std::vector<QVariant> values;
  // Values go in the order of their placeholders, with the id last. Setting name and size in table
  // items gives UPDATE "items" SET "name"=?,"size"=? WHERE id=? and three values.
  for (const QString& column : pEditedColumns) {
    assignments.append(QuotedName(column) + QStringLiteral("=?"));
    values.push_back(ValueOf(Cell(column)));
  }
  values.push_back(Int64Column(kIdColumn));
  const QString sql =
      "UPDATE " + QuotedName(pEditTable) + " SET " + assignments.join(',') + " WHERE id=?";
  // A failed write leaves the edit open with its list of columns, so Update can be called again
  // while the cursor stays on the row.
  if (!pDatabase->ExecuteWith(sql, values)) return false;
  pEditTable.clear();
  pEditedColumns.clear();
  return true;
}
