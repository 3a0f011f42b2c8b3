#pragma once

#include "model/SubElementList.h"
#include "selection/zobElementSet.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class rbSubElement;

// How much of a source's public interface is documented. A member counts
// when a reader of the element can use it: its scope is public (or global
// in a module, or none, which the filters read the same way), it is not
// marked Hidden, and it is no event or menu handler (those handle events
// for their own element and are called by nobody). It is documented by the
// filters' rule: it has a note or comments.
namespace MemberCoverage {

bool IsCounted(const rbSubElement& member);

// One element's counted members.
struct ElementRow {
  ElementRef element;
  qint64 documented = 0;
  qint64 total = 0;
};

struct Totals {
  qint64 documented = 0;
  qint64 total = 0;
};

// The rows of the elements with counted members, in set order (folders
// have none), and the sums over all of them.
struct SourceRows {
  QList<ElementRow> rows;
  Totals totals;
};
SourceRows ForElements(const ElementVector& elements);

// The element's counted members that are not documented.
SubElementVector Undocumented(const rbElementCore& element);

// The whole percentage, rounded, but 100 only when every member is
// documented and 0 only when none is; 100 when there is nothing to count.
qint64 Percent(const Totals& totals);
// The count with a comma between each group of three digits: "1,980".
QString WithThousands(qint64 number);
// "412 of 1,980 public members documented (21 %)".
QString Line(const Totals& totals);

}  // namespace MemberCoverage
