#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <utility>

class QAction;
class QMenu;
class QMenuBar;

// The one menu tree every window shows. It owns its top-level menus; each
// window's QMenuBar attached to it shows the same menus, built from the same
// actions, so a check mark, an enabled state or a rebuilt menu shows in every
// window at once. Items are found by name without regard to case.
class kova_MenuBar : public QObject {
  Q_OBJECT

 public:
  explicit kova_MenuBar(QObject* parent = nullptr);
  ~kova_MenuBar() override;

  // A top-level menu whose own item bears the name and the caption.
  static QMenu* NewMenu(const QString& name, const QString& caption);

  // Appends the menu at the end of the bar (taking it over) and of every
  // attached QMenuBar.
  void Append(QMenu* menu);
  // Closes the menu: takes it off the bar and deletes it with its items.
  void Close(QMenu* menu);

  QList<QMenu*> Menus() const;
  // The top-level menu of that name, or nullptr.
  QMenu* Child(const QString& name) const;
  // The item of that name anywhere in the tree (a menu answers with its own
  // item), or nullptr.
  QAction* FindItem(const QString& name) const;
  // Every item of the tree, menus' own items included, top to bottom.
  QList<QAction*> AllItems() const;

  // Shows this bar's menus in the window's QMenuBar and keeps them there.
  void Attach(QMenuBar& windowBar);
  // Runs the enabling pass before the menu (a submenu built later) opens.
  void Watch(QMenu& menu);

  // The application's menu bar; nullptr before one is set. While set, the
  // enabling pass also runs before Qt looks up a typed shortcut of it.
  static kova_MenuBar* Application();
  static void SetApplication(kova_MenuBar* bar);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool HasShortcut(const QKeySequence& keys) const;

  QList<QPointer<QMenu>> menus;
  QList<QPointer<QMenuBar>> windowBars;
  QList<QPointer<QMenu>> watched;
  std::pair<quint64, int> lastOverride{0, 0};  // timestamp and keys of the last press
};
