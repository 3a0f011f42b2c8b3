#pragma once

#include "platform/MessageBoxes.h"

#include <QList>
#include <QStringList>

// Records every message and box; answers boxes from a script, first entry
// first, and with the box's action caption once the script is used up.
class RecordingMessageBoxes : public MessageBoxes {
 public:
  QStringList shown;              // ShowMessage texts, in order
  QList<MessageBoxRequest> boxes;  // ShowBox requests, in order
  QStringList answers;            // captions still to answer

  void ShowMessage(const QString& text) override { shown.append(text); }

  QString ShowBox(const MessageBoxRequest& request) override {
    boxes.append(request);
    return answers.isEmpty() ? request.ShownActionCaption() : answers.takeFirst();
  }
};
