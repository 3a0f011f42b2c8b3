#include "projectreader/xojoProject.h"

#include "elements/rbFolder.h"
#include "platform/KillableThread.h"
#include "platform/TextCase.h"
#include "projectreader/FolderEntryLookup.h"
#include "projectreader/xojoProjectExceptions.h"
#include "projectreader/xojoProjectItemHierarchyDictionary.h"

#include <QList>
#include <initializer_list>

namespace kova_XojoProjectProcessing {

namespace {

bool isOneOf(const QString& word, std::initializer_list<const char16_t*> words) {
  for (const char16_t* candidate : words)
    if (textEquals(word, QStringView(candidate))) return true;
  return false;
}

// Manifest type words whose item file is read. Current IDE versions write
// "DesktopWindow" for desktop windows and container controls.
bool isReadItemType(const QString& type) {
  return isOneOf(type, {u"Class", u"Interface", u"Module", u"Window", u"DesktopWindow", u"WebView", u"WebSession"});
}

bool isReadExtension(const QString& extension) {
  return isOneOf(extension, {u"rbbas", u"rbfrm", u"rbmnu", u"xojo_code", u"xojo_window", u"xojo_menu"});
}

QString extensionOf(const QString& fileName) {
  const qsizetype dot = fileName.lastIndexOf(u'.');
  return dot < 0 ? QString() : fileName.mid(dot + 1);
}

bool isSkippedExtension(const QString& extension) {
  return isOneOf(extension, {u"xojo_xml_code", u"xojo_binary_code"});
}

}  // namespace

xojoProject::xojoProject(const QString& projectText, const FileLocation& projectFolder) {
  if (projectText.isEmpty() || projectFolder.isNone() || !projectFolder.exists() || !projectFolder.isFolder())
    throw Exceptions::BadParametersException();

  QString text = projectText;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  const QStringList lines = text.split(u'\n');

  // First pass: every line into a line item; the named ones are kept, and
  // the first line of each object id goes into the hierarchy.
  QList<xojoProjectLineItemRef> items;
  xojoProjectItemHierarchyDictionary hierarchy;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (!lines.at(i).isEmpty()) {
      try {
        auto item = std::make_shared<const xojoProjectLineItem>(lines.at(i));
        if (!item->Name().isEmpty()) {
          items.append(item);
          if (item->ObjID() != 0 && !hierarchy.HasKey(item->ObjID())) hierarchy.Insert(item->ObjID(), item);
        }
      } catch (const Exceptions::xojoProjectLineItemParsingException&) {
        AddProcessingError(QStringLiteral("Problem parsing project line: ") + QString::number(i + 1));
      }
    }
    yieldPoint();
  }

  // Second pass: the documented items in manifest order.
  FolderEntryLookup lookup;
  for (const xojoProjectLineItemRef& item : items) {
    if (isReadItemType(item->Type())) {
      const FileLocation file = GetProjectSubFile(projectFolder, item->Path(), &lookup);
      if (file.isNone())
        AddProcessingError(QStringLiteral("Problem loading file: ") + item->Path());
      else
        ProcessSubFile(*item, hierarchy.GetAncestors(item->ObjContainerID(), QStringLiteral(".")), file);
    } else if (textEquals(item->Type(), u"Folder")) {
      AddFolder(*item);
    }
    yieldPoint();
  }

  CompleteContents();
}

QStringList xojoProject::CopySkippedExternalFiles() const {
  QStringList copy;
  for (const QString& name : pSkippedExternalFiles) {
    copy.append(name);
    yieldPoint();
  }
  return copy;
}

QStringList xojoProject::ReadItemFilePaths(const QString& projectText) {
  QString text = projectText;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  QStringList paths;
  for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
    try {
      const xojoProjectLineItem item(line);
      if (item.Name().isEmpty() || !isReadItemType(item.Type())) continue;
      if (isReadExtension(extensionOf(item.Path().section(u'/', -1)))) paths.append(item.Path());
    } catch (const Exceptions::xojoProjectLineItemParsingException&) {
      // A line the reader reports as a problem names no file.
    }
  }
  return paths;
}

FileLocation xojoProject::GetProjectSubFile(const FileLocation& baseFolder, const QString& path,
                                            FolderEntryLookup* lookup) {
  if (baseFolder.isNone() || path.trimmed().isEmpty()) return FileLocation();
  FolderEntryLookup ownLookup;
  if (lookup == nullptr) lookup = &ownLookup;

  FileLocation current = baseFolder;
  for (const QString& field : path.split(u'/')) {
    if (field.isEmpty() || current.isNone() || !current.exists()) return FileLocation();
    if (field == u"..") {
      current = current.parent();
    } else {
      FileLocation next = current.child(field);
      if (!next.exists()) {
        const FileLocation differentCase = lookup->UniqueEntryIgnoringCase(current, field);
        if (!differentCase.isNone()) next = differentCase;
      }
      current = next;
    }
    yieldPoint();
  }
  if (current.isNone() || current == baseFolder || !current.exists() || current.isFolder()) return FileLocation();
  return current;
}

void xojoProject::ProcessSubFile(const xojoProjectLineItem& lineItem, const QString& nameSpace,
                                 const FileLocation& file) {
  if (file.isNone() || !file.exists() || file.isFolder()) return;
  const QString name = file.name();
  if (name.lastIndexOf(u'.') < 0) return;
  const QString extension = extensionOf(name);

  if (isReadExtension(extension)) {
    // Described before it is read: an edit while it is read shows as a change.
    AddReadItemFile(ItemFile::Describe(lineItem.Path(), file.nativePath()));
    if (std::shared_ptr<rbElementCore> element = ExtractElementFromFile(&lineItem, nameSpace, file))
      AddElement(element);
    else
      AddProcessingError(QStringLiteral("Problem extracting element from file: ") + file.nativePath());
  } else if (isSkippedExtension(extension)) {
    pSkippedExternalFiles.append(name);
  }
}

void xojoProject::AddFolder(const xojoProjectLineItem& lineItem) {
  AddElement(std::make_shared<rbFolder>(lineItem.ObjID(), lineItem.ObjContainerID(), lineItem.Name()));
}

}  // namespace kova_XojoProjectProcessing
