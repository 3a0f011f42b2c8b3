/*
 * Gives panels one way to create, name and position their controls, and a way back from a control
 * to its window.
 */
#include "panels/PanelWidgets.h"

#include "mainwindow/win_Main.h"
#include "toolkit/Anchors.h"

#include <QLabel>
#include <QPushButton>

namespace PanelWidgets {

void Place(Anchors& anchors, QWidget* control, const QString& name, int left, int top, int width, int height,
           Qt::Edges edges) {
  control->setObjectName(name);
  control->setGeometry(left, top, width, height);
  // Anchored only after its geometry is set.
  if (edges) anchors.Anchor(*control, edges);
}

QLabel* NewLabel(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  return label;
}

QPushButton* NewButton(QWidget* parent, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  // Inside a QDialog an auto-default button could be triggered by Enter.
  button->setAutoDefault(false);
  return button;
}

// window() is the topmost ancestor, so a panel not yet placed in the main window yields nullptr.
win_Main* MainWindowOf(const QWidget* widget) { return widget ? qobject_cast<win_Main*>(widget->window()) : nullptr; }

}  // namespace PanelWidgets
