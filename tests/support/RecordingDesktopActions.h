#pragma once

#include "platform/DesktopActions.h"

#include <QList>
#include <QStringList>
#include <QUrl>

// Records what the program asked of the desktop; launches nothing.
class RecordingDesktopActions : public DesktopActions {
 public:
  QList<QUrl> openedUrls;
  QStringList shownFolders;
  int beeps = 0;
  bool answer = true;  // what OpenUrl and ShowFolder report

  bool OpenUrl(const QUrl& url) override {
    openedUrls.append(url);
    return answer;
  }
  bool ShowFolder(const QString& folderPath) override {
    shownFolders.append(folderPath);
    return answer;
  }
  void Beep() override { ++beeps; }
};
