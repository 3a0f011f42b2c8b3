#pragma once

#include "model/NotDocumentedItem.h"
#include "model/records/zob_DB_InfoChange.h"
#include "projectreader/ItemFile.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class SQLiteDatabase;
class rbElementCore;
class zobInfoModule;

namespace kova_XojoProjectProcessing {

// One read project: its elements in manifest order (folders included, the
// info module never), its info module and the problems met while reading.
// Filled only while the reader's constructor runs; read-only afterwards.
class xojoProject_Core {
 public:
  virtual ~xojoProject_Core() = default;

  qint64 CountElements() const { return pElements.size(); }
  // The element at index1 (from 1); none outside 1 to CountElements.
  std::shared_ptr<rbElementCore> GetElement(qint64 index1) const;
  // The first element, in element order, with that object id; none for 0.
  std::shared_ptr<rbElementCore> GetElementWithObjID(qint64 objID) const;

  // Never none once the project is read: an empty one named "zob_Info" when
  // the project has none of its own.
  std::shared_ptr<zobInfoModule> InfoModule() const { return pInfoModule; }

  // How the info module's pages differ from the pages stored for the
  // source, then how the items not documented differ from the stored list
  // (NotDocumentedRows::BuildChanges).
  InfoChangeList BuildInfoChanges(SQLiteDatabase* db, qint64 sourceID) const;
  // Replaces the source's stored pages with the info module's, and its
  // stored list of items not documented with this project's, inside the
  // caller's transaction. Does nothing for no database or a source id below
  // 1; raises DatabaseOperationFailedException when the old pages cannot be
  // deleted or a new one cannot be written, so the caller rolls back.
  void UpdateSourceInfoModuleDocs(SQLiteDatabase* db, qint64 sourceID) const;

  bool HadProcessingError() const { return !pProcessingErrors.isEmpty(); }
  // The problem texts in recorded order, with the separator between them.
  QString ProcessingErrors(const QString& separator) const { return pProcessingErrors.join(separator); }

  // The manifest items that gave no element, each once, in manifest order.
  const NotDocumentedItems& NotDocumented() const { return pNotDocumented; }

  // Every item file the reader opened, in manifest order, as it was when
  // opened: what a stored scan records of the source's files.
  const ItemFiles& ReadItemFiles() const { return pReadItemFiles; }
  // The item file the first element with that object id was read from;
  // none for an element no file gave (a folder) and for 0.
  const ItemFile* ItemFileOf(qint64 objID) const;

 protected:
  xojoProject_Core() = default;

  // Appends an element; the first info module is kept apart as the info
  // module, any later one is dropped, and none is ignored.
  void AddElement(const std::shared_ptr<rbElementCore>& element);
  void AddProcessingError(const QString& problem) { pProcessingErrors.append(problem); }
  void AddReadItemFile(const ItemFile& file) { pReadItemFiles.append(file); }
  // Notes the item file read last as the one the element came from.
  void NoteLastItemFileOf(const rbElementCore& element);
  void AddNotDocumented(const NotDocumentedItem& item) { pNotDocumented.append(item); }
  // Run by the reader after every element is added: gives a project without
  // an info module an empty one.
  void CompleteContents();

 private:
  QList<std::shared_ptr<rbElementCore>> pElements;
  // object id -> position of the first element with it, so that the
  // change-list builder's lookups per stored element do not walk the list.
  QHash<qint64, qsizetype> pFirstWithObjID;
  std::shared_ptr<zobInfoModule> pInfoModule;
  QStringList pProcessingErrors;
  ItemFiles pReadItemFiles;
  QHash<qint64, qsizetype> pItemFileOfObjID;  // object id -> position in pReadItemFiles
  NotDocumentedItems pNotDocumented;
};

}  // namespace kova_XojoProjectProcessing
