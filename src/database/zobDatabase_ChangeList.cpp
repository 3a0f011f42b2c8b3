// The change list of a source: a freshly read project compared with the rows
// stored for it. Only reads; the project's elements and members are given the
// ids of the rows they match, which the change application then writes.

#include "database/zobDatabase.h"

#include "database/StoredSourceRows.h"
#include "model/ConstantInstanceCache.h"
#include "model/OverloadIdentity.h"
#include "model/rbElementCore.h"
#include "model/rbSubElement.h"
#include "model/records/eChangeType.h"
#include "model/records/zob_DB_ElementChange.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "model/records/zob_DB_SubElementChange.h"
#include "platform/BackgroundRelease.h"
#include "platform/KillableThread.h"
#include "platform/ParallelTasks.h"
#include "platform/TextCase.h"
#include "platform/ThreadBudget.h"
#include "projectreader/xojoProjectExceptions.h"
#include "projectreader/xojoProject_Core.h"

#include <QHash>
#include <QSet>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

using kova_XojoProjectProcessing::xojoProject_Core;

namespace {

// Members matched side by side: a thread for every so many, from so many on.
constexpr int kMostMatchingThreads = 8;
constexpr qint64 kMembersPerThread = 4000;
constexpr qint64 kFewestMembersSideBySide = 8000;

[[noreturn]] void memberWithoutElementRow(qint64 memberID) {
  throw zobDatabaseException(zobDatabaseException::CreationFailed,
                             QStringLiteral("the element row of stored member %1 is missing").arg(memberID));
}

}  // namespace

std::shared_ptr<zob_DB_SourceChanges> zobDatabase::BuildChangeList(qint64 sourceID, const xojoProject_Core* project) {
  if (sourceID < 1 || project == nullptr) return nullptr;

  // The instances of every stored constant of the source in one query, for
  // the constants' comparisons.
  ConstantInstanceCache instances(this, ConstantInstanceCache::Scope::Source);
  StoredSourceRows stored = StoredSourceRows::ForSource(*this, sourceID);
  auto result = std::make_shared<zob_DB_SourceChanges>();

  // Project elements: matched by type code and object id. Their members
  // are then matched element by element, side by side.
  std::vector<ElementMatch> matches;
  matches.reserve(static_cast<size_t>(project->CountElements()));
  QSet<qint64> matchedIDs;
  bool rowMatchedTwice = false;
  for (qint64 index1 = 1; index1 <= project->CountElements(); ++index1) {
    const std::shared_ptr<rbElementCore> element = project->GetElement(index1);
    if (!element) continue;
    RowGroup rows = stored.ElementsWithTypeAndObjID(element->GetTypeID(), element->GetObjID());
    if (rows.Count() == 0) {
      matches.push_back({element, 0, std::make_shared<zob_DB_ElementChange>(eChangeType::Added, element)});
    } else if (rows.Count() == 1) {
      rows.MoveFirst();
      const qint64 elementID = rows.Rows()->Int64Column("id");
      element->SetDBID(elementID);
      matches.push_back({element, elementID, element->GetChangesFromDBRecord(this, rows.Rows())});
      if (matchedIDs.contains(elementID)) rowMatchedTwice = true;
      matchedIDs.insert(elementID);
    }
    // Two or more rows of one type and object id: the element is left alone.
    yieldPoint();
  }
  MatchMembersOfElements(matches, stored, instances, sourceID, rowMatchedTwice);
  for (const ElementMatch& match : matches) {
    // After a kill some elements' members were not matched: none is used.
    yieldPoint();
    if (match.failure) std::rethrow_exception(match.failure);
    if (match.elementID == 0 || (match.change && (match.hasMemberChanges || match.change->HasTopLevelModifications())))
      result->AddChange(match.change);
  }

  // Stored elements: gone when no project element has their object id,
  // whatever its type.
  RowSet* elementRows = stored.ElementRows();
  for (elementRows->MoveFirst(); !elementRows->AtEnd(); elementRows->MoveNext()) {
    if (!project->GetElementWithObjID(elementRows->Int64Column("objID"))) {
      const qint64 typeCode = elementRows->Int64Column("type");
      if (auto removed = rbElementCore::BuildElement(typeCode, this, elementRows, nullptr))
        result->AddChange(std::make_shared<zob_DB_ElementChange>(eChangeType::Removed, removed));
    }
    yieldPoint();
  }

  // Stored members of elements that stay: gone when no member of the project
  // element with their element's object id took them and none has their
  // overload identity (kind and name, and for the method kinds what tells
  // their overloads apart). Their changes are gathered per stored
  // element row, whose id deletes them: a project element that did not match
  // its row one to one (stored twice, or of another kind now) has no such id
  // to be found by.
  QHash<qint64, std::shared_ptr<zob_DB_ElementChange>> changesByStoredElement;
  RowSet* memberRows = stored.MemberRows();
  for (qsizetype memberRow = 0; memberRow < memberRows->RowCount(); ++memberRow) {
    memberRows->MoveTo(memberRow);
    const qint64 elementID = memberRows->Int64Column("elementID");
    if (result->GetChangeForElementWithDBID(eChangeType::Removed, elementID)) {
      yieldPoint();
      continue;
    }
    RowGroup elementRow = stored.ElementWithID(elementID);
    if (elementRow.Count() != 1) memberWithoutElementRow(memberRows->Int64Column("id"));
    elementRow.MoveFirst();
    const std::shared_ptr<rbElementCore> projectElement =
        project->GetElementWithObjID(elementRow.Rows()->Int64Column("objID"));
    if (!projectElement) {
      yieldPoint();
      continue;
    }
    if (stored.TakenBy(memberRow, projectElement.get())) {
      yieldPoint();
      continue;
    }
    const qint64 typeCode = memberRows->Int64Column("type");
    if (projectElement->SubElementWithOverloadIdentity(stored.IdentityOf(*memberRows))) {
      yieldPoint();
      continue;
    }
    std::shared_ptr<zob_DB_ElementChange> change = result->GetChangeForElementWithDBID(eChangeType::Modified, elementID);
    if (!change) change = changesByStoredElement.value(elementID);
    if (!change) {
      change = std::make_shared<zob_DB_ElementChange>(eChangeType::Modified, projectElement);
      result->AddChange(change);
      changesByStoredElement.insert(elementID, change);
    }
    if (auto removed = rbSubElement::BuildSubElement(typeCode, this, memberRows))
      change->AddSubElementChange(
          std::make_shared<zob_DB_SubElementChange>(eChangeType::Removed, removed, projectElement));
    yieldPoint();
  }

  result->SetInfoChanges(project->BuildInfoChanges(this, sourceID));
  // Every cell of every stored row and every stored instance, freed on a
  // thread of its own: the change list does not wait for hundreds of
  // thousands of frees.
  BackgroundRelease::Release(std::make_unique<StoredSourceRows>(std::move(stored)));
  instances.ReleaseInBackground();
  return result;
}

void zobDatabase::MatchMembersOfElements(std::vector<ElementMatch>& matches, StoredSourceRows& stored,
                                         ConstantInstanceCache& instances, qint64 sourceID, bool rowMatchedTwice) {
  qint64 members = 0;
  for (const ElementMatch& match : matches) members += match.element->CountSubElements();
  ThreadBudget::Share threads = ThreadBudget::Machine().Take({members, kMostMatchingThreads, kMembersPerThread,
                                                              kFewestMembersSideBySide});
  // Two project elements of one stored row would note the same rows taken.
  if (rowMatchedTwice) threads.KeepOnly(1);
  if (threads.Threads() > 1) {
    // The threads share the stored instances, read here once; when they
    // cannot be read, the members are matched on this thread, where the
    // first constant compared raises as it always did.
    try {
      instances.StoredInstances(sourceID, 0, 0);
    } catch (const RuntimeException&) {
      threads.KeepOnly(1);
    }
  }
  if (threads.Threads() < 2) {
    for (ElementMatch& match : matches) MatchMembersOf(match, stored);
    return;
  }
  // A reader of the stored rows for each task running at a time.
  std::vector<StoredSourceRows> readers;
  std::vector<StoredSourceRows*> idle;
  for (int i = 0; i < threads.Threads(); ++i) readers.push_back(stored.Beside());
  for (StoredSourceRows& reader : readers) idle.push_back(&reader);
  std::mutex idleLock;
  RunTasksOnThreads(static_cast<qsizetype>(matches.size()), threads.Threads(), [&](qsizetype index0) {
    StoredSourceRows* reader = nullptr;
    {
      const std::lock_guard<std::mutex> lock(idleLock);
      reader = idle.back();
      idle.pop_back();
    }
    const ConstantInstanceCache::LentToThisThread lent(instances);
    ElementMatch& match = matches[static_cast<size_t>(index0)];
    try {
      MatchMembersOf(match, *reader);
    } catch (...) {
      match.failure = std::current_exception();
    }
    const std::lock_guard<std::mutex> lock(idleLock);
    idle.push_back(reader);
  });
}

// The element's change takes its members' changes (a change that is then
// not listed, of an element without any, is dropped with them).
void zobDatabase::MatchMembersOf(ElementMatch& match, StoredSourceRows& stored) {
  const auto memberChanges = SubElementChangesAgainst(match.elementID, match.element, &stored);
  match.hasMemberChanges = !memberChanges.isEmpty();
  if (!match.change) return;
  for (const auto& memberChange : memberChanges) {
    match.change->AddSubElementChange(memberChange);
    yieldPoint();
  }
}

QList<std::shared_ptr<zob_DB_SubElementChange>> zobDatabase::BuildSubElementChanges(
    qint64 sourceID, qint64 elementID, const std::shared_ptr<rbElementCore>& element) {
  if (!element || sourceID < 1) throw kova_XojoProjectProcessing::Exceptions::BadParametersException();
  if (elementID == 0) return SubElementChangesAgainst(0, element, nullptr);
  ConstantInstanceCache instances(this, ConstantInstanceCache::Scope::Element);
  StoredSourceRows stored = StoredSourceRows::ForElementMembers(*this, sourceID, elementID);
  return SubElementChangesAgainst(elementID, element, &stored);
}

QList<std::shared_ptr<zob_DB_SubElementChange>> zobDatabase::SubElementChangesAgainst(
    qint64 elementID, const std::shared_ptr<rbElementCore>& element, StoredSourceRows* stored) {
  // One answer per member, in list order: none for a member whose row holds
  // no change.
  std::vector<std::shared_ptr<zob_DB_SubElementChange>> answers;
  answers.reserve(static_cast<size_t>(element->CountSubElements()));
  // Each change carries its member's identity, which filing it asks for.
  const auto added = [&](const rbSubElementRef& member, const OverloadIdentity& identity) {
    auto change = std::make_shared<zob_DB_SubElementChange>(eChangeType::Added, member, element);
    change->SetDuplicateKey(identity);
    return change;
  };
  // The member takes the row: its id, and the change the row tells of.
  const auto take = [&](const rbSubElementRef& member, const OverloadIdentity& identity, const RowGroup& rows) {
    stored->NoteTaken(rows.Position(), element.get());
    RowSet* row = rows.Rows();
    member->SetDBID(row->Int64Column("id"));
    member->SetParentElementDBID(elementID);
    auto change = member->GetChangesFromDBRecord(this, row, element);
    if (!change || !change->HasTopLevelModifications()) return std::shared_ptr<zob_DB_SubElementChange>();
    change->SetDuplicateKey(identity);
    return change;
  };

  // First each member takes the row of its own overload identity. The first
  // member of each identity, in list order, is the one stored: a later one
  // (a private twin of a public method, per-target variants of one external
  // method) would otherwise match the first one's row too and overwrite it,
  // so it is only reported.
  QHash<OverloadIdentity, rbSubElementRef> firstOfIdentity;
  firstOfIdentity.reserve(element->CountSubElements());
  struct Unmatched {
    size_t slot;  // in answers
    rbSubElementRef member;
    OverloadIdentity identity;
  };
  std::vector<Unmatched> unmatched;
  element->ForEachSubElement([&](const rbSubElementRef& member) {
    yieldPoint();
    if (!member) return;
    const OverloadIdentity identity = OverloadIdentity::Of(*member);
    if (const rbSubElementRef kept = firstOfIdentity.value(identity)) {
      auto twin = added(member, identity);
      twin->MarkAsTwinOf(kept);
      answers.push_back(twin);
      return;
    }
    firstOfIdentity.insert(identity, member);
    RowGroup rows;
    if (elementID != 0 && stored) rows = stored->MembersNamed(elementID, member->GetTypeID(), member->GetName());
    // A member of a kind told apart by name alone takes the first row of its
    // kind and name.
    const bool byOverload = OverloadIdentity::IsOverloadableKind(member->GetTypeID());
    for (rows.MoveFirst(); !rows.AtEnd(); rows.MoveNext()) {
      yieldPoint();
      if (byOverload && !stored->HasIdentityOf(*rows.Rows(), *member, identity)) continue;
      answers.push_back(take(member, identity, rows));
      return;
    }
    if (byOverload && rows.Count() > 0) {
      // Its answer waits for the second pass below.
      unmatched.push_back({answers.size(), member, identity});
      answers.push_back(nullptr);
    } else {
      answers.push_back(added(member, identity));
    }
  });

  // Then a method without a row of its identity takes a row of its kind,
  // name and parameter types that no member took: a method whose return
  // type or markers were edited stays the stored member it was, modified.
  for (const auto& [slot, member, identity] : unmatched) {
    const QString parameterTypes = member->GetParameterTypeList();
    RowGroup rows = stored->MembersNamed(elementID, member->GetTypeID(), member->GetName());
    bool took = false;
    for (rows.MoveFirst(); !rows.AtEnd() && !took; rows.MoveNext()) {
      yieldPoint();
      if (stored->TakenBy(rows.Position(), element.get()) ||
          !textEquals(parameterTypes, stored->ParameterTypesOf(*rows.Rows())))
        continue;
      answers[slot] = take(member, identity, rows);
      took = true;
    }
    if (!took) answers[slot] = added(member, identity);
  }

  QList<std::shared_ptr<zob_DB_SubElementChange>> result;
  for (auto& answer : answers)
    if (answer) result.append(std::move(answer));
  return result;
}
