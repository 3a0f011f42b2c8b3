#include "platform/MessageBoxes.h"

#include <atomic>

QString MessageBoxRequest::ShownActionCaption() const {
  return actionCaption.isEmpty() ? QStringLiteral("OK") : actionCaption;
}

namespace {

class DroppingMessageBoxes : public MessageBoxes {
 public:
  void ShowMessage(const QString&) override {}
  QString ShowBox(const MessageBoxRequest& request) override { return request.ShownActionCaption(); }
};

std::atomic<MessageBoxes*> gCurrent{nullptr};

}  // namespace

MessageBoxes& MessageBoxes::current() {
  static DroppingMessageBoxes dropping;
  MessageBoxes* boxes = gCurrent.load();
  return boxes ? *boxes : dropping;
}

void MessageBoxes::setCurrent(MessageBoxes* boxes) { gCurrent.store(boxes); }
