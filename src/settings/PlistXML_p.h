#pragma once

#include "settings/kova_PropertyCore.h"

#include <QString>
#include <memory>

class XMLNode;

namespace PlistXML {

inline const QString kLineEnd = QStringLiteral("\n");
inline const QString kLoopComment =
    QStringLiteral("ERROR: A loop was detected and avoided in the plist structure!");

// `depth` tab characters (none for a depth below 1).
QString Tabs(qint64 depth);

// Whether the element names a value: dict, array, string, integer, real,
// data, date, true or false, in any letter case.
bool IsValueElement(const XMLNode& node);

// The value a value element gives, or nullptr where the reading rules give
// none (a string, integer, real or data element with several child nodes, a
// date element without exactly one).
std::shared_ptr<kova_PropertyCore> ValueFromElement(const XMLNode& element);

}  // namespace PlistXML
