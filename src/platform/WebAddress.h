#pragma once

#include <QString>

// Whether the text is an absolute http or https address that can stand in an
// href as it is: "http://" or "https://" (in any case), a host, then only the
// characters a web address holds unencoded (RFC 3986), each "%" starting an
// escape of two hexadecimal digits. Blanks, quotes, angle brackets, back
// slashes and characters outside ASCII are refused, as is surrounding white
// space.
bool IsWebAddress(const QString& text);
