#pragma once

#include "platform/FileLocation.h"

#include <QByteArray>
#include <QString>

// Creates `fileName` in `folder` holding exactly `bytes`, and only when no
// item of that name exists there. The bytes go to a hidden temporary file in
// the same folder first, which is renamed to the final name only after every
// write, the flush and the close succeeded, and the rename never replaces an
// item that appeared meanwhile. So the answer is True only for a complete
// file, and on False nothing new is left in the folder under any name.
//
// A name that is not a plain file name ("", ".", "..", or one holding a "/"),
// which would leave the folder, is refused.
bool WriteNewFile(const FileLocation& folder, const QString& fileName, const QByteArray& bytes);
