#pragma once

#include "app/kova_MenuItem.h"

#include <QByteArray>
#include <QMenu>

// One entry of the Open Recent submenu: the document's file name as its
// caption, its saved location and its shell path when the entry was made.
class kova_RecentFileMenuItem : public kova_MenuItem {
  Q_OBJECT

 public:
  kova_RecentFileMenuItem(const QString& name, const QByteArray& saveInfo, const QString& shellPath,
                          QObject* parent = nullptr);

  // The file name as given; the caption shows it with "&" kept literal.
  QString GetName() const { return pName; }
  QByteArray GetSaveInfo() const { return pSaveInfo; }
  QString GetShellPath() const { return pShellPath; }

  // Opens the entry's document through the application; answers False.
  bool Event_Action() override;

 private:
  QString pName;
  QByteArray pSaveInfo;
  QString pShellPath;
};

// The Open Recent submenu: the recent entries, newest first, a separator and
// the Clear Menu entry.
class kova_OpenRecentMenuItem : public QMenu {
  Q_OBJECT

 public:
  explicit kova_OpenRecentMenuItem(QWidget* parent = nullptr);
};

// "Clear Menu": empties the list and writes the file with its header alone.
// Only the enabling pass turns it on, while the list holds an entry.
class kova_ClearOpenRecentMenuItem : public kova_MenuItem {
  Q_OBJECT

 public:
  explicit kova_ClearOpenRecentMenuItem(QObject* parent = nullptr);
  bool Event_Action() override;
};
