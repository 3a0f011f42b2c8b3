#pragma once

#include <QString>
#include <Qt>

class Anchors;
class QLabel;
class QPushButton;
class QWidget;
class win_Main;

// The small steps every panel of this folder repeats when it lays out its
// controls from its design table, and the main window that holds a panel.
namespace PanelWidgets {

// Names the control, places it in its parent's coordinates and anchors it
// to the edges given (none when `edges` is empty).
void Place(Anchors& anchors, QWidget* control, const QString& name, int left, int top, int width, int height,
           Qt::Edges edges);

QLabel* NewLabel(QWidget* parent, const QString& text);
QPushButton* NewButton(QWidget* parent, const QString& caption);

// The main window that ultimately holds the widget, or nullptr.
win_Main* MainWindowOf(const QWidget* widget);

constexpr Qt::Edges kLT = Qt::LeftEdge | Qt::TopEdge;
constexpr Qt::Edges kLTR = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge;
constexpr Qt::Edges kAll = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;

}  // namespace PanelWidgets
