#pragma once

#include <QString>
#include <memory>

// One generated page held in memory: the name shown in breadcrumbs, the file
// name (ending in ".html", or "../index.html" for the top breadcrumb entry)
// and the page's text, set once it is rendered.
class GeneratedFileInfo {
 public:
  GeneratedFileInfo(const QString& displayName, const QString& fileName, const QString& contents)
      : pContents(contents), pDisplayName(displayName), pFileName(fileName) {}

  QString Contents() const { return pContents; }
  QString DisplayName() const { return pDisplayName; }
  QString FileName() const { return pFileName; }
  void SetContents(const QString& contents) { pContents = contents; }

 private:
  QString pContents;
  QString pDisplayName;
  QString pFileName;
};

using GeneratedFileInfoRef = std::shared_ptr<GeneratedFileInfo>;
