#pragma once

#include <QString>
#include <QVariant>

class PopupMenu;

// Row tags and texts that select rows of a popup menu or combo box.
namespace kova_PopupMenu_Extensions {

enum eCaseSensitivity : qint64 { CaseInsensitive = 0, CaseSensitive = 1 };

// Appends the row and gives it the tag.
void AddRowWithTag(PopupMenu& popup, const QString& text, const QVariant& tag);

// Selects the first row whose tag matches; else the default row when it is
// a row index, else no row. Texts compare without regard to case unless
// CaseSensitive (any other value counts as CaseInsensitive), numbers by
// value; a row without a tag matches only a search for no tag.
void ChangeSelectionMatchingRowTag(PopupMenu& popup, const QVariant& tag, qint64 defaultIndex,
                                   qint64 caseSensitivity = CaseInsensitive);

// Selects the first row whose text matches the text as passed; else adds
// it as a new row (addIfMissing) or selects no row. A text of blanks only
// selects no row. A combo box then shows the text whatever was found. An
// out-of-bounds error beeps and ends the work.
void FindAndSet(PopupMenu& popup, const QString& text, bool addIfMissing);
void FindAndSet(PopupMenu& popup, const QString& text, qint64 caseSensitivity, bool addIfMissing);

}  // namespace kova_PopupMenu_Extensions
