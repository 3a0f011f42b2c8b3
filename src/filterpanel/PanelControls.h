#pragma once

#include "platform/CIDictionary.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

// A panel's controls in one flat list, in the order they were registered,
// whatever their parent, and found by name without regard to case. The
// panel owns the widgets; the list only points at them.
class PanelControls {
 public:
  // Appends the control under its object name. Raises RuntimeException for
  // an empty name or one already registered in any letter case.
  void Register(QWidget* control);

  int Count() const { return int(controls.size()); }
  // The control at the 0-based index; raises OutOfBoundsException outside
  // 0 to Count() - 1.
  QWidget* At(int index) const;
  // The control of that name, or nullptr.
  QWidget* Find(const QString& name) const;

 private:
  QList<QPointer<QWidget>> controls;
  CIDictionary<int> indexByName;
};
