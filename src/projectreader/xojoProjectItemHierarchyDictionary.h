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
  void Insert(qint64 objID, const xojoProjectLineItemRef& item) {
    pItems.insert(objID, item);
    pNamespaces.clear();
  }
  xojoProjectLineItemRef Value(qint64 objID) const { return pItems.value(objID); }
  qsizetype Count() const { return pItems.size(); }

  // The names of the modules enclosing an item with this container id,
  // outermost first, joined by the separator; empty when none encloses it.
  // Containers of other kinds are walked through. Raises
  // HierarchyLoopException when the chain of containers runs in a circle.
  // Each container's namespace is worked out once and kept, so the items of a
  // deep chain of modules do not each walk and rebuild the whole chain.
  QString GetAncestors(qint64 containerID, const QString& separator) const;

 private:
  // The namespace inside a container, built from the outermost module in.
  // A module without a name adds nothing unless a named one follows it.
  struct Namespace {
    QString text;
    qsizetype modules = 0;
    qsizetype trailingUnnamed = 0;
    void AddModule(const QString& name, const QString& separator);
  };

  QHash<qint64, xojoProjectLineItemRef> pItems;
  // The namespace inside each container met so far, for pSeparator.
  mutable QHash<qint64, Namespace> pNamespaces;
  mutable QString pSeparator;
};

}  // namespace kova_XojoProjectProcessing
