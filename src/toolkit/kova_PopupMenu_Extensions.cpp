/*
 * Selects a row of a popup menu by its tag or its text, taking the first match from the top. A tag
 * search that fails falls back to a default row, a text search to a new row or to none. Both may
 * also set the text of a combo box.
 */
#include "toolkit/kova_PopupMenu_Extensions.h"

#include "platform/DesktopActions.h"
#include "platform/PopupMenu.h"
#include "platform/RuntimeException.h"

namespace kova_PopupMenu_Extensions {

namespace {

bool IsText(const QVariant& value) { return value.typeId() == QMetaType::QString; }

bool IsNumber(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
      return true;
    default:
      return false;
  }
}

// Tags match only within one group, texts or numbers: the integer 3 matches the double 3.0 but not
// the text "3". Valid tags of other types, such as booleans, match nothing.
bool TagsMatch(const QVariant& rowTag, const QVariant& tag, bool caseSensitive) {
  if (!rowTag.isValid()) return !tag.isValid();
  if (IsText(rowTag) && IsText(tag))
    return QString::compare(rowTag.toString(), tag.toString(),
                            caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
  if (IsNumber(rowTag) && IsNumber(tag)) return rowTag.toDouble() == tag.toDouble();
  return false;
}

}  // namespace

void AddRowWithTag(PopupMenu& popup, const QString& text, const QVariant& tag) {
  popup.AddRow(text);
  // The new row is the last one, so its index is known only after the row is added.
  popup.SetRowTag(popup.RowCount() - 1, tag);
}

void ChangeSelectionMatchingRowTag(PopupMenu& popup, const QVariant& tag, qint64 defaultIndex,
                                   qint64 caseSensitivity) {
  const bool caseSensitive = caseSensitivity == CaseSensitive;
  for (int row = 0; row < popup.RowCount(); ++row) {
    if (TagsMatch(popup.RowTag(row), tag, caseSensitive)) {
      popup.SetSelectedIndex(row);
      if (popup.IsComboBox()) popup.SetText(popup.Text());
      return;
    }
  }
  try {
    // The range is tested in 64 bits before the cast, so a huge default cannot wrap round to a
    // valid row.
    popup.SetSelectedIndex(defaultIndex >= 0 && defaultIndex < popup.RowCount() ? static_cast<int>(defaultIndex)
                                                                                : -1);
  } catch (const OutOfBoundsException&) {
    popup.SetSelectedIndex(-1);
  }
}

void FindAndSet(PopupMenu& popup, const QString& text, bool addIfMissing) {
  FindAndSet(popup, text, CaseInsensitive, addIfMissing);
}

void FindAndSet(PopupMenu& popup, const QString& text, qint64 caseSensitivity, bool addIfMissing) {
  const Qt::CaseSensitivity compare = caseSensitivity == CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
  try {
    // Trimming serves only the blank test. The search and the new row use the text untrimmed, so "
    // Red" does not find "Red".
    if (text.trimmed().isEmpty()) {
      popup.SetSelectedIndex(-1);
    } else {
      int found = -1;
      for (int row = 0; row < popup.RowCount() && found < 0; ++row)
        if (QString::compare(popup.RowText(row), text, compare) == 0) found = row;
      if (found < 0 && addIfMissing) {
        popup.AddRow(text);
        found = popup.RowCount() - 1;
      }
      // Still -1 when nothing matched and no row was added, which clears the selection.
      popup.SetSelectedIndex(found);
    }
    // Comes after the selection so the passed text has the last word: "red" may select the row
    // "Red".
    if (popup.IsComboBox()) popup.SetText(text);
  } catch (const OutOfBoundsException&) {
    DesktopActions::current().Beep();
  }
}

}  // namespace kova_PopupMenu_Extensions
