#pragma once

#include "toolkit/kova_VazorOvaruWindow.h"

#include <QPointer>
#include <functional>
#include <memory>

class ProgressWheel;
class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QPixmap;
class kova_LatestAppVersionInfo;

// One update check: a small window that fetches the version-information
// document, offers a newer version through the application, tells an
// up-to-date result when asked to, or shows why the check failed. It shows
// itself from its constructor and records every completed check.
class win_CheckingForUpdates : public kova_VazorOvaruWindow {
  Q_OBJECT

 public:
  win_CheckingForUpdates(std::shared_ptr<QPixmap> icon, const QString& displayName, const QString& address,
                         bool notify);
  ~win_CheckingForUpdates() override;

  // The open update-check window, or nullptr.
  static win_CheckingForUpdates* FindOpen();

  // The window shows itself; callers' shows do nothing.
  void Show() {}
  void ShowModal() {}
  // Raises a visible window; a hidden one stays hidden.
  void BringToFront();
  bool CheckIsInProgress() const { return pCheckIsInProgress; }
  // True keeps the window open.
  bool Event_CancelClose(bool appQuitting);

  static inline const QString kCheckingText = QStringLiteral("Checking for newer version...");
  static inline const QString kCannotPrepareText =
      QStringLiteral("Internal error checking for updates. Please check our website for the latest version.");
  static inline const QString kCannotConnectText =
      QStringLiteral("Unable to connect and get update info. Please check our website for the latest version.");
  static inline const QString kNotFoundText = QStringLiteral(
      "Failed to find requested app update info. Please check our website for the latest version.");
  static inline const QString kTooOldText = QStringLiteral(
      "Application is too old. Please check our website for the latest version as soon as possible.");
  static inline const QString kUnexpectedText =
      QStringLiteral("Unexpected update info contents. Please check our website for the latest version.");
  static inline const QString kMissingText =
      QStringLiteral("Missing needed update info. Please check our website for the latest version.");
  static inline const QString kUpToDateText = QStringLiteral("Application is up to date.");
  static inline const QString kCancelQuestion = QStringLiteral(
      "Are you sure you want to cancel the check for updates?\n\nIt is highly recommended that you use the latest "
      "version of the application.");

  QLabel* c_Icon;
  QLabel* l_AppInfo;
  ProgressWheel* ProgressWheel1;
  QLabel* l_Status;
  QNetworkAccessManager* CheckForUpdatesHttpSocket;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CheckForUpdatesHttpSocket_Error();
  void CheckForUpdatesHttpSocket_PageReceived(int status, const QByteArray& body);
  void HandleError(const QString& message);
  void ProcessLatestAppVersionInfo(const kova_LatestAppVersionInfo& latest);

  void ReplyFinished(QNetworkReply* reply);
  // Drops the request: its answer and errors are never seen.
  void Disconnect();

  bool pCheckIsInProgress = false;
  bool pNotifyIfNoNewerVersion = false;
  QPointer<QNetworkReply> pendingReply;
  // While the cancel question is open an answer waits here for the reply.
  bool askingToCancel = false;
  std::function<void()> heldAnswer;
  bool closed = false;
};
