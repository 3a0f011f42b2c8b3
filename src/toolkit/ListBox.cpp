/*
 * Shows rows of cells with optional folders, check boxes and headings, and paints them in the
 * viewport of a scroll area. Insertions and removals go through InsertAt and RemoveAt, which keep
 * the stored row indexes (selection anchor, last index, open expansion places) in step with the
 * rows. Input handlers and public setters change the rows first and then call the Event_ hooks
 * through Guard. The base hooks emit signals, and for painting and clicks the host can answer
 * through a flag that it has done the work itself. Column widths are kept in pixels and worked out
 * again from their text when the list is resized.
 */
#include "toolkit/ListBox.h"

#include "platform/Guard.h"
#include "toolkit/ListBoxHeader.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// Pixels reserved before the text for a check box: 2 of space, the 14 of the box and 2 after it.
// TextLeft, PaintCell and mousePressEvent share this value, so the drawn box and its clickable
// span stay together.
constexpr int kCheckBoxRoom = 18;
// Space on either side of a row's picture, which is why TextLeft adds it twice.
constexpr int kPicturePad = 2;

}  // namespace

ListBox::ListBox(QWidget* parent) : QAbstractScrollArea(parent), textFont(font()) {
  header = new ListBoxHeader(this);
  header->hide();
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  verticalScrollBar()->setSingleStep(RowHeight());
  // SetColumnCount goes no lower than one column, so both lists begin with an entry for column 0.
  headings.append(QString());
  columnTypes.append(kTypeDefault);
}

ListBox::~ListBox() = default;

void ListBox::Open() {
  if (wasOpened) return;
  // Set before the hook runs, so a call of Open from inside the hook returns at once instead of
  // opening again.
  wasOpened = true;
  Guard::Run([this] { Event_Open(); });
}

// ---- rows

ListBoxRow ListBox::NewRow(const QStringList& texts, int depth, bool folder) const {
  ListBoxRow row;
  row.depth = depth;
  row.folder = folder;
  // A row gets a cell per column, or more when more texts are given: three texts in a list of two
  // columns make three cells, and the third is painted once the column count reaches three.
  row.cells.resize(std::max<qsizetype>(columnCount, texts.size()));
  for (qsizetype i = 0; i < texts.size(); ++i) row.cells[i].text = texts[i];
  return row;
}

int ListBox::AddedRowDepth() const {
  if (expansionInserts.isEmpty()) return 0;
  // Rows added while a folder expands sit one level below it.
  return expandingDepths.last() + 1;
}

// Outside an expansion, rows are appended. While Event_ExpandRow runs, they go to the place of the
// innermost expanding folder, which InsertAt moves on after each row, so successive AddRow calls
// keep their order below the folder.
int ListBox::AddPosition() const { return expansionInserts.isEmpty() ? rows.Count() : expansionInserts.last(); }

void ListBox::AddRow(const QStringList& texts) { InsertAt(AddPosition(), NewRow(texts, AddedRowDepth(), false)); }

void ListBox::AddFolder(const QString& text) { InsertAt(AddPosition(), NewRow({text}, AddedRowDepth(), true)); }

// The position is clamped: a negative row inserts at the top, one past the end appends. The depth
// comes from the caller and not from an expansion in progress.
void ListBox::InsertRow(int row, const QString& text, int indent) {
  InsertAt(std::clamp(row, 0, rows.Count()), NewRow({text}, std::max(0, indent), false));
}

void ListBox::InsertFolder(int row, const QString& text, int indent) {
  InsertAt(std::clamp(row, 0, rows.Count()), NewRow({text}, std::max(0, indent), true));
}

// Expects an index from 0 to the row count. Stored indexes at or after it move on by one so that
// they keep naming the same rows. With an expansion place of 3, a row inserted at 3 moves the
// place to 4, and the next added row follows it. An anchor of -1 stays, as it lies below any
// index.
void ListBox::InsertAt(int index, ListBoxRow row) {
  rows.Insert(index, std::move(row));
  for (int& place : expansionInserts)
    if (place >= index) ++place;
  if (anchorRow >= index) ++anchorRow;
  lastIndex = index;
  UpdateScrollRange();
  viewport()->update();
}

// Rows are stored flat in display order, so a row's descendants are the run of deeper rows right
// after it. Depths 0, 1, 2, 1, 0 give 4 for row 0 and 3 for row 1. The end is exclusive, and the
// row must be valid.
int ListBox::SubtreeEnd(int row) const {
  const int depth = rows[row].depth;
  int end = row + 1;
  while (end < rows.Count() && rows[end].depth > depth) ++end;
  return end;
}

// Expects a run that lies within the rows. Answers how many removed rows were selected instead of
// reporting the change itself, so that callers can finish their own work before the host hears of
// it.
int ListBox::RemoveAt(int index, int count) {
  int selected = 0;
  for (int i = index; i < index + count; ++i)
    if (rows[i].selected) ++selected;
  rows.Remove(index, count);
  // A place behind the run moves up by its length, and one inside the run falls back to its start.
  // Removing three rows at 2 turns place 7 into 4 and place 4 into 2.
  for (int& place : expansionInserts)
    if (place > index) place = std::max(index, place - count);
  // An anchor or last index behind the run moves up with its row; one inside the run has lost its
  // row and becomes -1.
  if (anchorRow >= index + count) anchorRow -= count;
  else if (anchorRow >= index) anchorRow = -1;
  if (lastIndex >= index + count) lastIndex -= count;
  else if (lastIndex >= index) lastIndex = -1;
  UpdateScrollRange();
  viewport()->update();
  return selected;
}

void ListBox::RemoveRow(int row) {
  if (!ValidRow(row)) return;
  // A folder goes together with its descendants, so no deeper rows are left below the wrong
  // parent. The change is reported if any row of the run was selected.
  if (RemoveAt(row, SubtreeEnd(row) - row) > 0) ReportChange();
}

void ListBox::DeleteAllRows() {
  const bool hadSelection = SelectedCount() > 0;
  if (rows.Count() > 0) RemoveAt(0, rows.Count());
  lastIndex = -1;
  if (hadSelection) ReportChange();
}

QVariant ListBox::RowTag(int row) const { return ValidRow(row) ? rows[row].tag : QVariant(); }
void ListBox::SetRowTag(int row, const QVariant& tag) {
  if (ValidRow(row)) rows[row].tag = tag;
}

QPixmap ListBox::RowPicture(int row) const { return ValidRow(row) ? rows[row].picture : QPixmap(); }
void ListBox::SetRowPicture(int row, const QPixmap& picture) {
  if (!ValidRow(row)) return;
  rows[row].picture = picture;
  InvalidateRow(row);
}

int ListBox::RowDepth(int row) const { return ValidRow(row) ? rows[row].depth : 0; }
bool ListBox::RowIsFolder(int row) const { return ValidRow(row) && rows[row].folder; }
bool ListBox::Expanded(int row) const { return ValidRow(row) && rows[row].expanded; }

// Expanding asks the host for the child rows through Event_ExpandRow. Collapsing removes them with
// their tags, checks and selection, so the next expansion has to add them afresh. Expanding an
// open folder does nothing, while collapsing a closed one still raises Event_CollapseRow.
void ListBox::SetExpanded(int row, bool expanded) {
  if (!ValidRow(row) || !rows[row].folder) return;
  if (expanded) {
    if (rows[row].expanded) return;
    // The flag is set before the hook, so a nested call for the same row returns. The place and
    // depth form a stack because the hook may expand a folder it has just added.
    rows[row].expanded = true;
    expansionInserts.append(row + 1);
    expandingDepths.append(rows[row].depth);
    Guard::Run([&] { Event_ExpandRow(row); });
    expansionInserts.removeLast();
    expandingDepths.removeLast();
  } else {
    int removedSelected = 0;
    if (rows[row].expanded) {
      rows[row].expanded = false;
      // The folder itself stays. For a folder at row 4 whose subtree ends at 8, three rows from
      // row 5 on are removed.
      removedSelected = RemoveAt(row + 1, SubtreeEnd(row) - row - 1);
    }
    Guard::Run([&] { Event_CollapseRow(row); });
    // The lost selection is reported after the collapse hook, when the host already knows why the
    // rows went.
    if (removedSelected > 0) ReportChange();
  }
  viewport()->update();
}

bool ListBox::Selected(int row) const { return ValidRow(row) && rows[row].selected; }

// Changes one row and reports nothing when it already has the wanted state. Other rows lose their
// selection just when a row is selected in a single-selection list.
void ListBox::SetSelected(int row, bool selected) {
  if (!ValidRow(row) || rows[row].selected == selected) return;
  if (selected && selectionType == SelectionSingle)
    for (int i = 0; i < rows.Count(); ++i) rows[i].selected = false;
  rows[row].selected = selected;
  // A later Shift click extends from this row, also when it has just been deselected.
  anchorRow = row;
  viewport()->update();
  ReportChange();
}

void ListBox::InvalidateRow(int row) {
  if (!ValidRow(row)) return;
  // Emitted for rows scrolled out of view too, where the update below paints nothing.
  emit rowRedrawRequested(row);
  viewport()->update(RowRect(row));
}

// ---- cells

QString ListBox::Cell(int row, int column) const {
  return ValidRow(row) && column >= 0 && column < rows[row].cells.size() ? rows[row].cells[column].text
                                                                          : QString();
}

void ListBox::SetCell(int row, int column, const QString& text) {
  if (!ValidRow(row) || column < 0) return;
  // Cells are made on demand, as a row may be older than the column. Cell, CellTag and CellCheck
  // answer a default for a cell that does not exist yet.
  if (column >= rows[row].cells.size()) rows[row].cells.resize(column + 1);
  rows[row].cells[column].text = text;
  InvalidateRow(row);
}

QVariant ListBox::CellTag(int row, int column) const {
  return ValidRow(row) && column >= 0 && column < rows[row].cells.size() ? rows[row].cells[column].tag
                                                                          : QVariant();
}

void ListBox::SetCellTag(int row, int column, const QVariant& tag) {
  if (!ValidRow(row) || column < 0) return;
  if (column >= rows[row].cells.size()) rows[row].cells.resize(column + 1);
  // PaintCell draws no tags, so unlike the text, check and type setters this one requests no
  // redraw.
  rows[row].cells[column].tag = tag;
}

Qt::CheckState ListBox::CellCheck(int row, int column) const {
  return ValidRow(row) && column >= 0 && column < rows[row].cells.size() ? rows[row].cells[column].check
                                                                          : Qt::Unchecked;
}

void ListBox::SetCellCheck(int row, int column, Qt::CheckState state) {
  if (!ValidRow(row) || column < 0) return;
  if (column >= rows[row].cells.size()) rows[row].cells.resize(column + 1);
  rows[row].cells[column].check = state;
  InvalidateRow(row);
}

// A cell's own type counts when it is 0 or more; a negative one means the column's type applies.
// Setting a negative type thus returns the cell to its column.
int ListBox::CellType(int row, int column) const {
  if (ValidRow(row) && column >= 0 && column < rows[row].cells.size() && rows[row].cells[column].type >= 0)
    return rows[row].cells[column].type;
  return column >= 0 && column < columnTypes.size() ? columnTypes[column] : kTypeDefault;
}

void ListBox::SetCellType(int row, int column, int type) {
  if (!ValidRow(row) || column < 0) return;
  if (column >= rows[row].cells.size()) rows[row].cells.resize(column + 1);
  rows[row].cells[column].type = type;
  InvalidateRow(row);
}

int ListBox::ColumnType(int column) const {
  return column >= 0 && column < columnTypes.size() ? columnTypes[column] : kTypeDefault;
}

void ListBox::SetColumnType(int column, int type) {
  if (column < 0) return;
  // Naming a column past the last one creates it and those before it, which also lengthens
  // columnTypes for the write below.
  if (column >= columnCount) SetColumnCount(column + 1);
  columnTypes[column] = type;
  viewport()->update();
}

// ---- columns

void ListBox::SetColumnCount(int count) {
  // The lists of headings and types grow but do not shrink, so a column that is taken away and
  // brought back has its old heading and type again.
  columnCount = std::max(1, count);
  while (headings.size() < columnCount) headings.append(QString());
  while (columnTypes.size() < columnCount) columnTypes.append(kTypeDefault);
  LayoutColumns();
}

void ListBox::SetColumnWidths(const QString& widths) {
  widthsText = widths;
  LayoutColumns();
}

int ListBox::ColumnWidth(int column) const {
  return column >= 0 && column < columnWidths.size() ? columnWidths[column] : 0;
}

// Fixed pixels and percentages of the whole are taken first; the rest is
// shared among the "*" columns (and the columns the text leaves out), "2*"
// taking two shares. The shares are rounded so that they add up exactly.
QVector<int> ListBox::ParseColumnWidths(const QString& widths, int count, int total) {
  QVector<int> result(count, 0);
  QVector<double> stars(count, 0);
  const QStringList parts = widths.trimmed().isEmpty() ? QStringList() : widths.split(QLatin1Char(','));
  int used = 0;
  double shares = 0;
  for (int column = 0; column < count; ++column) {
    const QString part = column < parts.size() ? parts[column].trimmed() : QStringLiteral("*");
    bool ok = false;
    if (part.endsWith(QLatin1Char('%'))) {
      const double percent = part.chopped(1).toDouble(&ok);
      // The percentage is of the total width, not of what earlier columns left, and is cut to
      // whole pixels.
      if (ok) result[column] = static_cast<int>(total * percent / 100.0);
    } else if (part.endsWith(QLatin1Char('*'))) {
      const QString weight = part.chopped(1).trimmed();
      // A bare "*" has one share. A zero, negative or unreadable weight has none, which leaves the
      // column 0 wide; setting ok keeps such a part from getting one share below.
      stars[column] = weight.isEmpty() ? 1.0 : std::max(0.0, weight.toDouble(&ok));
      ok = true;
    } else {
      result[column] = part.toInt(&ok);
    }
    // A part without "%" or "*" that is no whole number, an empty one included, counts as "*", as
    // does an unreadable percentage.
    if (!ok) stars[column] = 1.0;
    used += result[column];
    shares += stars[column];
  }
  // Fixed columns wider than the total leave nothing to share, and the "*" columns become 0 wide
  // instead of negative.
  const int rest = std::max(0, total - used);
  double before = 0;
  for (int column = 0; column < count; ++column) {
    // Skipping columns without a share also means that shares is above 0 wherever it divides.
    if (stars[column] <= 0) continue;
    // The edges are rounded, not the widths. For 100 pixels and three "*" columns the edges fall
    // at 33, 67 and 100, so the widths are 33, 34 and 33.
    const int start = static_cast<int>(rest * before / shares + 0.5);
    before += stars[column];
    result[column] = static_cast<int>(rest * before / shares + 0.5) - start;
  }
  return result;
}

// Has to run after a change of the width text, the column count or the viewport's width, since the
// stored widths are pixels.
void ListBox::LayoutColumns() {
  columnWidths = ParseColumnWidths(widthsText, columnCount, viewport()->width());
  header->update();
  viewport()->update();
}

int ListBox::ColumnLeft(int column) const {
  int left = 0;
  for (int i = 0; i < column && i < columnWidths.size(); ++i) left += columnWidths[i];
  return left;
}

// A left edge belongs to its own column, and space to the right of the columns counts as the last
// one. With widths 50 and 30, both x 50 and x 200 answer column 1.
int ListBox::ColumnAt(int x) const {
  int left = 0;
  for (int column = 0; column < columnWidths.size(); ++column) {
    left += columnWidths[column];
    if (x < left) return column;
  }
  return columnCount - 1;
}

void ListBox::SetHasHeading(bool on) {
  hasHeading = on;
  header->setVisible(on);
  const int height = on ? QFontMetrics(textFont).height() + 6 : 0;
  // The header lies in this top margin, outside the viewport, so row coordinates need no allowance
  // for it.
  setViewportMargins(0, height, 0, 0);
  header->setGeometry(frameWidth(), frameWidth(), width() - 2 * frameWidth(), height);
  LayoutColumns();
}

void ListBox::SetHeading(int column, const QString& text) {
  if (column < 0) return;
  if (column >= columnCount) SetColumnCount(column + 1);
  headings[column] = text;
  header->update();
}

QString ListBox::Heading(int column) const {
  return column >= 0 && column < headings.size() ? headings[column] : QString();
}

// A sort by a column's text without regard to case: ascending first, then
// descending on the next click of the same heading. Rows move whole, with
// their tags, pictures and selection.
void ListBox::HeadingClicked(int column) {
  if (!headingsSort || column < 0 || column >= columnCount) return;
  sortAscending = column == sortColumn ? !sortAscending : true;
  sortColumn = column;
  const bool ascending = sortAscending;
  // A row without a cell in this column sorts as empty text. Equal texts answer false in both
  // directions, as a sort's comparison must.
  rows.Sort([column, ascending](const ListBoxRow& a, const ListBoxRow& b) {
    const QString left = column < a.cells.size() ? a.cells[column].text : QString();
    const QString right = column < b.cells.size() ? b.cells[column].text : QString();
    const int order = QString::compare(left, right, Qt::CaseInsensitive);
    return ascending ? order < 0 : order > 0;
  });
  // The rows have moved, so the old index would start a Shift selection at a different row.
  anchorRow = -1;
  header->update();
  viewport()->update();
}

void ListBox::SetGridLines(bool on) {
  gridLines = on;
  viewport()->update();
}

void ListBox::SetHierarchical(bool on) {
  hierarchical = on;
  viewport()->update();
}

void ListBox::SetDefaultRowHeight(int height) {
  fixedRowHeight = height;
  UpdateScrollRange();
  viewport()->update();
}

// All rows share one height, which lets RowRect multiply and RowAt divide instead of adding up
// rows. The answer is above 0 in either case, so it can be used as a divisor.
int ListBox::RowHeight() const {
  if (fixedRowHeight > 0) return fixedRowHeight;
  return std::max(18, QFontMetrics(textFont).height() + 4);
}

void ListBox::SetTextFont(const QString& family, int pointSize) {
  // Starts from the widget's own font and not the last chosen one, so an empty family or a size of
  // 0 goes back to the widget's.
  QFont chosen = font();
  if (!family.isEmpty()) chosen.setFamily(family);
  if (pointSize > 0) chosen.setPointSize(pointSize);
  textFont = chosen;
  // The heading's height depends on the font, so the header and the viewport margin are set again.
  if (hasHeading) SetHasHeading(true);
  UpdateScrollRange();
  viewport()->update();
}

// ---- selection

int ListBox::ListIndex() const {
  // With several rows selected, the topmost one is the answer.
  for (int row = 0; row < rows.Count(); ++row)
    if (rows[row].selected) return row;
  return -1;
}

// A row that does not exist, such as -1, clears the selection. Unlike SetSelected, this reports a
// change on every call, even when the same row stays selected.
void ListBox::SetListIndex(int row) {
  for (int i = 0; i < rows.Count(); ++i) rows[i].selected = false;
  if (ValidRow(row) && selectionType != SelectionNone) {
    rows[row].selected = true;
    anchorRow = row;
  }
  viewport()->update();
  ReportChange();
}

int ListBox::SelectedCount() const {
  int count = 0;
  for (int row = 0; row < rows.Count(); ++row)
    if (rows[row].selected) ++count;
  return count;
}

// The host may call back into the list from this hook, so callers finish their changes to rows and
// anchor before they report.
void ListBox::ReportChange() {
  Guard::Run([this] { Event_Change(); });
}

bool ListBox::WindowIsActive() const {
  if (activeForTesting) return *activeForTesting;
  return window() && window()->isActiveWindow();
}

void ListBox::SetWindowActiveForTesting(std::optional<bool> active) {
  activeForTesting = active;
  viewport()->update();
}

// ---- geometry

QRect ListBox::RowRect(int row) const {
  const int height = RowHeight();
  // In viewport coordinates: with rows of 20 pixels scrolled by 30, row 2 starts at y 10. Rows
  // above the view have a negative top.
  return QRect(0, row * height - verticalScrollBar()->value(), viewport()->width(), height);
}

int ListBox::RowAt(int viewportY) const {
  const int row = (viewportY + verticalScrollBar()->value()) / RowHeight();
  // Without the check on viewportY, a point above the viewport could find a row that is scrolled
  // out of sight.
  return viewportY >= 0 && ValidRow(row) ? row : -1;
}

// Must follow a change of the row count, the row height or the viewport's size. Ten rows of 20
// pixels in a viewport of 150 scroll from 0 to 50; rows that all fit give a range of 0.
void ListBox::UpdateScrollRange() {
  const int height = RowHeight();
  verticalScrollBar()->setSingleStep(height);
  verticalScrollBar()->setPageStep(viewport()->height());
  verticalScrollBar()->setRange(0, std::max(0, rows.Count() * height - viewport()->height()));
}

void ListBox::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  if (hasHeading)
    header->setGeometry(frameWidth(), frameWidth(), width() - 2 * frameWidth(), viewportMargins().top());
  UpdateScrollRange();
  LayoutColumns();
}

// The text's left edge within its cell, for a valid row. In a hierarchical list, column 0 leaves
// one indent for the disclosure mark on rows that are not folders too, so siblings line up: depth
// 2 starts after three indents.
int ListBox::TextLeft(int row, int column) const {
  int left = 4;
  if (column == 0) {
    if (hierarchical) left = rows[row].depth * kIndent + kIndent;
    // Dividing by the pixel ratio gives the size on screen: a picture 32 pixels wide at ratio 2
    // takes 16, plus 4 of padding.
    if (!rows[row].picture.isNull()) left += rows[row].picture.width() / rows[row].picture.devicePixelRatio() + kPicturePad * 2;
  }
  if (CellType(row, column) == kTypeCheckBox) left += kCheckBoxRoom;
  return left;
}

// ---- painting

void ListBox::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.fillRect(event->rect(), palette().color(QPalette::Base));
  const int height = RowHeight();
  // Starts at the first row that is at least partly visible: a scroll value of 45 with rows of 20
  // pixels gives row 2.
  const int first = std::max(0, verticalScrollBar()->value() / height);
  for (int row = first; row < rows.Count(); ++row) {
    const QRect rowRect = RowRect(row);
    if (rowRect.top() > viewport()->height()) break;
    for (int column = 0; column < columnCount; ++column) {
      const QRect cell(ColumnLeft(column), rowRect.top(), ColumnWidth(column), height);
      // The hooks draw with the cell's corner as origin and are clipped to the cell. Restoring
      // afterwards keeps a pen, font or transform set by the host out of the next cell.
      painter.save();
      painter.translate(cell.topLeft());
      painter.setClipRect(0, 0, cell.width(), cell.height());
      PaintCell(painter, row, column, cell);
      painter.restore();
    }
  }
  if (gridLines) {
    painter.setPen(QColor(0xD0, 0xD0, 0xD0));
    // In a short list the column lines end with the last row instead of running down the empty
    // space.
    const int bottom = std::min(viewport()->height(), rows.Count() * height - verticalScrollBar()->value());
    for (int row = first; row < rows.Count(); ++row) {
      const int y = RowRect(row).bottom();
      if (y > viewport()->height()) break;
      painter.drawLine(0, y, viewport()->width(), y);
    }
    for (int column = 1; column < columnCount; ++column)
      painter.drawLine(ColumnLeft(column) - 1, 0, ColumnLeft(column) - 1, bottom);
  }
}

void ListBox::PaintCell(QPainter& painter, int row, int column, const QRect& cell) {
  // This refers to the stored row itself, so the paint hooks must not add or remove rows.
  const ListBoxRow& data = rows[row];
  const bool handled = Guard::AnswerInPaint<bool>(
      [&] { return Event_CellBackgroundPaint(painter, row, column); }, false);
  // A background painted by the host is not covered by the highlight, and the mark and text then
  // keep their normal colours even on a selected row.
  const bool highlighted = data.selected && !handled;
  const QPalette::ColorGroup group = WindowIsActive() ? QPalette::Active : QPalette::Inactive;
  if (highlighted) painter.fillRect(0, 0, cell.width(), cell.height(), palette().color(group, QPalette::Highlight));

  if (column == 0) {
    int x = 0;
    if (hierarchical) {
      x = data.depth * kIndent;
      if (data.folder) {
        // The disclosure mark: pointing right when closed, down when open.
        const QPointF c(x + kIndent / 2.0, cell.height() / 2.0);
        QPolygonF mark;
        if (data.expanded) mark << c + QPointF(-4, -2) << c + QPointF(4, -2) << c + QPointF(0, 3);
        else mark << c + QPointF(-2, -4) << c + QPointF(3, 0) << c + QPointF(-2, 4);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(highlighted ? palette().color(group, QPalette::HighlightedText) : QColor(0x6E, 0x6E, 0x6E));
        painter.drawPolygon(mark);
        painter.restore();
      }
      x += kIndent;
    }
    if (!data.picture.isNull()) {
      const int pictureHeight = static_cast<int>(data.picture.height() / data.picture.devicePixelRatio());
      painter.drawPixmap(x + kPicturePad, (cell.height() - pictureHeight) / 2, data.picture);
    }
  }

  if (CellType(row, column) == kTypeCheckBox) {
    QStyleOptionButton option;
    option.initFrom(this);
    // TextLeft already includes the check box's room; taking it off again gives the start of the
    // span that mousePressEvent tests.
    const int left = TextLeft(row, column) - kCheckBoxRoom;
    option.rect = QRect(left + 2, (cell.height() - 14) / 2, 14, 14);
    const Qt::CheckState state = CellCheck(row, column);
    option.state |= state == Qt::Checked ? QStyle::State_On
                    : state == Qt::PartiallyChecked ? QStyle::State_NoChange
                                                    : QStyle::State_Off;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
  }

  // Font and pen are set before the text hook, so a host that draws the text itself starts from
  // the list's own.
  painter.setFont(textFont);
  painter.setPen(highlighted ? palette().color(group, QPalette::HighlightedText) : palette().color(QPalette::Text));
  const int x = TextLeft(row, column);
  const QFontMetrics metrics(textFont);
  // The baseline of vertically centred text: a cell of 20 pixels with a font height of 16 and an
  // ascent of 12 gives 14.
  const int y = (cell.height() - metrics.height()) / 2 + metrics.ascent();
  const bool textHandled =
      Guard::AnswerInPaint<bool>([&] { return Event_CellTextPaint(painter, row, column, x, y); }, false);
  if (textHandled) return;
  // A hook may change the font and still leave the drawing to the list, so the text is shortened
  // by the painter's present font.
  const QString text = Cell(row, column);
  if (!text.isEmpty())
    painter.drawText(x, y, painter.fontMetrics().elidedText(text, Qt::ElideRight, std::max(0, cell.width() - x - 2)));
}

// ---- input

void ListBox::SelectByClick(int row, Qt::KeyboardModifiers modifiers) {
  if (selectionType == SelectionNone) return;
  // Ctrl toggles the row and moves the anchor. Shift selects from the anchor to the row and leaves
  // the anchor in place: with an anchor at 3, clicks on 6 and then 1 select rows 3 to 6 and then 1
  // to 3.
  if (selectionType == SelectionMultiple && (modifiers & Qt::ControlModifier)) {
    rows[row].selected = !rows[row].selected;
    anchorRow = row;
  } else if (selectionType == SelectionMultiple && (modifiers & Qt::ShiftModifier) && ValidRow(anchorRow)) {
    const int from = std::min(anchorRow, row), to = std::max(anchorRow, row);
    for (int i = 0; i < rows.Count(); ++i) rows[i].selected = i >= from && i <= to;
  } else {
    // A click on the row that is already the whole selection changes nothing and is not reported.
    if (rows[row].selected && SelectedCount() == 1) return;
    for (int i = 0; i < rows.Count(); ++i) rows[i].selected = i == row;
    anchorRow = row;
  }
  viewport()->update();
  ReportChange();
}

void ListBox::mousePressEvent(QMouseEvent* event) {
  // The disclosure mark comes first, then the host's hook, the check box and last the selection.
  // Whichever takes the click ends the handling, so a click on a mark or box leaves the selection
  // alone.
  Guard::Run([&] {
    const QPoint at = event->position().toPoint();
    const int row = RowAt(at.y());
    if (row < 0 || event->button() != Qt::LeftButton) return;
    const int column = ColumnAt(at.x());
    // Relative to the cell's corner, the same origin that the paint hooks draw from.
    const int x = at.x() - ColumnLeft(column);
    const int y = at.y() - RowRect(row).top();
    if (column == 0 && hierarchical && rows[row].folder && x >= rows[row].depth * kIndent &&
        x < rows[row].depth * kIndent + kIndent) {
      SetExpanded(row, !rows[row].expanded);
      return;
    }
    if (Event_CellClick(row, column, x, y, event->modifiers())) return;
    if (CellType(row, column) == kTypeCheckBox && x >= TextLeft(row, column) - kCheckBoxRoom &&
        x < TextLeft(row, column)) {
      // A checked box becomes unchecked; an unchecked or partially checked one becomes checked.
      SetCellCheck(row, column, CellCheck(row, column) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
      return;
    }
    SelectByClick(row, event->modifiers());
  });
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  // A double click on the disclosure mark toggles nothing a second time.
  if (RowAt(event->position().toPoint().y()) >= 0) Guard::Run([this] { Event_DoubleClick(); });
}

void ListBox::keyPressEvent(QKeyEvent* event) {
  Guard::Run([&] {
    // With several rows selected, the arrow keys start from the topmost, and SetListIndex then
    // leaves a single row selected.
    const int current = ListIndex();
    switch (event->key()) {
      case Qt::Key_Up:
        if (current > 0) SetListIndex(current - 1);
        else if (current < 0 && rows.Count() > 0) SetListIndex(0);
        break;
      case Qt::Key_Down:
        // Without a selection current is -1, so Down selects row 0, as Up does.
        if (current + 1 < rows.Count()) SetListIndex(current + 1);
        break;
      case Qt::Key_Left:
        if (hierarchical && Expanded(current)) SetExpanded(current, false);
        break;
      case Qt::Key_Right:
        if (hierarchical && RowIsFolder(current)) SetExpanded(current, true);
        break;
      default:
        QAbstractScrollArea::keyPressEvent(event);
    }
  });
}

void ListBox::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  Guard::Run([this] { Event_GotFocus(); });
}

void ListBox::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  Guard::Run([this] { Event_LostFocus(); });
}

// ---- the hooks' base versions: passed on to the host

bool ListBox::Event_CellBackgroundPaint(QPainter& g, int row, int column) {
  // The receiver writes its answer through a pointer to this local, so it has to do so while the
  // signal is being emitted. Without a receiver the flag stays false and the list paints the
  // background itself.
  bool handled = false;
  emit cellBackgroundPaint(&g, row, column, &handled);
  return handled;
}

bool ListBox::Event_CellTextPaint(QPainter& g, int row, int column, int x, int y) {
  bool handled = false;
  emit cellTextPaint(&g, row, column, x, y, &handled);
  return handled;
}

bool ListBox::Event_CellClick(int row, int column, int x, int y, Qt::KeyboardModifiers modifiers) {
  bool handled = false;
  emit cellClick(row, column, x, y, modifiers, &handled);
  return handled;
}

void ListBox::Event_Change() { emit change(); }
void ListBox::Event_ExpandRow(int row) { emit expandRow(row); }
void ListBox::Event_CollapseRow(int row) { emit collapseRow(row); }
void ListBox::Event_DoubleClick() { emit doubleClick(); }
void ListBox::Event_GotFocus() { emit gotFocus(); }
void ListBox::Event_LostFocus() { emit lostFocus(); }
void ListBox::Event_Open() { emit opened(); }
