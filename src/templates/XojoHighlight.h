#pragma once

#include <QString>

// Xojo code as page markup, coloured by token kind at build time: every
// character of the code stands in the result as plain page text
// (PageText::FromText), and the tokens worth telling apart are wrapped in
// <span> elements whose class names their kind:
//   code-keyword       a reserved word of the language (case ignored)
//   code-string        "..." with "" inside for a quote; an unclosed one runs to the line end
//   code-number        123, 1.5, 2e-3, &hFF, &b101, &o17, &c00FF00
//   code-comment       from ', // or the word Rem to the line end
//   code-preprocessor  a line whose first non-blank is "#" (#If, #Pragma, ...)
// Statements never span lines, so each line is read on its own; line ends
// stay as they are.
namespace XojoHighlight {

QString ToMarkup(const QString& code);

}  // namespace XojoHighlight
