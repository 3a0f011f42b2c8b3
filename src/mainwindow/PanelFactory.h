#pragma once

#include <memory>

class DocSetPanel;
class FilterPanel;
class MissingSourcePanel;
class MovedSourcePanel;
class SourcePanel;

// Makes the details panels the main window shows. The panels' folders
// implement it; start-up installs the real one and tests install stand-ins.
// Without one installed the window shows no panels.
class PanelFactory {
 public:
  virtual ~PanelFactory() = default;

  virtual std::unique_ptr<SourcePanel> NewSourcePanel() = 0;
  virtual std::unique_ptr<MissingSourcePanel> NewMissingSourcePanel() = 0;
  virtual std::unique_ptr<MovedSourcePanel> NewMovedSourcePanel() = 0;
  virtual std::unique_ptr<DocSetPanel> NewDocSetPanel() = 0;
  virtual std::unique_ptr<FilterPanel> NewFilterPanel() = 0;

  // The factory every main window uses; nullptr when none is installed.
  static PanelFactory* Installed();
  // Replaces the installed factory; nullptr removes it.
  static void Install(std::shared_ptr<PanelFactory> factory);
};
