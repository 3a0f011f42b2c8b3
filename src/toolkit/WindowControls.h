#pragma once

#include <QList>
#include <QString>

class QWidget;

// A window's controls as the window-state saver sees them: its named
// descendant widgets, depth first in child order (a widget, then each of its
// children; a stack's pages in page order), those in group boxes, tab pages
// and embedded panels included. Qt's own parts of composite widgets (the
// line edit of a spin box or a combo box, a tab widget's stack and tab bar,
// a scroll area's viewport) are no controls, though the walk goes on through
// a stack and a viewport; child windows are not the window's.
namespace WindowControls {

// The kinds a control's value is saved and restored by. A derived class
// counts as its base kind.
enum class Kind { Other, TextField, BevelButton, CheckBox, ComboBox, PopupMenu, Slider, RadioButton, Listbox };

QList<QWidget*> Controls(QWidget& window);

Kind KindOf(const QWidget& control);

// The control-array members share one object name and carry their index in
// this dynamic property; a control outside an array has none and answers -1.
inline constexpr char kIndexProperty[] = "controlIndex";
qint64 Index(const QWidget& control);

// The control's name, then "." and its index for a member of an array.
QString EntryKey(const QWidget& control);

}  // namespace WindowControls
