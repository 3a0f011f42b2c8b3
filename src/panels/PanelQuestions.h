#pragma once

#include <QString>

// The confirmation before a removal from a documentation set: a modal Yes
// or No with the caution icon and no title of its own, the question, an
// empty line and "This cannot be undone!". No is the default. True only
// for Yes.
namespace PanelQuestions {

bool ConfirmRemoval(const QString& question);

}  // namespace PanelQuestions
