#pragma once

#include <QString>
#include <QtGlobal>

// Where an element or member is declared in its project, and a member's
// code, as a build read them from the item files; what the pages show with
// the set's option "Show Source Code". Either a place (and for a member its
// code) or a notice that says why the code is not shown.
struct ItemSourceCode {
  // Code of more lines than this is shown folded.
  static constexpr qint64 kUnfoldedLines = 20;

  QString path;      // the item file relative to the manifest's folder, "/" between names
  qint64 line = 0;   // 1-based line of the declaration in that file
  QString link;      // the address of that line, empty when the set names no source link address
  QString code;      // the lines of the member's block, empty when there are none
  qint64 codeLines = 0;
  QString notice;    // in place of place and code
};
