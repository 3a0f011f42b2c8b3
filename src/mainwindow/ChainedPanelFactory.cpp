/*
 * Passes each request along the chain until a factory answers it; a derived class overrides the
 * calls for its own panels and leaves the others to these. At the chain's end the answer is null,
 * which callers must expect.
 */
#include "mainwindow/ChainedPanelFactory.h"

#include "mainwindow/DocSetPanel.h"
#include "mainwindow/FilterPanel.h"
#include "mainwindow/MissingSourcePanel.h"
#include "mainwindow/MovedSourcePanel.h"
#include "mainwindow/SourcePanel.h"

std::unique_ptr<SourcePanel> ChainedPanelFactory::NewSourcePanel() {
  return pNext ? pNext->NewSourcePanel() : nullptr;
}

std::unique_ptr<MissingSourcePanel> ChainedPanelFactory::NewMissingSourcePanel() {
  return pNext ? pNext->NewMissingSourcePanel() : nullptr;
}

std::unique_ptr<MovedSourcePanel> ChainedPanelFactory::NewMovedSourcePanel() {
  return pNext ? pNext->NewMovedSourcePanel() : nullptr;
}

std::unique_ptr<DocSetPanel> ChainedPanelFactory::NewDocSetPanel() {
  return pNext ? pNext->NewDocSetPanel() : nullptr;
}

std::unique_ptr<FilterPanel> ChainedPanelFactory::NewFilterPanel() {
  return pNext ? pNext->NewFilterPanel() : nullptr;
}
