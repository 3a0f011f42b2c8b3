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
#include "platform/TextCase.h"
#include "projectreader/xojoProjectExceptions.h"
#include "projectreader/xojoProject_Core.h"

#include <QHash>
#include <memory>
#include <utility>

using kova_XojoProjectProcessing::xojoProject_Core;

namespace {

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

  // Project elements: matched by type code and object id.
  for (qint64 index1 = 1; index1 <= project->CountElements(); ++index1) {
    const std::shared_ptr<rbElementCore> element = project->GetElement(index1);
    if (!element) continue;
    RowGroup rows = stored.ElementsWithTypeAndObjID(element->GetTypeID(), element->GetObjID());
    if (rows.Count() == 0) {
      auto change = std::make_shared<zob_DB_ElementChange>(eChangeType::Added, element);
      result->AddChange(change);
      for (const auto& memberChange : SubElementChangesAgainst(0, element, &stored)) {
        change->AddSubElementChange(memberChange);
        yieldPoint();
      }
    } else if (rows.Count() == 1) {
      rows.MoveFirst();
      const qint64 elementID = rows.Rows()->Int64Column("id");
      element->SetDBID(elementID);
      const std::shared_ptr<zob_DB_ElementChange> change = element->GetChangesFromDBRecord(this, rows.Rows());
      const auto memberChanges = SubElementChangesAgainst(elementID, element, &stored);
      if (change && (!memberChanges.isEmpty() || change->HasTopLevelModifications())) {
        for (const auto& memberChange : memberChanges) {
          change->AddSubElementChange(memberChange);
          yieldPoint();
        }
        result->AddChange(change);
      }
    }
    // Two or more rows of one type and object id: the element is left alone.
    yieldPoint();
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
  // Every cell of every stored row, freed on a thread of its own: the change
  // list does not wait for hundreds of thousands of frees.
  BackgroundRelease::Release(std::make_unique<StoredSourceRows>(std::move(stored)));
  return result;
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
      if (byOverload && !(stored->IdentityOf(*rows.Rows()) == identity)) continue;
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
