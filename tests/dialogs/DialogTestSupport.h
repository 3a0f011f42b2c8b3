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

inline void SendCloseRequest(QWidget& window) {
  QCloseEvent close;
  QCoreApplication::sendEvent(&window, &close);
}

// Whether the widget shows while its window does.
inline bool Shows(const QWidget* widget) { return widget->isVisibleTo(widget->window()); }

// The warning a label shows, or "" while it is hidden.
template <typename Label>
QString ShownText(const Label* label) {
  return Shows(label) ? label->text() : QString();
}
