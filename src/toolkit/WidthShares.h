#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <vector>

// Shares out the width a host gains over its designed width (or gives up
// under it) among controls that sit side by side: each moves right by one
// share of the difference and widens by another. A row of two fields that
// each take half keeps its order and its gaps at every width: the first
// grows by half, the second moves by half and grows by the other half.
class WidthShares : public QObject {
 public:
  // The host's present width is the designed one.
  explicit WidthShares(QWidget& host);

  // Records the control's present geometry as its design; shares are
  // fractions of the difference (0 to 1).
  void Add(QWidget& control, double moveShare, double growShare);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Entry {
    QPointer<QWidget> control;
    QRect designed;
    double moveShare, growShare;
  };

  void Place(const Entry& entry) const;

  QWidget& host;
  int designedWidth;
  std::vector<Entry> entries;
};
