#pragma once

#include <QString>

// The open, save and folder dialogs, behind an interface so engine code can
// ask the user for a file without depending on widgets, and tests can give
// the answer. Every question answers the empty text for Cancel. The widget
// implementation is set as the current instance at start-up.
class FileDialogs {
 public:
  virtual ~FileDialogs() = default;

  // Asks for an existing file. `nameFilter` is a Qt name filter such as
  // "Zobrin Database (*.zobrin)". Returns the chosen path.
  virtual QString ChooseFileToOpen(const QString& title, const QString& nameFilter) = 0;

  // Asks for a file to write, starting with `suggestedName`; a name typed
  // without a suffix gets `defaultSuffix` (no dot). The dialog never asks
  // before replacing a file: callers that refuse existing files do so
  // themselves.
  virtual QString ChooseFileToSave(const QString& title, const QString& suggestedName,
                                   const QString& defaultSuffix, const QString& nameFilter) = 0;

  // Asks for an existing folder.
  virtual QString ChooseFolder(const QString& title) = 0;

  // A folder question that starts in a given folder and says, below the
  // folders, what the choice is for.
  struct FolderQuestion {
    QString title;
    QString note;         // shown in the dialog; empty shows none
    QString startFolder;  // empty: where a plain folder question starts
    // The name of a folder that is not there yet is an answer too: the
    // caller makes the folder.
    bool mayBeNew = false;
  };
  // Answers as ChooseFolder does, or with a folder that is not there yet
  // when the question allows one. Dialogs without a note of their own ask
  // the plain question.
  virtual QString ChooseFolderWithNote(const FolderQuestion& question) { return ChooseFolder(question.title); }

  // The instance every caller uses. While none is set, one that answers
  // every question with cancel stands in.
  static FileDialogs& current();
  // Not owned; nullptr goes back to the stand-in.
  static void setCurrent(FileDialogs* dialogs);
};
