#pragma once

#include "platform/MessageBoxes.h"

#include <QString>

// Sets up a message box in two or three lines and tells which button was
// pressed by its caption. The box is shown through the current message
// boxes, so a worker thread may ask too and tests record it.
class kova_Dialog {
 public:
  kova_Dialog(const QString& message, const QString& explanation);
  kova_Dialog(int icon, const QString& message, const QString& explanation);

  // An empty action caption leaves the action button's caption as it is;
  // an empty cancel or alternate caption hides that button.
  void SetButtons(const QString& action, const QString& cancel, const QString& alternate);
  // MessageBoxRequest::kActionButton, kCancelButton or kAlternateButton:
  // sets that button's default flag and leaves the others'; any other number
  // does nothing.
  void SetDefaultButton(int button);
  // -1 no icon, 0 note, 1 caution, 2 stop, 3 question.
  void SetIcon(int icon);

  void ShowModal();
  // The caption of the pressed button, exactly as it was set.
  QString ShowModalWithAnswer();

  bool IsDefaultButton(int button) const;
  const MessageBoxRequest& Box() const { return dialog; }

 private:
  MessageBoxRequest dialog;
  // Default flags of the action, cancel and alternate buttons; Return
  // takes the one set last.
  bool defaultFlags[3] = {true, false, false};
};
