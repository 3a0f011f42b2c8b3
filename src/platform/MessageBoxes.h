#pragma once

#include <QString>

// Modal message boxes that hold only a text, behind an interface so engine
// code can tell the user something without depending on widgets, and tests
// can record what was shown. The widget implementation is set as the current
// instance at start-up.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;

  // Shows the text and returns when the user has dismissed it.
  virtual void ShowMessage(const QString& text) = 0;

  // The instance every caller uses. While none is set, one that drops every
  // message stands in.
  static MessageBoxes& current();
  // Not owned; nullptr goes back to the stand-in.
  static void setCurrent(MessageBoxes* boxes);
};

// The most characters of a text from a file that a message shows.
constexpr qsizetype kMostShownCharacters = 40;

// A text read from a file the user chose, which may be damaged, made fit to
// stand in a message: every character that does not print (line ends and
// other controls included) becomes U+FFFD, and a text longer than
// kMostShownCharacters is cut there and ends in "...".
QString TextFitForMessage(const QString& text);
