#pragma once

#include <QList>
#include <QString>
#include <functional>

class MenuHandlerHost;
class QAction;
class QWidget;
class kova_MenuBar;

// How a chosen item or a typed shortcut reaches its code, and the enabling
// pass that runs before a menu opens or a shortcut is looked up.
namespace MenuDispatch {

// The application level of the handler look-up; nullptr for none. Not owned.
void SetApplicationHost(MenuHandlerHost* host);
MenuHandlerHost* ApplicationHost();

// What a quit item does when chosen. By default it closes every window (a
// window that refuses stops it) and then ends the event loop with 0; an
// empty action goes back to that.
void SetQuitAction(std::function<void()> quit);

// The front window (the window registry's first window, else Qt's active
// window), and its handler level when it has one.
QWidget* FrontWindow();
MenuHandlerHost* FrontWindowHost();

// The open windows, front to back: the window registry's, then any other
// top-level window made and not closed (one never shown, say).
QList<QWidget*> OpenWindowsFrontToBack();

// The item's own action first (a quit item quits; an editing item acts on
// the focused text widget), then the front window's handler of the
// item's name, then the application's. True when one of them dealt with it.
bool Dispatch(QAction& item);

// Disables every item of the bar, turns on those with automatic enabling,
// then runs the application's and the front window's enabling events.
void PrepareMenus(kova_MenuBar& bar);

}  // namespace MenuDispatch
