#pragma once

#include <QString>

// One member left out of a rescan because its element holds it more than once.
struct zoDuplicateInfo {
  QString pFullName;  // the element change's best name, ".", the member's signature
  QString pType;      // singular display name of the member's kind
};
