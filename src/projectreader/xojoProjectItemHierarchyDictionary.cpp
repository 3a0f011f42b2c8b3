#include "projectreader/xojoProjectItemHierarchyDictionary.h"

#include "platform/KillableThread.h"
#include "platform/TextCase.h"
#include "projectreader/xojoProjectExceptions.h"

#include <QSet>

namespace kova_XojoProjectProcessing {

QString xojoProjectItemHierarchyDictionary::GetAncestors(qint64 containerID, const QString& separator) const {
  QString result;
  QSet<qint64> visited;
  qint64 current = containerID;
  for (auto it = pItems.constFind(current); it != pItems.constEnd(); it = pItems.constFind(current)) {
    if (visited.contains(current)) throw HierarchyLoopException();
    visited.insert(current);
    const xojoProjectLineItem& item = **it;
    if (textEquals(item.Type(), u"Module"))
      result = result.isEmpty() ? item.Name() : item.Name() + separator + result;
    current = item.ObjContainerID();
    yieldPoint();
  }
  return result;
}

}  // namespace kova_XojoProjectProcessing
