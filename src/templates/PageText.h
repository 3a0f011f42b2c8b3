#pragma once

#include <QString>

// The form in which a value of the project reaches a page. A page holds
// three kinds of text: the template's own, the engine's own markup (link
// addresses it made) and what the project wrote. Only the last is changed
// here, once, before it is placed in the page:
//  - a control character (U+0000 to U+001F but tab, line feed and carriage
//    return; U+007F to U+009F) or a noncharacter, none of which a page may
//    hold, is shown as the project writes such a character in a string
//    constant: "\x" and two hexadecimal digits per UTF-8 byte, so U+0000
//    reads "\x00" and U+0085 "\xC2\x85";
//  - a "[" directly before "ZOB:" (in any case) becomes "&#91;": the page
//    shows the same bracket, but the link resolution, which looks for
//    "[[ZOB:LINKTARGET:" in the page's text, never takes what the project
//    wrote for a placeholder of its own.
namespace PageText {

// Plain text of the project: the above, and & ' " < > encoded as entities.
QString FromText(const QString& text);

// HTML that came from the project's text (the Markdown converter's output,
// or a value the item encoded itself): the above only, its markup kept.
QString FromMarkup(const QString& html);

}  // namespace PageText
