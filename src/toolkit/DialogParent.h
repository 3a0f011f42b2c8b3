#pragma once

class QWidget;

// The window a new message box or file dialog is shown over: the active
// window while it is shown, else none. A window that is closing (hidden,
// its deletion queued, as the processing window is once its work ended)
// would delete a box made its child while the box waits for its answer.
QWidget* DialogParent();
