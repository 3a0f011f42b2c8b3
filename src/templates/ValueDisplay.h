#pragma once

#include <QString>
#include <QtGlobal>

// How a member's value is shown where many members are listed. A constant
// may hold a whole file's text; printed whole in its element's summary it
// makes that page megabytes long, so lists show its first lines and the
// member's own page shows the rest on request.
namespace ValueDisplay {

// A value is long past three lines or 200 characters: that is about what a
// member's one-sentence summary takes in the lists, so a cut value is never
// taller than the entries around it, and a value of that size is still
// read at a glance, whole.
inline constexpr qsizetype kSummaryLines = 3;
inline constexpr qsizetype kSummaryCharacters = 200;

bool IsLong(const QString& value);
// The value's first kSummaryLines lines, cut to kSummaryCharacters
// characters (never inside a surrogate pair); the whole value when it is
// not long.
QString Summary(const QString& value);
// Whether a value of the declared type is written in quotation marks in the
// project: "String" or "Text", in any case.
bool IsQuotedType(const QString& type);

}  // namespace ValueDisplay
