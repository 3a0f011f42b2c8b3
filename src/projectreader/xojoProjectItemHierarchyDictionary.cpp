/*
 * Turns a container id into the names of the modules around it in two passes: up the chain until
 * an id has no item or a kept namespace, then back down, adding modules and keeping each
 * container's result.
 */
#include "projectreader/xojoProjectItemHierarchyDictionary.h"

#include "platform/KillableThread.h"
#include "platform/TextCase.h"
#include "projectreader/xojoProjectExceptions.h"

#include <QList>
#include <QSet>

namespace kova_XojoProjectProcessing {

// With "." as separator, modules "", "A", "", "B" give ".A..B": unnamed ones are only counted
// until a named one writes their separators.
void xojoProjectItemHierarchyDictionary::Namespace::AddModule(const QString& name, const QString& separator) {
  ++modules;
  if (name.isEmpty()) {
    ++trailingUnnamed;
    return;
  }
  if (trailingUnnamed + 1 == modules)
    text = separator.repeated(trailingUnnamed) + name;
  else
    text += separator.repeated(trailingUnnamed + 1) + name;
  trailingUnnamed = 0;
}

QString xojoProjectItemHierarchyDictionary::GetAncestors(qint64 containerID, const QString& separator) const {
  // Kept texts have their separator built in, so a different one invalidates them all.
  if (separator != pSeparator) {
    pNamespaces.clear();
    pSeparator = separator;
  }

  // Up the chain to the top, or to a container whose namespace is known.
  QList<qint64> chain;
  QSet<qint64> visited;
  Namespace result;
  qint64 current = containerID;
  for (auto it = pItems.constFind(current); it != pItems.constEnd(); it = pItems.constFind(current)) {
    if (const auto kept = pNamespaces.constFind(current); kept != pNamespaces.constEnd()) {
      result = *kept;
      break;
    }
    // Nothing is kept until the walk up ends, so a loop leaves no partial namespaces behind.
    if (visited.contains(current)) throw HierarchyLoopException();
    visited.insert(current);
    chain.append(current);
    current = (*it)->ObjContainerID();
    yieldPoint();
  }

  // Back down, outermost first, keeping the namespace inside each container.
  for (qsizetype i = chain.size() - 1; i >= 0; --i) {
    const xojoProjectLineItem& item = *pItems.value(chain[i]);
    if (textEquals(item.Type(), u"Module")) result.AddModule(item.Name(), separator);
    pNamespaces.insert(chain[i], result);
  }
  return result.text;
}

}  // namespace kova_XojoProjectProcessing
