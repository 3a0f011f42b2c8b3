#pragma once

#include <QString>

// The open dialogs, behind an interface so engine code can ask the user for a
// file without depending on widgets, and tests can give the answer. The
// widget implementation is set as the current instance at start-up.
class FileDialogs {
 public:
  virtual ~FileDialogs() = default;

  // Asks for an existing file. `nameFilter` is a Qt name filter such as
  // "Zobrin Database (*.zobrin)". Returns the chosen path, or the empty text
  // when the user cancels.
  virtual QString ChooseFileToOpen(const QString& title, const QString& nameFilter) = 0;

  // The instance every caller uses. While none is set, one that answers
  // every question with cancel stands in.
  static FileDialogs& current();
  // Not owned; nullptr goes back to the stand-in.
  static void setCurrent(FileDialogs* dialogs);
};
