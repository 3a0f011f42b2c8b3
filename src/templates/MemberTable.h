#pragma once

#include "model/rbCore.h"

#include <QList>
#include <QString>
#include <memory>

class rbElementCore;
class rbSubElement;

// The rows of an element's member table: every member of the element, kind
// by kind in the order the built-in template lists the kinds (methods,
// shared and external methods, the four property kinds, constants,
// enumerations, structures, delegates, event definitions, event handlers,
// menu handlers), in set order within a kind.
namespace MemberTable {

struct Row {
  std::shared_ptr<const rbCore> item;  // the member, or the merged set of its name
  qint64 kind = 0;                     // the member type code
};

// One row per member, or with `merge` one per name within a kind (the
// merged sets of the merging member loops).
QList<Row> Rows(const rbElementCore& element, bool merge);

// The one-line summary of a member: the first line of its comments that
// holds more than blanks, else the first such line of its note; both, the
// comment first, for a property whose note holds its own notes text; for a
// merged set that of the first of its members that has one. Empty when
// none has.
QString SummaryLine(const rbCore& item);

// The Markdown the converted summary line (MMD_SUMMARY) is made of: a line
// feed and the summary line, as every converted text begins; empty when
// the item has no summary line.
QString SummaryMarkdown(const rbCore& item);

// Whether any member of the element has a summary line.
bool AnySummaryLine(const rbElementCore& element);

// The member's scope, empty when it has none; for a merged set the scopes
// of its members, each once, in order, joined by ", ".
QString Scope(const rbCore& item);

// Whether any parameter of the member has a default value.
bool AnyParameterDefault(const rbSubElement& member);

// Whether any value of an enumeration, or field of a structure, has a
// description of its own in the member's note; false for other members.
bool AnyValueDescription(const rbSubElement& member);

}  // namespace MemberTable
