#pragma once

#include "platform/CIDictionary.h"

#include <QString>
#include <QtGlobal>

class PopupMenu;
class RowSet;
class SQLiteDatabase;
class rbElementCore;
class rbSubElement;

// One filter: its row id, its name and its components, each a component key
// (FilterKeys.h) with a filter value: 0 takes every item under the key, 1
// the documented ones, 2 the undocumented ones, 3 (and any other value)
// none. A key the filter lacks takes nothing.
class zobFilter {
 public:
  // The filter values, the rows of a filter popup in this order.
  enum FilterValue : qint64 { kAll = 0, kDocumented = 1, kUndocumented = 2, kNone = 3 };

  // A filter with that row id and name and no components.
  zobFilter(qint64 id, const QString& name);
  // From the current row of "filters" ("id", "name") with its stored
  // components; where two stored keys differ only in case, the row read
  // last gives the value. Raises BadParametersException without a
  // database or row, DatabaseOperationFailedException (with the database's
  // message) when the components cannot be read.
  zobFilter(SQLiteDatabase* db, RowSet* row);
  virtual ~zobFilter() = default;

  // Raises DuplicateFilterComponentException, changing nothing, when the key
  // is present in any letter case.
  virtual void AddComponent(const QString& key, qint64 value);
  // The component a filter popup shows: the key is "zobFC_" and the popup's
  // name after its "pop_", the value its selected row (0 to 3; 0 for any
  // other row). Raises UnexpectedControlNameException for a name without
  // "pop_" (in any case), and as AddComponent does.
  virtual void AddComponentFromPopup(const PopupMenu& popup);
  virtual qint64 GetDBID() const { return pDBID; }
  virtual QString GetName() const { return pName; }
  // The value under the key of a popup name; 0 when the filter lacks it.
  // Raises UnexpectedControlNameException as AddComponentFromPopup does.
  virtual qint64 GetTypeForPopupName(const QString& popupName) const;
  // Writes one "filterSettings" row per component, in the caller's
  // transaction. False without a database, for a row id below 1 (nothing
  // written) and at the first failed statement (the rows written before it
  // stay for the caller's rollback).
  virtual bool InsertSettingsIntoDB(SQLiteDatabase* db) const;
  // Whether the filter takes the element; never a folder.
  virtual bool MatchesElement(const rbElementCore* element) const;
  // Whether both hold the same keys (in any case) with the same values;
  // names and row ids are not compared.
  virtual bool MatchesFilter(const zobFilter* other) const;
  // Whether the filter takes the member of an element of that type code;
  // always a note.
  virtual bool MatchesSubElement(const rbSubElement* member, qint64 parentType) const;

  qint64 CountComponents() const { return pFilterComponents.count(); }

  // The filter value a popup's selected row stands for.
  static qint64 FilterValueOf(const PopupMenu& popup);

 private:
  // The component key of a popup name.
  static QString keyForPopupName(const QString& popupName);
  // Whether an item of that documentation state is taken under the key.
  bool takes(const QString& key, bool documented) const;

  qint64 pDBID = 0;
  CIDictionary<qint64> pFilterComponents;
  QString pName;
};
