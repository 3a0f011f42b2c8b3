#pragma once

#include <QWidget>

class QTimer;

// A small turning wheel that shows work under way; it turns while visible.
class ProgressWheel : public QWidget {
  Q_OBJECT

 public:
  explicit ProgressWheel(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QTimer* timer;
  int step = 0;
};
