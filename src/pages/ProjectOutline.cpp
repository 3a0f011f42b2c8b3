#include "pages/ProjectOutline.h"

#include "model/ItemTypeCodes.h"
#include "model/rbElementCore.h"
#include "platform/SharedExceptions.h"
#include "platform/TextCase.h"
#include "platform/sqlite/RowSet.h"
#include "platform/sqlite/SQLiteDatabase.h"

#include <QHash>
#include <algorithm>

QList<ProjectFolder> LoadProjectFolders(SQLiteDatabase* db, qint64 sourceID) {
  QList<ProjectFolder> folders;
  if (db == nullptr || sourceID < 1) return folders;
  const RowSetRef rows = db->SQLSelect("SELECT objID, objContainerID, name FROM elements WHERE type=" +
                                       QString::number(ElementType::Folder) +
                                       " AND sourceID=" + QString::number(sourceID) + " ORDER BY id");
  if (!rows || db->Error()) throw DatabaseOperationFailedException(db->ErrorMessage());
  for (; !rows->AtEnd(); rows->MoveNext())
    folders.append({rows->Int64Column("objID"), rows->Int64Column("objContainerID"), rows->TextColumn("name")});
  return folders;
}

ProjectOutline::ProjectOutline(const ElementVector& elements, const QList<ProjectFolder>& folders) {
  pNodes.push_back(Node());
  // Folders by project object id; of two with one id the first counts.
  QHash<qint64, int> folderNodes;
  QList<qint64> containers;  // of folder node n at n - 1
  for (const ProjectFolder& folder : folders) {
    if (folder.objID == 0 || folderNodes.contains(folder.objID)) continue;
    folderNodes.insert(folder.objID, static_cast<int>(pNodes.size()));
    pNodes.push_back({nullptr, folder.name, 0, {}});
    containers.append(folder.containerID);
  }
  // A folder sits in its container; where a chain of containers comes round
  // to the folder the walk started from, that folder moves to the top, which
  // breaks the round. A folder that only sits inside a round keeps its place.
  for (int node = 1; node < static_cast<int>(pNodes.size()); ++node)
    pNodes[node].parent = folderNodes.value(containers[node - 1], 0);
  for (int node = 1; node < static_cast<int>(pNodes.size()); ++node) {
    int up = pNodes[node].parent;
    for (qsizetype steps = 0; up > 0 && up != node && steps < folders.size(); ++steps) up = pNodes[up].parent;
    if (up == node) pNodes[node].parent = 0;
  }

  QHash<QString, int> moduleNodes;  // by folded full name
  const int firstElement = static_cast<int>(pNodes.size());
  for (const ElementRef& element : elements) {
    if (!element || element->GetTypeID() == ElementType::Folder) continue;
    if (element->GetTypeID() == ElementType::Module) {
      const QString key = textKey(element->GetFullName());
      if (!moduleNodes.contains(key)) moduleNodes.insert(key, static_cast<int>(pNodes.size()));
    }
    pNodes.push_back({element, element->GetName(), 0, {}});
  }
  for (int node = firstElement; node < static_cast<int>(pNodes.size()); ++node) {
    const rbElementCore& element = *pNodes[node].element;
    int parent = 0;
    if (!element.GetNamespace().isEmpty()) parent = moduleNodes.value(textKey(element.GetNamespace()), 0);
    if (parent == 0 || parent == node) parent = folderNodes.value(element.GetObjContainerID(), 0);
    pNodes[node].parent = parent;
  }

  // Children lists, then the folders that hold nothing documented dropped:
  // a folder counts once something documented is below it.
  std::vector<bool> holdsElements(pNodes.size(), false);
  for (int node = firstElement; node < static_cast<int>(pNodes.size()); ++node)
    for (int up = pNodes[node].parent; up > 0 && !holdsElements[up]; up = pNodes[up].parent) holdsElements[up] = true;
  for (int node = 1; node < static_cast<int>(pNodes.size()); ++node)
    if (node >= firstElement || holdsElements[node]) pNodes[pNodes[node].parent].children.append(node);
  SortAndGroup(0, QString());
}

void ProjectOutline::SortAndGroup(int node, const QString& path) {
  QList<int>& children = pNodes[node].children;
  std::stable_sort(children.begin(), children.end(),
                   [this](int a, int b) { return textCompare(pNodes[a].name, pNodes[b].name) < 0; });
  Group group{node, path, pNodes[node].element && pNodes[node].element->GetTypeID() == ElementType::Module, {}};
  for (const int child : children)
    if (pNodes[child].element) group.elements.append(pNodes[child].element);
  if (!group.elements.isEmpty()) pGroups.append(group);
  for (const int child : pNodes[node].children) {
    const Node& inner = pNodes[child];
    if (!inner.element)
      SortAndGroup(child, path.isEmpty() ? inner.name : path + u'/' + inner.name);
    else if (inner.element->GetTypeID() == ElementType::Module)
      SortAndGroup(child, inner.element->GetFullName());
  }
}
