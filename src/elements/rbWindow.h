/*
 * Adds the desktop window type code to the shared window behaviour.
 */
#pragma once

#include "elements/rbWindowCore.h"
#include "model/ItemTypeCodes.h"

class rbWindow : public rbWindowCore {
 public:
  qint64 GetTypeID() const override { return ElementType::Window; }
};
