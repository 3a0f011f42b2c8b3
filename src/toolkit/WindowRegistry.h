#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

// The open top-level windows, front to back, and the automatic quit.
// A window counts as open from its recording until it is closed (hidden
// windows and dialogs count too); windows are recorded when added and when
// first shown, and move to the front when activated. Qt's own quit on the
// last closed window stays off: once the automatic quit is on, every close of
// a top-level window posts a check that quits when no window is open any
// more, so a handler that closes one window and opens the next never quits.
class WindowRegistry : public QObject {
  Q_OBJECT

 public:
  explicit WindowRegistry(QObject* parent = nullptr);
  ~WindowRegistry() override;

  // The registry the application made; nullptr before.
  static WindowRegistry* Current();

  // Records the window in front (also a window not yet shown).
  void Add(QWidget* window);
  // Moves a recorded window to the front.
  void BringToFront(QWidget* window);

  QList<QWidget*> Windows() const;  // front to back
  QWidget* FrontWindow() const;     // nullptr when none is open

  void SetAutoQuit(bool on);
  // What the automatic quit does; by default it ends the event loop.
  void SetQuitActionForTesting(std::function<void()> action) { quitAction = std::move(action); }
  bool AutoQuit() const { return autoQuit; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CheckClosed();
  static bool IsCountedWindow(const QObject* object);

  QList<QPointer<QWidget>> windows;   // front first
  QList<QPointer<QWidget>> closing;   // closed since the last check
  bool autoQuit = false;
  bool checkPosted = false;
  std::function<void()> quitAction;
};
