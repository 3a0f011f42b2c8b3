#pragma once

#include "mainwindow/MissingSourcePanel.h"

class QLabel;
class QPushButton;
class kova_PathBar;

// The panel shown in place of the source panel when the source's project
// file can no longer be found. It only shows what the main window writes
// into it; its buttons raise the events the window binds to its operations.
class DetailsResolveMissingSourceContainer : public MissingSourcePanel {
  Q_OBJECT

 public:
  explicit DetailsResolveMissingSourceContainer(QWidget* parent = nullptr);

  void SetName(const QString& text) override;
  void SetPath(const QString& path) override;
  void SetModified(const QString& text) override;
  void SetSize(const QString& text) override;

  QLabel* l_Name() const { return name; }
  kova_PathBar* PathBar1() const { return pathBar; }
  QLabel* l_Modified() const { return modified; }
  QPushButton* b_Remove() const { return remove; }
  QPushButton* b_Locate() const { return locate; }
  QLabel* Label2() const { return message; }
  QLabel* l_Size() const { return sizeLabel; }

  void b_Remove_Action() { emit RemoveButtonPressed(); }
  void b_Locate_Action() { emit LocateButtonPressed(); }

 private:
  QLabel* name = nullptr;
  kova_PathBar* pathBar = nullptr;
  QLabel* modified = nullptr;
  QPushButton* remove = nullptr;
  QPushButton* locate = nullptr;
  QLabel* message = nullptr;
  QLabel* sizeLabel = nullptr;
};
