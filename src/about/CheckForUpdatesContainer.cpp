/*
 * Lets the user pick how often to check for updates, keeping each choice as a string tag on a
 * popup row. User picks and the panel's own selections raise the same change signal, so one flag
 * tells them apart. Event_Open has to fill the popup before a tag can be selected or read.
 */
#include "about/CheckForUpdatesContainer.h"

#include "app/kova_Application.h"
#include "platform/Guard.h"
#include "platform/MessageBoxes.h"
#include "toolkit/PopupMenu.h"
#include "toolkit/kova_PopupMenu_Extensions.h"

#include <QLabel>

CheckForUpdatesContainer::CheckForUpdatesContainer(QWidget* parent) : QWidget(parent) {
  resize(491, 46);
  Label1 = new QLabel(QStringLiteral("Automatically Check For Application Updates:"), this);
  Label1->setGeometry(20, 14, 289, 20);
  pop_When = new toolkit::PopupMenu(this);
  pop_When->setObjectName(QStringLiteral("pop_When"));
  pop_When->setGeometry(312, 15, 150, 20);
  connect(pop_When, &QComboBox::currentIndexChanged, this, [this] { Guard::Run([this] { pop_When_Change(); }); });
}

void CheckForUpdatesContainer::Event_Open() {
  pChangingValueInProgress = true;
  for (const char* tag : {"Never", "Daily", "Weekly", "Monthly"})
    kova_PopupMenu_Extensions::AddRowWithTag(*pop_When, QLatin1String(tag), QString::fromLatin1(tag));
  // Row 0 is "Never", the same row SetCheckForAppUpdatesFrequencyTag falls back to.
  pop_When->SetSelectedIndex(0);
  pChangingValueInProgress = false;
}

QString CheckForUpdatesContainer::GetCheckForAppUpdatesFrequencyTag() const {
  const QVariant tag = pop_When->SelectedRowTag();
  // A row without a string tag gives an empty string instead of a converted value.
  return tag.typeId() == QMetaType::QString ? tag.toString() : QString();
}

void CheckForUpdatesContainer::SetChangeableState(bool changeable) { pop_When->setEnabled(changeable); }

void CheckForUpdatesContainer::SetCheckForAppUpdatesFrequencyTag(const QString& tag) {
  // Set before the selection moves, because currentIndexChanged is emitted during the change and
  // would run pop_When_Change at once.
  pChangingValueInProgress = true;
  kova_PopupMenu_Extensions::ChangeSelectionMatchingRowTag(*pop_When, tag, 0);
  pChangingValueInProgress = false;
}

void CheckForUpdatesContainer::pop_When_Change() {
  if (pChangingValueInProgress) return;
  // Stays set while the message is up, so changes arriving meanwhile are ignored.
  pChangingValueInProgress = true;
  kova_Application* app = kova_Application::Current();
  if (app && app->AppIsPrereleaseVersion() &&
      GetCheckForAppUpdatesFrequencyTag().compare(QStringLiteral("Daily"), Qt::CaseInsensitive) != 0) {
    MessageBoxes::current().ShowMessage(
        QStringLiteral("Pre-Release (development, alpha, beta) versions must check for application updates daily."));
    // Picking "Weekly" in a pre-release build ends here: the message is shown, then the row goes
    // back to "Daily". This call also clears the flag; the line below clears it when no correction
    // was needed.
    SetCheckForAppUpdatesFrequencyTag(QStringLiteral("Daily"));
  }
  pChangingValueInProgress = false;
}
