#pragma once

#include "platform/CIDictionary.h"
#include "platform/FileLocation.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

class PopupMenu;

// One template set held in memory: the texts of one template-set folder filed
// by their role, with the template file format version they declare. The
// loader fills a set once; from then on it is only read, so the registry and
// every build that uses it share one object.
//
// Texts are the bytes read from the folder, never converted. Names of styles,
// sub-page templates and auxiliary files compare without regard to case; the
// first entry of a name stays, with its first spelling, and later ones are
// dropped without a report.
class zobTemplateSet {
 public:
  explicit zobTemplateSet(const QString& name);
  // The loader's constructor: the main page template fixes the set's version.
  zobTemplateSet(const QString& name, const QByteArray& mainTemplate);

  // Filling. A sub-page template that is stored is examined for its version
  // marker; styles and auxiliary files never are.
  void AddAuxFile(const QString& name, const QByteArray& contents);
  void AddStyle(const QString& name, const QByteArray& contents);
  void AddSubPageTemplate(const QString& name, const QByteArray& contents);
  void SetMainPageTemplateContents(const QByteArray& contents);
  void SetMultiSourceIndexContents(const QByteArray& contents);

  // Queries; an absent name answers the empty text or False.
  QString Name() const { return pName; }
  QByteArray MainTemplateContents() const { return pMainTemplate; }
  QByteArray MultiSourceIndexContents() const { return pMultiSourceIndex; }
  QByteArray StyleContents(const QString& name) const { return pStyles.value(name); }
  QByteArray SubPageTemplateContents(const QString& name) const { return pSubPageTemplates.value(name); }
  bool HasStyle(const QString& name) const { return pStyles.hasKey(name); }
  bool HasSubPageTemplate(const QString& name) const { return pSubPageTemplates.hasKey(name); }
  qint64 CountStyles() const { return pStyles.count(); }
  // 0 until a template text has been examined, then 1 or more.
  qint64 TemplateFileFormatVersion() const { return pTemplateFileFormatVersion; }
  // True once an examined text declared a version other than the set's.
  bool MismatchedTemplateFileFormatVersion() const { return pMismatchedTemplateFileFormatVersion; }

  // Copies every auxiliary file into the folder as a new file, going on past
  // failures. True when all were written, also when there are none; False for
  // a folder that is missing or not a folder. Never overwrites: a name that
  // exists in the folder is a failure and the item stays untouched.
  bool CreateAuxFiles(const FileLocation& folder) const;
  // The auxiliary files by name, in the order CreateAuxFiles copies them.
  const CIDictionary<QByteArray>& AuxFiles() const { return pAuxFiles; }

  // Writes the set's files into the folder as new files, so that the folder
  // becomes a template set of its own: "index.html" and
  // "multi_source_index.html" when not empty, then the auxiliary files, the
  // styles (".css") and the sub-page templates (".html"), each group from its
  // last entry to its first. Stops at the first file that cannot be written
  // (an existing name, an empty or blank text, a failed write) with False;
  // what was written before stays.
  bool Export(const FileLocation& folder) const;

  // The style names in the order the style menu lists them.
  QStringList StyleNames() const;
  // Replaces the popup's rows with one row per style name, without tags, and
  // leaves no row selected.
  void PopulateStylesPopup(PopupMenu& popup) const;

 private:
  bool ExportContents(const FileLocation& folder, const QString& fileName, const QByteArray& text) const;
  void ExtractTemplateFileFormatVersion(const QByteArray& text);

  CIDictionary<QByteArray> pAuxFiles;
  QByteArray pMainTemplate;
  bool pMismatchedTemplateFileFormatVersion = false;
  QByteArray pMultiSourceIndex;
  QString pName;
  CIDictionary<QByteArray> pStyles;
  CIDictionary<QByteArray> pSubPageTemplates;
  qint64 pTemplateFileFormatVersion = 0;
};

using zobTemplateSetRef = std::shared_ptr<const zobTemplateSet>;
