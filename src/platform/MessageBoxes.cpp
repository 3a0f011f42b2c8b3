#include "platform/MessageBoxes.h"

#include <atomic>

namespace {

class DroppingMessageBoxes : public MessageBoxes {
 public:
  void ShowMessage(const QString&) override {}
};

std::atomic<MessageBoxes*> gCurrent{nullptr};

}  // namespace

MessageBoxes& MessageBoxes::current() {
  static DroppingMessageBoxes dropping;
  MessageBoxes* boxes = gCurrent.load();
  return boxes ? *boxes : dropping;
}

void MessageBoxes::setCurrent(MessageBoxes* boxes) { gCurrent.store(boxes); }
