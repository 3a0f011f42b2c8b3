#pragma once

#include "toolkit/kova_VazorOvaruWindow.h"

#include <memory>

class QFrame;
class QLabel;
class QPixmap;
class QPushButton;
class kova_AppVersionInfo;

// Announces a newer version: the running and the offered version, a
// warning for a critical update, and the way to the downloads page (a
// release) or the pre-release instructions. An ordinary window beside the
// others; closing a release offer that was never acted on asks first.
class win_AvailableAppUpdateDetails : public kova_VazorOvaruWindow {
  Q_OBJECT

 public:
  win_AvailableAppUpdateDetails(std::shared_ptr<kova_AppVersionInfo> version, bool critical,
                                const QString& downloadURL, std::shared_ptr<QPixmap> icon,
                                const QString& appName);

  // Closes the window without the skip question.
  void CloseWithNoWarning();
  // True keeps the window open.
  bool Event_CancelClose(bool appQuitting);

  static inline const QString kSkipQuestion = QStringLiteral(
      "Are you sure you want to skip updating?\n\nIt is highly recommended that you use the latest version of the "
      "application.");

  QLabel* c_Icon;
  QLabel* l_MainHeading;
  QLabel* c_CriticalIcon;
  QLabel* l_CriticalWarning;
  QFrame* Separator1;
  QLabel* Label1;
  QLabel* l_RunningVersion;
  QLabel* Label2;
  QLabel* l_AvailableVersion;
  QFrame* Separator2;
  QLabel* l_PrereleaseInstructions;
  QPushButton* b_GoToDownloadsPage;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void b_GoToDownloadsPage_Action();

  QString pDownloadURL;
  bool pCloseWithNoWarning = false;
  bool pDownloadUrlButtonPressedAtLeastOnce = false;
};
