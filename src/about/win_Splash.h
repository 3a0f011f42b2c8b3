#pragma once

#include <QWidget>

class cc_AppInfo;

// The frameless white window that shows the application-info panel while
// the application starts. Used through its shared instance; closing it ends
// that instance.
class win_Splash : public QWidget {
  Q_OBJECT

 public:
  // The open splash window, or a new hidden one.
  static win_Splash& Instance();
  // The shared instance when one exists, else nullptr.
  static win_Splash* Existing();

  void SetOtherText(const QString& text);
  // Shows the window centred on the main screen, without waiting.
  void ShowCentred();

  cc_AppInfo* cc_AppInfo1;

 protected:
  // The window manager cannot close it (its close requests are
  // spontaneous); the start-up's own close() does.
  void closeEvent(QCloseEvent* event) override;

 private:
  win_Splash();

  bool closed = false;
};
