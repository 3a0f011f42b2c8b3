#pragma once

#include <QString>

namespace rbElementGrammars {

// The first two non-empty lines of a block (its attributes and declaration
// line, or a note's name line), trimmed, joined by " / " and cut to 160
// characters: enough for a reader of an error message to find the block in
// its file.
QString BlockSummary(const QString& blockText);

}  // namespace rbElementGrammars
