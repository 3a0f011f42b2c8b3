#pragma once

#include "mainwindow/zobDetailsContainer.h"

// The panel of a source whose project file was found at another path: the
// two paths, and the buttons that choose a file, take the new path or
// remove the source.
class MovedSourcePanel : public zobDetailsContainer {
  Q_OBJECT

 public:
  using zobDetailsContainer::zobDetailsContainer;

  // The "Old Path:" and "New Path:" bars.
  virtual void SetOldPath(const QString& path) = 0;
  virtual void SetNewPath(const QString& path) = 0;

 signals:
  void ChooseDifferentFileButtonPressed();
  void UseAtNewLocationButtonPressed();
  void RemoveButtonPressed();
};
