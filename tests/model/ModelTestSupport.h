#pragma once

#include "elements/rbElement.h"
#include "model/DeclarationDictionary.h"
#include "model/ItemTypeCodes.h"
#include "model/rbSubElement.h"

#include <QString>
#include <initializer_list>
#include <memory>
#include <utility>

// Helpers shared by the item-model tests: declaration dictionaries built by
// hand as the grammars hand them over, and kinds opened up so a test can set
// the fields a row constructor fills and read the fields no accessor shows.

using Fields = std::initializer_list<std::pair<const char*, const char*>>;

inline DeclarationDictionary declaration(Fields fields) {
  DeclarationDictionary result;
  for (const auto& [key, value] : fields) result.insert(key, QString::fromUtf8(value));
  return result;
}

inline DeclarationSequence repetitions(std::initializer_list<Fields> passes) {
  DeclarationSequence result;
  for (const Fields& pass : passes) {
    DeclarationRepetition repetition;
    for (const auto& [key, value] : pass) repetition.insert(key, QString::fromUtf8(value));
    result.append(repetition);
  }
  return result;
}

// A member kind whose protected fields a test may reach. Each accessor is
// only instantiated where it is used, so one template serves every kind.
template <typename Kind>
class Open : public Kind {
 public:
  QString comments() const { return this->pComments; }
  QString note() const { return this->pNote; }
  QString parameters() const { return this->pParameters; }
  QString regularComments() const { return this->pRegularComments; }
  QString returnDocInfo() const { return this->pReturnDocInfo; }
  QString lib() const { return this->pLib; }
  bool dynamic() const { return this->pDynamic; }
  bool hasNoteSections() const { return this->pNoteSections.has_value(); }

  void setNote(const QString& note) { this->pNote = note; }
  void setSharedNote(const QString& note) { this->pSharedNote = note; }
  void setParentFullName(const QString& name) { this->pParentFullName = name; }
  void setComments(const QString& comments) { this->pComments = comments; }
  void setNoteSections() { this->pNoteSections.emplace(); }

  // What the row constructor does with the stored parameter text and
  // comments before any output reads them.
  void setUpAsFromRow(const QString& parameters, const QString& comments) {
    this->SetParameters(parameters, true);
    this->pComments = comments;
    this->pRegularComments = this->ProcessSpecialComments(comments);
  }
};

template <typename Kind>
std::shared_ptr<Open<Kind>> readMember(qint64 parentTypeCode, const DeclarationDictionary& fields) {
  auto member = std::make_shared<Open<Kind>>();
  member->ReadDeclaration(parentTypeCode, &fields);
  return member;
}

template <typename Kind>
std::shared_ptr<Open<Kind>> namedMember(const QString& name, qint64 dbID = 0, const QString& parameters = {}) {
  DeclarationDictionary fields;
  fields.insert("Name", name);
  if (!parameters.isEmpty()) fields.insert("Parameters", parameters);
  auto member = readMember<Kind>(ElementType::Class, fields);
  member->SetDBID(dbID);
  return member;
}

// Stand-ins for the element kinds.
class TestClass : public rbElement {
 public:
  qint64 GetTypeID() const override { return ElementType::Class; }
  bool CanInherit() const override { return true; }

  void setName(const QString& name) { pName = name; }
  void setPlace(const QString& nameSpace, qint64 objID, qint64 containerID) {
    pNamespace = nameSpace;
    pObjID = objID;
    pObjContainerID = containerID;
  }
  void setSuperclass(const QString& superclass) { pSuperclass = superclass; }
  void setInterfaces(const QString& interfaces) { pInterfaces = interfaces; }
  void setNote(const QString& note) { pNote = note; }
  void setNoteSections() { pNoteSections.emplace(); }
  bool hasNoteSections() const { return pNoteSections.has_value(); }
  qint64 docSetID() const { return pDocSetID; }
};

class TestFolder : public rbElementCore {
 public:
  qint64 GetTypeID() const override { return ElementType::Folder; }
};

// A member of a kind that has no list.
class TestNoteKind : public rbSubElement {
 public:
  qint64 GetTypeID() const override { return MemberType::Note; }
};
