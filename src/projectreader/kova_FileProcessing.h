#pragma once

#include "platform/FileLocation.h"
#include "platform/RawText.h"
#include "projectreader/kova_FileProcessingExceptions.h"

#include <QString>

namespace kova_FileProcessing {

// The largest file read whole. A project item file is a few hundred
// kilobytes at most; anything near this size is not one.
constexpr qint64 kMaxTextFileSize = qint64(256) * 1024 * 1024;

// Reads the whole file in one go and returns its bytes exactly as stored:
// line ends, a byte-order mark and trailing blanks all stay. A non-empty
// `encoding` only marks the result; the bytes are never converted.
//
// Raises Exceptions::BadParametersException when `file` is none, a folder or
// missing (checked before anything is opened), and
// Exceptions::IOErrorException with the file's error code and text when it
// cannot be opened or read. A file that is not a regular one once links are
// followed (a FIFO, a socket, a device) or that holds more than
// kMaxTextFileSize bytes is refused with IOErrorException naming it, before
// it is opened.
RawText LoadTextFileContents(const FileLocation& file, const QString& encoding = QString());

}  // namespace kova_FileProcessing
