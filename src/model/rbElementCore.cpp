#include "model/rbElementCore.h"

#include "model/ModelExceptions.h"
#include "model/rbMethodCore.h"
#include "model/rbSubElement.h"
#include "platform/KillableThread.h"
#include "platform/TextCase.h"

#include <array>

namespace {

struct ElementTypeNames {
  const char* singular;
  const char* plural;
  const char* tag;
};

// Indexed by element type code - 1.
constexpr std::array<ElementTypeNames, 10> kElementTypes{{
    {"Class", "Classes", "CL"},
    {"Interface", "Interfaces", "IN"},
    {"Module", "Modules", "MO"},
    {"Window", "Windows", "WI"},
    {"Menu", "Menus", "MN"},
    {"ContainerControl", "ContainerControls", "CC"},
    {"Folder", "Folders", "FL"},
    {"Web Page", "Web Pages", "WP"},
    {"Web Dialog", "Web Dialogs", "WD"},
    {"Web Container", "Web Containers", "WC"},
}};

const ElementTypeNames* elementTypeFor(qint64 code) {
  return code >= 1 && code <= qint64(kElementTypes.size()) ? &kElementTypes[code - 1] : nullptr;
}

}  // namespace

QString rbElementCore::GetElementTypeName(qint64 typeCode, bool plural) {
  const ElementTypeNames* names = elementTypeFor(typeCode);
  if (names == nullptr) return QString();
  return QString::fromLatin1(plural ? names->plural : names->singular);
}

QString rbElementCore::GetElementTypeTag(qint64 typeCode, bool plural, const QString& suffix) {
  const ElementTypeNames* names = elementTypeFor(typeCode);
  const QString tag = names == nullptr ? QString() : QString::fromLatin1(names->tag);
  return tag.isEmpty() || !plural ? tag + suffix : tag + u's' + suffix;
}

// Filled by the row layer.
std::shared_ptr<rbElementCore> rbElementCore::BuildElement(qint64, SQLiteDatabase*, RowSet*, RowSet*) {
  return nullptr;
}
void rbElementCore::LoadFromRows(SQLiteDatabase*, RowSet*, RowSet*) {}
void rbElementCore::LoadForDocSet(SQLiteDatabase*, qint64, qint64, qint64, const QStringList&) {}
void rbElementCore::PopulateDatabaseRecord(DatabaseRecord& record) { rbCore::PopulateDatabaseRecord(record); }
bool rbElementCore::UpdateDBRecord(SQLiteDatabase* db, RowSet* row) { return rbCore::UpdateDBRecord(db, row); }
void rbElementCore::GatherTopLevelModificationsFromDBRecord(RowSet* row, zob_DB_Change* change) {
  rbCore::GatherTopLevelModificationsFromDBRecord(row, change);
}
std::shared_ptr<zob_DB_ElementChange> rbElementCore::GetChangesFromDBRecord(SQLiteDatabase*, RowSet*) {
  return nullptr;
}
void rbElementCore::AddSubElement(qint64, SQLiteDatabase*, RowSet*, bool) {}
void rbElementCore::AddSubElements(SQLiteDatabase*, RowSet*, bool) {}

void rbElementCore::CopyFrom(const rbCore* source) {
  rbCore::CopyFrom(source);
  const auto* element = dynamic_cast<const rbElementCore*>(source);
  if (element == nullptr) throw BadParametersException();
  pNamespace = element->pNamespace;
  pObjContainerID = element->pObjContainerID;
  pObjID = element->pObjID;
}

QString rbElementCore::GetDBTableName() const { return QStringLiteral("elements"); }

QString rbElementCore::GetFullName() const {
  return pNamespace.trimmed().isEmpty() ? pName : pNamespace + u'.' + pName;
}

// A folder has no members: the base files nothing and counts nothing.
void rbElementCore::AddSubElement(const rbSubElementRef&, bool) {}
qint64 rbElementCore::CountSubElements() const { return 0; }
qint64 rbElementCore::CountSubElements(qint64) const { return 0; }
SubElementVector rbElementCore::GetAllSubElements() const { return {}; }
rbSubElementRef rbElementCore::GetSubElement(qint64, qint64) const { return nullptr; }
std::optional<SubElementVector> rbElementCore::GetSubElements(qint64) const { return std::nullopt; }
bool rbElementCore::RemoveSubElement(qint64, qint64) { return false; }
const SubElementList* rbElementCore::SubElementListFor(qint64) const { return nullptr; }

void rbElementCore::AddSubElement(SubElementList& list, const rbSubElementRef& member, bool sorted) {
  list.File(member, sorted);
}

bool rbElementCore::HasMultipleSubelementsOfSameTypeWithName(qint64 memberTypeCode,
                                                             const QString& name) const {
  const SubElementList* list = SubElementListFor(memberTypeCode);
  return list != nullptr && list->CountNamed(name) >= 2;
}

rbSubElementRef rbElementCore::SubElementWithSignatureComponents(qint64 memberTypeCode,
                                                                 const QString& name,
                                                                 const QString& parameterTypeList) const {
  yieldPoint();
  const SubElementList* list = SubElementListFor(memberTypeCode);
  if (list == nullptr) return nullptr;
  // Overloads of a method are told apart by their parameter types; for any
  // other kind the name alone decides.
  return list->FirstNamed(name, [&](const rbSubElement& member) {
    return dynamic_cast<const rbMethodCore*>(&member) == nullptr ||
           textEquals(member.GetParameterTypeList(), parameterTypeList);
  });
}

void rbElementCore::MergeWith(const rbElementCore* other, bool sorted) {
  if (pDBID == 0) throw BadParametersException();
  if (other == nullptr) throw NilObjectException();
  if (other->GetDBID() == 0) throw BadParametersException();
  if (other->GetDBID() != pDBID || other->GetObjID() != pObjID) throw MismatchedElementsException();
  for (const rbSubElementRef& member : other->GetAllSubElements()) {
    AddSubElement(member, sorted);
    yieldPoint();
  }
}

// The item-file reader's hooks; the element kinds give the real answers.
void rbElementCore::ProcessElementType(const QString&) {}
void rbElementCore::ProcessElementExtra(const QString&) {}
void rbElementCore::ProcessElementInfoLine(const QString&) {}
QString rbElementCore::TrimUsableVCPContents(const QString& itemFileText) { return itemFileText; }
bool rbElementCore::WantsUnmarkedNotes() const { return false; }

// Notes are read and handed out by the note layer.
std::shared_ptr<rbNote> rbElementCore::ExtractNote(const QString&) { return nullptr; }
void rbElementCore::SetupNotes(const NotesDictionary*) {}
