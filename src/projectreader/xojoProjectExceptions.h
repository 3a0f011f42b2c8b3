#pragma once

#include "platform/RuntimeException.h"

// The errors of reading a text-format project. None but OperationException
// carries a message: the class alone tells what happened.
namespace kova_XojoProjectProcessing::Exceptions {

// The base of the reader's operation errors, with an error number and message.
class OperationException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
};

// Bad arguments to the reader (no text, no folder, a folder that is not one).
class BadParametersException : public OperationException {
 public:
  BadParametersException() = default;
};

// A manifest line that cannot be read as an item: an empty type word, or
// fewer than three fields after the name.
ZOB_DECLARE_EXCEPTION(xojoProjectLineItemParsingException, RuntimeException);

}  // namespace kova_XojoProjectProcessing::Exceptions

// The manifest's chain of containers runs in a circle.
ZOB_DECLARE_EXCEPTION(HierarchyLoopException, RuntimeException);
