#pragma once

#include "platform/DesktopActions.h"

#include <functional>

// The desktop actions through an opener of addresses, by default the
// desktop's own (QDesktopServices::openUrl); tests inject one that records.
class WidgetDesktopActions : public DesktopActions {
 public:
  using Opener = std::function<bool(const QUrl&)>;

  WidgetDesktopActions();
  explicit WidgetDesktopActions(Opener opener);

  bool OpenUrl(const QUrl& url) override;
  bool ShowFolder(const QString& folderPath) override;
  void Beep() override;

 private:
  Opener opener;
};
