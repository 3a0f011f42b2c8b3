// The element set's queries: kind by kind, by type code, and over all kinds.
// The type-code operations and the tests built on other queries call them
// as overridable operations, so a subclass's override answers for them too.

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
#include "selection/ElementArrays_p.h"

using namespace ElementArrays;

namespace {

// Appends the entries one by one, yielding after each.
void appendAll(ElementVector& into, const ElementVector& from) {
  for (const ElementRef& element : from) {
    // Only the shared pointer is appended, so both lists refer to the same element object.
    into.append(element);
    yieldPoint();
  }
}

}  // namespace

// The six queries of one kind. AddElement files only elements of the
// array's class, so the downcasts hold.
#define ZOB_KIND_QUERIES(Kind, Plural, KindClass, array)                                              \
  qint64 zobElementSet::Count##Plural() const { return array.size(); }                                \
  std::shared_ptr<KindClass> zobElementSet::Get##Kind(qint64 position1) const {                        \
    return std::static_pointer_cast<KindClass>(AtPosition(array, position1));                         \
  }                                                                                                   \
  std::shared_ptr<KindClass> zobElementSet::Get##Kind(const QString& name) const {                     \
    return std::static_pointer_cast<KindClass>(Named(array, name));                                   \
  }                                                                                                   \
  QString zobElementSet::Get##Kind##Name(qint64 position1) const {                                     \
    const auto element = Get##Kind(position1);                                                        \
    return element ? element->GetName() : QString();                                                  \
  }                                                                                                   \
  std::shared_ptr<KindClass> zobElementSet::Get##Kind##WithDBID(qint64 id) const {                     \
    return std::static_pointer_cast<KindClass>(WithDBID(array, id));                                  \
  }                                                                                                   \
  bool zobElementSet::Does##Kind##HaveDocs(const QString& name) const {                                \
    const auto element = Get##Kind(name);                                                             \
    return element && element->HasDocs();                                                             \
  }

// Each line generates one kind's queries over the array named last. The name and documentation
// queries go through the virtual getters, while the count and the getters read the array itself. A
// new kind needs a line here, a case in each type-code switch below, and a place in both lists of
// GetAllElements.
ZOB_KIND_QUERIES(Class, Classes, rbClass, pClasses)
ZOB_KIND_QUERIES(ContainerControl, ContainerControls, rbContainerControl, pContainerControls)
ZOB_KIND_QUERIES(Folder, Folders, rbFolder, pFolders)
ZOB_KIND_QUERIES(Interface, Interfaces, rbInterface, pInterfaces)
ZOB_KIND_QUERIES(Module, Modules, rbModule, pModules)
ZOB_KIND_QUERIES(WebContainer, WebContainers, rbWebContainer, pWebContainers)
ZOB_KIND_QUERIES(WebDialog, WebDialogs, rbWebDialog, pWebDialogs)
ZOB_KIND_QUERIES(WebPage, WebPages, rbWebPage, pWebPages)
ZOB_KIND_QUERIES(Window, Windows, rbWindow, pWindows)

#undef ZOB_KIND_QUERIES

qint64 zobElementSet::CountInfoModuleDocs() const { return pInfoModuleDocs.size(); }

// The page is returned by value in the optional, so the caller gets its own zobInfoModuleDoc
// object and not a reference into the list.
std::optional<zobInfoModuleDoc> zobElementSet::GetInfoModuleDoc(qint64 position1) const {
  // The range test must come before the index below, since QList does not accept an index outside
  // its bounds. With two pages, positions 1 and 2 read indexes 0 and 1, while 0 and 3 give none;
  // an empty list refuses every position.
  if (position1 < 1 || position1 > pInfoModuleDocs.size()) return std::nullopt;
  return pInfoModuleDocs[position1 - 1];
}

// The cases here must match those of GetElement, so that a caller can walk a kind from position 1
// to this count.
qint64 zobElementSet::CountElements(qint64 typeCode) const {
  switch (typeCode) {
    case ElementType::Class: return CountClasses();
    case ElementType::ContainerControl: return CountContainerControls();
    case ElementType::Folder: return CountFolders();
    case ElementType::Interface: return CountInterfaces();
    case ElementType::Module: return CountModules();
    case ElementType::WebContainer: return CountWebContainers();
    case ElementType::WebDialog: return CountWebDialogs();
    case ElementType::WebPage: return CountWebPages();
    case ElementType::Window: return CountWindows();
    default: return 0;
  }
}

// Each kind's typed pointer converts to ElementRef and shares ownership with the set. That
// conversion needs the full class definitions, which is why the element headers are included here;
// the set's header only declares the classes by name.
ElementRef zobElementSet::GetElement(qint64 typeCode, qint64 position1) const {
  switch (typeCode) {
    case ElementType::Class: return GetClass(position1);
    case ElementType::ContainerControl: return GetContainerControl(position1);
    case ElementType::Folder: return GetFolder(position1);
    case ElementType::Interface: return GetInterface(position1);
    case ElementType::Module: return GetModule(position1);
    case ElementType::WebContainer: return GetWebContainer(position1);
    case ElementType::WebDialog: return GetWebDialog(position1);
    case ElementType::WebPage: return GetWebPage(position1);
    case ElementType::Window: return GetWindow(position1);
    default: return nullptr;
  }
}

// Only the array of the given kind is searched, so the code and the id must belong together: the
// row id of a window asked for with the Class code gives none, even though the set holds that
// window.
ElementRef zobElementSet::GetElementWithDBID(qint64 typeCode, qint64 id) const {
  switch (typeCode) {
    case ElementType::Class: return GetClassWithDBID(id);
    case ElementType::ContainerControl: return GetContainerControlWithDBID(id);
    case ElementType::Folder: return GetFolderWithDBID(id);
    case ElementType::Interface: return GetInterfaceWithDBID(id);
    case ElementType::Module: return GetModuleWithDBID(id);
    case ElementType::WebContainer: return GetWebContainerWithDBID(id);
    case ElementType::WebDialog: return GetWebDialogWithDBID(id);
    case ElementType::WebPage: return GetWebPageWithDBID(id);
    case ElementType::Window: return GetWindowWithDBID(id);
    default: return nullptr;
  }
}

// Goes through the virtual lookup, so this answer and GetElementWithDBID agree in a subclass too.
bool zobElementSet::HasElement(qint64 typeCode, qint64 id) const { return GetElementWithDBID(typeCode, id) != nullptr; }

// Unlike the switches above, this reads the stored array directly, so a subclass's override of a
// getter such as GetClass has no effect on the result. The list is new but its elements are
// shared: a change to an element shows in the set as well.
ElementVector zobElementSet::GetElements(qint64 typeCode) const {
  ElementVector elements;
  // A code without an array yields a null pointer here, which leaves the result empty.
  if (const ElementVector* array = GetElementArrayForType(typeCode)) appendAll(elements, *array);
  return elements;
}

// CopyFromSet, CompareContentsBySignature and BuildItemTypeCheckLookup all walk this list, so its
// order matters to them. The comparison pairs entries by index, and the lookup keeps the first
// spelling of a key, so an earlier kind wins there.
ElementVector zobElementSet::GetAllElements() const {
  ElementVector elements;
  // Reserving the total avoids regrowing the list during the appends: three classes and two
  // folders reserve five places. An array missing from this sum would cost only a reallocation.
  elements.reserve(pClasses.size() + pContainerControls.size() + pInterfaces.size() + pModules.size() +
                   pWindows.size() + pWebPages.size() + pWebDialogs.size() + pWebContainers.size() + pFolders.size());
  // An array missing from this list would drop its kind from copies, comparisons and the lookup.
  // The order is not that of the member declarations: folders come last. Two classes, one module
  // and one folder land at indexes 0 and 1, 2, and 3.
  for (const ElementVector* array : {&pClasses, &pContainerControls, &pInterfaces, &pModules, &pWindows, &pWebPages,
                                     &pWebDialogs, &pWebContainers, &pFolders})
    appendAll(elements, *array);
  return elements;
}
