#pragma once

#include "platform/FileDialogs.h"

// The file questions as Qt's own file dialogs (never the desktop's), so
// every desktop and the tests see the same dialog.
class WidgetFileDialogs : public FileDialogs {
 public:
  QString ChooseFileToOpen(const QString& title, const QString& nameFilter) override;
  QString ChooseFileToSave(const QString& title, const QString& suggestedName,
                           const QString& defaultSuffix, const QString& nameFilter) override;
  QString ChooseFolder(const QString& title) override;
  QString ChooseFolderWithNote(const FolderQuestion& question) override;
};
