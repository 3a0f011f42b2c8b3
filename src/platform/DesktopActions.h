#pragma once

#include <QString>
#include <QUrl>

// What the program asks of the desktop: open an address in the browser (or a
// file in its application), show a folder in the file manager, and the beep
// that answers a request that cannot be carried out. Behind an interface so
// engine code needs no widgets and tests never launch anything.
class DesktopActions {
 public:
  virtual ~DesktopActions() = default;

  // http, https and file addresses; false when the desktop refused.
  virtual bool OpenUrl(const QUrl& url) = 0;
  // Opens the folder itself (not its parent) in the file manager.
  virtual bool ShowFolder(const QString& folderPath) = 0;
  virtual void Beep() = 0;

  // The instance every caller uses. While none is set, one that does
  // nothing (and answers false) stands in.
  static DesktopActions& current();
  // Not owned; nullptr goes back to the stand-in.
  static void setCurrent(DesktopActions* actions);
};
