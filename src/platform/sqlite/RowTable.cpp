/*
 * Builds and reads a flat buffer of cells, with texts and blobs in lists beside it that cells name
 * by position. Rows have no marks of their own: a cell lies at row * column count + column, so
 * cells must be appended in column order and in whole rows. Positions, unlike pointers, stay right
 * when the lists grow or the table is copied, and need shifting only when two tables are joined.
 */
#include "platform/sqlite/RowTable.h"

#include <stdexcept>

// The reference holds only until the next append, which may move the buffer.
RowTable::Cell& RowTable::AppendCell(Kind kind) {
  Cell& cell = pCells.emplace_back();
  cell.kind = kind;
  return cell;
}

void RowTable::AppendInteger(qint64 value) { AppendCell(Kind::Integer).integer = value; }

void RowTable::AppendReal(double value) { AppendCell(Kind::Real).real = value; }

size_t RowTable::AppendText(QString text) {
  pTexts.push_back(std::move(text));
  AppendSharedText(pTexts.size() - 1);
  return pTexts.size() - 1;
}

// The position must come from AppendText on this same table.
void RowTable::AppendSharedText(size_t text) { AppendCell(Kind::Text).string = text; }

void RowTable::AppendBlob(QByteArray bytes) {
  pBlobs.push_back(std::move(bytes));
  AppendCell(Kind::Blob).string = pBlobs.size() - 1;
}

void RowTable::AppendRows(RowTable&& rows) {
  // Tested before anything changes, so a refusal leaves both tables as they were.
  if (rows.pColumnCount != pColumnCount) throw std::invalid_argument("rows of another shape");
  const size_t textsBefore = pTexts.size();
  const size_t blobsBefore = pBlobs.size();
  // No room is reserved here to the exact size: a table that takes several
  // others, one after another, would be moved whole for each of them.
  for (Cell cell : rows.pCells) {
    // The other table's strings land after this one's, so their positions shift by the counts
    // taken before the join: with 10 texts here, its text 2 becomes text 12.
    if (cell.kind == Kind::Text) cell.string += textsBefore;
    if (cell.kind == Kind::Blob) cell.string += blobsBefore;
    pCells.push_back(cell);
  }
  for (QString& text : rows.pTexts) pTexts.push_back(std::move(text));
  for (QByteArray& blob : rows.pBlobs) pBlobs.push_back(std::move(blob));
  pRowsWithoutCells += rows.pRowsWithoutCells;
  // Moving the strings out left the lists at their old length; clearing them makes the other table
  // truly empty, with positions starting at 0 again.
  rows.pCells.clear();
  rows.pTexts.clear();
  rows.pBlobs.clear();
  rows.pRowsWithoutCells = 0;
}

// Only capacity grows; no cell is added and the given tables are not changed.
void RowTable::ReserveForRowsOf(const std::vector<const RowTable*>& tables) {
  size_t cells = pCells.size();
  size_t texts = pTexts.size();
  size_t blobs = pBlobs.size();
  for (const RowTable* table : tables) {
    cells += table->pCells.size();
    texts += table->pTexts.size();
    blobs += table->pBlobs.size();
  }
  pCells.reserve(cells);
  pTexts.reserve(texts);
  pBlobs.reserve(blobs);
}

void RowTable::Append(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::UnknownType:
      AppendNull();
      return;
    case QMetaType::Double:
    case QMetaType::Float:
      AppendReal(value.toDouble());
      return;
    case QMetaType::QByteArray:
      AppendBlob(value.toByteArray());
      return;
    case QMetaType::QString:
      AppendText(value.toString());
      return;
    default:
      // Other types are taken as integers, so a bool becomes 0 or 1.
      AppendInteger(value.toLongLong());
  }
}

QVariant RowTable::Value(qsizetype row, int column) const {
  const Cell& cell = At(row, column);
  switch (cell.kind) {
    case Kind::Integer:
      return QVariant(cell.integer);
    case Kind::Real:
      return QVariant(cell.real);
    case Kind::Text:
      return QVariant(pTexts[cell.string]);
    case Kind::Blob:
      return QVariant(pBlobs[cell.string]);
    case Kind::Null:
      break;
  }
  return QVariant();
}

void RowTable::Set(qsizetype row, int column, const QVariant& value) {
  Cell& cell = pCells[static_cast<size_t>(row) * static_cast<size_t>(pColumnCount) + static_cast<size_t>(column)];
  if (value.typeId() == QMetaType::QString) {
    // The new text is added and not written over the old one, which other cells may share. The old
    // text stays in the list even when no cell names it any more.
    pTexts.push_back(value.toString());
    cell.kind = Kind::Text;
    cell.string = pTexts.size() - 1;
  } else {
    cell.kind = Kind::Integer;
    cell.integer = value.toLongLong();
  }
}
