#include "app/DatabaseWindow.h"

DatabaseWindow::DatabaseWindow(QWidget* parent) : QMainWindow(parent) {}
