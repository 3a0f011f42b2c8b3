#pragma once

#include "mainwindow/ChainedPanelFactory.h"

// The panel factory with the filter panel: filter panels are made here, the
// other panels by the factory it is given (none without one). Start-up
// installs it over the other panels' factory.
class FilterPanelFactory : public ChainedPanelFactory {
 public:
  using ChainedPanelFactory::ChainedPanelFactory;

  std::unique_ptr<FilterPanel> NewFilterPanel() override;
};
