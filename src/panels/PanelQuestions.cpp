/*
 * Builds a modal Yes/No box for each question and turns the clicked caption into a bool.
 */
#include "panels/PanelQuestions.h"

#include "toolkit/kova_Dialog.h"

namespace PanelQuestions {

bool ConfirmRemoval(const QString& question) {
  kova_Dialog box(1, question + QStringLiteral("\n\nThis cannot be undone!"), QString());
  box.SetButtons(QStringLiteral("Yes"), QStringLiteral("No"), QString());
  box.SetDefaultButton(MessageBoxRequest::kCancelButton);
  // The answer is compared by caption, so this text must stay identical to the first one given to
  // SetButtons.
  return box.ShowModalWithAnswer() == QStringLiteral("Yes");
}

}  // namespace PanelQuestions
