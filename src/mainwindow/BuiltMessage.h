#pragma once

#include "platform/FileLocation.h"
#include "platform/MessageBoxes.h"

#include <QList>
#include <QString>

// What the window says after a build: how many pages were written and where,
// with a button that opens that folder. The place is the build's one
// primary folder (the top-level folder, or the one source's), else the
// chosen folder that holds the sources' folders.
struct BuiltMessage {
  static inline const QString kOpenFolder = QStringLiteral("Open Folder");

  MessageBoxRequest box;
  QString folder;  // what Open Folder opens

  // The pages are counted as the HTML files in the primary folders.
  static BuiltMessage For(const QList<FileLocation>& primaryFolders, const FileLocation& chosenFolder);
};
