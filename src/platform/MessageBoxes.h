#pragma once

#include <QString>

// One message box with up to three buttons: the action button is always
// shown (with "OK" when its caption is empty); the cancel and alternate
// buttons are shown only when they have a caption.
struct MessageBoxRequest {
  // -1 no icon, 0 note, 1 caution, 2 stop, 3 question.
  int icon = 0;
  QString message;
  QString explanation;
  QString title;
  QString actionCaption;
  QString cancelCaption;
  QString alternateCaption;

  // The buttons by number, as defaultButton names them.
  static constexpr int kActionButton = 1;
  static constexpr int kCancelButton = 2;
  static constexpr int kAlternateButton = 3;
  // The button Return presses; any other number leaves Return to the action
  // button. A question whose action destroys data sets kCancelButton.
  int defaultButton = kActionButton;

  // The caption the action button shows.
  QString ShownActionCaption() const;
};

// Modal message boxes, behind an interface so engine code can tell the user
// something without depending on widgets, and tests can record what was
// shown and script the answers. The widget implementation is set as the
// current instance at start-up.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;

  // Shows the text and returns when the user has dismissed it.
  virtual void ShowMessage(const QString& text) = 0;

  // Shows the box and returns the caption of the pressed button, exactly as
  // shown (the empty text only when the box could not be shown).
  virtual QString ShowBox(const MessageBoxRequest& request) = 0;

  // The instance every caller uses. While none is set, one that drops every
  // message stands in; it answers a box with its action caption.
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
