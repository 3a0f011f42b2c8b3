#pragma once

#include <QString>
#include <functional>

// A member's declared parameter text as page markup in which each
// parameter's type is a link: the text reads as the project writes it
// (encoded as PageText::FromText encodes it), and every type that linkOf
// gives a link for stands in <a class="type" href="link">…</a>. A type
// without a link stays plain text.
//
// The parameters are cut at commas outside quotation marks and brackets, so
// a default "a, b" and a dimension "(,)" stay whole; a parameter's type is
// what follows its first " As " (without regard to case) up to a "="
// outside quotation marks. A parameter without " As " is left as written.
QString LinkedParameterMarkup(const QString& parameters, const std::function<QString(const QString&)>& linkOf);
