/*
 * Condenses a block of text into one short line.
 */
#include "grammars/BlockSummary.h"

#include <QStringList>

namespace rbElementGrammars {

QString BlockSummary(const QString& blockText) {
  QStringList lines;
  for (const QString& line : blockText.split(u'\n')) {
    const QString trimmed = line.trimmed();
    if (!trimmed.isEmpty()) lines.append(trimmed);
    if (lines.size() == 2) break;
  }
  QString summary = lines.join(QStringLiteral(" / "));
  // 157 characters and three dots make exactly 160, so a 161-character summary loses its last
  // four.
  if (summary.size() > 160) summary = summary.left(157) + QStringLiteral("...");
  return summary;
}

}  // namespace rbElementGrammars
