#pragma once

#include <QDialog>
#include <QPushButton>
#include <QString>
#include <QTest>

// What a key did in a modal window: the caption of the button it pressed
// ("" for none) and whether the window was gone afterwards.
struct KeyOutcome {
  QString pressed;
  bool closed = false;
};

// Presses the key where a person's focus would be: on the button of that
// caption, made the focus first, or, for an empty caption, on whatever the
// window focused as it opened. The key goes to the focused widget, so a
// button that takes Return because it has the focus shows here.
inline KeyOutcome PressKeyInModal(QDialog& shown, const QString& focusCaption, Qt::Key key) {
  KeyOutcome outcome;
  QList<QMetaObject::Connection> watches;
  QWidget* target = nullptr;
  for (QPushButton* button : shown.findChildren<QPushButton*>()) {
    watches << QObject::connect(button, &QPushButton::clicked, [&outcome, button] {
      if (outcome.pressed.isEmpty()) outcome.pressed = button->text();
    });
    if (!focusCaption.isEmpty() && button->text() == focusCaption) target = button;
  }
  if (!focusCaption.isEmpty() && !target) {
    QTest::qFail(qPrintable("No button \"" + focusCaption + "\" in " + shown.windowTitle()), __FILE__, __LINE__);
    return outcome;
  }
  if (target) target->setFocus(Qt::TabFocusReason);
  else target = shown.focusWidget() ? shown.focusWidget() : &shown;
  QTest::keyClick(target, key);
  for (const QMetaObject::Connection& watch : watches) QObject::disconnect(watch);
  outcome.closed = !shown.isVisible();
  return outcome;
}
