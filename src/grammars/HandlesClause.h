#pragma once

#include "scanningparser/Core.h"

#include <QStringView>

namespace rbElementGrammars {

// Where a line (without its line feed) ends in a clause such as
// «␣Handles Opening», which current IDE versions write after an event
// handler's declaration: the index of the first blank or tab in front of
// "Handles", or -1 when the line has no such ending.
qsizetype TrailingHandlesClause(QStringView line);

// Matches when the text's first line is nothing but a handles clause (blanks
// or tabs first); consumes it and leaves the line feed.
class HandlesClause : public kova_ScanningParser::Components::Core {
 public:
  explicit HandlesClause(qint64 qualifier) : Core(QString(), qualifier) {}

  QStringView Process(QStringView text) override;
};

// A return type up to the line feed, which is left, like a ThroughMatch of the
// line feed; a handles clause ending the line is left in the rest instead of
// being captured.
class TypeBeforeHandles : public kova_ScanningParser::Components::Core {
 public:
  TypeBeforeHandles(const QString& identifier, qint64 qualifier) : Core(identifier, qualifier) {}

  QStringView Process(QStringView text) override;
};

}  // namespace rbElementGrammars
