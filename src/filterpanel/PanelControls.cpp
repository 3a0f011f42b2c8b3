/*
 * Pairs an ordered list with a name-to-index dictionary.
 */
#include "filterpanel/PanelControls.h"

#include "platform/RuntimeException.h"

void PanelControls::Register(QWidget* control) {
  if (control == nullptr) throw NilObjectException();
  const QString name = control->objectName();
  if (name.isEmpty() || indexByName.hasKey(name))
    throw RuntimeException(QStringLiteral("The control name is empty or taken: ") + name);
  // Count() must be read before the append, while it still equals the new control's index.
  indexByName.insert(name, Count());
  controls.append(control);
}

QWidget* PanelControls::At(int index) const {
  if (index < 0 || index >= Count()) throw OutOfBoundsException();
  return controls[index];
}

QWidget* PanelControls::Find(const QString& name) const {
  const int* index = indexByName.find(name);
  // QPointer clears itself, so a control destroyed since registration also gives nullptr.
  return index == nullptr ? nullptr : controls[*index].data();
}
