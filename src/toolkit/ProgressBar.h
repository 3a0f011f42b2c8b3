#pragma once

#include "platform/ProgressBar.h"

#include <QProgressBar>

namespace toolkit {

// The progress bar control the progress driver drives. A maximum of 0 shows
// the busy bar. A value above the present maximum is kept and shown once a
// maximum admits it, since the driver sets the value before the maximum.
class ProgressBar : public QProgressBar, public ::ProgressBar {
  Q_OBJECT

 public:
  explicit ProgressBar(QWidget* parent = nullptr);

  void SetValue(qint64 value) override;
  void SetMaximum(qint64 maximum) override;
  void SetVisible(bool visible) override;
  void RedrawNow() override;

  qint64 AskedValue() const { return asked; }

 private:
  void ShowAsked();

  qint64 asked = 0;
};

}  // namespace toolkit
