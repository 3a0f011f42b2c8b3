// The optional update check of the application base: its state (running
// version, status record and file), its arming, scheduling and start, and
// the announcement of a newer version. The check's windows are reached
// through the application's window interface.
#include "updateinfo/kova_AppVersionInfo.h"
#include "app/AppWindows.h"
#include "app/kova_Application.h"
#include "platform/AppIdentity.h"
#include "platform/Guard.h"
#include "platform/MessageBoxes.h"

#include <QFile>
#include <QPixmap>
#include <QSaveFile>
#include <QTimer>

namespace {

const QString kDaily = QStringLiteral("Daily");
const QString kNever = QStringLiteral("Never");

bool HasHttpsPrefix(const QString& address) {
  return address.left(8).compare(QStringLiteral("https://"), Qt::CaseInsensitive) == 0;
}

// Replaces the file's content at once; a failure leaves the old file.
void WriteStatusText(const FileLocation& file, const QString& text) {
  QSaveFile out(file.path());
  if (!out.open(QIODevice::WriteOnly)) return;
  out.write(text.toUtf8());
  // QSaveFile writes to a temporary file and replaces the target only in commit(). If a write has
  // failed, commit() refuses and the old content stays.
  out.commit();
}

}  // namespace

std::shared_ptr<kova_AppVersionInfo> kova_Application::RunningAppVersionInfo() {
  const AppVersion version = AppIdentity::version();
  return std::make_shared<kova_AppVersionInfo>(version.major, version.minor, version.bug, version.stageCode,
                                               version.nonRelease);
}

// Every stage code but 3 counts as a prerelease, for which
// CheckAndAskForCheckForAppUpdatesPreference accepts no stored frequency but Daily.
bool kova_Application::AppIsPrereleaseVersion() { return AppIdentity::version().stageCode != 3; }

FileLocation kova_Application::GetAppUpdatesStatusFileFolderItem() {
  return GetFileInUserAppSupportSubfolderFolderItem(kAppUpdatesStatusFileName,
                                                    kova_Preferences::eOperationType::CreateIfMissing);
}

// Sets the record the other update steps work on. A missing file is created with a default record.
// A file that cannot be read or holds no good record leads to a fresh record in memory, and the
// file keeps its content until UpdateAppUpdatesStatusFile next writes. When no status file can be
// located, no record is set and the steps that need one return at once.
void kova_Application::CreateOrLoadAppUpdatesStatusFile() {
  const FileLocation item = GetAppUpdatesStatusFileFolderItem();
  if (item.isNone() || item.name().compare(kAppUpdatesStatusFileName, Qt::CaseInsensitive) != 0) return;

  std::unique_ptr<kova_LastCheckForAppUpdateInfo> record;
  if (item.exists()) {
    QFile in(item.path());
    if (in.open(QIODevice::ReadOnly)) {
      const QByteArray bytes = in.readAll();
      if (in.error() == QFileDevice::NoError)
        record = std::make_unique<kova_LastCheckForAppUpdateInfo>(QString::fromUtf8(bytes));
    }
  } else {
    record = std::make_unique<kova_LastCheckForAppUpdateInfo>();
    WriteStatusText(item, record->BuildJsonString());
  }
  if (record && record->IsGood())
    pLastCheckForAppUpdateInfo = std::move(record);
  else
    pLastCheckForAppUpdateInfo = std::make_unique<kova_LastCheckForAppUpdateInfo>();
}

void kova_Application::UpdateAppUpdatesStatusFile() {
  if (!pLastCheckForAppUpdateInfo) return;
  const FileLocation item = GetAppUpdatesStatusFileFolderItem();
  if (item.isNone() || item.name().compare(kAppUpdatesStatusFileName, Qt::CaseInsensitive) != 0) return;
  WriteStatusText(item, pLastCheckForAppUpdateInfo->BuildJsonString());
}

// Changes the record first and stores it afterwards, so the result of the check outlasts this run.
// ProcessSuccessfulCheckForAppUpdates follows the same order.
void kova_Application::ProcessFailedCheckForAppUpdates(const QDateTime& date) {
  if (!pLastCheckForAppUpdateInfo) return;
  pLastCheckForAppUpdateInfo->ProcessFailedCheck(date);
  UpdateAppUpdatesStatusFile();
}

void kova_Application::ProcessSuccessfulCheckForAppUpdates(const QDateTime& date) {
  if (!pLastCheckForAppUpdateInfo) return;
  pLastCheckForAppUpdateInfo->ProcessSuccessfulCheck(date);
  UpdateAppUpdatesStatusFile();
}

// Arms the periodic check. It starts no check itself: that is left to the timer, whose first tick
// comes after a full interval. A tick without a loaded record does nothing, since
// CheckIfNeedCheckForAppUpdates tests for it.
void kova_Application::SetupCheckForAppUpdates() {
  // Only an https address without upper-case letters arms the check; this
  // application names none, so nothing below runs here.
  const QString address = ProvideCheckForUpdatesURL().trimmed();
  if (address.isEmpty() || !HasHttpsPrefix(address) || address != address.toLower()) return;

  pCheckForAppUpdatesNeededTimer = std::make_unique<QTimer>();
  pCheckForAppUpdatesNeededTimer->setInterval(kCheckForAppUpdatesPeriodMs);
  connect(pCheckForAppUpdatesNeededTimer.get(), &QTimer::timeout, this,
          [this] { Guard::Run([this] { Handle_CheckForAppUpdatesNeeded(); }); });
  pCheckForAppUpdatesNeededTimer->start();

  CreateOrLoadAppUpdatesStatusFile();
  CheckAndAskForCheckForAppUpdatesPreference();
}

// Asks for the check frequency when the stored one will not do. A release asks only when nothing
// is stored, so "Weekly" is kept; a prerelease asks again for "Weekly" but accepts " daily ", as
// blanks and case are ignored.
void kova_Application::CheckAndAskForCheckForAppUpdatesPreference() {
  // Without a preferences store nothing is asked and nothing stored.
  if (!pPrefs) return;
  QString frequency = pPrefs->GetStringPref(kCheckForAppUpdatesFrequencyKey);
  const bool prerelease = AppIsPrereleaseVersion();
  const bool ask = prerelease ? frequency.trimmed().compare(kDaily, Qt::CaseInsensitive) != 0
                              : frequency.trimmed().isEmpty();
  if (!ask) return;

  AppWindows* windows = AppWindows::current();
  QString chosen;
  if (windows && windows->AskCheckForAppUpdatesFrequency(pAppDisplayName, prerelease, chosen)) {
    frequency = chosen;
  } else if (prerelease) {
    // "Quit": the program ends as every quit does, before anything is stored.
    Quit(0);
  } else {
    // A release without an answer, or without windows to ask in, stores Never. That is not empty,
    // so the question does not come back at the next start.
    frequency = kNever;
  }
  pPrefs->SetStringPref(kCheckForAppUpdatesFrequencyKey, frequency);
  pPrefs->Save();
}

void kova_Application::Handle_CheckForAppUpdatesNeeded() { CheckIfNeedCheckForAppUpdates(); }

// Runs on each timer tick. The tick only gives the occasion; the record and the frequency decide
// whether a check is due. The check is then started with notify false, while the menu command
// passes true.
void kova_Application::CheckIfNeedCheckForAppUpdates() {
  if (!pLastCheckForAppUpdateInfo) return;
  const QString frequency = Preferences_GetStringPref(kCheckForAppUpdatesFrequencyKey);
  if (pLastCheckForAppUpdateInfo->NeedsToCheck(frequency)) CheckForAppUpdates(false);
}

// Starts a check in its own window, at most one at a time. A check in progress is brought to the
// front and no second one starts; a window whose check has ended is closed to make room.
void kova_Application::CheckForAppUpdates(bool notify) {
  AppWindows* windows = AppWindows::current();
  if (windows) {
    if (QWidget* open = windows->FindUpdateCheckWindow()) {
      if (windows->UpdateCheckIsInProgress(open)) {
        windows->BringUpdateCheckWindowToFront(open);
        return;
      }
      windows->CloseUpdateCheckWindow(open);
    }
  }
  // The address is tested again because the menu command gets here without
  // SetupCheckForAppUpdates. An address with upper-case letters, which never arms the timer, is
  // accepted here.
  const QString address = ProvideCheckForUpdatesURL().trimmed();
  if (address.isEmpty()) {
    MessageBoxes::current().ShowMessage(QStringLiteral("Internal error checking for updates (1)."));
    return;
  }
  if (!HasHttpsPrefix(address)) {
    MessageBoxes::current().ShowMessage(QStringLiteral("Internal error checking for updates (2)."));
    return;
  }
  if (windows) windows->StartUpdateCheckWindow(Get128x128IconImage(), GetDisplayName(), address, notify);
}

bool kova_Application::AppleCheckForUpdates_Action() {
  CheckForAppUpdates(true);
  return true;
}

// Hands the version over to the window interface, which replaces any announcement already open.
// Without that interface nothing is shown.
void kova_Application::ShowAppUpdatesAvailableWindow(std::shared_ptr<kova_AppVersionInfo> version, bool critical,
                                                     const QString& downloadURL) {
  if (AppWindows* windows = AppWindows::current())
    windows->ReplaceAvailableUpdateWindow(std::move(version), critical, downloadURL, Get128x128IconImage(),
                                          GetDisplayName());
}
