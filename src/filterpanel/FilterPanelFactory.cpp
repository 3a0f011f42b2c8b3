/*
 * Supplies a newly made DetailsFilterContainer, owned by the caller, for each request.
 */
#include "filterpanel/FilterPanelFactory.h"

#include "filterpanel/DetailsFilterContainer.h"

std::unique_ptr<FilterPanel> FilterPanelFactory::NewFilterPanel() {
  return std::make_unique<DetailsFilterContainer>();
}
