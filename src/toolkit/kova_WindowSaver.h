#pragma once

#include "settings/kova_PropertyList.h"

#include <QString>

class QComboBox;
class QWidget;
class kova_Preferences;

// Copies the values of a window's controls into a property list, one
// top-level entry per control, and puts them back. An entry's key is the
// control's name, or its name, "." and its index for a member of a control
// array; the members of a radio-button array share one entry under the bare
// name, holding the index of the selected member. `skipNames` names what is
// left alone, separated by ",", every blank removed first. A missing window
// raises NilObjectException.
namespace kova_WindowSaver {

// Adds or replaces the window's entries in plist (nothing when plist is
// nullptr); never removes one. Controls whose name is in `skipNames` are not
// saved. Always true.
bool UpdatePlist(QWidget* window, kova_PropertyList* plist, const QString& skipNames);

// A new list holding only the window's entries.
kova_PropertyList CreatePlist(QWidget* window, const QString& skipNames);

// Applies every entry of plist whose key is not in `skipNames` to the control
// it names. True when every entry was applied in full; an entry that cannot
// be applied makes it false and the pass goes on. False at once for a
// missing plist. Setting a value fires the control's change signals.
bool SetControlsFromPlist(QWidget* window, const kova_PropertyList* plist, const QString& skipNames);

// The control an entry key names: "name.digits" names the member of that
// index ("03" is member 3); a key with no "." or more than one compares as a
// whole with the names, so a bare array name finds its first member. Names
// compare without regard to case. nullptr when nothing matches.
QWidget* FindControl(QWidget* window, const QString& key);

// Selects the row whose text equals `text` without regard to case, or no row
// when none does; a popup without rows is left alone.
void SetPopup(QComboBox* popup, const QString& text);

}  // namespace kova_WindowSaver

// The window-state operations aimed at the preferences store's own list.
// SetPrefsFromWindow replaces the whole list by the window's entries when
// `startNew` is true, else updates it; neither touches the file.
void SetPrefsFromWindow(kova_Preferences& store, QWidget* window, bool startNew, const QString& skipNames);
bool SetWindowFromPrefs(kova_Preferences& store, QWidget* window, const QString& skipNames);
