/*
 * Hands out the registered status object, or a fixed one that answers false while the shared
 * pointer is null.
 */
#include "platform/CustomTemplatesFolderStatus.h"

#include <atomic>

namespace {

class NoCustomTemplatesFolder : public CustomTemplatesFolderStatus {
 public:
  bool CustomTemplatesFolderExists() const override { return false; }
};

// Atomic covers the pointer alone: a registered object must outlive the references current()
// handed out.
std::atomic<const CustomTemplatesFolderStatus*> gCurrent{nullptr};

}  // namespace

const CustomTemplatesFolderStatus& CustomTemplatesFolderStatus::current() {
  static const NoCustomTemplatesFolder none;
  const CustomTemplatesFolderStatus* status = gCurrent.load();
  return status ? *status : none;
}

void CustomTemplatesFolderStatus::setCurrent(const CustomTemplatesFolderStatus* status) { gCurrent.store(status); }
