#pragma once

#include "platform/MessageBoxes.h"
#include "support/Screenshots.h"
#include "toolkit/ModalRunner.h"
#include "toolkit/WidgetMessageBoxes.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <functional>

// What a person saw of a question shown as a real message box and what a
// Return alone answered.
struct ReturnedQuestion {
  bool shown = false;  // a message box showed
  QString title;
  QString defaultCaption;
  QString answer;  // the caption of the button Return pressed
};

// Runs the call with the widget message boxes in place and presses Return
// where the focus is on the first box it shows, as a person who only hits
// Return would; then puts `standIn` back. The box is saved as a screenshot.
inline ReturnedQuestion PressReturnOnQuestion(const std::function<void()>& call, MessageBoxes& standIn,
                                              const QString& screenshot) {
  ReturnedQuestion seen;
  WidgetMessageBoxes widgets;
  MessageBoxes::setCurrent(&widgets);
  ModalRunner::AddScript([&](QDialog& shown) {
    auto* box = qobject_cast<QMessageBox*>(&shown);
    if (!box) return;
    seen.shown = true;
    seen.title = box->windowTitle();
    if (QPushButton* chosen = box->defaultButton()) seen.defaultCaption = chosen->text();
    SaveScreenshot(shown, screenshot);
    QWidget* focus = box->focusWidget();
    QTest::keyClick(focus ? focus : box, Qt::Key_Return);
    if (QAbstractButton* pressed = box->clickedButton()) seen.answer = pressed->text();
  });
  call();
  MessageBoxes::setCurrent(&standIn);
  return seen;
}
