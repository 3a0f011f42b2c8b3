#pragma once

#include "platform/FileLocation.h"
#include "projectreader/xojoProject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

// A project written into a temporary folder for one test: item files by
// relative path, then the manifest text read the way a rescan reads it.
class ProjectFolder {
 public:
  QString path(const QString& relative) const { return pDir.filePath(relative); }
  QString nativePath(const QString& relative) const { return FileLocation(path(relative)).nativePath(); }

  void write(const QString& relative, const QByteArray& bytes) const {
    const QString file = path(relative);
    QDir().mkpath(QFileInfo(file).path());
    QFile out(file);
    if (out.open(QIODevice::WriteOnly)) out.write(bytes);
  }
  void write(const QString& relative, const QString& text) const { write(relative, text.toUtf8()); }
  void makeFolder(const QString& relative) const { QDir().mkpath(path(relative)); }

  // Reads the manifest text as if it stood in the folder `manifestFolder`.
  std::unique_ptr<kova_XojoProjectProcessing::xojoProject> read(const QString& manifest,
                                                               const QString& manifestFolder = QString()) const {
    const QString folder = manifestFolder.isEmpty() ? pDir.path() : path(manifestFolder);
    QDir().mkpath(folder);
    return std::make_unique<kova_XojoProjectProcessing::xojoProject>(manifest, FileLocation(folder));
  }

 private:
  QTemporaryDir pDir;
};

// Item file texts as the IDE writes them, reduced to what the reader needs.
inline QString classFile(const QString& declaration, const QString& body = QString()) {
  return QStringLiteral("#tag Class\n") + declaration + u'\n' + body + QStringLiteral("End Class\n#tag EndClass\n");
}

// A window-like file: kind line, "Begin" line, header lines up to "End",
// then a code section holding `code`.
inline QString windowFile(const QString& kindWord, const QString& beginLine, const QString& headerLines,
                          const QString& code = QStringLiteral("\n")) {
  return QStringLiteral("#tag ") + kindWord + u'\n' + beginLine + u'\n' + headerLines + QStringLiteral("End\n#tag End") +
         kindWord + QStringLiteral("\n\n#tag WindowCode") + code + QStringLiteral("#tag EndWindowCode\n");
}
