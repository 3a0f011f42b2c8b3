#pragma once

#include <QButtonGroup>
#include <QRadioButton>
#include <QString>

// A set of radio buttons that one handler serves: the buttons share the
// set's name, each carries its index in the property "controlIndex", and the
// group's id of a button is that index.
inline QRadioButton* AddToControlSet(QButtonGroup& set, const QString& name, int index, const QString& caption,
                                     QWidget* parent) {
  auto* button = new QRadioButton(caption, parent);
  button->setObjectName(name);
  button->setProperty("controlIndex", index);
  set.addButton(button, index);
  return button;
}
