/*
 * Only passes the parent on; loading is left to derived windows.
 */
#include "app/DatabaseWindow.h"

DatabaseWindow::DatabaseWindow(QWidget* parent) : kova_DocWindow(parent) {}
