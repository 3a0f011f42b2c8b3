/*
 * Adds the web container type code to the shared window behaviour.
 */
#pragma once

#include "elements/rbWindowCore.h"
#include "model/ItemTypeCodes.h"

class rbWebContainer : public rbWindowCore {
 public:
  qint64 GetTypeID() const override { return ElementType::WebContainer; }
};
