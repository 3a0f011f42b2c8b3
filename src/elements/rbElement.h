#pragma once

#include "model/SubElementList.h"
#include "model/ItemTypeCodes.h"
#include "model/rbElementCore.h"

#include <array>
#include <memory>

class rbComputedProperty;
class rbConstant;
class rbDelegate;
class rbEnum;
class rbEventDefinition;
class rbEventHandler;
class rbExternalMethod;
class rbMenuHandler;
class rbMethod;
class rbProperty;
class rbSharedComputedProperty;
class rbSharedMethod;
class rbSharedProperty;
class rbStructure;

// An element that has members: one list per member kind (the shared kinds in
// lists of their own), its superclass and its implemented interfaces.
class rbElement : public rbElementCore {
 public:
  // The order in which GetAllSubElements hands out the kinds.
  static constexpr std::array<qint64, 14> kAllSubElementsOrder{
      MemberType::Method,           MemberType::EventDefinition,
      MemberType::EventHandler,     MemberType::MenuHandler,
      MemberType::ComputedProperty, MemberType::Constant,
      MemberType::Delegate,         MemberType::Enum,
      MemberType::Property,         MemberType::Structure,
      MemberType::ExternalMethod,   MemberType::SharedComputedProperty,
      MemberType::SharedMethod,     MemberType::SharedProperty,
  };

  // --- construction steps ---
  // Copies the element without its members, whatever the copy type; raises
  // BadParametersException when the source is an element without lists.
  void CopyFrom(const rbCore* source) override;
  void CopyFrom(const rbCore* source, eSubElementCopyType copyType);
  // Members first, then "interfaces" and "superclass".
  void LoadFromRows(SQLiteDatabase* db, RowSet* elementRows, RowSet* memberRows) override;

  // --- rows ---
  void PopulateDatabaseRecord(DatabaseRecord& record) override;
  bool UpdateDBRecord(SQLiteDatabase* db, RowSet* row) override;
  void GatherTopLevelModificationsFromDBRecord(RowSet* row, zob_DB_Change* change) override;

  // --- template values ---
  // "SUPERCLASS" ("Object" when none), "INTERFACES" and "AGGREGATES" (", "
  // between names, "None" when none); any other key goes to the base.
  QString GetInfo(const QString& key) const override;

  // Whether the kind can be a superclass; classes and windows say so.
  virtual bool CanInherit() const { return false; }
  QString GetSuperClass() const { return pSuperclass; }
  QString GetInterfaces() const { return pInterfaces; }

  // --- members ---
  // Reads the member of one "#tag" block of the item file and appends it to
  // its list; block kinds without a member kind are passed over. Raises
  // zoProjectParsingException when the block's declaration does not read.
  // (rbElement_Extraction.cpp)
  void ExtractSubElement(const QString& tagName, const QString& blockText) override;

  // Files the member in the list of its type code; a note or a code without
  // a list is ignored. Raises NilObjectException for no member.
  void AddSubElement(const rbSubElementRef& member, bool sorted) override;
  qint64 CountSubElements() const override;
  qint64 CountSubElements(qint64 memberTypeCode) const override;
  SubElementVector GetAllSubElements() const override;
  void ForEachSubElement(const std::function<void(const rbSubElementRef&)>& visit) const override;
  // Raises OutOfBoundsException for an index outside 1 to the kind's count.
  rbSubElementRef GetSubElement(qint64 memberTypeCode, qint64 index1) const override;
  std::optional<SubElementVector> GetSubElements(qint64 memberTypeCode) const override;
  // False for a row id below 1 or when no member of the kind has it.
  bool RemoveSubElement(qint64 memberTypeCode, qint64 memberDBID) override;

  qint64 CountComputedProperties() const { return pComputedProperties.Count(); }
  qint64 CountConstants() const { return pConstants.Count(); }
  qint64 CountDelegates() const { return pDelegates.Count(); }
  qint64 CountEnums() const { return pEnums.Count(); }
  qint64 CountEventDefinitions() const { return pEventDefinitions.Count(); }
  qint64 CountEventHandlers() const { return pEventHandlers.Count(); }
  qint64 CountExternalMethods() const { return pExternalMethods.Count(); }
  qint64 CountMenuHandlers() const { return pMenuhandlers.Count(); }
  qint64 CountMethods() const { return pMethods.Count(); }
  qint64 CountProperties() const { return pProperties.Count(); }
  qint64 CountSharedComputedProperties() const { return pSharedComputedProperties.Count(); }
  qint64 CountSharedMethods() const { return pSharedMethods.Count(); }
  qint64 CountSharedProperties() const { return pSharedProperties.Count(); }
  qint64 CountStructures() const { return pStructures.Count(); }

  // Each raises OutOfBoundsException for an index outside 1 to its count.
  std::shared_ptr<rbComputedProperty> GetComputedProperty(qint64 index1) const;
  std::shared_ptr<rbConstant> GetConstant(qint64 index1) const;
  std::shared_ptr<rbDelegate> GetDelegate(qint64 index1) const;
  std::shared_ptr<rbEnum> GetEnum(qint64 index1) const;
  std::shared_ptr<rbEventDefinition> GetEventDefinition(qint64 index1) const;
  std::shared_ptr<rbEventHandler> GetEventHandler(qint64 index1) const;
  std::shared_ptr<rbExternalMethod> GetExternalMethod(qint64 index1) const;
  std::shared_ptr<rbMenuHandler> GetMenuHandler(qint64 index1) const;
  std::shared_ptr<rbMethod> GetMethod(qint64 index1) const;
  std::shared_ptr<rbProperty> GetProperty(qint64 index1) const;
  std::shared_ptr<rbSharedComputedProperty> GetSharedComputedProperty(qint64 index1) const;
  std::shared_ptr<rbSharedMethod> GetSharedMethod(qint64 index1) const;
  std::shared_ptr<rbSharedProperty> GetSharedProperty(qint64 index1) const;
  std::shared_ptr<rbStructure> GetStructure(qint64 index1) const;

 protected:
  rbElement() = default;

  void AddSubElement(qint64 memberTypeCode, SQLiteDatabase* db, RowSet* memberRows, bool sorted) override;
  // One per member kind, each taking the body of one block of its kind.
  virtual void ExtractComputedProperty(const QString& blockText);
  virtual void ExtractConstant(const QString& blockText);
  virtual void ExtractDelegate(const QString& blockText);
  virtual void ExtractEnum(const QString& blockText);
  virtual void ExtractEventDefinition(const QString& blockText);
  virtual void ExtractEventHandler(const QString& blockText);
  virtual void ExtractExternalMethod(const QString& blockText);
  virtual void ExtractMenuHandler(const QString& blockText);
  virtual void ExtractMethod(const QString& blockText);
  virtual void ExtractProperty(const QString& blockText);
  virtual void ExtractStructure(const QString& blockText);
  // An "Inherits" or "Implements" line of the item file's header.
  void ProcessElementInfoLine(const QString& line) override;
  const SubElementList* SubElementListFor(qint64 memberTypeCode) const override;
  SubElementList* SubElementListFor(qint64 memberTypeCode);

  SubElementList pComputedProperties;
  SubElementList pConstants;
  SubElementList pDelegates;
  SubElementList pEnums;
  SubElementList pEventDefinitions;
  SubElementList pEventHandlers;
  SubElementList pExternalMethods;
  QString pInterfaces;  // names separated by commas alone
  SubElementList pMenuhandlers;
  SubElementList pMethods;
  SubElementList pProperties;
  SubElementList pSharedComputedProperties;
  SubElementList pSharedMethods;
  SubElementList pSharedProperties;
  SubElementList pStructures;
  QString pSuperclass;
};
