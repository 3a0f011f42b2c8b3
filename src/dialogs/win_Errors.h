#pragma once

#include "toolkit/kova_VazorOvaruWindow.h"

#include <QStringList>

class ListBox;
class QLabel;
class QPushButton;

// Lists error lines under a title and an explanation; a line's tab-separated
// fields get a column each.
class win_Errors : public kova_VazorOvaruWindow {
  Q_OBJECT

 public:
  win_Errors();

  void SetupAndShowModal(const QString& title, const QString& info, const QStringList& lines);

  ListBox* lb_ErrorList;
  QLabel* l_Info;
  QPushButton* b_Done;

 private:
  void b_Done_Action();
};
