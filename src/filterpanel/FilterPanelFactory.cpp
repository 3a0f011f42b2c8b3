#include "filterpanel/FilterPanelFactory.h"

#include "filterpanel/DetailsFilterContainer.h"
#include "mainwindow/DocSetPanel.h"
#include "mainwindow/MissingSourcePanel.h"
#include "mainwindow/MovedSourcePanel.h"
#include "mainwindow/SourcePanel.h"

FilterPanelFactory::FilterPanelFactory(std::shared_ptr<PanelFactory> otherPanels) : others(std::move(otherPanels)) {}

std::unique_ptr<SourcePanel> FilterPanelFactory::NewSourcePanel() {
  return others ? others->NewSourcePanel() : nullptr;
}

std::unique_ptr<MissingSourcePanel> FilterPanelFactory::NewMissingSourcePanel() {
  return others ? others->NewMissingSourcePanel() : nullptr;
}

std::unique_ptr<MovedSourcePanel> FilterPanelFactory::NewMovedSourcePanel() {
  return others ? others->NewMovedSourcePanel() : nullptr;
}

std::unique_ptr<DocSetPanel> FilterPanelFactory::NewDocSetPanel() {
  return others ? others->NewDocSetPanel() : nullptr;
}

std::unique_ptr<FilterPanel> FilterPanelFactory::NewFilterPanel() {
  return std::make_unique<DetailsFilterContainer>();
}
