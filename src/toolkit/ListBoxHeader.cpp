/*
 * Draws the headings from the list's own column layout and turns a press into a column number for
 * the list, keeping no copy of titles, widths or sort state.
 */
#include "toolkit/ListBoxHeader.h"

#include "platform/Guard.h"
#include "toolkit/ListBox.h"

#include <QMouseEvent>
#include <QPainter>

ListBoxHeader::ListBoxHeader(ListBox* list) : QWidget(list), list(list) {}

void ListBoxHeader::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& pal = palette();
  painter.fillRect(rect(), pal.color(QPalette::Button));
  painter.setFont(list->TextFont());
  // Column positions count from the viewport's left edge, and both widgets are placed in the
  // list's coordinates: with the viewport at 1 and the header at 0, column 0 starts at 1.
  const int offset = list->viewport()->x() - x();
  for (int column = 0; column < list->ColumnCount(); ++column) {
    const QRect cell(offset + list->ColumnLeft(column), 0, list->ColumnWidth(column), height());
    painter.setPen(pal.color(QPalette::Mid));
    painter.drawLine(cell.right(), 2, cell.right(), height() - 3);
    painter.setPen(pal.color(QPalette::ButtonText));
    QString text = list->Heading(column);
    if (column == list->sortColumn) text += list->sortAscending ? QStringLiteral(" \u25B4") : QStringLiteral(" \u25BE");
    painter.drawText(cell.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, cell.width() - 8));
  }
  painter.setPen(pal.color(QPalette::Mid));
  painter.drawLine(0, height() - 1, width(), height() - 1);
}

void ListBoxHeader::mousePressEvent(QMouseEvent* event) {
  // Takes off the offset that painting adds, so a press finds the column drawn under it.
  const int x = event->position().toPoint().x() - (list->viewport()->x() - this->x());
  const int column = list->ColumnAt(x);
  Guard::Run([&] { list->HeadingClicked(column); });
}
