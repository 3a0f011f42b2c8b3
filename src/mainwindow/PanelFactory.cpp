/*
 * Holds the one installed factory that callers fetch through Installed.
 */
#include "mainwindow/PanelFactory.h"

#include "mainwindow/DocSetPanel.h"
#include "mainwindow/FilterPanel.h"
#include "mainwindow/MissingSourcePanel.h"
#include "mainwindow/MovedSourcePanel.h"
#include "mainwindow/SourcePanel.h"

namespace {

// A function-local static is built at first use, so installing works even during static
// initialisation.
std::shared_ptr<PanelFactory>& Slot() {
  static std::shared_ptr<PanelFactory> factory;
  return factory;
}

}  // namespace

PanelFactory* PanelFactory::Installed() { return Slot().get(); }

void PanelFactory::Install(std::shared_ptr<PanelFactory> factory) { Slot() = std::move(factory); }
