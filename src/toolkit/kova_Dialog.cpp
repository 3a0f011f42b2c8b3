/*
 * Gathers the texts, icon, captions and default button of a message box in one request and hands
 * it to the current MessageBoxes when shown. The setters change only that request, so they must be
 * called before the box is shown.
 */
#include "toolkit/kova_Dialog.h"

kova_Dialog::kova_Dialog(const QString& message, const QString& explanation) {
  dialog.message = message;
  dialog.explanation = explanation;
  dialog.defaultButton = MessageBoxRequest::kActionButton;
}

kova_Dialog::kova_Dialog(int icon, const QString& message, const QString& explanation)
    : kova_Dialog(message, explanation) {
  SetIcon(icon);
}

void kova_Dialog::SetButtons(const QString& action, const QString& cancel, const QString& alternate) {
  if (!action.isEmpty()) dialog.actionCaption = action;
  dialog.cancelCaption = cancel;
  dialog.alternateCaption = alternate;
}

void kova_Dialog::SetDefaultButton(int button) {
  if (button < MessageBoxRequest::kActionButton || button > MessageBoxRequest::kAlternateButton) return;
  // Button n owns flag n - 1. Earlier flags stay set, while the request keeps just the last button
  // chosen.
  defaultFlags[button - 1] = true;
  dialog.defaultButton = button;
}

void kova_Dialog::SetIcon(int icon) { dialog.icon = icon; }

void kova_Dialog::ShowModal() { ShowModalWithAnswer(); }

QString kova_Dialog::ShowModalWithAnswer() { return MessageBoxes::current().ShowBox(dialog); }

bool kova_Dialog::IsDefaultButton(int button) const {
  return button >= 1 && button <= 3 && defaultFlags[button - 1];
}
