#pragma once

#include "model/records/DuplicateDescriptionSink.h"
#include "model/records/zob_DB_ElementChange.h"
#include "model/records/zob_DB_SubElementChange.h"
#include "elements/rbElement.h"
#include "model/DeclarationDictionary.h"
#include "model/ItemTypeCodes.h"
#include "model/rbMethod.h"
#include "model/rbProperty.h"

#include <QString>
#include <QStringList>
#include <memory>

// Stand-ins for the items the change records carry. Both kinds record what
// the records forward to them and answer with a chosen result, so a test sees
// whether a call reached the item and with which arguments.

struct StoreCalls {
  int inserts = 0;
  int updates = 0;
  qint64 sourceID = 0;
  qint64 parentDBID = 0;
  bool answer = true;
};

class TestElement : public rbElement {
 public:
  TestElement(const QString& name, const QString& nameSpace = {}, qint64 dbID = 0) {
    pName = name;
    pNamespace = nameSpace;
    pDBID = dbID;
  }
  qint64 GetTypeID() const override { return ElementType::Class; }
  void setObjID(qint64 objID) { pObjID = objID; }

  bool AddToDB(SQLiteDatabase*, qint64 sourceID) override {
    ++calls.inserts;
    calls.sourceID = sourceID;
    return calls.answer;
  }
  bool UpdateDBRecord(SQLiteDatabase*, RowSet*) override {
    ++calls.updates;
    return calls.answer;
  }

  StoreCalls calls;
};

class TestProperty : public rbProperty {
 public:
  using rbSubElement::AddToDB;
  bool AddToDB(SQLiteDatabase*, qint64 sourceID, qint64 parentDBID) override {
    ++calls.inserts;
    calls.sourceID = sourceID;
    calls.parentDBID = parentDBID;
    return calls.answer;
  }
  bool UpdateDBRecord(SQLiteDatabase*, RowSet*) override {
    ++calls.updates;
    return calls.answer;
  }

  StoreCalls calls;
};

// A member read from a declaration, as the project reader makes it; a method
// with parameters has them in its signature.
template <typename Kind>
std::shared_ptr<Kind> member(const QString& name, const QString& parameters = {}) {
  DeclarationDictionary fields;
  fields.insert("Name", name);
  if (!parameters.isEmpty()) fields.insert("Parameters", parameters);
  auto result = std::make_shared<Kind>();
  result->ReadDeclaration(ElementType::Class, &fields);
  return result;
}

inline std::shared_ptr<TestElement> element(const QString& name, const QString& nameSpace = {},
                                            qint64 dbID = 0) {
  return std::make_shared<TestElement>(name, nameSpace, dbID);
}

inline ElementChangeRef elementChange(qint64 type, const QString& name, const QString& nameSpace = {},
                                      qint64 dbID = 0) {
  return std::make_shared<zob_DB_ElementChange>(type, element(name, nameSpace, dbID));
}

// A member change of a property or (with `isMethod`) a method of that name.
inline SubElementChangeRef memberChange(qint64 type, const std::shared_ptr<rbElementCore>& parent,
                                        const QString& name, bool isMethod = false) {
  rbSubElementRef item = isMethod ? rbSubElementRef(member<rbMethod>(name)) : rbSubElementRef(member<rbProperty>(name));
  return std::make_shared<zob_DB_SubElementChange>(type, item, parent);
}

// Keeps the rows as "type | full name".
class RowRecorder : public DuplicateDescriptionSink {
 public:
  void AddRow(const QString& type, const QString& fullName) override { rows.append(type + " | " + fullName); }
  QStringList rows;
};

inline QStringList fullNamesOf(const zob_DB_Change& change) {
  QStringList names;
  for (qint64 i = 1; i <= change.CountSubElementChanges(); ++i)
    names.append(change.GetSubElementChange(i)->GetTypeName() + " " + change.GetSubElementChange(i)->GetFullName());
  return names;
}
