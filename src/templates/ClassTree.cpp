#include "templates/ClassTree.h"

#include "elements/rbElement.h"
#include "pages/ElementHierarchy.h"
#include "platform/KillableThread.h"
#include "platform/KindCast.h"
#include "platform/TextCase.h"

#include <QHash>
#include <algorithm>

namespace {

// A node of the tree before it is laid flat.
struct Node {
  ElementRef element;
  QString outsideName;
  QString outsideScope;
  QString sortKey;
  QList<int> children;  // positions in the node list
};

bool CanInherit(const ElementRef& element) {
  const auto* withSuperclass = KindCast<rbElement>(element.get());
  return withSuperclass && withSuperclass->CanInherit();
}

void SortByName(QList<int>& positions, const std::vector<Node>& nodes) {
  std::stable_sort(positions.begin(), positions.end(),
                   [&](int a, int b) { return nodes[size_t(a)].sortKey < nodes[size_t(b)].sortKey; });
}

}  // namespace

namespace ClassTree {

QList<Row> Rows(const ElementVector& elements, const ElementHierarchy& hierarchy) {
  std::vector<Node> nodes;
  QHash<const rbElementCore*, int> positionOf;
  for (const ElementRef& element : elements) {
    if (!CanInherit(element) || positionOf.contains(element.get())) continue;
    positionOf.insert(element.get(), int(nodes.size()));
    nodes.push_back({element, QString(), QString(), textKey(element->GetFullName()), {}});
  }
  const int classCount = int(nodes.size());

  QList<int> roots;
  QHash<QString, int> outsideRoots;  // by folded superclass name
  for (int i = 0; i < classCount; ++i) {
    const ElementRef element = nodes[size_t(i)].element;
    const rbElement* superclass = hierarchy.Superclass(*element);
    const int parent = superclass ? positionOf.value(superclass, -1) : -1;
    if (parent >= 0) {
      nodes[size_t(parent)].children.append(i);
      continue;
    }
    const QString written = static_cast<const rbElement&>(*element).GetSuperClass().trimmed();
    if (written.isEmpty()) {
      roots.append(i);
      continue;
    }
    const QString key = textKey(written);
    int root = outsideRoots.value(key, -1);
    if (root < 0) {
      root = int(nodes.size());
      outsideRoots.insert(key, root);
      nodes.push_back({nullptr, written, element->GetNamespace(), key, {}});
      roots.append(root);
    }
    nodes[size_t(root)].children.append(i);
  }
  SortByName(roots, nodes);
  for (Node& node : nodes) SortByName(node.children, nodes);

  // Depth first, without recursion: a chain may be as long as the set.
  QList<Row> rows;
  std::vector<char> listed(nodes.size(), 0);
  const auto layOut = [&](int root) {
    QList<std::pair<int, int>> stack{{root, 0}};  // node, depth
    while (!stack.isEmpty()) {
      const auto [position, depth] = stack.takeLast();
      if (listed[size_t(position)]) continue;
      listed[size_t(position)] = 1;
      const Node& node = nodes[size_t(position)];
      Row row{node.element, node.outsideName, node.outsideScope, depth, false, 0};
      for (qsizetype k = node.children.size() - 1; k >= 0; --k)
        if (!listed[size_t(node.children[k])]) {
          stack.append({node.children[k], depth + 1});
          row.hasChildren = true;
        }
      rows.append(row);
      yieldPoint();
    }
  };
  for (const int root : roots) layOut(root);
  // Classes of a chain that comes round to itself: no root reaches them.
  for (int i = 0; i < classCount; ++i)
    if (!listed[size_t(i)]) layOut(i);

  // A row without children closes its own list item and every list that
  // ends with it: as many as the depth falls to the next row.
  for (qsizetype r = 0; r < rows.size(); ++r) {
    if (rows[r].hasChildren) continue;
    const int next = r + 1 < rows.size() ? rows[r + 1].depth : 0;
    rows[r].closes = rows[r].depth - next;
  }
  return rows;
}

}  // namespace ClassTree
