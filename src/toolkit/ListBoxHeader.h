#pragma once

#include <QWidget>

class ListBox;

// The heading row above a list box's columns. Headings never resize; a click
// is handed to the list, which sorts only when it was told to.
class ListBoxHeader : public QWidget {
 public:
  explicit ListBoxHeader(ListBox* list);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  ListBox* list;
};
