#pragma once

#include <QByteArray>
#include <QString>

// Base64 text broken into lines of a fixed width (76 by default), the form
// stored saved locations and data values take. Decoding ignores the line
// breaks and any other white space.
QString EncodeBase64Lines(const QByteArray& bytes, qsizetype lineWidth = 76);
QByteArray DecodeBase64Lines(const QString& text);
