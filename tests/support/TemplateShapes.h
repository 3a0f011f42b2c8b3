#pragma once

#include "templates/zobTemplateSet.h"

#include <QByteArray>
#include <QString>
#include <memory>

// Templates shaped to cost a parser far more than their size when it copies
// the rest of the text per level, searches again for every nested opening,
// or parses a sub-page once per block naming it. Shared by the parse's
// scaling test and its benchmark.
namespace TemplateShapes {

// n identical IF blocks, one in another, around one value directive.
inline QString Nested(int n) {
  return QStringLiteral("<p><!--ZOB:IF:A-->").repeated(n) + QStringLiteral("<!--ZOB:VAR:Title-->") +
         QStringLiteral("<!--ZOB:ENDIF:A--></p>").repeated(n);
}

// n identical IF blocks side by side.
inline QString Flat(int n) {
  return QStringLiteral("<p><!--ZOB:IF:A--><!--ZOB:VAR:Title--><!--ZOB:ENDIF:A-->").repeated(n);
}

// The main template that opens level 1 of PageLevels.
inline QString FirstLevel() { return QStringLiteral("<!--ZOB:NEWFILE:L1-->x<!--ZOB:END_NEWFILE:L1-->"); }

// Sub-page templates L1 to L<levels>, each level opening the next twice;
// the last level is plain text.
inline std::unique_ptr<zobTemplateSet> PageLevels(int levels) {
  auto set = std::make_unique<zobTemplateSet>(QStringLiteral("Levels"));
  for (int i = 1; i <= levels; ++i) {
    QByteArray page = "<h1>" + QByteArray::number(i) + "</h1>";
    if (i < levels)
      for (const char* which : {"a", "b"})
        page += "<!--ZOB:NEWFILE:L" + QByteArray::number(i + 1) + ":" + which + "-->x<!--ZOB:END_NEWFILE:L" +
                QByteArray::number(i + 1) + ":" + which + "-->";
    set->AddSubPageTemplate("L" + QByteArray::number(i), page);
  }
  return set;
}

}  // namespace TemplateShapes
