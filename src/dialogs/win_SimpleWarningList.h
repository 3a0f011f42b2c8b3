#pragma once

#include "toolkit/kova_VazorOvaruWindow.h"

#include <QStringList>

class ListBox;
class QLabel;
class QPushButton;

// A title, a warning and a one-column list of items, with OK.
class win_SimpleWarningList : public kova_VazorOvaruWindow {
  Q_OBJECT

 public:
  win_SimpleWarningList();

  void SetupAndShowModal(const QString& title, const QString& warning, const QStringList& items);

  ListBox* lb_Items;
  QPushButton* b_OK;
  QLabel* l_Warning;

 private:
  void b_OK_Action();
};
