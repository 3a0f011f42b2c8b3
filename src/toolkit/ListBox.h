#pragma once

#include "toolkit/ListBoxRows.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QStringList>
#include <optional>

#include <QPainter>
class ListBoxHeader;

// The list box every list of the program uses: a flat list of rows in which
// an expanded folder row is followed by its children. Children are made by
// the expand hook: rows added while a folder expands become its children, in
// the order added (after the rows of a folder expanded meanwhile); collapsing
// removes every deeper row that follows.
//
// Hooks are virtual `Event_...` operations; the base versions pass them on to
// the host through a signal whose handler may set the answer (false unless
// set). Paint hooks get a painter whose origin and clip are the cell's.
// Every hook runs under the guard, so a failure never crosses the event loop.
class ListBox : public QAbstractScrollArea {
  Q_OBJECT

 public:
  enum SelectionType { SelectionNone = 0, SelectionSingle = 1, SelectionMultiple = 2 };
  static constexpr int kTypeDefault = 0;
  static constexpr int kTypeCheckBox = 2;
  static constexpr int kIndent = 16;  // per depth, and the disclosure mark's room

  explicit ListBox(QWidget* parent = nullptr);
  ~ListBox() override;

  // Runs the open hook; the window calls it once after construction.
  void Open();

  // Rows. A row added while a folder expands becomes its child; otherwise it
  // goes to the end at the top level.
  virtual void AddRow(const QStringList& texts);
  virtual void AddFolder(const QString& text);
  virtual void InsertRow(int row, const QString& text, int indent = 0);
  virtual void InsertFolder(int row, const QString& text, int indent = 0);
  // Removes the row and its children.
  virtual void RemoveRow(int row);
  virtual void DeleteAllRows();
  int RowCount() const { return rows.Count(); }
  int LastIndex() const { return lastIndex; }  // the last added row, -1 before

  QVariant RowTag(int row) const;
  void SetRowTag(int row, const QVariant& tag);
  QPixmap RowPicture(int row) const;
  void SetRowPicture(int row, const QPixmap& picture);
  int RowDepth(int row) const;
  bool RowIsFolder(int row) const;
  bool Expanded(int row) const;
  // True raises the expand hook at once (folders not yet expanded only);
  // false removes the children and raises the collapse hook of a folder.
  void SetExpanded(int row, bool expanded);
  bool Selected(int row) const;
  void SetSelected(int row, bool selected);
  void InvalidateRow(int row);

  QString Cell(int row, int column) const;
  void SetCell(int row, int column, const QString& text);
  QVariant CellTag(int row, int column) const;
  void SetCellTag(int row, int column, const QVariant& tag);
  Qt::CheckState CellCheck(int row, int column) const;
  void SetCellCheck(int row, int column, Qt::CheckState state);
  int CellType(int row, int column) const;  // the cell's own or its column's
  void SetCellType(int row, int column, int type);
  void SetColumnType(int column, int type);
  int ColumnType(int column) const;  // the column's own, whatever its cells say

  // Columns: the count may grow at any time; widths from a text such as
  // "*,22,22", "70%,*" or "100,*,250" (empty: equal shares), kept on resize.
  int ColumnCount() const { return columnCount; }
  void SetColumnCount(int count);
  void SetColumnWidths(const QString& widths);
  QString ColumnWidthsText() const { return widthsText; }
  int ColumnWidth(int column) const;
  static QVector<int> ParseColumnWidths(const QString& widths, int count, int total);

  void SetHasHeading(bool on);
  bool HasHeading() const { return hasHeading; }
  void SetHeading(int column, const QString& text);
  QString Heading(int column) const;
  // Whether a heading click sorts the rows by that column.
  void SetHeadingsSort(bool on) { headingsSort = on; }
  void HeadingClicked(int column);

  void SetGridLines(bool on);
  void SetHierarchical(bool on);
  bool Hierarchical() const { return hierarchical; }
  // 0 or less: the default height for the font.
  void SetDefaultRowHeight(int height);
  int RowHeight() const;
  void SetTextFont(const QString& family, int pointSize);
  QFont TextFont() const { return textFont; }

  void SetSelectionType(SelectionType type) { selectionType = type; }
  SelectionType GetSelectionType() const { return selectionType; }
  int ListIndex() const;  // the first selected row, -1 when none
  // Selects the one row (or none for -1) and reports a change every time.
  void SetListIndex(int row);
  int SelectedCount() const;

  // Whether the list's window is the active one; tests may fix the answer.
  bool WindowIsActive() const;
  void SetWindowActiveForTesting(std::optional<bool> active);

  QRect RowRect(int row) const;  // in viewport coordinates
  int RowAt(int viewportY) const;

 signals:
  void cellBackgroundPaint(QPainter* g, int row, int column, bool* handled);
  void cellTextPaint(QPainter* g, int row, int column, int x, int y, bool* handled);
  void cellClick(int row, int column, int x, int y, Qt::KeyboardModifiers modifiers, bool* handled);
  void change();
  void expandRow(int row);
  void collapseRow(int row);
  void doubleClick();
  void gotFocus();
  void lostFocus();
  void opened();
  void rowRedrawRequested(int row);

 protected:
  virtual bool Event_CellBackgroundPaint(QPainter& g, int row, int column);
  virtual bool Event_CellTextPaint(QPainter& g, int row, int column, int x, int y);
  virtual bool Event_CellClick(int row, int column, int x, int y, Qt::KeyboardModifiers modifiers);
  virtual void Event_Change();
  virtual void Event_ExpandRow(int row);
  virtual void Event_CollapseRow(int row);
  virtual void Event_DoubleClick();
  virtual void Event_GotFocus();
  virtual void Event_LostFocus();
  virtual void Event_Open();

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

  // For tests, through a subclass: the rows the row buffer has moved, which
  // counts the work of inserting and removing rows.
  qint64 RowsMovedForTesting() const { return rows.Moved(); }

 private:
  friend class ListBoxHeader;
  bool ValidRow(int row) const { return row >= 0 && row < rows.Count(); }
  ListBoxRow NewRow(const QStringList& texts, int depth, bool folder) const;
  int AddedRowDepth() const;
  int AddPosition() const;
  void InsertAt(int index, ListBoxRow row);
  int RemoveAt(int index, int count);  // answers how many were selected
  int SubtreeEnd(int row) const;       // one past the row's last descendant
  void ReportChange();
  void UpdateScrollRange();
  void LayoutColumns();
  int ColumnLeft(int column) const;
  int ColumnAt(int x) const;
  int TextLeft(int row, int column) const;
  void PaintCell(QPainter& painter, int row, int column, const QRect& cell);
  void SelectByClick(int row, Qt::KeyboardModifiers modifiers);

  ListBoxRows rows;
  QVector<int> expansionInserts;  // insert places of the expansions under way
  QVector<int> expandingDepths;   // depths of their folders
  QVector<int> columnTypes;
  QStringList headings;
  QVector<int> columnWidths;
  QString widthsText;
  QFont textFont;
  ListBoxHeader* header = nullptr;
  int columnCount = 1;
  int lastIndex = -1;
  int anchorRow = -1;
  int fixedRowHeight = 0;
  int sortColumn = -1;
  bool sortAscending = true;
  bool hasHeading = false;
  bool headingsSort = false;
  bool gridLines = false;
  bool hierarchical = false;
  bool wasOpened = false;
  SelectionType selectionType = SelectionSingle;
  std::optional<bool> activeForTesting;
};
