/*
 * Carries control values between a window and a property list, in both directions. Saving walks
 * the window's controls, drops those named in the skip list and lets SaveControl choose the
 * entry's key and type by the kind of control. Restoring walks the list instead: FindControl turns
 * each key back into a control, and ApplyEntry accepts or refuses the value by the kind of that
 * control. The two sides have to agree on the shape of an entry, so a change in SaveControl or
 * ListRows needs its counterpart in ApplyEntry or ApplyCell.
 */
#include "toolkit/kova_WindowSaver.h"

#include "platform/KillableThread.h"
#include "platform/RuntimeException.h"
#include "platform/TextCase.h"
#include "settings/kova_ArrayProperty.h"
#include "settings/kova_BooleanProperty.h"
#include "settings/kova_IntegerProperty.h"
#include "settings/kova_Preferences.h"
#include "settings/kova_StringProperty.h"
#include "toolkit/ListBox.h"
#include "toolkit/WindowControls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <algorithm>
#include <limits>

using WindowControls::Kind;

namespace kova_WindowSaver {

namespace {

// Turns "a, b" into the parts "a" and "b". An empty text still gives one part, an empty one, which
// InSkipList has to pass over.
QStringList SkipList(const QString& skipNames) {
  QString names = skipNames;
  names.remove(QLatin1Char(' '));
  return names.split(QLatin1Char(','));
}

bool InSkipList(const QStringList& skip, const QString& name) {
  return std::any_of(skip.begin(), skip.end(),
                     [&](const QString& part) { return !part.isEmpty() && textEquals(part, name); });
}

QWidget& Required(QWidget* window) {
  if (!window) throw NilObjectException(QStringLiteral("no window"));
  return *window;
}

// A text field's text as the number it reads as: an optional sign, then
// digits with at most one "." and at least one digit. An integer beyond 64
// bits stays text.
void AddTextField(kova_PropertyList& plist, const QString& key, const QString& text) {
  // Built once and anchored, so the whole text has to match: "12" becomes an integer, "-.5" a real
  // number, while "1e5", "12 " and "." stay text.
  static const QRegularExpression numeric(
      QRegularExpression::anchoredPattern(QStringLiteral("[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)")));
  if (numeric.match(text).hasMatch()) {
    bool ok = false;
    if (text.contains(QLatin1Char('.'))) {
      const double real = text.toDouble(&ok);
      if (ok) return plist.Add(key, real);
    } else {
      const qint64 integer = text.toLongLong(&ok);
      if (ok) return plist.Add(key, integer);
    }
  }
  plist.Add(key, text);
}

// Builds an array of rows, each an array of cells. A plain cell is its text, a check-box cell a
// pair of text and state, so a row of "A" and a ticked "B" becomes ["A", ["B", true]].
std::shared_ptr<kova_ArrayProperty> ListRows(const ListBox& list) {
  auto rows = std::make_shared<kova_ArrayProperty>();
  for (int row = 0; row < list.RowCount(); ++row) {
    auto cells = std::make_shared<kova_ArrayProperty>();
    for (int column = 0; column < list.ColumnCount(); ++column) {
      const QString text = list.Cell(row, column);
      if (list.CellType(row, column) == ListBox::kTypeCheckBox ||
          list.ColumnType(column) == ListBox::kTypeCheckBox) {
        auto pair = std::make_shared<kova_ArrayProperty>();
        pair->Append(text);
        // A partially checked cell is saved as false, like an unchecked one.
        pair->Append(list.CellCheck(row, column) == Qt::Checked);
        cells->Append(std::static_pointer_cast<kova_PropertyCore>(pair));
      } else {
        cells->Append(text);
      }
      yieldPoint();
    }
    rows->Append(std::static_pointer_cast<kova_PropertyCore>(cells));
    yieldPoint();
  }
  return rows;
}

void SaveControl(kova_PropertyList& plist, QWidget& control) {
  const QString key = WindowControls::EntryKey(control);
  switch (WindowControls::KindOf(control)) {
    case Kind::TextField:
      AddTextField(plist, key, static_cast<QLineEdit&>(control).text());
      break;
    case Kind::BevelButton: {
      const auto& button = static_cast<QAbstractButton&>(control);
      if (button.isCheckable()) plist.Add(key, button.isChecked());
      break;
    }
    case Kind::CheckBox:
      plist.Add(key, static_cast<QAbstractButton&>(control).isChecked());
      break;
    case Kind::ComboBox:
    case Kind::PopupMenu:
      plist.Add(key, static_cast<QComboBox&>(control).currentText());
      break;
    case Kind::Slider:
      plist.Add(key, qint64(static_cast<QSlider&>(control).value()));
      break;
    case Kind::RadioButton: {
      const bool selected = static_cast<QRadioButton&>(control).isChecked();
      const qint64 index = WindowControls::Index(control);
      // A negative index marks a button outside a control array, which saves its own true or
      // false. In an array only the selected member writes: with member 2 of "size" selected the
      // entry is "size" = 2. With none selected nothing is written, and an entry already in the
      // list stays.
      if (index < 0)
        plist.Add(control.objectName(), selected);
      else if (selected)
        plist.Add(control.objectName(), index);  // the group under its bare name
      break;
    }
    case Kind::Listbox:
      plist.Add(key, std::static_pointer_cast<kova_PropertyCore>(ListRows(static_cast<ListBox&>(control))));
      break;
    case Kind::Other:
      break;
  }
}

// Gives nullptr for a null value as well as for another type, so callers need one test. The
// pointer is borrowed and does not keep the property alive.
template <typename T>
const T* As(const std::shared_ptr<kova_PropertyCore>& value) {
  return dynamic_cast<const T*>(value.get());
}

// Sets a button's state; a radio button may be cleared also when it is the
// checked one of its parent, which auto-exclusion would refuse.
void SetChecked(QAbstractButton& button, bool checked) {
  const bool exclusive = button.autoExclusive();
  if (!checked && exclusive) button.setAutoExclusive(false);
  button.setChecked(checked);
  if (!checked && exclusive) button.setAutoExclusive(true);
}

bool SetBoolean(QWidget& control, const std::shared_ptr<kova_PropertyCore>& value) {
  const auto* boolean = As<kova_BooleanProperty>(value);
  if (!boolean) return false;
  SetChecked(static_cast<QAbstractButton&>(control), boolean->GetValue());
  return true;
}

// One cell element, the check-box pair or a text, at its 1-based position;
// false when it cannot be applied. Cells beyond the columns are dropped.
bool ApplyCell(ListBox& list, const std::shared_ptr<kova_PropertyCore>& cell, qint64 position) {
  const int column = int(position - 1);
  const bool inColumns = position <= list.ColumnCount();
  if (const auto* pair = As<kova_ArrayProperty>(cell); pair && pair->Count() == 2) {
    const auto* text = As<kova_StringProperty>(pair->GetItem(1));
    const auto* check = As<kova_BooleanProperty>(pair->GetItem(2));
    // Both halves are checked before the list is touched, so a bad pair in first position adds no
    // row.
    if (!text || !check) return false;
    // The first cell creates the row and the later ones write into the last row, so cells have to
    // be applied in order.
    if (position == 1)
      list.AddRow({text->GetValueAsString()});
    else if (inColumns)
      list.SetCell(list.LastIndex(), column, text->GetValueAsString());
    if (position == 1 || inColumns)
      list.SetCellCheck(list.LastIndex(), column, check->GetValue() ? Qt::Checked : Qt::Unchecked);
    return true;
  }
  if (const auto* text = As<kova_StringProperty>(cell)) {
    if (position == 1)
      list.AddRow({text->GetValueAsString()});
    else if (inColumns)
      list.SetCell(list.LastIndex(), column, text->GetValueAsString());
    return true;
  }
  return false;
}

bool ApplyListBox(ListBox& list, const std::shared_ptr<kova_PropertyCore>& value) {
  const auto* rows = As<kova_ArrayProperty>(value);
  // Tested before the rows are deleted: a value of the wrong type leaves the list as it was.
  if (!rows) return false;
  bool result = true;
  list.DeleteAllRows();
  for (qint64 r = 1; r <= rows->Count(); ++r) {
    const auto* cells = As<kova_ArrayProperty>(rows->GetItem(r));
    if (!cells) {
      result = false;
      continue;
    }
    for (qint64 c = 1; c <= cells->Count(); ++c) {
      const bool applied = ApplyCell(list, cells->GetItem(c), c);
      yieldPoint();
      if (!applied) {
        result = false;
        // Without its first cell the row was never added: its other cells
        // would land in an earlier row.
        if (c == 1) break;
      }
    }
    yieldPoint();
  }
  return result;
}

bool ApplyEntry(QWidget& window, QWidget& control, const std::shared_ptr<kova_PropertyCore>& value) {
  switch (WindowControls::KindOf(control)) {
    case Kind::TextField:
      static_cast<QLineEdit&>(control).setText(value->GetValueAsString());
      return true;
    case Kind::CheckBox:
      return SetBoolean(control, value);
    case Kind::BevelButton:
      return static_cast<QAbstractButton&>(control).isCheckable() && SetBoolean(control, value);
    case Kind::ComboBox:
      static_cast<QComboBox&>(control).setEditText(value->GetValueAsString());
      return true;
    case Kind::PopupMenu:
      SetPopup(&static_cast<QComboBox&>(control), value->GetValueAsString());
      return true;
    case Kind::Slider: {
      const auto* integer = As<kova_IntegerProperty>(value);
      if (!integer) return false;
      // The value is limited to the range of int before the cast; 3000000000 becomes 2147483647,
      // where a bare cast would turn it negative.
      const qint64 limited = std::clamp<qint64>(integer->GetValue(), std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max());
      static_cast<QSlider&>(control).setValue(int(limited));
      return true;
    }
    case Kind::RadioButton: {
      // The bare key of a group leads FindControl to the first member, which only shows that this
      // is an array; the member to select is looked up under the name and the saved index. A saved
      // 2 for "size" searches for "size.2", and a negative number finds nothing.
      if (WindowControls::Index(control) < 0) return SetBoolean(control, value);
      const auto* member = As<kova_IntegerProperty>(value);
      if (!member) return false;
      QWidget* chosen =
          FindControl(&window, control.objectName() + QLatin1Char('.') + QString::number(member->GetValue()));
      if (!chosen || WindowControls::KindOf(*chosen) != Kind::RadioButton) return false;
      SetChecked(static_cast<QAbstractButton&>(*chosen), true);
      return true;
    }
    case Kind::Listbox:
      return ApplyListBox(static_cast<ListBox&>(control), value);
    case Kind::Other:
      return false;
  }
  return false;
}

// Keeps out what toLongLong would take, such as "+3" or blanks around the digits. The empty test
// is needed because all_of is true for no characters.
bool IsDecimalDigits(const QString& text) {
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

bool UpdatePlist(QWidget* window, kova_PropertyList* plist, const QString& skipNames) {
  const QStringList skip = SkipList(skipNames);
  if (!plist) return true;
  for (QWidget* control : WindowControls::Controls(Required(window))) {
    if (!InSkipList(skip, control->objectName())) SaveControl(*plist, *control);
    yieldPoint();
  }
  return true;
}

kova_PropertyList CreatePlist(QWidget* window, const QString& skipNames) {
  Required(window);
  kova_PropertyList plist;
  UpdatePlist(window, &plist, skipNames);
  return plist;
}

bool SetControlsFromPlist(QWidget* window, const kova_PropertyList* plist, const QString& skipNames) {
  if (!plist) return false;
  const QStringList skip = SkipList(skipNames);
  bool result = true;
  const qint64 count = plist->Count();
  for (qint64 position = 1; position <= count; ++position) {
    const QString key = plist->GetKey(position);
    // Here the skip names are held against the entry key, in saving against the control's bare
    // name: "size" covers a whole array there, but not an entry "size.2" here.
    if (InSkipList(skip, key)) continue;
    const std::shared_ptr<kova_PropertyCore> value = plist->GetItem(position);
    QWidget* control = value ? FindControl(window, key) : nullptr;
    if (!control || !ApplyEntry(*window, *control, value)) result = false;
    yieldPoint();
  }
  return result;
}

QWidget* FindControl(QWidget* window, const QString& key) {
  QWidget& host = Required(window);
  const QStringList parts = key.split(QLatin1Char('.'));
  const bool member = parts.size() == 2;
  qint64 index = -1;
  if (member) {
    bool ok = false;
    if (IsDecimalDigits(parts[1])) index = parts[1].toLongLong(&ok);
    // ok is still false when the part after the "." is not all digits, and also when the number
    // overflows; neither case falls back to comparing the whole key.
    if (!ok) return nullptr;
  }
  for (QWidget* control : WindowControls::Controls(host)) {
    if (member ? textEquals(control->objectName(), parts[0]) && WindowControls::Index(*control) == index
               : textEquals(control->objectName(), key))
      return control;
    yieldPoint();
  }
  return nullptr;
}

void SetPopup(QComboBox* popup, const QString& text) {
  if (!popup) throw NilObjectException(QStringLiteral("no popup menu"));
  const int count = popup->count();
  for (int row = 0; row < count; ++row) {
    if (textEquals(popup->itemText(row), text)) {
      popup->setCurrentIndex(row);
      return;
    }
    // Clearing within the loop is what leaves a popup without rows alone. A match at index 2 is
    // reached after the selection was cleared twice, and if no row matches it stays cleared.
    popup->setCurrentIndex(-1);
    yieldPoint();
  }
}

}  // namespace kova_WindowSaver

// With startNew the new list is complete before the store gets it, so an exception during saving
// leaves the old list in place.
void SetPrefsFromWindow(kova_Preferences& store, QWidget* window, bool startNew, const QString& skipNames) {
  if (!window) throw NilObjectException(QStringLiteral("no window"));
  if (startNew)
    store.SetPlist(kova_WindowSaver::CreatePlist(window, skipNames));
  else
    kova_WindowSaver::UpdatePlist(window, &store.Plist(), skipNames);
}

// The window is checked here because SetControlsFromPlist reaches it only through an entry it has
// to apply; with an empty list a missing window would pass as success.
bool SetWindowFromPrefs(kova_Preferences& store, QWidget* window, const QString& skipNames) {
  if (!window) throw NilObjectException(QStringLiteral("no window"));
  return kova_WindowSaver::SetControlsFromPlist(window, &store.Plist(), skipNames);
}
