#pragma once

#include "platform/MessageBoxes.h"

class QMessageBox;

// The message boxes as Qt message boxes. A call from a worker thread runs
// the box on the main thread and waits for its answer.
class WidgetMessageBoxes : public MessageBoxes {
 public:
  void ShowMessage(const QString& text) override;
  QString ShowBox(const MessageBoxRequest& request) override;

 private:
  QString ShowBoxHere(const MessageBoxRequest& request);
};
