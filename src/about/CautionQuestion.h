#pragma once

#include <QString>

// A Yes/No question with the caution icon, Yes as the default button and no
// title, shown through the current message boxes; true for Yes.
bool AskCautionQuestion(const QString& text);
