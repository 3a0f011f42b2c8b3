#pragma once

#include "mainwindow/PanelFactory.h"

#include <memory>

// The panel factory with the filter panel: filter panels are made here, the
// other panels by the factory it is given (none without one). Start-up
// installs it over the other panels' factory.
class FilterPanelFactory : public PanelFactory {
 public:
  explicit FilterPanelFactory(std::shared_ptr<PanelFactory> otherPanels = nullptr);

  std::unique_ptr<SourcePanel> NewSourcePanel() override;
  std::unique_ptr<MissingSourcePanel> NewMissingSourcePanel() override;
  std::unique_ptr<MovedSourcePanel> NewMovedSourcePanel() override;
  std::unique_ptr<DocSetPanel> NewDocSetPanel() override;
  std::unique_ptr<FilterPanel> NewFilterPanel() override;

 private:
  std::shared_ptr<PanelFactory> others;
};
