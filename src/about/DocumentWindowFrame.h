#pragma once

#include <QSize>
#include <QString>

class QWidget;

// An ordinary titled window with a close box and no other frame buttons, of
// a fixed size, that deletes itself when it closes.
void MakeDocumentWindow(QWidget& window, const QString& title, QSize size);

// Places the window in the middle of the main screen.
void CentreOnMainScreen(QWidget& window);
