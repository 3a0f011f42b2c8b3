/*
 * Creates a named, empty info module and collects notes as its pages in dictionary order.
 */
#include "elements/zobInfoModule.h"

#include "platform/KillableThread.h"

std::shared_ptr<zobInfoModule> zobInfoModule::CreateEmpty() {
  auto module = std::make_shared<zobInfoModule>();
  module->pName = QStringLiteral("zob_Info");
  return module;
}

void zobInfoModule::SetupNotes(const NotesDictionary* notes) {
  if (notes == nullptr) return;
  for (qsizetype i = 0; i < notes->count(); ++i) {
    // Empty entries are skipped, so pNotes holds no null pages.
    if (const std::shared_ptr<rbNote>& page = notes->valueAt(i)) pNotes.append(page);
    yieldPoint();
  }
}
