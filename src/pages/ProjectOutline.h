#pragma once

#include "selection/zobElementSet.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <vector>

class SQLiteDatabase;

// A folder item of the project: its project object id, the id of the
// folder holding it (0 at the top) and its name.
struct ProjectFolder {
  qint64 objID = 0;
  qint64 containerID = 0;
  QString name;
};

// The source's folders read from its stored items, in row order. Raises
// DatabaseOperationFailedException when they cannot be read.
QList<ProjectFolder> LoadProjectFolders(SQLiteDatabase* db, qint64 sourceID);

// The documented elements arranged as the project's navigator shows them:
// inside the folder or module that holds them, each level sorted by name
// (case ignored). An element inside a module (its namespace names one of the
// set) sits in that module; any other sits in the folder its container id
// names, or at the top. Folders that hold no documented element, directly or
// below, are left out; a folder whose chain of containers comes round to
// itself sits at the top.
class ProjectOutline {
 public:
  struct Node {
    ElementRef element;   // none for a folder and for the top
    QString name;         // the folder's or element's name
    int parent = -1;      // -1 for the top
    QList<int> children;  // node numbers
  };
  // One heading of the index: a folder or module holding elements directly
  // (the top too), with those elements, in the order of the nodes.
  struct Group {
    int node = 0;
    QString path;  // "Folder/Sub" for a folder, the full name of a module, "" for the top
    bool isModule = false;
    ElementVector elements;
  };

  ProjectOutline(const ElementVector& elements, const QList<ProjectFolder>& folders);

  // Node 0 is the top of the project; each node lists its children.
  const std::vector<Node>& Nodes() const { return pNodes; }
  const QList<Group>& Groups() const { return pGroups; }

 private:
  void SortAndGroup(int node, const QString& path);

  std::vector<Node> pNodes;
  QList<Group> pGroups;
};
