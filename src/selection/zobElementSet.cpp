// The element set's arrays and its editing operations.

#include "selection/zobElementSet.h"

#include "elements/rbClass.h"
#include "elements/rbContainerControl.h"
#include "elements/rbFolder.h"
#include "elements/rbInterface.h"
#include "elements/rbModule.h"
#include "elements/rbWebContainer.h"
#include "elements/rbWebDialog.h"
#include "elements/rbWebPage.h"
#include "elements/rbWindow.h"
#include "model/ItemTypeCodes.h"
#include "model/rbSubElement.h"
#include "platform/SharedExceptions.h"
#include "selection/ElementArrays_p.h"

using namespace ElementArrays;

namespace {

// Whether the element is of the class that the array of its type code holds,
// so that the typed queries may hand it out as that class.
bool isOfArrayClass(const rbElementCore& element, qint64 typeCode) {
  // The type code is only a number the element reports, so the object's real class is checked as
  // well. The pointer form of dynamic_cast gives null on a mismatch instead of raising; a class
  // derived from the expected one passes.
  switch (typeCode) {
    case ElementType::Class: return dynamic_cast<const rbClass*>(&element) != nullptr;
    case ElementType::Interface: return dynamic_cast<const rbInterface*>(&element) != nullptr;
    case ElementType::Module: return dynamic_cast<const rbModule*>(&element) != nullptr;
    case ElementType::Window: return dynamic_cast<const rbWindow*>(&element) != nullptr;
    case ElementType::ContainerControl: return dynamic_cast<const rbContainerControl*>(&element) != nullptr;
    case ElementType::Folder: return dynamic_cast<const rbFolder*>(&element) != nullptr;
    case ElementType::WebPage: return dynamic_cast<const rbWebPage*>(&element) != nullptr;
    case ElementType::WebDialog: return dynamic_cast<const rbWebDialog*>(&element) != nullptr;
    case ElementType::WebContainer: return dynamic_cast<const rbWebContainer*>(&element) != nullptr;
    default: return false;
  }
}

// A copy by the element copy step, which also takes the superclass and
// interfaces.
template <typename Kind>
ElementRef elementCopy(const rbCore* source, eSubElementCopyType copyType) {
  // The copy is made as the concrete Kind, so it passes the class check in AddElement when it is
  // added to a set.
  auto copy = std::make_shared<Kind>();
  copy->CopyFrom(source, copyType);
  return copy;
}

// A copy by the core element copy step alone.
template <typename Kind>
ElementRef coreCopy(const rbCore* source) {
  auto copy = std::make_shared<Kind>();
  // The qualified call runs rbElementCore's own step even where Kind has a CopyFrom of its own.
  copy->rbElementCore::CopyFrom(source);
  return copy;
}

}  // namespace

std::shared_ptr<zobElementSet> zobElementSet::Load(SQLiteDatabase* db, qint64 sourceID, qint64 docSetID,
                                                   eContentsMode mode, bool sorted) {
  // The set is filled before it is handed out, so when the load raises, the caller gets no
  // half-filled set.
  auto set = std::make_shared<zobElementSet>();
  set->LoadFromDB(db, sourceID, docSetID, mode, sorted);
  return set;
}

std::shared_ptr<zobElementSet> zobElementSet::FilteredCopy(const zobElementSet& source, const zobFilter* filter,
                                                           bool sorted) {
  auto set = std::make_shared<zobElementSet>();
  // The copy starts from an empty set; the source is taken as const and is not changed through it.
  set->CopyFromSet(source, filter, sorted);
  return set;
}

ElementVector* zobElementSet::GetElementArrayForType(qint64 typeCode) {
  // as_const selects the const overload, which holds the one switch; without it this method would
  // call itself without end. The cast back is valid because this overload is called on a set that
  // is not const.
  return const_cast<ElementVector*>(std::as_const(*this).GetElementArrayForType(typeCode));
}

const ElementVector* zobElementSet::GetElementArrayForType(qint64 typeCode) const {
  // The pointer leads to the set's own array, so changes made through it change the set, and it
  // must not outlive the set. Menus and unknown codes have no array and give null, which callers
  // have to check.
  switch (typeCode) {
    case ElementType::Class: return &pClasses;
    case ElementType::Interface: return &pInterfaces;
    case ElementType::Module: return &pModules;
    case ElementType::Window: return &pWindows;
    case ElementType::ContainerControl: return &pContainerControls;
    case ElementType::Folder: return &pFolders;
    case ElementType::WebPage: return &pWebPages;
    case ElementType::WebDialog: return &pWebDialogs;
    case ElementType::WebContainer: return &pWebContainers;
    default: return nullptr;
  }
}

// Puts the element into the array of its type code. An empty reference, a code without an array or
// an object of another class than the array holds is dropped silently, and an element with a row
// id already present is not looked for.
void zobElementSet::AddElement(const ElementRef& element, bool sorted) {
  if (!element) return;
  const qint64 typeCode = element->GetTypeID();
  ElementVector* array = GetElementArrayForType(typeCode);
  if (array == nullptr || !isOfArrayClass(*element, typeCode)) return;
  if (sorted) {
    // Before the first greater full name, so equal names keep their order.
    const QString fullName = element->GetFullName();
    for (qsizetype i = 0; i < array->size(); ++i) {
      // With full names A, B, D in the array, a new B goes in at index 2, after the B already
      // there. The place is right only if the array is already in this order; nothing here sorts
      // it.
      if (textCompare((*array)[i]->GetFullName(), fullName) > 0) {
        array->insert(i, element);
        return;
      }
      yieldPoint();
    }
  }
  // Reached without sorting, and also with it when no held name is greater, which includes an
  // empty array.
  array->append(element);
}

// Adds the member to the set's own element with the parent's row id, or to a new copy of the
// parent when the set has none. The parent passed in is only read, so it may belong to another
// set. elementSorted matters only when a copy is added; an element already held keeps its place.
void zobElementSet::AddSubElement(const rbElementCore* parent, const rbSubElementRef& member, bool memberSorted,
                                  bool elementSorted) {
  if (parent == nullptr) return;
  ElementVector* array = GetElementArrayForType(parent->GetTypeID());
  if (array == nullptr) return;
  try {
    // The parent's own row id, whatever it is, finds its element.
    if (const qsizetype at = IndexOfDBID(*array, parent->GetDBID()); at >= 0) {
      (*array)[at]->AddSubElement(member, memberSorted);
    } else if (const ElementRef copy = CreateElementCopy(parent, eSubElementCopyType::Default)) {
      // The member goes in before the copy joins the set, so if adding it raises, the set does not
      // gain an element without its member.
      copy->AddSubElement(member, memberSorted);
      AddElement(copy, elementSorted);
    }
  } catch (const RuntimeException&) {
    // A member already held (the duplicate-member error) leaves the set as it is.
  }
}

ElementRef zobElementSet::CreateElementCopy(const rbCore* source, eSubElementCopyType copyType) const {
  if (source == nullptr) throw BadParametersException();
  // The class of the copy is chosen by the source's type code. copyType reaches only the first
  // five kinds; the core step used for the others takes no such choice. The copy belongs to no set
  // until AddElement is called with it, and a menu or unknown code gives null.
  switch (source->GetTypeID()) {
    case ElementType::Class: return elementCopy<rbClass>(source, copyType);
    case ElementType::Interface: return elementCopy<rbInterface>(source, copyType);
    case ElementType::Module: return elementCopy<rbModule>(source, copyType);
    case ElementType::Window: return elementCopy<rbWindow>(source, copyType);
    case ElementType::ContainerControl: return elementCopy<rbContainerControl>(source, copyType);
    // Folders and the web kinds are copied by the core element step: a web
    // kind's copy keeps no superclass or interfaces.
    case ElementType::Folder: return coreCopy<rbFolder>(source);
    case ElementType::WebPage: return coreCopy<rbWebPage>(source);
    case ElementType::WebDialog: return coreCopy<rbWebDialog>(source);
    case ElementType::WebContainer: return coreCopy<rbWebContainer>(source);
    default: return nullptr;
  }
}

// Codes without an array, such as menus, are ignored, and nothing tells the caller whether an
// element was removed.
void zobElementSet::RemoveElement(qint64 typeCode, qint64 id) {
  switch (typeCode) {
    case ElementType::Class: RemoveClassWithDBID(id); break;
    case ElementType::Interface: RemoveInterfaceWithDBID(id); break;
    case ElementType::Module: RemoveModuleWithDBID(id); break;
    case ElementType::Window: RemoveWindowWithDBID(id); break;
    case ElementType::ContainerControl: RemoveContainerControlWithDBID(id); break;
    case ElementType::Folder: RemoveFolderWithDBID(id); break;
    case ElementType::WebPage: RemoveWebPageWithDBID(id); break;
    case ElementType::WebDialog: RemoveWebDialogWithDBID(id); break;
    case ElementType::WebContainer: RemoveWebContainerWithDBID(id); break;
    default: break;
  }
}

// This and the methods after it remove at most one element, the first with the id. An id below 1
// removes nothing, whereas AddSubElement does match such ids. Later elements move down one index,
// so positions taken before the call no longer hold.
void zobElementSet::RemoveClassWithDBID(qint64 id) { RemoveWithDBID(pClasses, id); }
void zobElementSet::RemoveContainerControlWithDBID(qint64 id) { RemoveWithDBID(pContainerControls, id); }
void zobElementSet::RemoveFolderWithDBID(qint64 id) { RemoveWithDBID(pFolders, id); }
void zobElementSet::RemoveInterfaceWithDBID(qint64 id) { RemoveWithDBID(pInterfaces, id); }
void zobElementSet::RemoveModuleWithDBID(qint64 id) { RemoveWithDBID(pModules, id); }
void zobElementSet::RemoveWebContainerWithDBID(qint64 id) { RemoveWithDBID(pWebContainers, id); }
void zobElementSet::RemoveWebDialogWithDBID(qint64 id) { RemoveWithDBID(pWebDialogs, id); }
void zobElementSet::RemoveWebPageWithDBID(qint64 id) { RemoveWithDBID(pWebPages, id); }
void zobElementSet::RemoveWindowWithDBID(qint64 id) { RemoveWithDBID(pWindows, id); }

void zobElementSet::RemoveSubElement(qint64 typeCode, qint64 elementID, qint64 memberTypeCode, qint64 memberID,
                                     bool drop) {
  const ElementRef element = GetElementWithDBID(typeCode, elementID);
  if (!element) return;
  // The removal stands first in the condition, so it happens whether or not drop is set. The
  // element goes only when this call took out its last member: one that was already empty stays,
  // because then no member was removed.
  if (element->RemoveSubElement(memberTypeCode, memberID) && drop && element->CountSubElements() < 1)
    RemoveElement(typeCode, elementID);
}
