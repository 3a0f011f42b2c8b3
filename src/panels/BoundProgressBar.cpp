/*
 * Hands kova_Progress the bar, and at the end null rather than an earlier bar.
 */
#include "panels/BoundProgressBar.h"

#include "platform/kova_Progress.h"

BoundProgressBar::BoundProgressBar(ProgressBar* bar) { kova_Progress::SetBar(bar); }

BoundProgressBar::~BoundProgressBar() { kova_Progress::SetBar(nullptr); }
