#pragma once

#include "selection/zobElementSet.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class ElementHierarchy;

// The classes of a source (every element that can inherit: classes,
// windows, container controls, web pages and the like) as one tree, laid
// flat in the order a nested list shows it. Each class stands under its
// project superclass; a class whose superclass lies outside the set stands
// under a root named as its superclass is written (case ignored, so the
// classes of one built-in superclass share it); a class without a superclass
// is a root itself. Roots and siblings are in name order, case ignored. The
// classes of a chain that comes round to itself, reached from no root, are
// rooted at the first of them in set order, so every class is listed once.
namespace ClassTree {

struct Row {
  ElementRef element;      // none for a superclass outside the set
  QString outsideName;     // that superclass's name as written
  QString outsideScope;    // the module its first subclass names it from
  int depth = 0;           // 0 for a root
  bool hasChildren = false;
  // For a row without children: the enclosing lists whose last descendant
  // it is, which end after it. 0 for a row with children.
  int closes = 0;
};

QList<Row> Rows(const ElementVector& elements, const ElementHierarchy& hierarchy);

}  // namespace ClassTree
