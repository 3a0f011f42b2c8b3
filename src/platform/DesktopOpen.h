#pragma once

#include <QString>

// Opening a local page or folder on the desktop for the user (DesktopActions)
// and, when the desktop cannot (no web browser, no file manager), a message
// that names the page or folder, so that the user can open it by hand.
namespace DesktopOpen {

// In the default web browser; false after the message.
bool Page(const QString& path);
// In the file manager; false after the message.
bool Folder(const QString& path);

}  // namespace DesktopOpen
