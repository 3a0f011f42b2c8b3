#pragma once

#include "platform/FileLocation.h"
#include "platform/RawText.h"
#include "projectreader/kova_FileProcessingExceptions.h"

#include <QString>

namespace kova_FileProcessing {

// Reads the whole file in one go and returns its bytes exactly as stored:
// line ends, a byte-order mark and trailing blanks all stay. A non-empty
// `encoding` only marks the result; the bytes are never converted.
//
// Raises Exceptions::BadParametersException when `file` is none, a folder or
// missing (checked before anything is opened), and
// Exceptions::IOErrorException with the file's error code and text when it
// cannot be opened or read.
RawText LoadTextFileContents(const FileLocation& file, const QString& encoding = QString());

}  // namespace kova_FileProcessing
