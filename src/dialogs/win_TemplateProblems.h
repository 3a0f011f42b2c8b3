#pragma once

#include "toolkit/kova_VazorOvaruWindow.h"

class ListBox;
class QLabel;
class QPushButton;

// Lists the template sets that could not be loaded, in the order added.
// Only OK ends it.
class win_TemplateProblems : public kova_VazorOvaruWindow {
  Q_OBJECT

 public:
  win_TemplateProblems();

  void AddBuiltInTemplateProblem(const QString& name, const QString& problem);
  void AddCustomTemplateProblem(const QString& name, const QString& problem);

  QLabel* Label1;
  ListBox* lb_Problems;
  QPushButton* b_OK;

 private:
  void b_OK_Action();
  void AddProblem(const QString& type, const QString& name, const QString& problem);
};
