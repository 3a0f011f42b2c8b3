#pragma once

#include "mainwindow/zobDetailsContainer.h"

#include <memory>

class ProgressBar;
class zobDocSetOptions;

// The panel of a documentation set: its options, its sources and the sets
// it refers to. Its edits are stored by SaveBasicInfo, which the holder
// calls before it removes the panel.
class DocSetPanel : public zobDetailsContainer {
  Q_OBJECT

 public:
  using zobDetailsContainer::zobDetailsContainer;

  // The set's id as the panel was set up with; 0 before.
  virtual qint64 DocSetID() const = 0;
  // Keeps the id and the options as loaded and shows the options.
  virtual void Setup(qint64 docSetID, const std::shared_ptr<zobDocSetOptions>& options) = 0;
  // Appends one row to the sources list; the flag marks unreviewed items.
  virtual void AddSource(qint64 sourceID, const QString& name, const QString& displayName,
                         const QString& folderName, bool hasUnacknowledgedChanges) = 0;
  // Appends one row to the list of referenced sets, tagged with its id.
  virtual void AddOtherReferenced(qint64 otherDocSetID, const QString& name, const QString& path) = 0;
  // Stores the options through the main window when they were changed.
  virtual void SaveBasicInfo() = 0;
  // Rebuilds the template choices after the template folders changed.
  virtual void TemplatesChanged() = 0;
  // The bar under the sources list, which shows a source's elements loading
  // while the set takes them; none when the panel has no such bar.
  virtual ProgressBar* SourcesProgressBar() const { return nullptr; }
};
