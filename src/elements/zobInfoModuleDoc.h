#pragma once

#include <QString>

// One stored page of a source's info module, as read back from its row.
class zobInfoModuleDoc {
 public:
  zobInfoModuleDoc(qint64 id, qint64 type, const QString& name, const QString& contents)
      : pID(id), pType(type), pName(name), pContents(contents) {}

  QString Contents() const { return pContents; }
  QString Name() const { return pName; }
  qint64 Type() const { return pType; }
  // The singular display name of the member type ("Note" for the pages).
  QString TypeName() const;

 private:
  qint64 pID;  // kept with the row; no caller asks for it
  qint64 pType;
  QString pName;
  QString pContents;
};
