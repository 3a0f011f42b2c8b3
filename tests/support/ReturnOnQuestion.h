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

// What every question whose Yes destroys data must show: recorded by a
// stand-in, the buttons Yes and No with No the default; shown for real, a
// Return alone answers No in a box titled with the product's name.
inline void VerifyNoIsDefault(const MessageBoxRequest& asked, const ReturnedQuestion& seen) {
  QCOMPARE(asked.actionCaption, QString("Yes"));
  QCOMPARE(asked.cancelCaption, QString("No"));
  QCOMPARE(asked.defaultButton, MessageBoxRequest::kCancelButton);
  QVERIFY(seen.shown);
  QCOMPARE(seen.title, QString("Zobrin"));
  QCOMPARE(seen.defaultCaption, QString("No"));
  QCOMPARE(seen.answer, QString("No"));
}
