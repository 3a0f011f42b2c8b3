#pragma once

#include "platform/CIDictionary.h"
#include "platform/FileLocation.h"
#include "projectreader/xojoProjectLineItem.h"
#include "projectreader/xojoProject_Core.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class FolderEntryLookup;

namespace kova_XojoProjectProcessing {

class xojoProjectItemHierarchyDictionary;

// Reads one project in the text format: the manifest's whole text and the
// folder that holds the manifest. Lines that do not parse, item files that
// cannot be found and files that give no element become problem texts and
// the rest is still read; bad arguments (Exceptions::BadParametersException),
// a circular container chain (HierarchyLoopException), an item file whose
// text does not read (zoProjectParsingException) and a cancelled rescan end
// the whole read.
class xojoProject : public xojoProject_Core {
 public:
  xojoProject(const QString& projectText, const FileLocation& projectFolder);

  // The file names of the items kept in the XML or binary item formats,
  // which are not read, in manifest order.
  QStringList CopySkippedExternalFiles() const;

  // The existing file (not a folder) that a manifest path names relative to
  // the base folder, field by field ("/"-separated, ".." the parent); none
  // when a field is empty or a location on the way does not exist. A name
  // missing as written is taken from the one entry of its folder that
  // matches it without regard to case, when there is exactly one.
  static FileLocation GetProjectSubFile(const FileLocation& baseFolder, const QString& path,
                                        FolderEntryLookup* lookup = nullptr);

  // The manifest paths, in manifest order, of the item files a read of this
  // manifest text would open (the item kinds and file formats it reads),
  // whether or not they exist.
  static QStringList ReadItemFilePaths(const QString& projectText);

  // An item file's text as the reader reads it, the offsets it records
  // counted in: decoded as UTF-8, every line ending made "\n". Raises
  // kova_FileProcessing's OperationException when the file cannot be read.
  static QString LoadItemFileText(const FileLocation& file);

  // The key = value lines of a window's header block; keys compare without
  // regard to case and a later line wins. Never none.
  static CIDictionary<QString> ExtractWindowParameters(const QString& headerText);

 private:
  struct ItemFileRead;
  // What the second pass found at one manifest line, taken into the project
  // in manifest order once every item file is read.
  struct ManifestStep;

  void AddFolder(const xojoProjectLineItem& lineItem);
  // `file` is one GetProjectSubFile found.
  void PlanSubFile(const xojoProjectLineItemRef& lineItem, const QString& nameSpace, const FileLocation& file,
                   std::vector<ManifestStep>& steps, std::vector<ItemFileRead>& reads);
  // Reads every planned item file, on several threads when there are enough
  // of them; each read keeps what it gave and what it raised.
  static void ReadItemFilesOf(std::vector<ItemFileRead>& reads);
  static void ReadOne(ItemFileRead& read);
  // The entry that lists a manifest item as not documented, named with the
  // modules around it.
  static NotDocumentedItem NotDocumentedFor(const xojoProjectLineItem& lineItem,
                                            const xojoProjectItemHierarchyDictionary& hierarchy,
                                            const QString& reason);
  void TakeStep(const ManifestStep& step, std::vector<ItemFileRead>& reads);
  // The element that an item file holds, or none (`problem` then says why
  // when the file could not be loaded). Errors of the element's own reading
  // pass through.
  static std::shared_ptr<rbElementCore> ExtractElementFromFile(const xojoProjectLineItem* lineItem,
                                                               const QString& nameSpace, const FileLocation& file,
                                                               QString& problem);

  QStringList pSkippedExternalFiles;
};

}  // namespace kova_XojoProjectProcessing
