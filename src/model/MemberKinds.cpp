// The member kinds by type code, and the operations of rbSubElement that
// read them: display names, tags and the factory from a stored row.

#include "model/MemberKinds.h"

#include "model/ItemTypeCodes.h"
#include "model/rbComputedProperty.h"
#include "model/rbConstant.h"
#include "model/rbDelegate.h"
#include "model/rbEnum.h"
#include "model/rbEventDefinition.h"
#include "model/rbEventHandler.h"
#include "model/rbExternalMethod.h"
#include "model/rbMenuHandler.h"
#include "model/rbMethod.h"
#include "model/rbNote.h"
#include "model/rbProperty.h"
#include "model/rbSharedComputedProperty.h"
#include "model/rbSharedMethod.h"
#include "model/rbSharedProperty.h"
#include "model/rbStructure.h"
#include "model/rbSubElement.h"

namespace {

// One maker per member class, as a plain function pointer fixed at compile time, so the table
// below can be constexpr and a row only names its class.
template <typename Kind>
constexpr MemberKind::Maker kMake = &MakeItemOfKind<rbSubElement, Kind>;

// The names are shown exactly as written: "Event Handler" has a blank,
// "ExternalMethod" none; the shared computed property's tag is "XP".
constexpr std::array<MemberKind, 15> kMemberKinds{{
    {MemberType::Constant, "Constant", "Constants", "CO", kMake<rbConstant>},
    {MemberType::EventHandler, "Event Handler", "Event Handlers", "EV", kMake<rbEventHandler>},
    {MemberType::MenuHandler, "Menu Handler", "Menu Handlers", "MH", kMake<rbMenuHandler>},
    {MemberType::Method, "Method", "Methods", "MT", kMake<rbMethod>},
    {MemberType::EventDefinition, "Event Definition", "Event Definitions", "ED", kMake<rbEventDefinition>},
    {MemberType::Property, "Property", "Properties", "PR", kMake<rbProperty>},
    {MemberType::Note, "Note", "Notes", "NT", kMake<rbNote>},
    {MemberType::ExternalMethod, "ExternalMethod", "ExternalMethods", "EM", kMake<rbExternalMethod>},
    {MemberType::SharedMethod, "SharedMethod", "SharedMethods", "SM", kMake<rbSharedMethod>},
    {MemberType::Delegate, "DelegateDeclaration", "DelegateDeclarations", "DD", kMake<rbDelegate>},
    {MemberType::ComputedProperty, "ComputedProperty", "ComputedProperties", "CP", kMake<rbComputedProperty>},
    {MemberType::SharedComputedProperty, "SharedComputedProperty", "SharedComputedProperties", "XP",
     kMake<rbSharedComputedProperty>},
    {MemberType::SharedProperty, "SharedProperty", "SharedProperties", "SP", kMake<rbSharedProperty>},
    {MemberType::Structure, "Structure", "Structures", "ST", kMake<rbStructure>},
    {MemberType::Enum, "Enum", "Enums", "EN", kMake<rbEnum>},
}};
// KindOfCode takes the row at index code - 1 without looking at its code, so a gap or a swapped
// row would give a member another kind's names and class. This stops the build instead.
static_assert(CodesRunFromOne(kMemberKinds));

}  // namespace

const MemberKind* MemberKindOf(qint64 typeCode) { return KindOfCode(kMemberKinds, typeCode); }

// A code outside 1 to 15 gives an empty text, not an error; code 2 with plural set gives "Event
// Handlers".
QString rbSubElement::GetSubElementTypeName(qint64 typeCode, bool plural) {
  return KindName(MemberKindOf(typeCode), plural);
}

// For code 12 with plural set and the suffix "1" this gives "XPs1"; for code 0 it gives just "1".
QString rbSubElement::GetTypeTag(qint64 typeCode, bool plural, const QString& suffix) {
  return KindTag(MemberKindOf(typeCode), plural, suffix);
}

// The class comes from the caller's type code alone; the row is not asked for its type here. No
// row, or a code outside the table, gives a null pointer, which the caller has to check for. An
// exception raised while loading passes to the caller, and the unfinished member is freed on the
// way.
std::shared_ptr<rbSubElement> rbSubElement::BuildSubElement(qint64 typeCode, SQLiteDatabase* db, RowSet* rows) {
  if (rows == nullptr) return nullptr;
  const MemberKind* kind = MemberKindOf(typeCode);
  if (kind == nullptr) return nullptr;
  // The maker is called unchecked because every row of the table has one; a row added without a
  // maker would crash here.
  std::shared_ptr<rbSubElement> member = kind->make();
  member->LoadFromRow(db, rows);
  return member;
}
