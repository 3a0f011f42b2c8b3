// The element kinds by type code, and the operations of rbElementCore that
// read them: display names, tags and the factory from stored rows. They live
// beside the kinds so the item model needs none of them.

#include "elements/ElementKinds.h"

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
#include "model/rbElementCore.h"

namespace {

template <typename Kind>
constexpr ElementKind::Maker kMake = &MakeItemOfKind<rbElementCore, Kind>;

// The names are shown exactly as written: "Web Page" has a blank,
// "ContainerControl" none. Code 3 makes a plain module; the info module is
// never rebuilt from an elements row.
constexpr std::array<ElementKind, 10> kElementKinds{{
    {ElementType::Class, "Class", "Classes", "CL", kMake<rbClass>},
    {ElementType::Interface, "Interface", "Interfaces", "IN", kMake<rbInterface>},
    {ElementType::Module, "Module", "Modules", "MO", kMake<rbModule>},
    {ElementType::Window, "Window", "Windows", "WI", kMake<rbWindow>},
    {ElementType::Menu, "Menu", "Menus", "MN", nullptr},
    {ElementType::ContainerControl, "ContainerControl", "ContainerControls", "CC", kMake<rbContainerControl>},
    {ElementType::Folder, "Folder", "Folders", "FL", kMake<rbFolder>},
    {ElementType::WebPage, "Web Page", "Web Pages", "WP", kMake<rbWebPage>},
    {ElementType::WebDialog, "Web Dialog", "Web Dialogs", "WD", kMake<rbWebDialog>},
    {ElementType::WebContainer, "Web Container", "Web Containers", "WC", kMake<rbWebContainer>},
}};
static_assert(CodesRunFromOne(kElementKinds));

}  // namespace

const ElementKind* ElementKindOf(qint64 typeCode) { return KindOfCode(kElementKinds, typeCode); }

QString rbElementCore::GetElementTypeName(qint64 typeCode, bool plural) {
  return KindName(ElementKindOf(typeCode), plural);
}

QString rbElementCore::GetElementTypeTag(qint64 typeCode, bool plural, const QString& suffix) {
  return KindTag(ElementKindOf(typeCode), plural, suffix);
}

std::shared_ptr<rbElementCore> rbElementCore::BuildElement(qint64 typeCode, SQLiteDatabase* db,
                                                           RowSet* elementRows, RowSet* memberRows) {
  const ElementKind* kind = ElementKindOf(typeCode);
  if (kind == nullptr || kind->make == nullptr) return nullptr;
  std::shared_ptr<rbElementCore> element = kind->make();
  element->LoadFromRows(db, elementRows, memberRows);
  return element;
}
