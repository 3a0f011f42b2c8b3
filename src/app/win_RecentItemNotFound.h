#pragma once

#include "toolkit/kova_VazorOvaruWindow.h"

class QLabel;
class QPushButton;

// "Recent Item Not Found": asks whether to locate a recent document that has
// gone, remove its entry or leave it. Return presses Locate, Escape Ignore;
// there is no close box.
class win_RecentItemNotFound : public kova_VazorOvaruWindow {
  Q_OBJECT

 public:
  static constexpr int kLocate = 0;
  static constexpr int kRemove = 1;
  static constexpr int kIgnore = 2;

  explicit win_RecentItemNotFound(QWidget* parent = nullptr);

  void Setup(const QString& name, const QString& path);
  int Choice() const { return pChoice; }

  void b_Locate_Action();
  void b_Remove_Action();
  void b_Ignore_Action();

  QLabel* l_Name = nullptr;
  QLabel* l_LastSeenPath = nullptr;
  QPushButton* b_Locate = nullptr;
  QPushButton* b_Remove = nullptr;
  QPushButton* b_Ignore = nullptr;

 private:
  void Choose(int choice);

  int pChoice = kLocate;
};
