/*
 * Builds a Yes/No request and turns the caption the message box returns into a bool.
 */
#include "about/CautionQuestion.h"

#include "platform/MessageBoxes.h"

bool AskCautionQuestion(const QString& text) {
  MessageBoxRequest question;
  question.icon = 1;
  question.message = text;
  question.actionCaption = QStringLiteral("Yes");
  question.cancelCaption = QStringLiteral("No");
  question.defaultButton = 1;
  // Any answer but Yes counts as No.
  return MessageBoxes::current().ShowBox(question) == question.actionCaption;
}
