#include "model/ConstantInstanceCache.h"

#include "platform/BackgroundRelease.h"
#include "platform/KillableThread.h"
#include "platform/SharedExceptions.h"
#include "platform/sqlite/SQLiteDatabase.h"

#include <memory>
#include <utility>

namespace {

thread_local ConstantInstanceCache* tInnermost = nullptr;
thread_local ConstantInstanceCache* tLent = nullptr;

}  // namespace

ConstantInstanceCache::ConstantInstanceCache(SQLiteDatabase* db, Scope scope)
    : pDatabase(db), pScope(scope), pOuter(tInnermost) {
  tInnermost = this;
}

ConstantInstanceCache::~ConstantInstanceCache() { tInnermost = pOuter; }

ConstantInstanceCache* ConstantInstanceCache::ActiveFor(const SQLiteDatabase* db) {
  for (ConstantInstanceCache* cache = tInnermost; cache != nullptr; cache = cache->pOuter)
    if (cache->pDatabase == db) return cache;
  return tLent != nullptr && tLent->pDatabase == db ? tLent : nullptr;
}

ConstantInstanceCache::LentToThisThread::LentToThisThread(ConstantInstanceCache& cache) : pEarlier(tLent) {
  tLent = &cache;
}

ConstantInstanceCache::LentToThisThread::~LentToThisThread() { tLent = pEarlier; }

void ConstantInstanceCache::ReleaseInBackground() {
  BackgroundRelease::Release(std::make_unique<decltype(pInstances)>(std::exchange(pInstances, {})));
  pLoaded.clear();
}

void ConstantInstanceCache::load(qint64 sourceID, qint64 elementID) {
  const std::pair<qint64, qint64> part{sourceID, pScope == Scope::Source ? 0 : elementID};
  if (pLoaded.contains(part)) return;
  QString sql = "SELECT * FROM constantInstances WHERE sourceID=" + QString::number(sourceID);
  if (pScope == Scope::Element) sql += " AND elementID=" + QString::number(elementID);
  RowSetRef rows = pDatabase->SQLSelect(sql);
  const bool failed = !rows || pDatabase->Error();
  // In the order they were inserted, which is the order of each constant's
  // instances; sorted here, as the members are.
  if (!failed) rows->SortByInt64Column(QStringLiteral("id"));
  // A source is read whole to compare it with a project: reading a failed
  // query as "no instances" would report every constant that has some as
  // modified. An element's part is left without stored instances, as a
  // failed query per constant leaves its constant.
  if (failed && pScope == Scope::Source) throw DatabaseOperationFailedException(pDatabase->ErrorMessage());
  pLoaded.insert(part);
  if (failed) return;
  for (; !rows->AtEnd(); rows->MoveNext()) {
    const MemberKey key{sourceID, {rows->Int64Column("elementID"), rows->Int64Column("subElementID")}};
    zobConstantInstance instance;
    instance.pPlatform = rows->TextColumn("platform");
    instance.pLanguage = rows->TextColumn("language");
    instance.pDefinition = rows->TextColumn("definition");
    pInstances[key].append(instance);
    yieldPoint();
  }
}

ConstantInstanceList ConstantInstanceCache::Instances(qint64 sourceID, qint64 elementID, qint64 subElementID) {
  ConstantInstanceList result;
  // Each constant gets instances of its own.
  for (const zobConstantInstance& stored : StoredInstances(sourceID, elementID, subElementID))
    result.append(std::make_shared<zobConstantInstance>(stored));
  return result;
}

const QList<zobConstantInstance>& ConstantInstanceCache::StoredInstances(qint64 sourceID, qint64 elementID,
                                                                         qint64 subElementID) {
  static const QList<zobConstantInstance> kNone;
  load(sourceID, elementID);
  const auto it = pInstances.constFind({sourceID, {elementID, subElementID}});
  return it == pInstances.cend() ? kNone : *it;
}
