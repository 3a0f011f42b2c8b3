/*
 * Both setters end in ShowAsked, which hands the remembered 64-bit value to QProgressBar only
 * while the present range holds it.
 */
#include "toolkit/ProgressBar.h"

#include <limits>

namespace toolkit {

namespace {

// QProgressBar counts in int, so a maximum of 3000000000 becomes 2147483647.
int ClampToInt(qint64 number) {
  const qint64 low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
  return static_cast<int>(number < low ? low : number > high ? high : number);
}

}  // namespace

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent) { setRange(0, 100); }

void ProgressBar::SetValue(qint64 value) {
  asked = value;
  ShowAsked();
}

void ProgressBar::SetMaximum(qint64 maximum) {
  // QProgressBar resets a value that falls outside the new range.
  setRange(0, ClampToInt(maximum));
  ShowAsked();
}

void ProgressBar::SetVisible(bool visible) { setVisible(visible); }

void ProgressBar::RedrawNow() { repaint(); }

void ProgressBar::ShowAsked() {
  // With a maximum of 100, an asked 250 waits here until SetMaximum(300) tries it again.
  if (asked >= minimum() && asked <= maximum()) setValue(ClampToInt(asked));
}

}  // namespace toolkit
