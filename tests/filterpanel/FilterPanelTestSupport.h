#pragma once

#include "filterpanel/DetailsFilterContainer.h"
#include "filterpanel/FilterPopupMenu.h"

#include <QLabel>
#include <QList>
#include <QRect>
#include <QTabWidget>

// The panel's filter popups, walking its control list.
inline QList<FilterPopupMenu*> PopupsOf(const DetailsFilterContainer& panel) {
  QList<FilterPopupMenu*> popups;
  for (int index = 0; index < panel.ControlCount(); ++index)
    if (auto* popup = qobject_cast<FilterPopupMenu*>(panel.ControlAt(index))) popups.append(popup);
  return popups;
}

// A control's place in panel coordinates.
inline QRect PanelPlace(const DetailsFilterContainer& panel, const QWidget& control) {
  return QRect(control.mapTo(&panel, QPoint()), control.size());
}

// The 1-based page of a control on the tab panel; 0 for the top controls.
inline int PageOf(const DetailsFilterContainer& panel, const QWidget& control) {
  return panel.TabPanel1()->indexOf(control.parentWidget()) + 1;
}

// The labels of a page with that text.
inline QList<QLabel*> LabelsOnPage(const DetailsFilterContainer& panel, int page, const QString& text) {
  QList<QLabel*> labels;
  for (QLabel* label : panel.TabPanel1()->widget(page - 1)->findChildren<QLabel*>())
    if (label->text() == text) labels.append(label);
  return labels;
}
