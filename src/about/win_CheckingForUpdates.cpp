/*
 * Runs one update check from start to end. The constructor shows the window and sends the request,
 * ReplyFinished turns the reply into either an error or a page, and a page that parses goes on to
 * the version comparison. Failures pass through HandleError, which leaves the window open with the
 * reason, while a completed comparison records itself and closes the window. Closing during a
 * check first asks the user, and pendingReply, askingToCancel and heldAnswer together keep an
 * answer from acting while that question is open.
 */
#include "about/win_CheckingForUpdates.h"

#include "about/CautionQuestion.h"
#include "about/DocumentWindowFrame.h"
#include "about/ProgressWheel.h"
#include "updateinfo/kova_LatestAppVersionInfo.h"
#include "app/kova_Application.h"
#include "platform/Guard.h"
#include "platform/MessageBoxes.h"
#include "toolkit/WindowRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPixmap>
#include <QTimer>
#include <QUrl>

namespace {

// UTC, so that a recorded check time does not depend on the time zone of the machine.
QDateTime Now() { return QDateTime::fromMSecsSinceEpoch(QDateTime::currentMSecsSinceEpoch(), Qt::UTC); }

// Only an absolute http or https address with a host is ever requested.
bool IsRequestable(const QUrl& url) {
  const QString scheme = url.scheme();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !url.host().isEmpty();
}

}  // namespace

win_CheckingForUpdates::win_CheckingForUpdates(std::shared_ptr<QPixmap> icon, const QString& displayName,
                                               const QString& address, bool notify) {
  // The widgets are created before Open() and the request is started last, because HandleError
  // writes to l_Status and ProgressWheel1 and may run from within this constructor.
  MakeDocumentWindow(*this, QStringLiteral("Application Updates Check"), {628, 88});
  SetPlacement(ScreenFit::Placement::ParentScreen);

  c_Icon = new QLabel(this);
  c_Icon->setGeometry(10, 8, 32, 32);
  l_AppInfo = new QLabel(QStringLiteral("-"), this);
  l_AppInfo->setGeometry(55, 11, 553, 20);
  ProgressWheel1 = new ProgressWheel(this);
  ProgressWheel1->setGeometry(18, 52, 16, 16);
  l_Status = new QLabel(QStringLiteral("-"), this);
  l_Status->setGeometry(55, 48, 556, 20);
  CheckForUpdatesHttpSocket = new QNetworkAccessManager(this);
  Open();

  // The aspect ratio is ignored, so a picture that is not square is stretched to fill the 32 by 32
  // label. Without a usable icon the label stays empty.
  if (icon && !icon->isNull())
    c_Icon->setPixmap(icon->scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  pNotifyIfNoNewerVersion = notify;
  l_AppInfo->setText(displayName + QLatin1Char(':'));
  l_Status->setText(kCheckingText);
  show();

  // Strict parsing makes a malformed address invalid instead of repairing it, so it ends in the
  // test below.
  const QUrl url(address, QUrl::StrictMode);
  pCheckIsInProgress = true;
  if (!IsRequestable(url)) {
    HandleError(kCannotPrepareText);
    return;
  }
  // Certificates are validated (Qt's default); no headers of our own.
  QNetworkReply* reply = CheckForUpdatesHttpSocket->get(QNetworkRequest(url));
  pendingReply = reply;
  // The window is the context object of the connection, so the lambda cannot run once the window
  // is gone.
  connect(reply, &QNetworkReply::finished, this, [this, reply] { Guard::Run([&] { ReplyFinished(reply); }); });
}

// Drops a request still running, so that its end cannot reach a window being destroyed.
win_CheckingForUpdates::~win_CheckingForUpdates() { Disconnect(); }

// Searches the registry's windows, or Qt's top-level widgets when there is no registry. A window
// whose close was accepted may still exist for a while, and its closed flag keeps it from being
// found.
win_CheckingForUpdates* win_CheckingForUpdates::FindOpen() {
  const QList<QWidget*> windows =
      WindowRegistry::Current() ? WindowRegistry::Current()->Windows() : QApplication::topLevelWidgets();
  for (QWidget* window : windows)
    if (auto* check = qobject_cast<win_CheckingForUpdates*>(window); check && !check->closed) return check;
  return nullptr;
}

void win_CheckingForUpdates::BringToFront() {
  if (!isVisible()) return;
  show();
  raise();
  activateWindow();
}

void win_CheckingForUpdates::ReplyFinished(QNetworkReply* reply) {
  // A reply that was dropped no longer matches pendingReply and is ignored.
  if (reply != pendingReply) return;
  pendingReply = nullptr;
  // Deletion is deferred because this runs inside the reply's own finished signal. The status and
  // body are taken out below, so a held answer does not need the reply any more.
  reply->deleteLater();
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  const QByteArray body = reply->readAll();
  // A reply with an HTTP status is an answer, whatever the status; only one
  // without (no connection, TLS refused) is an error.
  std::function<void()> answer;
  // A 404 therefore goes to the page path and shows kNotFoundText, whereas a refused connection
  // has no status and shows kCannotConnectText.
  if (status.isValid())
    answer = [this, code = status.toInt(), body] { CheckForUpdatesHttpSocket_PageReceived(code, body); };
  else
    answer = [this] { CheckForUpdatesHttpSocket_Error(); };
  if (askingToCancel) {
    heldAnswer = std::move(answer);
    return;
  }
  answer();
}

void win_CheckingForUpdates::CheckForUpdatesHttpSocket_Error() { HandleError(kCannotConnectText); }

void win_CheckingForUpdates::CheckForUpdatesHttpSocket_PageReceived(int status, const QByteArray& body) {
  // Cleared before anything else, so that the close() ending a successful check does not bring up
  // the cancel question.
  pCheckIsInProgress = false;
  if (status != 200) {
    HandleError(kNotFoundText);
    return;
  }
  std::unique_ptr<kova_LatestAppVersionInfo> latest;
  // An unexpected data version has its own message, telling the user that the application is too
  // old. Its handler comes first so that the more general one cannot take the exception.
  try {
    latest = std::make_unique<kova_LatestAppVersionInfo>(body);
  } catch (const kova_UnexpectedVersionDataVersionException&) {
    HandleError(kTooOldText);
    return;
  } catch (const kova_VersionDataException&) {
    HandleError(kUnexpectedText);
    return;
  }
  ProcessLatestAppVersionInfo(*latest);
}

// The common end of every failed check. The window stays open with the message, and since no check
// is in progress any more, closing it asks nothing.
void win_CheckingForUpdates::HandleError(const QString& message) {
  pCheckIsInProgress = false;
  l_Status->setText(message);
  ProgressWheel1->setVisible(false);
  if (kova_Application* app = kova_Application::Current()) app->ProcessFailedCheckForAppUpdates(Now());
}

void win_CheckingForUpdates::ProcessLatestAppVersionInfo(const kova_LatestAppVersionInfo& latest) {
  kova_Application* app = kova_Application::Current();
  const std::shared_ptr<kova_AppVersionInfo> running = app ? app->RunningAppVersionInfo() : nullptr;
  const std::shared_ptr<kova_AppVersionInfo> release = latest.LatestReleaseVersionInfo();
  const std::shared_ptr<kova_AppVersionInfo> criticalRelease = latest.LatestCriticalReleaseVersionInfo();
  // A missing application object also leaves running empty and ends here, which is why app is used
  // below without a test.
  if (!running || !release || !criticalRelease) {
    HandleError(kMissingText);
    return;
  }

  std::shared_ptr<kova_AppVersionInfo> offered;
  bool critical = false;
  // A newer release wins over any pre-release. The offer is critical when the latest critical
  // release is also newer than the running version: with latest 1.5 and critical 1.2, a running
  // 1.0 gets a critical offer and a running 1.3 an ordinary one.
  if (release->IsNewerThan(running.get())) {
    offered = release;
    critical = criticalRelease->IsNewerThan(running.get());
  } else if (app->AppIsPrereleaseVersion()) {
    const std::shared_ptr<kova_AppVersionInfo> prerelease = latest.LatestPrereleaseVersionInfo();
    const std::shared_ptr<kova_AppVersionInfo> criticalPrerelease = latest.LatestCriticalPrereleaseVersionInfo();
    // Pre-release data is needed only on this path, so a document without it still serves a
    // running release version.
    if (!prerelease || !criticalPrerelease) {
      HandleError(kMissingText);
      return;
    }
    if (prerelease->IsNewerThan(running.get())) {
      offered = prerelease;
      critical = criticalPrerelease->IsNewerThan(running.get());
    }
  }

  if (!offered) {
    // Without the notify flag an up-to-date result is silent and the window just closes.
    if (pNotifyIfNoNewerVersion) MessageBoxes::current().ShowMessage(kUpToDateText);
  } else {
    app->ShowAppUpdatesAvailableWindow(offered, critical, latest.DownloadURL());
  }
  app->ProcessSuccessfulCheckForAppUpdates(Now());
  close();
}

// A finished or failed check closes without a question. When the application quits, the request is
// dropped unasked so that the quit is not held up.
bool win_CheckingForUpdates::Event_CancelClose(bool appQuitting) {
  if (!pCheckIsInProgress) return false;
  if (appQuitting) {
    Disconnect();
    return false;
  }
  // The question's own event loop may deliver the answer; it waits until
  // the user has decided.
  askingToCancel = true;
  const bool cancel = AskCautionQuestion(kCancelQuestion);
  askingToCancel = false;
  // Taken out and emptied in one step, so a held answer runs at most once.
  std::function<void()> held = std::exchange(heldAnswer, {});
  // An answer that arrived during the question is discarded with held. In that case pendingReply
  // is already null and Disconnect does nothing.
  if (cancel) {
    Disconnect();
    pCheckIsInProgress = false;
    return false;
  }
  // Delivered from the event loop, after the current close event has been refused, because the
  // answer may itself call close(). With this window as context it is dropped if the window goes
  // first.
  if (held)
    QTimer::singleShot(0, this, [held] { Guard::Run(held); });
  return true;
}

// The order matters: abort() emits finished at once, so the pointer is cleared and the signals are
// disconnected before it. Calling this again, or with no request, does nothing.
void win_CheckingForUpdates::Disconnect() {
  if (!pendingReply) return;
  QNetworkReply* reply = pendingReply;
  pendingReply = nullptr;
  reply->disconnect(this);
  reply->abort();
  reply->deleteLater();
}

void win_CheckingForUpdates::closeEvent(QCloseEvent* event) {
  kova_Application* app = kova_Application::Current();
  const bool keepOpen = Guard::Answer<bool>([&] { return Event_CancelClose(app && app->IsQuitting()); }, false);
  if (keepOpen) {
    event->ignore();
    return;
  }
  closed = true;
  event->accept();
}
