#pragma once

#include "mainwindow/PanelFactory.h"

#include <memory>

// A panel factory that hands every panel to the next factory (none without
// one). The panels' folders derive from it and make their own panels, so
// start-up can chain them into one factory.
class ChainedPanelFactory : public PanelFactory {
 public:
  explicit ChainedPanelFactory(std::shared_ptr<PanelFactory> next = nullptr) : pNext(std::move(next)) {}

  std::unique_ptr<SourcePanel> NewSourcePanel() override;
  std::unique_ptr<MissingSourcePanel> NewMissingSourcePanel() override;
  std::unique_ptr<MovedSourcePanel> NewMovedSourcePanel() override;
  std::unique_ptr<DocSetPanel> NewDocSetPanel() override;
  std::unique_ptr<FilterPanel> NewFilterPanel() override;

 private:
  std::shared_ptr<PanelFactory> pNext;
};
