#pragma once

#include "support/RecordingMessageBoxes.h"
#include "toolkit/ListBox.h"
#include "toolkit/ModalRunner.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QTest>
#include <QWidget>

// Records every message the dialogs show while it lives.
class RecordedMessages {
 public:
  RecordedMessages() { MessageBoxes::setCurrent(&boxes); }
  ~RecordedMessages() { MessageBoxes::setCurrent(nullptr); }
  QStringList shown() const { return boxes.shown; }

 private:
  RecordingMessageBoxes boxes;
};

// What the window manager's close request does: the close event, then the
// close itself when the window accepts it.
inline void SendCloseRequest(QWidget& window) { window.close(); }

// Runs the dialog modally under a script of actions: "return", "escape" and
// "close" (a close request) here, any other handed to `act`. Answers whether
// the actions ended the run (hid the window) before the script hid it.
template <typename Window, typename Act>
bool RunScripted(Window& window, const QStringList& actions, Act act) {
  bool endedByAction = false;
  ModalRunner::AddScript([&](QDialog& shown) {
    for (const QString& action : actions) {
      if (action == "return") QTest::keyClick(&shown, Qt::Key_Return);
      else if (action == "escape") QTest::keyClick(&shown, Qt::Key_Escape);
      else if (action == "close") SendCloseRequest(shown);
      else act(action);
    }
    endedByAction = !shown.isVisible();
    shown.hide();
  });
  ModalRunner::Run(window);
  return endedByAction;
}

// The next control that Tab reaches.
inline QWidget* NextTabStop(QWidget* widget) {
  QWidget* next = widget->nextInFocusChain();
  while (next != widget && !(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
  return next;
}

// Whether the widget shows while its window does.
inline bool Shows(const QWidget* widget) { return widget->isVisibleTo(widget->window()); }

// The warning a label shows, or "" while it is hidden.
template <typename Label>
QString ShownText(const Label* label) {
  return Shows(label) ? label->text() : QString();
}

// A list's rows, one line each: its cells joined by " | ", a folder row
// marked "+ " and a child row indented by two blanks per depth.
inline QStringList RowsOf(const ListBox& list) {
  QStringList rows;
  for (int row = 0; row < list.RowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < list.ColumnCount(); ++column) cells.append(list.Cell(row, column));
    rows.append(QString(list.RowIsFolder(row) ? "+ " : "") + QString(list.RowDepth(row) * 2, ' ') +
                cells.join(" | "));
  }
  return rows;
}
