#pragma once

#include <QString>

// Marks an item that declares a type other declarations can name; its full
// name is what such declarations write.
class zoItemForType {
 public:
  virtual ~zoItemForType() = default;
  virtual QString GetFullName() const = 0;
};
