// The element factory: the element kind a stored type code names, built from
// its rows. It lives beside the kinds so the item model needs none of them.

#include "model/rbElementCore.h"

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

namespace {

// A new, empty element of the kind a stored type code names; none for a menu
// (5) and for codes outside the table.
std::shared_ptr<rbElementCore> newElementOfType(qint64 typeCode) {
  switch (typeCode) {
    case ElementType::Class: return std::make_shared<rbClass>();
    case ElementType::Interface: return std::make_shared<rbInterface>();
    case ElementType::Module: return std::make_shared<rbModule>();
    case ElementType::Window: return std::make_shared<rbWindow>();
    case ElementType::ContainerControl: return std::make_shared<rbContainerControl>();
    case ElementType::Folder: return std::make_shared<rbFolder>();
    case ElementType::WebPage: return std::make_shared<rbWebPage>();
    case ElementType::WebDialog: return std::make_shared<rbWebDialog>();
    case ElementType::WebContainer: return std::make_shared<rbWebContainer>();
    default: return nullptr;
  }
}

}  // namespace

std::shared_ptr<rbElementCore> rbElementCore::BuildElement(qint64 typeCode, SQLiteDatabase* db,
                                                           RowSet* elementRows, RowSet* memberRows) {
  std::shared_ptr<rbElementCore> element = newElementOfType(typeCode);
  if (!element) return nullptr;
  element->LoadFromRows(db, elementRows, memberRows);
  return element;
}
