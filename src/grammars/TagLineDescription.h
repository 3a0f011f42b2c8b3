#pragma once

#include <QString>
#include <QStringView>

// The description the IDE writes among the attributes of a block's tag line,
// as in «#tag Method, Flags = &h0, Description = 52657475726E73» (the text's
// UTF-8 bytes in hexadecimal) or, written by hand, «Description = "Returns."».
namespace rbElementGrammars {

struct DescribedBlock {
  QString description;  // the decoded text, line ends LF, trimmed; empty when none
  QString blockText;    // the block with the Description attribute taken out
};

// Reads the block's first line as the tag line's attributes when it is one
// (optional blanks and comma, then a word and "="): comma-separated entries
// of a word, "=" and a value, where a value opening with a double quote (or
// with \" as constant defaults are written) runs to its closing quote and
// any other value to the next comma. The first entry named Description
// (case ignored) leaves the line, whatever its value, so the grammars read
// the line as they read one without it; a value that is neither hexadecimal
// (an even number of hex digits) nor a closed quoted text gives no
// description. A block whose first line is a declaration is returned as is.
DescribedBlock TakeTagLineDescription(const QString& blockText);

// Where the next attribute of a tag line starts within a value that runs to
// the line end: the position of the first comma followed by optional blanks,
// a word and "="; the size of the text when there is none. A note's name
// («Name = Untitled, Description = ...») ends there.
qsizetype NextAttributeAt(QStringView text);

}  // namespace rbElementGrammars
