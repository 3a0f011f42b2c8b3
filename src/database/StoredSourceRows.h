#pragma once

#include "database/RowGroups.h"
#include "model/OverloadIdentity.h"
#include "platform/sqlite/RowSet.h"

#include <QHash>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <utility>
#include <vector>

class SQLiteDatabase;
class rbElementCore;
class rbSubElement;

// The stored element and member rows of one source, each table read with one
// select, so that matching a freshly read project against them takes no query
// per element or member. The look-ups answer the rows that the per-item
// selects of the change list would, in id order.
//
// A look-up's group walks the table's own row set (ElementRows() or
// MemberRows()): it moves that row set's cursor, so a walk of a table and a
// group of the same table are not walked at the same time.
//
// Beside() makes a second reader of the same rows for another thread.
class StoredSourceRows {
 public:
  // Every element row and every member row of the source. Raises
  // zobDatabaseException (CreationFailed) when a select fails.
  static StoredSourceRows ForSource(SQLiteDatabase& db, qint64 sourceID);
  // Only the member rows of one stored element; no element rows.
  static StoredSourceRows ForElementMembers(SQLiteDatabase& db, qint64 sourceID, qint64 elementID);

  // Every element row of the source, id order ("SELECT * FROM elements WHERE
  // sourceID=..."); none for ForElementMembers.
  RowSet* ElementRows() const { return pElementRows.get(); }
  // Every member row, id order, each with its element's name and namespace
  // as "parentName" and "parentNamespace".
  RowSet* MemberRows() const { return pMemberRows.get(); }

  // The element rows of that type code and object id.
  RowGroup ElementsWithTypeAndObjID(qint64 typeCode, qint64 objID) const;
  // The element row with that id.
  RowGroup ElementWithID(qint64 id) const;
  // The member rows of that element and type code whose name equals the
  // given one without regard to case; every character stands for itself.
  RowGroup MembersNamed(qint64 elementID, qint64 typeCode, const QString& name) const;

  // The parameter type list of the current row of a member row set
  // (rbSubElement::BuildParameterTypeList of its "parameters"), worked out
  // once per parameter text: both the member walk and the removal pass ask
  // for it, and overloads and like members repeat the same few texts.
  QString ParameterTypesOf(const RowSet& memberRow);
  // The overload identity of the current row of a member row set, from its
  // "type", "name", "parameters" and "valueType".
  OverloadIdentity IdentityOf(const RowSet& memberRow);
  // Whether the current row of a member row set, a row of the member's
  // element, kind and name (MembersNamed), has the member's overload
  // identity (`identity`, OverloadIdentity::Of the member). A row of the
  // member's own parameter text and value type has it, and its identity is
  // then not made.
  bool HasIdentityOf(const RowSet& memberRow, const rbSubElement& member, const OverloadIdentity& identity);

  // A reader of the same rows for another thread, for the member look-ups
  // alone: the rows, the groups and the record of taken rows are shared,
  // while the member rows' cursor and the parameter types worked out are
  // its own. Threads note rows taken for elements of other stored rows.
  StoredSourceRows Beside() const;

  // A member row, by its 0-based position in MemberRows(), that a member of
  // that project element took in the walk of its members: the pass over
  // stored members knows the row stays without looking for it, and no
  // second member of the element takes it.
  void NoteTaken(qsizetype memberRow, const rbElementCore* element) {
    (*pTaken)[static_cast<size_t>(memberRow)] = element;
  }
  bool TakenBy(qsizetype memberRow, const rbElementCore* element) const {
    return (*pTaken)[static_cast<size_t>(memberRow)] == element;
  }

 private:
  struct MemberKey {
    qint64 elementID;
    qint64 typeCode;
    QString foldedName;
    bool operator==(const MemberKey&) const = default;
  };
  friend size_t qHash(const MemberKey& key, size_t seed) {
    return qHashMulti(seed, key.elementID, key.typeCode, key.foldedName);
  }

  StoredSourceRows() = default;

  static RowSetRef Select(SQLiteDatabase& db, const QString& sql);
  // The source's member rows, in slices read at once when the source is
  // large and the connection allows it (SelectInSlices); in no set order.
  static RowSetRef SelectMembers(SQLiteDatabase& db, const QString& source, RowSet& elementRows);
  void GroupElements();
  void GroupMembers();

  // Made once and shared by the readers; the groups name the first
  // reader's row sets.
  struct Groups {
    RowGroups<std::pair<qint64, qint64>> elementsByTypeAndObjID;
    RowGroups<qint64> elementsByID;
    // In parts by element id, each made on a thread of its own.
    std::vector<RowGroups<MemberKey>> membersByName;
    const RowGroups<MemberKey>& MembersOf(qint64 elementID) const {
      return membersByName[static_cast<size_t>(static_cast<quint64>(elementID) % membersByName.size())];
    }
  };
  // The rows of the element ids that fall in that part.
  void GroupMembersInPart(RowSet& rows, const std::vector<qint64>& elementIDs, size_t part);

  RowSetRef pElementRows;
  RowSetRef pMemberRows;  // this reader's own cursor
  std::shared_ptr<Groups> pGroups = std::make_shared<Groups>();
  QHash<QString, QString> pParameterTypes;  // parameter text -> its type list
  // By member row position; none while not taken.
  std::shared_ptr<std::vector<const rbElementCore*>> pTaken = std::make_shared<std::vector<const rbElementCore*>>();
};
