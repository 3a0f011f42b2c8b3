#pragma once

#include "database/sqlite/RowSet.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <vector>

class SQLiteDatabase;

// The stored element and member rows of one source, each read with one
// select, so that matching a freshly read project against them takes no query
// per element or member. The look-ups answer what the per-item selects of the
// change list would: a row set holding the qualifying rows in id order (its
// cursor on the first row), or none when no row qualifies. Every answer is a
// row set of its own, kept and handed out again for the same key.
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
  // Every member row of the source, id order, each with its element's name
  // and namespace as "parentName" and "parentNamespace".
  RowSet* MemberRows() const { return pMemberRows.get(); }

  // The element rows of that type code and object id.
  RowSetRef ElementsWithTypeAndObjID(qint64 typeCode, qint64 objID);
  // The element row with that id.
  RowSetRef ElementWithID(qint64 id);
  // The member rows of that element and type code whose name equals the
  // given one without regard to case; every character stands for itself.
  RowSetRef MembersNamed(qint64 elementID, qint64 typeCode, const QString& name);

 private:
  using Rows = std::vector<std::vector<QVariant>>;

  // The rows of one key, made into a row set when first asked for.
  struct Group {
    Rows rows;
    RowSetRef rowSet;
  };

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

  static RowSetRef select(SQLiteDatabase& db, const QString& sql);
  void indexElements();
  void indexMembers();
  RowSetRef groupRowSet(Group* group, const QStringList& columns);

  SQLiteDatabase* pDatabase = nullptr;
  RowSetRef pElementRows;
  RowSetRef pMemberRows;
  QHash<std::pair<qint64, qint64>, Group> pElementsByTypeAndObjID;
  QHash<qint64, Group> pElementsByID;
  QHash<MemberKey, Group> pMembersByName;
};
