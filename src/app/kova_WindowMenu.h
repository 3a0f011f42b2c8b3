#pragma once

#include "app/kova_MenuItem.h"

#include <QMenu>
#include <QPointer>
#include <functional>

// The marker of a window the Window menu lists.
class kova_WindowMenuWindow {
 public:
  virtual ~kova_WindowMenuWindow() = default;
};

// One entry of the Window menu: it brings its window to the front by itself.
// It holds the window through a QPointer, so the entry of a window that is
// gone does nothing.
class kova_WindowMenuItem : public kova_MenuItem {
  Q_OBJECT

 public:
  kova_WindowMenuItem(const QString& caption, QWidget* window, QObject* parent = nullptr);

  QWidget* Window() const { return pWindow; }

  // Shows and focuses the window, or beeps while a modal dialog is in front.
  // Answers False in every case.
  bool Event_Action() override;

 private:
  QPointer<QWidget> pWindow;
};

// The Window menu, refilled from the open windows, front to back, every time
// the menus are prepared.
class kova_WindowMenu : public QMenu {
  Q_OBJECT

 public:
  // Which windows take part; by default those that carry the marker.
  using Filter = std::function<bool(QWidget*)>;

  explicit kova_WindowMenu(QWidget* parent = nullptr);

  void SetFilter(Filter shouldList) { filter = std::move(shouldList); }
  static bool IsWindowMenuWindow(QWidget* window);

  void Rebuild();

 private:
  Filter filter = IsWindowMenuWindow;
};
