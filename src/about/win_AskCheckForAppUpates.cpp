/*
 * Asks how often to check for updates, combining the frequency panel with an OK/Cancel pair.
 * Event_Open fills the panel and preselects "Daily"; SetupAfterOpen then adapts the texts and
 * controls to the application and its release state. Once the dialog has ended, the caller reads
 * the chosen tag from the panel, which still holds the selection.
 */
#include "about/win_AskCheckForAppUpates.h"

#include "about/CheckForUpdatesContainer.h"
#include "about/ClickableLabel.h"
#include "platform/Guard.h"
#include "toolkit/Anchors.h"
#include "toolkit/kova_OK_Cancel_Container.h"

#include <QLabel>

win_AskCheckForAppUpates::win_AskCheckForAppUpates() {
  setWindowTitle(QStringLiteral("Check for Application Updates"));
  SetPlacement(ScreenFit::Placement::OverParent);
  SetHasCloseBox(false);
  setFixedSize(600, 248);

  l_Info = new QLabel(
      QStringLiteral("%1 would like to automatically check for application updates. If there is a newer version "
                     "available, you will be alerted and given the details on downloading and updating your "
                     "existing version."),
      this);
  l_Info->setGeometry(20, 20, 560, 70);
  l_Info->setWordWrap(true);
  l_Info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  cc_CheckForUpdates = new CheckForUpdatesContainer(this);
  cc_CheckForUpdates->setGeometry(54, 102, 491, 46);
  l_PrereleaseWarning =
      new QLabel(QStringLiteral("Pre-Release (development / alpha / beta versions) MUST check for updates daily."), this);
  l_PrereleaseWarning->setGeometry(20, 170, 508, 20);
  SetTextColour(*l_PrereleaseWarning, 0x540012);
  // Hidden until SetupAfterOpen knows whether this is a pre-release.
  l_PrereleaseWarning->setVisible(false);
  cc_OK_Cancel = new kova_OK_Cancel_Container(this);
  cc_OK_Cancel->setGeometry(344, 194, 256, 54);
  (new Anchors(*this))->Anchor(*cc_OK_Cancel, Qt::RightEdge | Qt::BottomEdge);

  connect(cc_OK_Cancel, &kova_OK_Cancel_Container::OK_Button_Clicked, this,
          [this] { Guard::Run([this] { cc_OK_Cancel_OK_Button_Clicked(); }); });
  connect(cc_OK_Cancel, &kova_OK_Cancel_Container::Cancel_Button_Clicked, this,
          [this] { Guard::Run([this] { cc_OK_Cancel_Cancel_Button_Clicked(); }); });
}

void win_AskCheckForAppUpates::Event_Open() {
  // The panel opens with the window's controls, before the window's own open.
  cc_CheckForUpdates->Event_Open();
  // Must follow the panel's own open, which fills the rows and selects "Never". The panel treats
  // this as its own change, so no pre-release message appears.
  cc_CheckForUpdates->SetCheckForAppUpdatesFrequencyTag(QStringLiteral("Daily"));
}

void win_AskCheckForAppUpates::SetupAfterOpen(const QString& displayName, bool prerelease) {
  // Uses up the placeholder, so a later call could not put in another name.
  l_Info->setText(l_Info->text().replace(QStringLiteral("%1"), displayName));
  // Disabling the popup leaves "Daily" from Event_Open selected, which is what holds a pre-release
  // to it.
  cc_CheckForUpdates->SetChangeableState(!prerelease);
  l_PrereleaseWarning->setVisible(prerelease);
  // Only the caption differs: "Quit" and "Never" both end in the same cancel handler, so the
  // caller has to work out from the release state what a cancel means.
  cc_OK_Cancel->SetCancelButtonCaption(prerelease ? QStringLiteral("Quit") : QStringLiteral("Never"));
}

QString win_AskCheckForAppUpates::GetCheckForAppUpdatesFrequencyTag() const {
  return cc_CheckForUpdates->GetCheckForAppUpdatesFrequencyTag();
}

void win_AskCheckForAppUpates::cc_OK_Cancel_Cancel_Button_Clicked() { Process_Cancel_Button_Clicked(); }

void win_AskCheckForAppUpates::cc_OK_Cancel_OK_Button_Clicked() { Process_OK_Button_Clicked(); }
