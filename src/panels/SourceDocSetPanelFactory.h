#pragma once

#include "mainwindow/ChainedPanelFactory.h"

// The panel factory with the source, resolve and documentation-set panels:
// those are made here, the filter panel by the factory it is given (none
// without one), so start-up can chain it with the filter panel's factory.
class SourceDocSetPanelFactory : public ChainedPanelFactory {
 public:
  using ChainedPanelFactory::ChainedPanelFactory;

  std::unique_ptr<SourcePanel> NewSourcePanel() override;
  std::unique_ptr<MissingSourcePanel> NewMissingSourcePanel() override;
  std::unique_ptr<MovedSourcePanel> NewMovedSourcePanel() override;
  std::unique_ptr<DocSetPanel> NewDocSetPanel() override;
};
