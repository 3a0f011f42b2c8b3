/*
 * Gives elements their shared handling of members and notes: finding members, merging two
 * elements, and reading note blocks and assigning their texts. The base holds no members, so the
 * lookups work on the list that SubElementListFor returns, and a kind with members overrides it
 * along with the filing and listing methods. ExtractNote turns one block into a note whose name is
 * its lookup key. SetupNotes later picks notes by such keys for the element and its members. It
 * replaces pNote, so AppendUnmarkedNotes has to run after it or the appended text is lost.
 */
#include "model/rbElementCore.h"

#include "grammars/BlockSummary.h"
#include "grammars/rbElementGrammars.h"
#include "model/InfoKeys.h"
#include "model/ModelExceptions.h"
#include "model/OverloadIdentity.h"
#include "model/RegexSearch.h"
#include "model/UnmarkedNoteSections.h"
#include "model/rbMethodCore.h"
#include "model/rbNote.h"
#include "model/rbSubElement.h"
#include "platform/KillableThread.h"
#include "platform/TextCase.h"

#include <QRegularExpression>

// The type-code names, tags and factory are in elements/ElementKinds.cpp,
// beside the element kinds; the row operations in rbElementCore_Rows.cpp.

void rbElementCore::CopyFrom(const rbCore* source) {
  // The base call rejects a null source before the cast. A source that is no element raises
  // BadParametersException, and by then the base fields are already copied. Members are not
  // copied.
  rbCore::CopyFrom(source);
  const auto* element = dynamic_cast<const rbElementCore*>(source);
  if (element == nullptr) throw BadParametersException();
  pNamespace = element->pNamespace;
  pObjContainerID = element->pObjContainerID;
  pObjID = element->pObjID;
}

QString rbElementCore::GetDBTableName() const { return QStringLiteral("elements"); }

QString rbElementCore::GetFullName() const {
  // The namespace "A.B" and the name "C" give "A.B.C". A namespace of blanks counts as none.
  return pNamespace.trimmed().isEmpty() ? pName : pNamespace + u'.' + pName;
}

// A folder has no members: the base files nothing and counts nothing.
void rbElementCore::AddSubElement(const rbSubElementRef&, bool) {}
qint64 rbElementCore::CountSubElements() const { return 0; }
qint64 rbElementCore::CountSubElements(qint64) const { return 0; }
SubElementVector rbElementCore::GetAllSubElements() const { return {}; }
void rbElementCore::ForEachSubElement(const std::function<void(const rbSubElementRef&)>&) const {}
rbSubElementRef rbElementCore::GetSubElement(qint64, qint64) const { return nullptr; }
std::optional<SubElementVector> rbElementCore::GetSubElements(qint64) const { return std::nullopt; }
bool rbElementCore::RemoveSubElement(qint64, qint64) { return false; }
// A null list makes the lookups below answer false or null, so they need no check for elements
// without members.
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
    // Parameter types are compared without regard to letter case.
    return dynamic_cast<const rbMethodCore*>(&member) == nullptr ||
           textEquals(member.GetParameterTypeList(), parameterTypeList);
  });
}

rbSubElementRef rbElementCore::SubElementWithOverloadIdentity(const OverloadIdentity& identity) const {
  yieldPoint();
  const SubElementList* list = SubElementListFor(identity.TypeCode());
  if (list == nullptr) return nullptr;
  // The name narrows the search, and the identity worked out for each candidate decides.
  return list->FirstNamed(identity.Name(),
                          [&](const rbSubElement& member) { return OverloadIdentity::Of(member) == identity; });
}

// All checks come before the first member is added, so a refused merge leaves this element
// unchanged. Id 0 is refused on both sides because it means "no row", and two unrelated new
// elements would otherwise seem to match. The members are handed over as shared references, not as
// copies.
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
// With this answer ExtractNote drops every note that lacks the documentation mark.
bool rbElementCore::WantsUnmarkedNotes() const { return false; }

QString rbElementCore::GetInfo(const QString& key) const {
  if (IsInfoKey(key, u"ELEMENT_TYPENAME")) return GetElementTypeName(GetTypeID(), false);
  if (IsInfoKey(key, u"ELEMENT_TYPENAME_PLURAL")) return GetElementTypeName(GetTypeID(), true);
  if (IsInfoKey(key, u"FULLNAME")) return GetFullName();
  return rbCore::GetInfo(key);
}

std::optional<DeclarationDictionary> rbElementCore::ParseNoteWithScanningParser(const QString& noteBlockText) {
  return rbElementGrammars::ParseNoteWithScanningParser(noteBlockText);
}

// Null means that the block has no name, or that it is unmarked and this kind does not ask for
// unmarked notes. A block that cannot be read raises zoProjectParsingException instead.
std::shared_ptr<rbNote> rbElementCore::ExtractNote(const QString& noteBlockText) {
  bool marked = false;
  std::shared_ptr<rbNote> note = ReadNoteBlock(noteBlockText, &marked);
  return marked || WantsUnmarkedNotes() ? note : nullptr;
}

std::shared_ptr<rbNote> rbElementCore::ReadNoteBlock(const QString& noteBlockText, bool* marked) {
  *marked = false;
  std::optional<DeclarationDictionary> block = ParseNoteWithScanningParser(noteBlockText);
  if (!block)
    throw zoProjectParsingException(QStringLiteral("The note block \"%1\" does not read.")
                                        .arg(rbElementGrammars::BlockSummary(noteBlockText)));
  const QString name = ExtractStringPropertyFromDictionary(&*block, "Name").trimmed();
  if (name.isEmpty()) return nullptr;

  // Blanks, an optional apostrophe, blanks, "]", then nothing, or a head and
  // a tail separated by a run of the characters ] * : [ and blank.
  static thread_local const QRegularExpression documentationMark(
      QStringLiteral("^[ ]*[']?[ ]*[]][ ]*(?:([^:\\s]+)[]*:[ ]*(.*?)[ ]*)?$"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
  const QRegularExpressionMatch match = checkedMatch(documentationMark, name);
  // A name without the mark stays as it is, and the note is reported as unmarked.
  if (match.hasMatch()) {
    QString key;
    // A bare "]" captures nothing and leaves the key empty, which SetupNotes takes as the note of
    // the element itself.
    if (match.lastCapturedIndex() >= 1) {
      const QString head = match.captured(1);
      const QString tail = match.captured(2);
      // "] C: Foo" has the head "C" and the tail "Foo" and gives "C:Foo", so blanks after the
      // colon do not matter. "] Foo" has no tail and gives "Foo".
      if (name.contains(u':'))
        key = head + u':' + tail;
      else if (tail.isEmpty())
        key = head;
      else
        key = name;  // several words without a kind prefix: a key no item asks for
    }
    // The key has to replace the name before ReadDeclaration runs, since that step takes the
    // note's name from this dictionary.
    block->insert(QStringLiteral("Name"), key);
    *marked = true;
  }

  auto note = std::make_shared<rbNote>();
  note->ReadDeclaration(GetTypeID(), &*block);
  return note;
}

void rbElementCore::AppendUnmarkedNotes(const NotesDictionary& unmarked) {
  for (qsizetype i = 0; i < unmarked.count(); ++i) {
    const std::shared_ptr<rbNote>& note = unmarked.valueAt(i);
    // Missing and blank notes are skipped and add nothing to pNote. Each pass extends the result
    // of the one before, so the notes keep the dictionary's order.
    if (note && !note->GetValue().trimmed().isEmpty())
      pNote = UnmarkedNoteSections::Appended(pNote, note->GetName(), note->GetValue());
  }
}

// An element that has only unmarked notes counts as having no docs, although its pNote is not
// empty.
bool rbElementCore::HasDocs() const { return !UnmarkedNoteSections::OwnPart(pNote).isEmpty(); }

void rbElementCore::SetupNotes(const NotesDictionary* notes) {
  // A null dictionary changes nothing, whereas an empty one clears pNote and still visits the
  // members.
  if (notes == nullptr) return;
  // Without notes nothing can be found, and the full name of a deeply
  // nested item is long to work out.
  const std::shared_ptr<rbNote>* own = nullptr;
  if (!notes->isEmpty()) {
    // The empty key wins over the full name, and the full name over the short one. The first key
    // present decides, even if it holds a null note, which then gives an empty pNote.
    own = notes->find(QString());
    if (own == nullptr) own = notes->find(GetFullName());
    if (own == nullptr) own = notes->find(pName);
  }
  pNote = own != nullptr && *own ? (*own)->GetValue() : QString();

  for (const rbSubElementRef& member : GetAllSubElements()) {
    // Members that share a name cannot be told apart by it, so each is told whether it has
    // namesakes of its own type. Constants and delegates ignore the flag.
    const bool overloaded = HasMultipleSubelementsOfSameTypeWithName(member->GetTypeID(), member->GetName());
    member->SetNoteFromLookup(notes, overloaded);
    yieldPoint();
  }
}
