#pragma once

#include <QMargins>
#include <QSize>

class QScreen;
class QWidget;

// Windows are designed at fixed sizes; some screens (small laptops, or a
// large scale factor) have less free room than a design takes. These fit a
// window to the free area of the screen it opens on, so that every part of
// it can be reached. A window that fits keeps exactly its designed size.
namespace ScreenFit {

// What a window's frame is taken to need while the window system has not
// yet said: a title bar and thin borders.
inline constexpr QMargins kFrameAllowance{4, 32, 4, 4};

// Where a window first appears. Over its parent: centred on the window it
// opens over. On the parent's screen: centred on the screen that window is
// on. On the main screen: centred on the primary screen. By default: where
// the window system puts it, which is what a window that sets nothing gets.
// The window it opens over is its parent's window, else the active window,
// else the frontmost window still shown.
enum class Placement { OverParent, ParentScreen, MainScreen, SystemDefault };

void SetPlacement(QWidget& window, Placement placement);
Placement PlacementOf(const QWidget& window);

// The window the window opens over; nullptr when there is none.
QWidget* ParentWindowOf(const QWidget& window);

// The screen the window opens on: the primary screen for a window placed
// on the main screen; else the screen of the window it opens over (for a
// window placed by default, only its own parent's); else its own.
QScreen* ScreenOf(const QWidget& window);

// The largest size of the window's inside that, with its frame, lies within
// the free area (without panels and task bars) of its screen; an empty size
// when there is no screen.
QSize Room(const QWidget& window);

// Shrinks a window that does not fit its room: its size, its minimum size
// and, for a fixed-size window, its fixed size. A window whose code placed
// it is moved back inside the free area. Anything else is left alone.
void FitWindowToScreen(QWidget& window);

// Moves the window to its first position as its placement says, inside the
// free area of its screen; a window placed by default is left alone.
void PlaceWindow(QWidget& window);

}  // namespace ScreenFit
