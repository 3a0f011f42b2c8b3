/*
 * Builds the panel for a source whose file cannot be found and fills in its details. The
 * constructor creates and places every control once; after that the setters only replace the shown
 * values. A click runs inside Guard::Run and goes through the panel's own action method, which
 * emits a signal, so neither removing nor locating is carried out here. The panel keeps no copy of
 * the path or the other values outside its controls.
 */
#include "panels/DetailsResolveMissingSourceContainer.h"

#include "panels/PanelWidgets.h"
#include "panels/ResolvePanelText.h"
#include "platform/DesktopActions.h"
#include "platform/Guard.h"
#include "toolkit/Anchors.h"
#include "toolkit/kova_PathBar.h"

#include <QLabel>
#include <QPushButton>

using namespace PanelWidgets;

// Positions are worked out for the size set first, 684 by 489: the path bar starts at 20 and is
// 644 wide, which leaves 20 on the right as well.
DetailsResolveMissingSourceContainer::DetailsResolveMissingSourceContainer(QWidget* parent)
    : MissingSourcePanel(parent) {
  resize(684, 489);
  auto& anchors = *new Anchors(*this);
  Place(anchors, NewLabel(this, QStringLiteral("Name:")), "Label1", 20, 96, 76, 20, kLT);
  // The dash stands in the value labels until the matching setter is called.
  name = NewLabel(this, QStringLiteral("-"));
  Place(anchors, name, "l_Name", 108, 96, 558, 20, kLTR);
  pathBar = new kova_PathBar(this);
  // Keeps the path bar out of the tab order and stops a click from giving it the focus.
  pathBar->setFocusPolicy(Qt::NoFocus);
  Place(anchors, pathBar, "PathBar1", 20, 224, 644, 150, kLTR);
  Place(anchors, NewLabel(this, QStringLiteral("Last seen at path:")), "StaticText2", 20, 192, 122, 20, {});
  Place(anchors, NewLabel(this, QStringLiteral("Modified:")), "StaticText3", 20, 128, 76, 20, {});
  modified = NewLabel(this, QStringLiteral("-"));
  Place(anchors, modified, "l_Modified", 108, 128, 558, 20, kLTR);
  remove = NewButton(this, QStringLiteral("Remove"));
  Place(anchors, remove, "b_Remove", 20, 393, 80, 20, kLT);
  locate = NewButton(this, QStringLiteral("Locate"));
  Place(anchors, locate, "b_Locate", 166, 393, 80, 20, kLT);
  message = NewLabel(this, QStringLiteral("This source file cannot be found.\n"
                                          "You must resolve this by locating the file or removing it.\n"
                                          "(Removing it may affect existing documentation sets.)"));
  ResolvePanelText::MakeMessage(message);
  Place(anchors, message, "Label2", 20, 13, 644, 71, kLTR);
  Place(anchors, NewLabel(this, QStringLiteral("Size:")), "StaticText4", 20, 160, 68, 20, {});
  sizeLabel = NewLabel(this, QStringLiteral("-"));
  Place(anchors, sizeLabel, "l_Size", 108, 160, 558, 20, kLTR);

  connect(remove, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Remove_Action(); }); });
  connect(locate, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Locate_Action(); }); });
}

void DetailsResolveMissingSourceContainer::SetName(const QString& text) { name->setText(text); }

void DetailsResolveMissingSourceContainer::SetPath(const QString& path) {
  // A path the bar does not accept is answered with a beep alone; the caller gets no result.
  if (!pathBar->SetPath(path)) DesktopActions::current().Beep();
}

void DetailsResolveMissingSourceContainer::SetModified(const QString& text) { modified->setText(text); }

void DetailsResolveMissingSourceContainer::SetSize(const QString& text) { sizeLabel->setText(text); }
