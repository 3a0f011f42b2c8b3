// The change list of a source: a freshly read project compared with the rows
// stored for it. Only reads; the project's elements and members are given the
// ids of the rows they match, which the change application then writes.

#include "database/zobDatabase.h"

#include "database/StoredSourceRows.h"
#include "model/ConstantInstanceCache.h"
#include "model/ItemTypeCodes.h"
#include "model/rbElementCore.h"
#include "model/rbMethodCore.h"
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

// The member type codes of the rbMethodCore kinds.
bool isMethodKind(qint64 typeCode) {
  return typeCode == MemberType::Method || typeCode == MemberType::SharedMethod ||
         typeCode == MemberType::ExternalMethod;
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

  // Stored members of elements that stay: gone when the project element with
  // their element's object id has no member of that kind and name (and, for
  // the method kinds, parameter types). Their changes are gathered per stored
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
    // Only the method kinds are told apart by their parameter types.
    const QString parameterTypes = isMethodKind(typeCode) ? stored.ParameterTypesOf(*memberRows) : QString();
    if (projectElement->SubElementWithSignatureComponents(typeCode, memberRows->TextColumn("name"), parameterTypes)) {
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
  QList<std::shared_ptr<zob_DB_SubElementChange>> result;
  // The first member of each kind and signature, in list order. A later
  // member with the same key (a private twin of a public method, per-target
  // variants of one method) would otherwise match the first one's row too
  // and overwrite it: it is only reported.
  // Keyed as DuplicateLookupKeyOf keys them (type code, ":", signature, case
  // ignored), without making that text for every member.
  QHash<std::pair<qint64, QString>, rbSubElementRef> firstOfKey;
  firstOfKey.reserve(element->CountSubElements());
  element->ForEachSubElement([&](const rbSubElementRef& member) {
    yieldPoint();
    if (!member) return;
    const std::pair<qint64, QString> key{member->GetTypeID(), textKey(member->GetSignature())};
    if (const rbSubElementRef kept = firstOfKey.value(key)) {
      auto twin = std::make_shared<zob_DB_SubElementChange>(eChangeType::Added, member, element);
      twin->MarkAsTwinOf(kept);
      result.append(twin);
      yieldPoint();
      return;
    }
    firstOfKey.insert(key, member);
    bool found = false;
    RowGroup rows;
    if (elementID != 0 && stored) rows = stored->MembersNamed(elementID, member->GetTypeID(), member->GetName());
    if (rows.Count() > 0) {
      // Overloads of the method kinds are told apart by their parameter types;
      // any other member takes the first row of its kind and name.
      const bool byParameters = dynamic_cast<const rbMethodCore*>(member.get()) != nullptr;
      const QString parameterTypes = byParameters ? member->GetParameterTypeList() : QString();
      for (rows.MoveFirst(); !rows.AtEnd() && !found; rows.MoveNext()) {
        RowSet* row = rows.Rows();
        if (!byParameters || textEquals(parameterTypes, stored->ParameterTypesOf(*row))) {
          found = true;
          // The pass over stored members asks a member of another kind with a
          // method's parameter types (none) and so may not find it again.
          if (!byParameters || isMethodKind(member->GetTypeID())) stored->NoteTaken(rows.Position(), element.get());
          member->SetDBID(row->Int64Column("id"));
          member->SetParentElementDBID(elementID);
          auto change = member->GetChangesFromDBRecord(this, row, element);
          if (change && change->HasTopLevelModifications()) result.append(change);
        }
        yieldPoint();
      }
    }
    if (!found) result.append(std::make_shared<zob_DB_SubElementChange>(eChangeType::Added, member, element));
    yieldPoint();
  });
  return result;
}
