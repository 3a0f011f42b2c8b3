#pragma once

#include "support/RecordingMessageBoxes.h"
#include "toolkit/ModalRunner.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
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
