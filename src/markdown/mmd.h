#pragma once

#include <QString>

// Markdown to HTML through the "multimarkdown" converter in the bundle's
// Resources folder. Holds no state; each call runs the converter once, unless
// the calling thread has installed a conversion hook (ConversionHook.h), which
// then answers in its place.
namespace mmd {

class ConversionBudget;

// The HTML for the Markdown text: the installed hook's answer, or else the
// answer of MultimarkdownByCommand, cleaned for a page (MarkdownCleaner.h).
QString Multimarkdown(const QString& markdown);

// The HTML the converter prints for the Markdown text, or the empty text when
// the converter is missing, no temporary file can be made, or the converter
// does not end normally with exit code 0. Blocks until the converter ends;
// on a worker thread a kill request stops the converter and the thread.
// A converter the budget gives up (ConversionBudget.h; without one, a budget
// of the text's own: ConversionTimeLimitMs() from its start) is killed and
// the answer is PlainTextInPlaceOf the text; timedOut, when given, tells so.
// On a closed budget that is the answer at once.
// Raises IOException when the Markdown cannot be written to the temporary file.
QString MultimarkdownByCommand(const QString& markdown, bool* timedOut = nullptr,
                               ConversionBudget* budget = nullptr);

// How long one conversion may take, and all the texts of a build together
// beyond their grace. A note of ordinary size converts in a few
// milliseconds; texts the converter handles in time that grows with the
// cube of a nesting depth or the square of a run of characters can take
// minutes. Ten seconds is far beyond the first and keeps a build with any
// number of the second within seconds.
constexpr int kConversionTimeLimitMs = 10000;
// How long a text of a build converts before it draws on the build's time:
// far beyond an ordinary note, a converter's restart included, and beyond
// most long ones (a note of 70 kB takes about a second).
constexpr int kConversionGraceMs = 1000;
// The limit in force: kConversionTimeLimitMs unless a test has set another.
int ConversionTimeLimitMs();
// For tests: a shorter limit for every thread; 0 or less goes back to the
// default.
void SetConversionTimeLimitMsForTesting(int milliseconds);

// What a page shows for a text that could not be converted in time: the text
// itself, escaped for HTML, as preformatted plain text.
QString PlainTextInPlaceOf(const QString& markdown);

// The path of the "multimarkdown" command in the bundle's Resources folder,
// or the empty text when it is not there.
QString CommandPath();

// Whether the file at the path is one of the temporary files that the
// conversion may delete: its name begins with the application identifier and
// "-temp", its path begins with "/tmp/", or its name ends in ".tmp" (case
// ignored throughout).
bool LooksLikeTemporaryFile(const QString& path);

}  // namespace mmd
