#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

// Keeps each control's distances to the edges it is anchored to through
// every resize of its host. A control anchored to both opposite edges
// stretches; to one edge only, it moves with that edge.
class Anchors : public QObject {
 public:
  explicit Anchors(QWidget& host);

  // Records the control's present distances to the host's edges.
  void Anchor(QWidget& control, Qt::Edges edges);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Entry {
    QPointer<QWidget> control;
    Qt::Edges edges;
    int left, top, right, bottom;
  };

  void Place(const Entry& entry) const;

  QWidget& host;
  std::vector<Entry> entries;
};
