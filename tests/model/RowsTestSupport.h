#pragma once

// Helpers shared by the tests of item rows: kinds whose fields a test can set
// as a project read or a row would, the rows as the loaders select them, and
// readable forms of stored rows and change records.

#include "model/records/zob_DB_Change.h"
#include "model/records/zob_DB_ElementChange.h"
#include "model/records/zob_DB_SubElementChange.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "elements/rbClass.h"
#include "model/rbConstant.h"
#include "platform/RuntimeException.h"

#include <QString>
#include <QStringList>
#include <memory>

constexpr qint64 kSource = 3;

// A kind with setters for the fields the row forms store. Each setter is
// only instantiated where it is used, so one template serves every kind.
template <typename Kind>
class Settable : public Kind {
 public:
  void setCore(const QString& name, const QString& scope, const QString& note, qint64 encoding = 0) {
    this->pName = name;
    this->pScope = scope;
    this->pNote = note;
    this->pEncoding = encoding;
  }
  // Elements
  void setPlace(const QString& nameSpace, qint64 objID, qint64 containerID) {
    this->pNamespace = nameSpace;
    this->pObjID = objID;
    this->pObjContainerID = containerID;
  }
  void setHeader(const QString& superclass, const QString& interfaces) {
    this->pSuperclass = superclass;
    this->pInterfaces = interfaces;
  }
  qint64 docSetID() const { return this->pDocSetID; }
  // Members
  void setTexts(const QString& comments, const QString& parameters, const QString& value, const QString& valueType) {
    this->pComments = comments;
    this->SetParameters(parameters);
    this->pValue = value;
    this->pValueType = valueType;
    this->pSignature = this->BuildSignature();
  }
  void setSharedNote(const QString& note) { this->pSharedNote = note; }
  void setExternal(const QString& alias, const QString& lib, bool soft) {
    this->pAlias = alias;
    this->pLib = lib;
    this->pSoft = soft;
  }
  void setDynamic(bool dynamic) { this->pDynamic = dynamic; }
  void setInstances(const QList<QStringList>& instances) {
    this->pInstances.clear();
    for (const QStringList& fields : instances) {
      auto instance = std::make_shared<zobConstantInstance>();
      instance->pPlatform = fields.value(0);
      instance->pLanguage = fields.value(1);
      instance->pDefinition = fields.value(2);
      this->pInstances.append(instance);
    }
  }
};

// A class "Outer.Holder" stored for kSource, to hold members; its row id.
inline qint64 storeParent(SQLiteDatabase& db, const QString& name = "Holder") {
  auto parent = std::make_shared<Settable<rbClass>>();
  parent->setCore(name, "Public", QString());
  parent->setPlace("Outer", 100, 0);
  if (!parent->AddToDB(&db, kSource)) throw RuntimeException("the parent element was not stored");
  return parent->GetDBID();
}

inline RowSetRef elementRow(SQLiteDatabase& db, qint64 id) {
  return db.SQLSelect("SELECT * FROM elements WHERE id=" + QString::number(id));
}

// A member row joined with its element, as the loaders select it.
inline RowSetRef memberRow(SQLiteDatabase& db, qint64 id) {
  return db.SQLSelect(
      "SELECT subElements.*, elements.name as parentName, elements.namespace as parentNamespace"
      " FROM subElements LEFT JOIN elements ON subElements.elementID = elements.id WHERE subElements.id=" +
      QString::number(id));
}

// Every column of a stored row but its id, as column=value (NULL shown as
// such), so rows written by two items compare.
inline QStringList storedColumns(SQLiteDatabase& db, const QString& table, qint64 id) {
  RowSetRef row = db.SQLSelect("SELECT * FROM " + table + " WHERE id=" + QString::number(id));
  if (!row || row->AtEnd()) return {"no row"};
  QStringList columns;
  for (const QString& column : row->ColumnNames()) {
    if (column == "id") continue;
    const QVariant value = row->Value(column);
    columns.append(column + '=' + (value.isValid() ? value.toString() : QStringLiteral("NULL")));
  }
  return columns;
}

// The instance rows of a constant, as source, element, platform, language,
// definition, in row order.
inline QStringList instanceRows(SQLiteDatabase& db, qint64 subElementID) {
  RowSetRef rows =
      db.SQLSelect("SELECT * FROM constantInstances WHERE subElementID=" + QString::number(subElementID) + " ORDER BY id");
  QStringList result;
  for (; rows && !rows->AtEnd(); rows->MoveNext())
    result.append(QStringList{rows->TextColumn("sourceID"), rows->TextColumn("elementID"),
                              rows->TextColumn("platform"), rows->TextColumn("language"),
                              rows->TextColumn("definition")}
                      .join('|'));
  return result;
}

inline qint64 countRows(SQLiteDatabase& db, const QString& table) {
  return db.SQLSelect("SELECT COUNT(*) AS n FROM " + table)->Int64Column("n");
}

// The modifications of a change as "name: original -> new", in order.
inline QStringList modifications(const zob_DB_Change& change) {
  QStringList result;
  for (qint64 i = 1; i <= change.CountModifications(); ++i) {
    const ModificationInfoRef m = change.GetModification(i);
    result.append(m->GetChangedItemName() + ": " + m->GetOriginalValue() + " -> " + m->GetNewValue());
  }
  return result;
}

inline QStringList modificationNames(const zob_DB_Change& change) {
  QStringList result;
  for (qint64 i = 1; i <= change.CountModifications(); ++i)
    result.append(change.GetModification(i)->GetChangedItemName());
  return result;
}
