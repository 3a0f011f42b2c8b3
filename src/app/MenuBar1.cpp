/*
 * Builds the application's menu bar from one constant table. The constructor runs the menu
 * methods, and each passes its menu's name to BuildMenu, which appends the top-level menu and
 * fills it from the rows that name it. One shared instance is made on demand and deleted before
 * the application object goes. The free functions at the end search whichever bar the application
 * uses at the moment, which need not be this one.
 */
#include "app/MenuBar1.h"

#include "platform/RuntimeException.h"

#include <QCoreApplication>
#include <QMenu>

namespace {

using Kind = kova_MenuItem::Kind;
// Marks a row without an index; the handler of such an item receives 0.
constexpr int kNone = kova_MenuItem::kNoIndex;

// The designed menu bar, in order.
constexpr MenuBar1Row kTable[] = {
    {"", "FileMenu", "&File", "", Kind::Plain, true, kNone},
    {"FileMenu", "FileCreateNewDatabase", "Create New Database...", "", Kind::Plain, true, kNone},
    {"FileMenu", "FileLocateDatabase", "Locate Database...", "", Kind::Plain, true, kNone},
    {"FileMenu", "FileShowDatabaseLocation", "Show Database Location", "", Kind::Plain, false, kNone},
    {"FileMenu", "UntitledSeparator1", "-", "", Kind::Plain, true, kNone},
    {"FileMenu", "FileReloadTemplates", "Reload Templates", "", Kind::Plain, true, kNone},
    {"FileMenu", "FileOpenCustomTemplatesFolder", "Open Custom Templates Folder", "", Kind::Plain, true, 0},
    {"FileMenu", "FileShowTemplateProblems", "Show Template Problems...", "", Kind::Plain, true, kNone},
    {"FileMenu", "FileCloneBuiltInTemplate", "Clone Built In Template...", "", Kind::Plain, true, kNone},
    {"FileMenu", "UntitledSeparator2", "-", "", Kind::Plain, true, kNone},
    {"FileMenu", "FileClose", "Close", "Cmd+W", Kind::Plain, true, kNone},
    {"FileMenu", "FileQuit", "&Quit", "Cmd+Q", Kind::Quit, true, kNone},
    {"", "EditMenu", "&Edit", "", Kind::Plain, true, kNone},
    {"EditMenu", "EditUndo", "&Undo", "Cmd+Z", Kind::Plain, true, kNone},
    {"EditMenu", "UntitledMenu1", "-", "", Kind::Plain, true, kNone},
    {"EditMenu", "EditCut", "Cu&t", "Cmd+X", Kind::Plain, true, kNone},
    {"EditMenu", "EditCopy", "&Copy", "Cmd+C", Kind::Plain, true, kNone},
    {"EditMenu", "EditPaste", "&Paste", "Cmd+V", Kind::Plain, true, kNone},
    {"EditMenu", "EditClear", "&Delete", "", Kind::Plain, true, kNone},
    {"EditMenu", "UntitledMenu0", "-", "", Kind::Plain, true, kNone},
    {"EditMenu", "EditSelectAll", "Select &All", "Cmd+A", Kind::Plain, true, kNone},
    {"EditMenu", "UntitledSeparator", "-", "", Kind::Plain, true, kNone},
    {"EditMenu", "EditPreferences", "Preferences...", "", Kind::Preferences, true, 0},
    // The commands of the main window's side-bar and panel buttons; only
    // the main window enables them, each as its button is enabled.
    {"", "DatabaseMenu", "&Database", "", Kind::Plain, true, kNone},
    {"DatabaseMenu", "DatabaseAddItem", "Add Item...", "Cmd+Shift+N", Kind::Plain, false, kNone},
    {"DatabaseMenu", "DatabaseRemoveItem", "Remove Selected Item", "Cmd+Shift+Del", Kind::Plain, false, kNone},
    {"DatabaseMenu", "UntitledSeparator3", "-", "", Kind::Plain, true, kNone},
    {"DatabaseMenu", "DatabaseRescanSource", "Rescan Source Contents", "Cmd+R", Kind::Plain, false, kNone},
    {"DatabaseMenu", "UntitledSeparator4", "-", "", Kind::Plain, true, kNone},
    {"DatabaseMenu", "DatabaseBuild", "Build", "Cmd+B", Kind::Plain, false, kNone},
    {"DatabaseMenu", "DatabaseBuildAndPreview", "Build and Preview", "Cmd+Shift+B", Kind::Plain, false, kNone},
    {"", "DiagnosticsMenu", "Diagnostics", "", Kind::Plain, true, kNone},
    {"DiagnosticsMenu", "DiagnosticsIncludeZOBStructureCommentsInOutput",
     "Include ZOB Structure Comments in Output", "", Kind::Plain, true, kNone},
    {"DiagnosticsMenu", "DiagnosticsVerifyDatabaseFileMatchesCurrentStructure",
     "Verify Database File Matches Current Structure...", "", Kind::Plain, true, kNone},
    {"", "UtilitiesMenu", "Utilities", "", Kind::Plain, true, kNone},
    {"UtilitiesMenu", "UtilitiesTemplateAssembler", "Template Assembler...", "", Kind::Plain, true, kNone},
    {"UtilitiesMenu", "UtilitiesTypeExtractor", "Type Extractor...", "", Kind::Plain, true, kNone},
    {"", "TestMenu", "Test", "", Kind::Plain, true, kNone},
    {"TestMenu", "TestTestWalk", "TestWalk", "", Kind::Plain, true, kNone},
};

// Owned here. Null before the first Shared() and again after DeleteShared().
MenuBar1* gShared = nullptr;

// Clearing the pointer lets this run more than once, since deleting null does nothing. That
// happens when DiscardShared() comes before the end of the program, or when Shared() has made a
// fresh instance and registered the routine again.
void DeleteShared() {
  delete gShared;
  gShared = nullptr;
}

// Having no application bar at all counts as not found.
QAction* FindInApplicationBar(const QString& name) {
  kova_MenuBar* bar = kova_MenuBar::Application();
  return bar ? bar->FindItem(name) : nullptr;
}

}  // namespace

// Each call appends its menu, so the order of these calls, not that of the top-level rows in the
// table, sets the order in the bar.
MenuBar1::MenuBar1(QObject* parent) : kova_MenuBar(parent) {
  FileMenu();
  EditMenu();
  DatabaseMenu();
  DiagnosticsMenu();
  UtilitiesMenu();
  TestMenu();
}

// Makes widgets, so the QApplication must exist before the first call.
MenuBar1& MenuBar1::Shared() {
  if (!gShared) {
    gShared = new MenuBar1;
    // The menus are widgets: they go before the application object.
    qAddPostRoutine(DeleteShared);
  }
  return *gShared;
}

// References obtained from Shared() before this call must not be used afterwards.
void MenuBar1::DiscardShared() { DeleteShared(); }

std::span<const MenuBar1Row> MenuBar1::Table() { return kTable; }

// Only a leading "Cmd+" is replaced: its first three characters become "Ctrl", so "Cmd+Shift+N"
// turns into "Ctrl+Shift+N". An empty text gives an empty sequence, which means no shortcut.
// PortableText makes the reading independent of the user's language.
QKeySequence MenuBar1::ShortcutFromTable(const QString& designed) {
  QString keys = designed;
  if (keys.startsWith(QLatin1String("Cmd+"))) keys.replace(0, 3, QStringLiteral("Ctrl"));
  return QKeySequence(keys, QKeySequence::PortableText);
}

void MenuBar1::FileMenu() { BuildMenu(QStringLiteral("FileMenu")); }
void MenuBar1::EditMenu() { BuildMenu(QStringLiteral("EditMenu")); }
void MenuBar1::DatabaseMenu() { BuildMenu(QStringLiteral("DatabaseMenu")); }
void MenuBar1::DiagnosticsMenu() { BuildMenu(QStringLiteral("DiagnosticsMenu")); }
void MenuBar1::UtilitiesMenu() { BuildMenu(QStringLiteral("UtilitiesMenu")); }
void MenuBar1::TestMenu() { BuildMenu(QStringLiteral("TestMenu")); }

// Goes through the table twice, because the menu has to exist before items can be put into it. The
// items keep their table order.
void MenuBar1::BuildMenu(const QString& menuName) {
  for (const MenuBar1Row& row : kTable) {
    // An empty menu field marks a top-level row.
    if (*row.menu == '\0' && menuName == QLatin1String(row.name))
      Append(NewMenu(QString::fromLatin1(row.name), QString::fromLatin1(row.caption)));
  }
  for (const MenuBar1Row& row : kTable) {
    // This also skips the top-level rows: their menu field is empty, while menuName is not.
    if (menuName != QLatin1String(row.menu)) continue;
    QMenu* menu = Child(menuName);
    // Reached when rows name a menu that has no top-level row of its own.
    if (!menu) throw NilObjectException(QStringLiteral("No menu named ") + menuName);
    auto* item = new kova_MenuItem(QString::fromLatin1(row.caption), menu);
    // The name, not the caption, ties the item to its handler. A caption can change freely; a
    // changed name must also change wherever handlers are added or items are looked up.
    item->SetName(QString::fromLatin1(row.name));
    // Kind::Quit lets MenuDispatch quit for this item without a registered handler.
    item->SetKind(row.kind);
    // Items with false here stay disabled in the enabling pass until the application or the front
    // window turns them on.
    item->SetAutoEnable(row.autoEnable);
    item->SetIndex(row.index);
    if (!item->isSeparator()) item->setShortcut(ShortcutFromTable(QString::fromLatin1(row.shortcut)));
    menu->addAction(item);
  }
}

// Not the MenuBar1 member of the same name: this one builds nothing. Inside the class the
// unqualified name means the member.
QAction* DiagnosticsMenu() { return FindInApplicationBar(QStringLiteral("DiagnosticsMenu")); }

QAction* DiagnosticsIncludeZOBStructureCommentsInOutput() {
  return FindInApplicationBar(QStringLiteral("DiagnosticsIncludeZOBStructureCommentsInOutput"));
}

QAction* FileShowDatabaseLocation() { return FindInApplicationBar(QStringLiteral("FileShowDatabaseLocation")); }
