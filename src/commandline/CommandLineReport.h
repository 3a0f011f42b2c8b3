#pragma once

#include "platform/MessageBoxes.h"

#include <QString>

// Progress and problems of a command, on standard error: one line each,
// "zobrin: " first. A text of several lines is written as that many lines,
// blank ones left out. Safe to call from a worker thread.
namespace CommandLineReport {
void Line(const QString& text);

// Whether the command was given --verbose: then the lines a rescan would
// sum in one (the duplicates and the items not documented that the last
// stored scan met already) are written one each. Set once, before the
// command's first step.
void SetVerbose(bool verbose);
bool Verbose();
}

// What engine code would show in a message box, written to standard error
// instead; a box is answered with its action button, as a person pressing
// Return on it would.
class ReportedMessageBoxes : public MessageBoxes {
 public:
  void ShowMessage(const QString& text) override;
  QString ShowBox(const MessageBoxRequest& request) override;
};
