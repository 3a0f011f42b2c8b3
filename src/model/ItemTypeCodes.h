#pragma once

#include <QtGlobal>

// The type codes stored in the "type" columns. Element codes and member codes
// are two separate number spaces: 3 is a module as an element code and a menu
// handler as a member code.

namespace ElementType {
enum : qint64 {
  Class = 1,
  Interface = 2,
  Module = 3,
  Window = 4,
  Menu = 5,  // named, but never read as an element
  ContainerControl = 6,
  Folder = 7,
  WebPage = 8,
  WebDialog = 9,
  WebContainer = 10,
};
}  // namespace ElementType

namespace MemberType {
enum : qint64 {
  Constant = 1,
  EventHandler = 2,
  MenuHandler = 3,
  Method = 4,
  EventDefinition = 5,
  Property = 6,
  Note = 7,  // never filed in a member list
  ExternalMethod = 8,
  SharedMethod = 9,
  Delegate = 10,
  ComputedProperty = 11,
  SharedComputedProperty = 12,
  SharedProperty = 13,
  Structure = 14,
  Enum = 15,
};
}  // namespace MemberType
