/*
 * Ends a bar's registration from the base destructor, when the derived overrides are already gone.
 */
#include "platform/ProgressBar.h"

#include "platform/kova_Progress.h"

ProgressBar::~ProgressBar() { kova_Progress::ForgetBar(this); }
