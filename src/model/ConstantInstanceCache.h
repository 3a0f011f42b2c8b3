#pragma once

#include "model/rbConstant.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <utility>

class SQLiteDatabase;

// Reads stored constant instances once for many constants. While an object
// lives, rbConstant::BuildInstanceArray on the same thread and connection
// takes a member row's instances from it instead of running a query per
// constant. With the element scope, the first request for an element loads
// every instance row of that element (the element row constructor opens one
// of these around its members); with the source scope, the first request for
// a source loads every instance row of the source, for callers that load or
// compare a whole source. No instance rows may be written while one lives.
class ConstantInstanceCache {
 public:
  enum class Scope { Element, Source };

  explicit ConstantInstanceCache(SQLiteDatabase* db, Scope scope = Scope::Element);
  ~ConstantInstanceCache();
  ConstantInstanceCache(const ConstantInstanceCache&) = delete;
  ConstantInstanceCache& operator=(const ConstantInstanceCache&) = delete;

  // The innermost cache open on this thread for the connection, or the one
  // lent to this thread; none when there is none.
  static ConstantInstanceCache* ActiveFor(const SQLiteDatabase* db);

  // Lends a cache to the calling thread while it lives, so threads that
  // help the cache's owner make members answer from it. They only read it:
  // it must already hold what they ask for (a source scope cache that has
  // loaded the source), and its owner must not use it meanwhile.
  class LentToThisThread {
   public:
    explicit LentToThisThread(ConstantInstanceCache& cache);
    ~LentToThisThread();
    LentToThisThread(const LentToThisThread&) = delete;
    LentToThisThread& operator=(const LentToThisThread&) = delete;

   private:
    ConstantInstanceCache* pEarlier;
  };

  // The member's instances in stored order; empty when there are none. When
  // the rows cannot be read, the source scope raises
  // DatabaseOperationFailedException and the element scope answers empty.
  ConstantInstanceList Instances(qint64 sourceID, qint64 elementID, qint64 subElementID);
  // The same instances as they are kept, for a comparison that makes none;
  // valid while the cache lives.
  const QList<zobConstantInstance>& StoredInstances(qint64 sourceID, qint64 elementID, qint64 subElementID);

  // Hands what was read to a thread of its own to free, for a caller done
  // with a whole source's instances; the cache holds none after.
  void ReleaseInBackground();

 private:
  using MemberKey = std::pair<qint64, std::pair<qint64, qint64>>;  // source, element, member

  void load(qint64 sourceID, qint64 elementID);

  SQLiteDatabase* pDatabase;
  Scope pScope;
  ConstantInstanceCache* pOuter;
  QSet<std::pair<qint64, qint64>> pLoaded;  // (source, element), element 0 for a whole source
  QHash<MemberKey, QList<zobConstantInstance>> pInstances;
};
