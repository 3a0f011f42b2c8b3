#pragma once

#include <QWidget>

// The splash window: frameless, the application's icon, name, version and
// copyright years.
class StandInSplash : public QWidget {
  Q_OBJECT

 public:
  explicit StandInSplash(QWidget* parent = nullptr);
};
