#include "toolkit/WindowControls.h"

#include "toolkit/ListBox.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

namespace WindowControls {

namespace {

// Qt names the widgets it makes inside its own composite widgets "qt_...".
bool IsInternal(const QWidget& widget) { return widget.objectName().startsWith(QLatin1String("qt_")); }

// Composite widgets whose parts are all Qt's own: the line edit of a spin
// box or a combo box, a tab bar's scroll buttons.
bool HasOnlyInternalParts(const QWidget& widget) {
  return qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget) ||
         qobject_cast<const QTabBar*>(&widget);
}

// Child order, except that a stack lists its pages in page order: showing a
// page raises it to the end of its parent's children.
QList<QWidget*> ChildWidgets(QWidget& widget) {
  QList<QWidget*> children;
  if (auto* stack = qobject_cast<QStackedWidget*>(&widget))
    for (int page = 0; page < stack->count(); ++page) children.append(stack->widget(page));
  for (QObject* child : widget.children()) {
    auto* childWidget = qobject_cast<QWidget*>(child);
    if (childWidget && !children.contains(childWidget)) children.append(childWidget);
  }
  return children;
}

void Walk(QWidget& widget, QList<QWidget*>& controls) {
  if (HasOnlyInternalParts(widget)) return;
  for (QWidget* child : ChildWidgets(widget)) {
    if (child->isWindow()) continue;
    if (!child->objectName().isEmpty() && !IsInternal(*child)) controls.append(child);
    Walk(*child, controls);
  }
}

}  // namespace

QList<QWidget*> Controls(QWidget& window) {
  QList<QWidget*> controls;
  Walk(window, controls);
  return controls;
}

Kind KindOf(const QWidget& control) {
  if (qobject_cast<const QLineEdit*>(&control)) return Kind::TextField;
  if (qobject_cast<const QToolButton*>(&control)) return Kind::BevelButton;
  if (qobject_cast<const QCheckBox*>(&control)) return Kind::CheckBox;
  if (const auto* combo = qobject_cast<const QComboBox*>(&control))
    return combo->isEditable() ? Kind::ComboBox : Kind::PopupMenu;
  if (qobject_cast<const QSlider*>(&control)) return Kind::Slider;
  if (qobject_cast<const QRadioButton*>(&control)) return Kind::RadioButton;
  if (qobject_cast<const ListBox*>(&control)) return Kind::Listbox;
  return Kind::Other;
}

qint64 Index(const QWidget& control) {
  const QVariant index = control.property(kIndexProperty);
  return index.isValid() ? index.toLongLong() : -1;
}

QString EntryKey(const QWidget& control) {
  const qint64 index = Index(control);
  return index < 0 ? control.objectName() : control.objectName() + QLatin1Char('.') + QString::number(index);
}

}  // namespace WindowControls
