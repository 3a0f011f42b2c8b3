#pragma once

#include "mainwindow/zobDetailsContainer.h"

// The panel of a source whose project file cannot be found: what was
// recorded of it, and the buttons that locate or remove it.
class MissingSourcePanel : public zobDetailsContainer {
  Q_OBJECT

 public:
  using zobDetailsContainer::zobDetailsContainer;

  virtual void SetName(const QString& text) = 0;
  // The "Last seen at path:" bar.
  virtual void SetPath(const QString& path) = 0;
  virtual void SetModified(const QString& text) = 0;
  virtual void SetSize(const QString& text) = 0;

 signals:
  void LocateButtonPressed();
  void RemoveButtonPressed();
};
