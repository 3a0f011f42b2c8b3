/*
 * Collects templates that failed to load as rows of type, name and problem, and shows them until
 * OK is pressed. The caller adds the rows through the two public methods, which differ only in the
 * type they pass to AddProblem. No method here shows the window, so that is left to the caller.
 */
#include "dialogs/win_TemplateProblems.h"

#include "platform/Guard.h"
#include "toolkit/Anchors.h"
#include "toolkit/ListBox.h"

#include <QLabel>
#include <QPushButton>

win_TemplateProblems::win_TemplateProblems() {
  setWindowTitle(QStringLiteral("Unloaded Templates With Problems"));
  SetHasCloseBox(false);
  resize(800, 500);
  // The same as the starting size, so the window can grow but never shrink below its layout.
  setMinimumSize(800, 500);

  Label1 = new QLabel(QStringLiteral("The following templates had problems and could not be loaded:"), this);
  Label1->setGeometry(20, 20, 760, 25);
  lb_Problems = new ListBox(this);
  lb_Problems->setGeometry(20, 57, 760, 383);
  lb_Problems->SetColumnCount(3);
  lb_Problems->SetColumnWidths(QStringLiteral("100,*,250"));
  lb_Problems->SetHasHeading(true);
  lb_Problems->SetHeading(0, QStringLiteral("Type"));
  lb_Problems->SetHeading(1, QStringLiteral("Name"));
  lb_Problems->SetHeading(2, QStringLiteral("Problem"));
  lb_Problems->SetGridLines(true);
  b_OK = new QPushButton(QStringLiteral("OK"), this);
  b_OK->setGeometry(700, 460, 80, 20);

  auto* anchors = new Anchors(*this);
  anchors->Anchor(*Label1, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
  anchors->Anchor(*lb_Problems, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
  // The list ends at 57 + 383 = 440 and the button starts at 460. Both follow the bottom edge,
  // which keeps that 20-pixel gap at any height.
  anchors->Anchor(*b_OK, Qt::RightEdge | Qt::BottomEdge);

  connect(b_OK, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_OK_Action(); }); });
}

void win_TemplateProblems::AddBuiltInTemplateProblem(const QString& name, const QString& problem) {
  AddProblem(QStringLiteral("Built In"), name, problem);
}

void win_TemplateProblems::AddCustomTemplateProblem(const QString& name, const QString& problem) {
  AddProblem(QStringLiteral("Custom"), name, problem);
}

void win_TemplateProblems::AddProblem(const QString& type, const QString& name, const QString& problem) {
  // The cells must keep the order of the headings set in the constructor: Type, Name, Problem.
  lb_Problems->AddRow({type, name, problem});
}

void win_TemplateProblems::b_OK_Action() { done(QDialog::Accepted); }
