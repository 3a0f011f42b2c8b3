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

// The screen the window opens on: its parent's when it has one, as it is
// placed over its parent, else its own.
QScreen* ScreenOf(const QWidget& window);

// The largest size of the window's inside that, with its frame, lies within
// the free area (without panels and task bars) of its screen; an empty size
// when there is no screen.
QSize Room(const QWidget& window);

// Shrinks a window that does not fit its room: its size, its minimum size
// and, for a fixed-size window, its fixed size. A window whose code placed
// it is moved back inside the free area. Anything else is left alone.
void FitWindowToScreen(QWidget& window);

}  // namespace ScreenFit
