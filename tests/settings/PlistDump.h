#pragma once

#include "settings/kova_PropertyCore.h"
#include "settings/kova_PropertyList.h"

#include <QString>
#include <memory>

// A property-list tree as one line of text, so a test compares whole trees:
// {key=kind:text, ...} for dictionaries, [...] for arrays, kind:text for
// scalars, with data shown as its decoded bytes and "absent" for no object.
QString DumpValue(const std::shared_ptr<kova_PropertyCore>& value);
QString DumpList(const kova_PropertyList& list);
