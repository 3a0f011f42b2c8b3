#pragma once

#include "filterpanel/DetailsFilterContainer.h"
#include "mainwindow/PanelFactory.h"
#include "panels/DetailsDocSetContainer.h"
#include "panels/DetailsResolveMissingSourceContainer.h"
#include "panels/DetailsResolveMovedSourceContainer.h"
#include "panels/DetailsSourceContainer.h"

// The real details panels, each noting the calls the window makes on it in
// the stand-ins' journal ("Kind.Call(arguments)") before doing its own
// work, so a test reads the order of opens, set-ups and saves across the
// panels the window really shows.
namespace JournalingPanels {

class Source : public DetailsSourceContainer {
  Q_OBJECT
 public:
  bool SetPath(const QString& path) override;
  void SetLoadingVisible(bool visible) override;

 protected:
  void Open() override;
};

class MissingSource : public DetailsResolveMissingSourceContainer {
  Q_OBJECT
 protected:
  void Open() override;
};

class MovedSource : public DetailsResolveMovedSourceContainer {
  Q_OBJECT
 protected:
  void Open() override;
};

class DocSet : public DetailsDocSetContainer {
  Q_OBJECT
 public:
  void Setup(qint64 docSetID, const std::shared_ptr<zobDocSetOptions>& options) override;
  void SaveBasicInfo() override;
  void TemplatesChanged() override;

 protected:
  void Open() override;
};

class Filter : public DetailsFilterContainer {
  Q_OBJECT
 public:
  void SetupFromFilterObject(const std::shared_ptr<zobFilter>& filter) override;
  void SaveToDB() override;

 protected:
  void Open() override;
};

// Makes the panels above.
class Factory : public PanelFactory {
 public:
  std::unique_ptr<SourcePanel> NewSourcePanel() override;
  std::unique_ptr<MissingSourcePanel> NewMissingSourcePanel() override;
  std::unique_ptr<MovedSourcePanel> NewMovedSourcePanel() override;
  std::unique_ptr<DocSetPanel> NewDocSetPanel() override;
  std::unique_ptr<FilterPanel> NewFilterPanel() override;
};

}  // namespace JournalingPanels
