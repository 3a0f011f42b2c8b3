#pragma once

#include <QString>

// Makes text safe to place in HTML by encoding the five characters
// & ' " < > as entities. Nothing else is touched, and entities already in the
// text are encoded once more (their ampersand becomes "&amp;").
QString EncodeHTMLEntities(const QString& text);
