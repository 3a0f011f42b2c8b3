#pragma once

#include <QString>

// The HTML the Markdown converter gives, cleaned down to what documentation
// needs before it reaches a page. The converter passes the author's raw HTML
// through, so a note could otherwise run script on the page, or leave a tag
// open that swallows the page around it.
//
// The fragment is parsed as HTML5 (as a browser parses it inside a <div>) and
// written back element by element, keeping only an allow-list: headings,
// paragraphs, lists, definition lists, emphasis, code and pre, blockquote,
// tables, links, images, line breaks, rules, and the footnote markup. An
// element that is not allowed loses its tags but keeps its text; script and
// style go with their content. Of the attributes only the allowed ones stay:
// href and src with an http, https or mailto address or a relative one,
// alt, title, the footnote classes, the table cells' spans and alignment
// (the converter's "align" written as a style), and ids, which take a
// prefix of their text so that they are unique on the page (links within
// the text to them follow). "<" and a letter in prose stays text. Every
// element is closed inside the fragment. What the allow-list keeps stays
// byte for byte as the converter wrote it.
namespace mmd {

// The cleaned form of converted HTML; its ids begin with idPrefix.
QString CleanConvertedHtml(const QString& html, const QString& idPrefix);

// The prefix the ids of one converted text take: "md", eight hexadecimal
// digits of a hash of the Markdown, and "-", the same in every build.
QString ConvertedIdPrefix(const QString& markdown);

// The converter's answer for the Markdown as pages take it: cleaned, with
// the ids of that text. Every conversion passes through here once.
QString CleanConversion(const QString& markdown, const QString& html);

// Cleaned HTML as phrase content, for a summary that stands inside a
// paragraph or a table cell: blocks lose their tags (their texts are parted
// by a blank), ids and footnotes are left out, the rest stays. Trimmed.
QString ConvertedPhrase(const QString& cleanedHtml);

}  // namespace mmd
