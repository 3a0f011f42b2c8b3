/*
 * Shows the old and the new path of a moved source, one above the other, and offers three ways to
 * settle the matter. The constructor builds the whole layout, and the two setters fill the path
 * bars independently, in either order. Each button passes through its action method to a signal,
 * so the decision is carried out by whoever is connected.
 */
#include "panels/DetailsResolveMovedSourceContainer.h"

#include "panels/PanelWidgets.h"
#include "panels/ResolvePanelText.h"
#include "platform/DesktopActions.h"
#include "platform/Guard.h"
#include "toolkit/Anchors.h"
#include "toolkit/kova_PathBar.h"

#include <QLabel>
#include <QPushButton>

using namespace PanelWidgets;

// The rows are stacked by hand for a height of 489: the old path bar runs from 97 to 247, the new
// one from 280 to 430, and the buttons from 449 to 469. Making one row taller means moving those
// below it.
DetailsResolveMovedSourceContainer::DetailsResolveMovedSourceContainer(QWidget* parent) : MovedSourcePanel(parent) {
  resize(684, 489);
  auto& anchors = *new Anchors(*this);
  oldPath = new kova_PathBar(this);
  oldPath->setFocusPolicy(Qt::NoFocus);
  Place(anchors, oldPath, "PathBarOld", 20, 97, 644, 150, kLTR);
  Place(anchors, NewLabel(this, QStringLiteral("Old Path:")), "StaticText2", 20, 76, 122, 20, {});
  remove = NewButton(this, QStringLiteral("Remove"));
  Place(anchors, remove, "b_Remove", 20, 449, 80, 20, kLT);
  chooseDifferent = NewButton(this, QStringLiteral("Choose a Different File"));
  Place(anchors, chooseDifferent, "b_ChooseDifferentFile", 154, 449, 183, 20, kLT);
  message = NewLabel(this, QStringLiteral("This source file has moved.\n"
                                          "Please verify that the new location is correct.\n"));
  ResolvePanelText::MakeMessage(message);
  Place(anchors, message, "Label2", 20, 13, 644, 51, kLTR);
  useNewLocation = NewButton(this, QStringLiteral("Use File at its New Location"));
  Place(anchors, useNewLocation, "b_UseNewLocation", 386, 449, 206, 20, kLT);
  Place(anchors, NewLabel(this, QStringLiteral("New Path:")), "StaticText21", 20, 259, 122, 20, {});
  newPath = new kova_PathBar(this);
  newPath->setFocusPolicy(Qt::NoFocus);
  Place(anchors, newPath, "PathBarNew", 20, 280, 644, 150, kLTR);

  connect(remove, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Remove_Action(); }); });
  connect(chooseDifferent, &QPushButton::clicked, this,
          [this] { Guard::Run([this] { b_ChooseDifferentFile_Action(); }); });
  connect(useNewLocation, &QPushButton::clicked, this,
          [this] { Guard::Run([this] { b_UseNewLocation_Action(); }); });
}

// Beeps when the bar refuses the path. The other bar is not affected, so two refused paths give
// two beeps.
void DetailsResolveMovedSourceContainer::SetOldPath(const QString& path) {
  if (!oldPath->SetPath(path)) DesktopActions::current().Beep();
}

void DetailsResolveMovedSourceContainer::SetNewPath(const QString& path) {
  if (!newPath->SetPath(path)) DesktopActions::current().Beep();
}
