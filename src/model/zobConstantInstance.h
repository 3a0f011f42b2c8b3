#pragma once

#include <QString>

// A constant's definition for one platform and one language.
struct zobConstantInstance {
  QString pDefinition;  // decoded like the constant's default value
  QString pLanguage;
  QString pPlatform;
};
