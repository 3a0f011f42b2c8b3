/*
 * Carries out the standard editing commands on the text widget with the focus. ApplyStandardEdit
 * turns the item name into an Edit value, tests the widget against three Qt classes and calls the
 * matching operation. False tells the caller to go on looking for a handler.
 */
#include "app/StandardEditing.h"

#include "platform/TextCase.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

enum class Edit { None, Undo, Cut, Copy, Paste, Clear, SelectAll };

Edit EditOf(const QString& name) {
  static const std::pair<const char*, Edit> kNames[] = {
      {"EditUndo", Edit::Undo},   {"EditCut", Edit::Cut},     {"EditCopy", Edit::Copy},
      {"EditPaste", Edit::Paste}, {"EditClear", Edit::Clear}, {"EditSelectAll", Edit::SelectAll}};
  for (const auto& [itemName, edit] : kNames)
    if (textEquals(name, QString::fromLatin1(itemName))) return edit;
  return Edit::None;
}

// QTextEdit and QPlainTextEdit share these operations but no base class.
template <typename TextWidget>
void ApplyToDocument(TextWidget& text, Edit edit) {
  switch (edit) {
    case Edit::Undo: text.undo(); break;
    case Edit::Cut: text.cut(); break;
    case Edit::Copy: text.copy(); break;
    case Edit::Paste: text.paste(); break;
    case Edit::Clear: {
      // A cursor can change the document even when the widget is read-only, so this has to be
      // checked here.
      if (text.isReadOnly()) break;
      // clear() would remove the whole text, so only the selection is removed, through a copy of
      // the widget's cursor that is then set back. Without a selection nothing changes.
      QTextCursor cursor = text.textCursor();
      cursor.removeSelectedText();
      text.setTextCursor(cursor);
      break;
    }
    case Edit::SelectAll: text.selectAll(); break;
    case Edit::None: break;
  }
}

}  // namespace

bool ApplyStandardEdit(const QString& itemName, QWidget* focus) {
  const Edit edit = EditOf(itemName);
  if (edit == Edit::None || !focus) return false;
  if (auto* line = qobject_cast<QLineEdit*>(focus)) {
    switch (edit) {
      case Edit::Undo: line->undo(); break;
      case Edit::Cut: line->cut(); break;
      case Edit::Copy: line->copy(); break;
      case Edit::Paste: line->paste(); break;
      // Unlike the document widgets, del() without a selection deletes the character after the
      // cursor.
      case Edit::Clear: if (!line->isReadOnly()) line->del(); break;
      case Edit::SelectAll: line->selectAll(); break;
      case Edit::None: break;
    }
    // True even when nothing changed, such as an undo with nothing to undo, so no other handler
    // gets the command.
    return true;
  }
  if (auto* text = qobject_cast<QTextEdit*>(focus)) {
    ApplyToDocument(*text, edit);
    return true;
  }
  if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
    ApplyToDocument(*plain, edit);
    return true;
  }
  return false;
}
