#pragma once

#include "database/zobDatabaseException.h"
#include "platform/FileLocation.h"
#include "platform/sqlite/SQLiteDatabase.h"

#include <QList>
#include <QStringList>
#include <QtGlobal>
#include <exception>
#include <memory>
#include <vector>

class ConstantInstanceCache;
class StoredSourceRows;
class rbElementCore;
class zob_DB_ElementChange;
class zob_DB_SourceChanges;
class zob_DB_SubElementChange;
namespace kova_XojoProjectProcessing {
class xojoProject_Core;
}

// The connection to one document database. The constructor either returns a
// connected database or raises zobDatabaseException or
// zobDatabaseVersionTooNewException (and leaves nothing open). Opening an
// existing file reads it (the integrity check, the version row), waiting for
// another program's lock as every statement does; a lock kept past the wait
// is InUse, never a format problem.
class zobDatabase : public SQLiteDatabase {
 public:
  enum eCreationType : qint64 {
    OpenExisting = 0,   // bind to an existing file, connect and verify its version row
    CreateNewFile = 1,  // create the file as a new database and lay out the schema
    MemoryOnly = 2,     // lay out the schema in a database held in memory; the file is ignored
  };

  explicit zobDatabase(eCreationType creationType, const FileLocation& file = FileLocation());

  // The changes between a freshly read project and what is stored for the
  // source: elements and members added, removed or modified, and the info
  // module's page changes. Only reads; gives the project's elements and
  // members the ids of the rows they match. None for a source id below 1 or
  // no project. Raises zobDatabaseException (CreationFailed) when a select
  // fails or a stored member's element row is missing; errors of the item
  // model and of the page comparison pass through.
  virtual std::shared_ptr<zob_DB_SourceChanges> BuildChangeList(
      qint64 sourceID, const kova_XojoProjectProcessing::xojoProject_Core* project);
  // The member changes of one project element against the rows stored under
  // elementID (0 for an element without a row: every member is added), in
  // the element's member order; matched members get their rows' ids. Raises
  // kova_XojoProjectProcessing::Exceptions::BadParametersException for no
  // element or a source id below 1, zobDatabaseException when the rows
  // cannot be read.
  QList<std::shared_ptr<zob_DB_SubElementChange>> BuildSubElementChanges(
      qint64 sourceID, qint64 elementID, const std::shared_ptr<rbElementCore>& element);

  // Writes an accepted change list inside the caller's transaction; never
  // begins, commits or rolls back. False when any write failed (the walk
  // still goes on) or a runtime error was raised on the way, so the caller
  // rolls back; the two termination errors and any other exception pass
  // through, so callers run it as a step of a Transaction, which rolls back
  // for those too. True, writing nothing, for a source id below 1, no project
  // or no change list.
  virtual bool ProcessChanges(qint64 sourceID, const kova_XojoProjectProcessing::xojoProject_Core* project,
                              const zob_DB_SourceChanges* changes);

  // Remove the stored rows of one element of a source (its members, their
  // constant instances and every documentation-set selection of them), or of
  // one member (its constant instances and selections). They run inside the
  // caller's transaction and never begin, commit or roll back: False (an id
  // below 1, or a statement that failed, after which the rest are skipped)
  // leaves the rollback to the caller. True does not mean any row existed.
  bool DeleteElement(qint64 sourceID, qint64 elementID);
  bool DeleteSubElement(qint64 sourceID, qint64 elementID, qint64 subElementID);

 private:
  // The member walk of BuildSubElementChanges over rows already read; with
  // elementID 0 or no rows every member is added.
  QList<std::shared_ptr<zob_DB_SubElementChange>> SubElementChangesAgainst(
      qint64 elementID, const std::shared_ptr<rbElementCore>& element, StoredSourceRows* stored);
  // A project element as the change list matched it: the id of its stored
  // row (0 for a new element) and its change, which takes its members'.
  struct ElementMatch {
    std::shared_ptr<rbElementCore> element;
    qint64 elementID = 0;
    std::shared_ptr<zob_DB_ElementChange> change;
    bool hasMemberChanges = false;
    std::exception_ptr failure;  // what matching its members raised
  };
  void MatchMembersOf(ElementMatch& match, StoredSourceRows& stored);
  // The members' changes of every element, side by side on the threads
  // the budget gives when there are enough members: on this thread when
  // two elements matched one stored row, which both would note taken.
  void MatchMembersOfElements(std::vector<ElementMatch>& matches, StoredSourceRows& stored,
                              ConstantInstanceCache& instances, qint64 sourceID, bool rowMatchedTwice);
  bool ProcessElementModification(zob_DB_ElementChange* change);
  // Inserts the rows of added elements, several to a statement, each taking
  // its new row id, and then their members.
  bool InsertElements(qint64 sourceID, const std::vector<zob_DB_ElementChange*>& changes);
  // The member changes of the elements, in order.
  bool ProcessSubElementChanges(qint64 sourceID, const std::vector<zob_DB_ElementChange*>& changes);
  // Inserts the rows of added members (and the rows below them), several to
  // a statement, each member taking its new row id.
  bool InsertSubElements(qint64 sourceID, const std::vector<zob_DB_SubElementChange*>& changes);
  // Rewrites the stored row of a modified member.
  bool UpdateSubElementRow(qint64 sourceID, zob_DB_SubElementChange& change);
  // The indexes the per-item writes of ProcessChanges look rows up by; made
  // once per file. False when one cannot be made.
  bool EnsureChangeIndexes();

  void CreateTables();
  void OpenExistingFileAndVerify();
};
