#pragma once

#include "toolkit/kova_VazorOvaruWindow.h"

#include <memory>

class KillableThread;
class QPushButton;
class QTimer;
namespace toolkit {
class ProgressBar;
}

// The modal window shown while a worker thread runs: a busy bar and Cancel.
// It polls the thread every 100 ms and closes once the thread has finished;
// Cancel kills the thread and closes the window once the kill has reached
// it, so the caller never reads the results of a thread still unwinding.
// Used through its shared instance (win_Processing::Shared()).
class win_Processing : public kova_VazorOvaruWindow {
  Q_OBJECT

 public:
  static constexpr int kPollMilliseconds = 100;

  // The open processing window, also while hidden before its modal show;
  // after it has closed, a fresh hidden one.
  static win_Processing& Shared();

  ~win_Processing() override;

  // Kills and drops a thread already held (waiting, with the event loop
  // running, until it has finished), drops the poll timer and watches the
  // new thread (may be none).
  void Setup(std::shared_ptr<KillableThread> thread);

  toolkit::ProgressBar* ProgressBar1;
  QPushButton* b_Cancel;

  // For tests: the held poll timer (nullptr when none) and the thread.
  QTimer* WaitTimer() const { return pWaitTimer; }
  KillableThread* Thread() const { return pThread.get(); }

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

 private:
  win_Processing();

  void b_Cancel_Action();
  void Event_Activate();
  void CheckThread(QTimer* timer);
  void CloseWindow();

  std::shared_ptr<KillableThread> pThread;
  QTimer* pWaitTimer = nullptr;
  bool pStarted = false;
  bool closed = false;
};
