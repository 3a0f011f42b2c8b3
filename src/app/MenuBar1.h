#pragma once

#include "app/kova_MenuBar.h"
#include "app/kova_MenuItem.h"

#include <span>

// One row of the designed menu bar. A row without a menu is a top-level
// menu; the others are items appended to the menu named in `menu`, in table
// order. Shortcuts are written as designed ("Cmd+W", the command key, which
// is Ctrl here, optionally followed by "Shift+").
struct MenuBar1Row {
  const char* menu;
  const char* name;
  const char* caption;
  const char* shortcut;
  kova_MenuItem::Kind kind;
  bool autoEnable;
  int index;
};

// The designed menu bar: File, Edit, Database (the main window's commands)
// and the development menus Diagnostics, Utilities and Test, which the
// application closes at start.
class MenuBar1 : public kova_MenuBar {
  Q_OBJECT

 public:
  // Builds the six menus in order; an error in one stops the rest.
  explicit MenuBar1(QObject* parent = nullptr);

  // The one instance of the running program, made on the first call.
  static MenuBar1& Shared();
  // Deletes that instance with every menu added to it; the next Shared()
  // makes a fresh one.
  static void DiscardShared();

  static std::span<const MenuBar1Row> Table();
  // "Cmd+" is the Ctrl key.
  static QKeySequence ShortcutFromTable(const QString& designed);

  void FileMenu();
  void EditMenu();
  void DatabaseMenu();
  void DiagnosticsMenu();
  void UtilitiesMenu();
  void TestMenu();

 private:
  void BuildMenu(const QString& menuName);
};

// The items the program looks up in the application's current menu bar;
// nullptr when the bar holds none of that name.
QAction* DiagnosticsMenu();
QAction* DiagnosticsIncludeZOBStructureCommentsInOutput();
QAction* FileShowDatabaseLocation();
