#pragma once

#include "mainwindow/zobDetailsContainer.h"

#include <memory>

class zobFilter;

// The panel that edits one filter. It keeps its own size, so the holder
// scrolls it; its edits are stored by SaveToDB, which the holder calls
// before it removes the panel.
class FilterPanel : public zobDetailsContainer {
  Q_OBJECT

 public:
  using zobDetailsContainer::zobDetailsContainer;

  // The filter's row id and name as the panel was set up with.
  virtual qint64 DBID() const = 0;
  virtual QString Name() const = 0;
  // Shows the filter and keeps it as loaded.
  virtual void SetupFromFilterObject(const std::shared_ptr<zobFilter>& filter) = 0;
  // A new filter of the panel's id and name with the values shown.
  virtual std::shared_ptr<zobFilter> BuildFilterObject() const = 0;
  // False before a filter was loaded.
  virtual bool OriginalFilterMatchesFilter(const std::shared_ptr<zobFilter>& filter) const = 0;
  // Stores the filter through the main window when it was changed.
  virtual void SaveToDB() = 0;
};
