// The details host of the main window: from a side-bar selection to the
// panel built for it a moment later.

#include "mainwindow/win_Main.h"

#include "mainwindow/DetailsDummyContainer.h"
#include "mainwindow/RightContainer.h"
#include "mainwindow/zobSideBarItem.h"
#include "platform/TextCase.h"

#include <QLabel>
#include <QTimer>

void win_Main::SetupDetailsContainer(const QString& sectionName, const std::shared_ptr<zobSideBarItem>& item) {
  loading->setVisible(true);
  PlaceDetailsArea(false);
  pSetupDetails_SectionName = sectionName;
  pSetupDetails_Item = item;
  pSetupDetailsTimer->start();
}

bool win_Main::DetailsSetupPending() const { return pSetupDetailsTimer && pSetupDetailsTimer->isActive(); }

void win_Main::FinishSetupDetailsContainer() {
  // Whatever a set-up raises, the area comes back and the selection is
  // done with; the error then goes on to the caller's guard.
  struct Restore {
    win_Main* window;
    ~Restore() {
      window->loading->setVisible(false);
      window->PlaceDetailsArea(true);
      window->pSetupDetails_SectionName.clear();
      window->pSetupDetails_Item.reset();
      window->fixContentsTimer->start();
    }
  } restore{this};

  ClearDetailsContainer();
  if (pSetupDetails_SectionName.isEmpty() || !pSetupDetails_Item) return;
  DetailsDummyContainer* host = content->DetailsDummyContainer1();
  const qint64 id = pSetupDetails_Item->GetID();
  if (textEquals(pSetupDetails_SectionName, kSourceFiles)) {
    SetupDetailsSourceContainer(host, id);
  } else if (textEquals(pSetupDetails_SectionName, kFilters)) {
    SetupDetailsFilterContainer(host, id);
  } else if (textEquals(pSetupDetails_SectionName, kDocumentationSets)) {
    SetupDetailsDocSetContainer(host, id);
  }
}

void win_Main::FixContents() { content->DetailsDummyContainer1()->Event_Resized(); }

void win_Main::ClearDetailsContainer() { content->DetailsDummyContainer1()->RemoveContents(); }

void win_Main::PlaceDetailsArea(bool inView) { content->setVisible(inView); }
