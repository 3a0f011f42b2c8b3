#pragma once

#include <QString>
#include <memory>

class QPixmap;
class QWidget;
class kova_AppVersionInfo;

// The windows of this folder as the application's window interface opens
// them: one plain call per need, so an implementation of that interface
// forwards to these.
namespace AboutWindows {

// Shows the shared splash window without waiting and returns it.
QWidget* ShowSplash();
bool IsSplash(const QWidget* window);

// The About box of the application menu: no Other button, shown modally.
void ShowAbout();
// The Credits window, shown modally.
void ShowCredits();

QWidget* FindUpdateCheckWindow();
bool UpdateCheckIsInProgress(QWidget* window);
void BringUpdateCheckWindowToFront(QWidget* window);
void CloseUpdateCheckWindow(QWidget* window);
void StartUpdateCheckWindow(std::shared_ptr<QPixmap> icon, const QString& displayName, const QString& url,
                            bool notify);

// The first-run frequency question; true when left with OK.
bool AskCheckForAppUpdatesFrequency(const QString& displayName, bool prerelease, QString& tag);

void ReplaceAvailableUpdateWindow(std::shared_ptr<kova_AppVersionInfo> version, bool critical,
                                  const QString& downloadURL, std::shared_ptr<QPixmap> icon,
                                  const QString& displayName);

}  // namespace AboutWindows
