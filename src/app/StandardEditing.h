#pragma once

#include <QString>

class QWidget;

// The editing items (EditUndo, EditCut, EditCopy, EditPaste, EditClear,
// EditSelectAll) act on the focused text widget without a handler of the
// program. True when the name is one of them and a text widget took it.
bool ApplyStandardEdit(const QString& itemName, QWidget* focus);
