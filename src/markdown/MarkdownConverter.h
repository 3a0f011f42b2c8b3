#pragma once

#include "markdown/ConversionBudget.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class QProcess;

namespace mmd {

// A long-lived converter process, the "markdown-converter" script in the
// bundle's Resources folder, that turns Markdown into the same HTML as the
// "multimarkdown" command without a process start per text. Texts and answers
// travel over its standard input and output, each as its length in bytes in
// decimal digits, a line feed and the bytes. Belongs to the thread that made
// it, like the process it runs.
class MarkdownConverter {
 public:
  enum class Outcome {
    Converted,    // the HTML the command would print
    Failed,       // the conversion died, where the command ends with an error
    Unavailable,  // no answer: the process did not start, died or misspoke
    TimedOut,     // no answer within the time limit; the process was killed
  };
  struct Answer {
    Outcome outcome = Outcome::Unavailable;
    QByteArray html;
  };

  explicit MarkdownConverter(QString scriptPath);
  ~MarkdownConverter();
  MarkdownConverter(const MarkdownConverter&) = delete;
  MarkdownConverter& operator=(const MarkdownConverter&) = delete;

  // The converter script in the bundle's Resources folder, or the empty text
  // when it is not there.
  static QString ScriptPath();

  // Converts the Markdown bytes, starting the process when none runs. Between
  // waits for the answer it calls whileWaiting, which may throw to stop: the
  // process is then killed and the error passes on. After an Unavailable
  // answer the next call starts a fresh process, until a start fails or a
  // few have been made; from then on every answer is Unavailable. A text
  // the budget gives up (ConversionBudget.h; without one, a budget of the
  // text's own: mmd::ConversionTimeLimitMs() from its start) is TimedOut:
  // the process is killed, and the next call starts a fresh one without
  // counting it as one that died. On a closed budget every answer is
  // TimedOut at once.
  Answer Convert(const QByteArray& markdown, const std::function<void()>& whileWaiting,
                 ConversionBudget* budget = nullptr);

 private:
  bool startProcess();
  void endProcess();
  void killProcess();
  // False when the process ended without more output or the budget gave
  // the text up (then it is killed and timedOut is set).
  bool waitForOutput(const std::function<void()>& whileWaiting, ConversionBudget::Watch& watch);
  Answer unavailable();

  QString scriptPath;
  std::unique_ptr<QProcess> process;
  QByteArray pending;  // output read but not yet taken as an answer
  int starts = 0;
  bool gaveUp = false;
  bool timedOut = false;  // the last wait ended with the text given up
};

}  // namespace mmd
