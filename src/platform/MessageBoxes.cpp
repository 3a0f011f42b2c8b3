#include "platform/MessageBoxes.h"

#include <QList>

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

QString TextFitForMessage(const QString& text) {
  // Works on code points, so a surrogate pair counts as one character and is never split.
  const QList<uint> characters = text.toUcs4();
  QString shown;
  for (qsizetype i = 0; i < characters.size(); ++i) {
    // Reached only when a 41st character exists: a text of exactly 40 comes back without the dots.
    if (i == kMostShownCharacters) return shown + QStringLiteral("...");
    const char32_t c = characters[i];
    if (QChar::isPrint(c))
      shown += QString::fromUcs4(&c, 1);
    else
      shown += QChar(QChar::ReplacementCharacter);
  }
  return shown;
}
