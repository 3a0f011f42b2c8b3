#pragma once

#include "platform/RuntimeException.h"

#include <QString>

// The errors of whole-file loading. Callers catch OperationException, which
// covers the whole family.
namespace kova_FileProcessing::Exceptions {

class OperationException : public RuntimeException {
 public:
  OperationException(qint64 errorNumber, const QString& message)
      : RuntimeException(errorNumber, message) {}
  explicit OperationException(const QString& message) : RuntimeException(message) {}

 protected:
  OperationException() = default;
};

// No file, a folder, or a file that does not exist: number 0, no message.
class BadParametersException : public OperationException {
 public:
  BadParametersException() = default;
};

// The file could not be opened or read; carries the file error's code and text.
class IOErrorException : public OperationException {
 public:
  IOErrorException(qint64 errorNumber, const QString& message)
      : OperationException(errorNumber, message) {}
};

}  // namespace kova_FileProcessing::Exceptions
