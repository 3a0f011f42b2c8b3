#pragma once

#include "mainwindow/MovedSourcePanel.h"

class QLabel;
class QPushButton;
class kova_PathBar;

// The panel shown in place of the source panel when the source's saved
// location now resolves to another path: the old and the new path, and
// buttons whose events the main window binds to its operations.
class DetailsResolveMovedSourceContainer : public MovedSourcePanel {
  Q_OBJECT

 public:
  explicit DetailsResolveMovedSourceContainer(QWidget* parent = nullptr);

  void SetOldPath(const QString& path) override;
  void SetNewPath(const QString& path) override;

  kova_PathBar* PathBarOld() const { return oldPath; }
  QPushButton* b_Remove() const { return remove; }
  QPushButton* b_ChooseDifferentFile() const { return chooseDifferent; }
  QLabel* Label2() const { return message; }
  QPushButton* b_UseNewLocation() const { return useNewLocation; }
  kova_PathBar* PathBarNew() const { return newPath; }

  void b_ChooseDifferentFile_Action() { emit ChooseDifferentFileButtonPressed(); }
  void b_Remove_Action() { emit RemoveButtonPressed(); }
  void b_UseNewLocation_Action() { emit UseAtNewLocationButtonPressed(); }

 private:
  kova_PathBar* oldPath = nullptr;
  QPushButton* remove = nullptr;
  QPushButton* chooseDifferent = nullptr;
  QLabel* message = nullptr;
  QPushButton* useNewLocation = nullptr;
  kova_PathBar* newPath = nullptr;
};
