#pragma once

// Whether a window could be shown at all, asked before the application
// object is made: Qt ends the process (with a core dump) when the platform
// it is to show windows on is not there.
namespace DisplayCheck {

// True when the chosen Qt platform needs no display server (offscreen,
// minimal, a frame buffer ...), or when the server it needs is named in the
// environment: DISPLAY for X11, WAYLAND_DISPLAY for Wayland. With no
// platform chosen, either server will do. A server that is named but does
// not answer is not noticed here.
bool HasDisplay();

}  // namespace DisplayCheck
