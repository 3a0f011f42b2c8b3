#pragma once

#include "toolkit/ModalRunner.h"

#include <QDialog>
#include <functional>

// Acts on the next modal window as soon as it shows, through the modal
// runner's script seam, so no test waits for a person.
inline void WhenModalShows(std::function<void(QWidget*)> act) {
  ModalRunner::AddScript([act](QDialog& shown) { act(&shown); });
}
