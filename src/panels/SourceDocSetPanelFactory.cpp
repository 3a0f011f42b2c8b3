/*
 * Makes a new concrete panel on every call and returns it through its interface, so callers depend
 * on the abstract panel types alone. The requests it does not override stay with
 * ChainedPanelFactory.
 */
#include "panels/SourceDocSetPanelFactory.h"

#include "panels/DetailsDocSetContainer.h"
#include "panels/DetailsResolveMissingSourceContainer.h"
#include "panels/DetailsResolveMovedSourceContainer.h"
#include "panels/DetailsSourceContainer.h"

std::unique_ptr<SourcePanel> SourceDocSetPanelFactory::NewSourcePanel() {
  // Made without a parent, so the returned pointer is its sole owner until the caller hands it on.
  return std::make_unique<DetailsSourceContainer>();
}

std::unique_ptr<MissingSourcePanel> SourceDocSetPanelFactory::NewMissingSourcePanel() {
  return std::make_unique<DetailsResolveMissingSourceContainer>();
}

std::unique_ptr<MovedSourcePanel> SourceDocSetPanelFactory::NewMovedSourcePanel() {
  return std::make_unique<DetailsResolveMovedSourceContainer>();
}

std::unique_ptr<DocSetPanel> SourceDocSetPanelFactory::NewDocSetPanel() {
  return std::make_unique<DetailsDocSetContainer>();
}
