#pragma once

#include "projectreader/xojoProjectLineItem.h"

#include <QHash>
#include <QString>

namespace kova_XojoProjectProcessing {

// The manifest's items by object id, from which an item's namespace is
// computed: the names of the modules that enclose it.
class xojoProjectItemHierarchyDictionary {
 public:
  bool HasKey(qint64 objID) const { return pItems.contains(objID); }
  // Enters the item under the id, replacing any earlier entry; the reader
  // enters only the first line of each id.
  void Insert(qint64 objID, const xojoProjectLineItemRef& item) { pItems.insert(objID, item); }
  xojoProjectLineItemRef Value(qint64 objID) const { return pItems.value(objID); }
  qsizetype Count() const { return pItems.size(); }

  // The names of the modules enclosing an item with this container id,
  // outermost first, joined by the separator; empty when none encloses it.
  // Containers of other kinds are walked through. Raises
  // HierarchyLoopException when the chain of containers runs in a circle.
  QString GetAncestors(qint64 containerID, const QString& separator) const;

 private:
  QHash<qint64, xojoProjectLineItemRef> pItems;
};

}  // namespace kova_XojoProjectProcessing
