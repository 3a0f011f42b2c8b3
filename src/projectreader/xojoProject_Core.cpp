/*
 * Collects what the reader adds and answers lookups by object id. Both hashes hold list positions,
 * which stay right because the lists are only appended to, and the first entry for an id wins.
 */
#include "projectreader/xojoProject_Core.h"

#include "elements/zobInfoModule.h"
#include "model/rbElementCore.h"

namespace kova_XojoProjectProcessing {

std::shared_ptr<rbElementCore> xojoProject_Core::GetElement(qint64 index1) const {
  if (index1 < 1 || index1 > CountElements()) return nullptr;
  return pElements.at(index1 - 1);
}

std::shared_ptr<rbElementCore> xojoProject_Core::GetElementWithObjID(qint64 objID) const {
  if (objID == 0) return nullptr;
  const auto it = pFirstWithObjID.constFind(objID);
  return it == pFirstWithObjID.constEnd() ? nullptr : pElements.at(*it);
}

void xojoProject_Core::AddElement(const std::shared_ptr<rbElementCore>& element) {
  if (!element) return;
  if (auto infoModule = std::dynamic_pointer_cast<zobInfoModule>(element)) {
    if (!pInfoModule) pInfoModule = infoModule;
    return;
  }
  // The size before the append is the new element's position.
  if (!pFirstWithObjID.contains(element->GetObjID())) pFirstWithObjID.insert(element->GetObjID(), pElements.size());
  pElements.append(element);
}

const ItemFile* xojoProject_Core::ItemFileOf(qint64 objID) const {
  const auto it = pItemFileOfObjID.constFind(objID);
  return it == pItemFileOfObjID.constEnd() || objID == 0 ? nullptr : &pReadItemFiles.at(*it);
}

// Must run after the element's file is added and before the next one is, since it takes the last
// position.
void xojoProject_Core::NoteLastItemFileOf(const rbElementCore& element) {
  if (!pReadItemFiles.isEmpty() && !pItemFileOfObjID.contains(element.GetObjID()))
    pItemFileOfObjID.insert(element.GetObjID(), pReadItemFiles.size() - 1);
}

// Run any earlier, the empty module would take the place and AddElement would drop the project's
// own.
void xojoProject_Core::CompleteContents() {
  if (!pInfoModule) pInfoModule = zobInfoModule::CreateEmpty();
}

}  // namespace kova_XojoProjectProcessing
