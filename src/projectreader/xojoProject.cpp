#include "projectreader/xojoProject.h"

#include "elements/rbFolder.h"
#include "platform/KillableThread.h"
#include "platform/ParallelTasks.h"
#include "platform/TextCase.h"
#include "platform/ThreadBudget.h"
#include "projectreader/FolderEntryLookup.h"
#include "projectreader/xojoProjectExceptions.h"
#include "projectreader/xojoProjectItemHierarchyDictionary.h"

#include <QList>
#include <exception>
#include <initializer_list>

namespace kova_XojoProjectProcessing {

namespace {

bool isOneOf(const QString& word, std::initializer_list<const char16_t*> words) {
  for (const char16_t* candidate : words)
    if (textEquals(word, QStringView(candidate))) return true;
  return false;
}

// Manifest type words whose item file is read. Current IDE versions write
// "DesktopWindow" for desktop windows and container controls; the screens of
// iOS projects are "IOSView" items, those of newer mobile projects
// "MobileScreen" items, and their containers are read with them.
bool isReadItemType(const QString& type) {
  return isOneOf(type, {u"Class", u"Interface", u"Module", u"Window", u"DesktopWindow", u"WebView", u"WebSession",
                        u"IOSView", u"MobileScreen", u"IOSContainerControl", u"MobileContainer"});
}

// Manifest type words of items that hold code but are not read (reports,
// and window kinds under type words of their own, whose item files the
// reader does not know): they are listed as not documented. Items that hold
// no declarations (pictures, sounds, menus, toolbars, file types, build
// steps, layouts, ...) are not.
bool isUnreadCodeItemType(const QString& type) {
  return isOneOf(type, {u"Report", u"ContainerControl", u"DesktopContainer", u"WebPage", u"WebContainer",
                        u"WebDialog"});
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

// Why an item file of a read kind gives no element when its extension is
// not read.
QString unreadFormatReason(const QString& extension) {
  if (textEquals(extension, u"xojo_binary_code")) return NotDocumentedItem::BinaryFormat();
  if (textEquals(extension, u"xojo_xml_code")) return NotDocumentedItem::XMLFormat();
  return NotDocumentedItem::FileFormatNotRead();
}

// An item's name with the modules around it, as the list of items not
// documented names it.
QString fullNameIn(const QString& nameSpace, const QString& name) {
  return nameSpace.isEmpty() ? name : nameSpace + u'.' + name;
}

// Below this many item files a project is read on the worker alone: the
// helpers' start would cost more than they save.
constexpr qsizetype kFewestParallelReads = 16;
// Reading is parsing, which keeps every thread busy: a large project is read
// on as many threads as the machine has cores, up to this many.
constexpr int kMostReadThreads = 14;

}  // namespace

struct xojoProject::ItemFileRead {
  xojoProjectLineItemRef lineItem;
  QString nameSpace;
  FileLocation file;
  // What reading gave; `failure` ends the whole read when it is taken.
  ItemFile record;
  std::shared_ptr<rbElementCore> element;
  QString problem;
  std::exception_ptr failure;
};

struct xojoProject::ManifestStep {
  enum class Kind { Problem, Folder, ItemFile, NotDocumented };
  Kind kind;
  QString problem;
  xojoProjectLineItemRef folder;
  size_t read = 0;  // index into the reads, for an item file
  // The item a NotDocumented step lists, and the one a Problem step or an
  // item file that gives no element lists (empty name: none).
  NotDocumentedItem notDocumented;
};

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

  // Second pass: the documented items in manifest order. The item files
  // are read apart from the rest, each into a result of its own, and then
  // everything is taken into the project in manifest order, so the elements,
  // problems and file records come out as reading them in turn would give.
  FolderEntryLookup lookup;
  std::vector<ManifestStep> steps;
  std::vector<ItemFileRead> reads;
  for (const xojoProjectLineItemRef& item : items) {
    if (isReadItemType(item->Type())) {
      const FileLocation file = GetProjectSubFile(projectFolder, item->Path(), &lookup);
      if (file.isNone())
        steps.push_back({ManifestStep::Kind::Problem, QStringLiteral("Problem loading file: ") + item->Path(), {}, 0,
                         NotDocumentedFor(*item, hierarchy, NotDocumentedItem::FileMissing())});
      else
        PlanSubFile(item, hierarchy.GetAncestors(item->ObjContainerID(), QStringLiteral(".")), file, steps, reads);
    } else if (isUnreadCodeItemType(item->Type())) {
      steps.push_back({ManifestStep::Kind::NotDocumented, QString(), {}, 0,
                       NotDocumentedFor(*item, hierarchy, NotDocumentedItem::KindNotRead())});
    } else if (textEquals(item->Type(), u"Folder")) {
      steps.push_back({ManifestStep::Kind::Folder, QString(), item, 0, {}});
    }
    yieldPoint();
  }
  ReadItemFilesOf(reads);
  for (const ManifestStep& step : steps) TakeStep(step, reads);

  CompleteContents();
}

NotDocumentedItem xojoProject::NotDocumentedFor(const xojoProjectLineItem& lineItem,
                                                const xojoProjectItemHierarchyDictionary& hierarchy,
                                                const QString& reason) {
  QString nameSpace;
  try {
    nameSpace = hierarchy.GetAncestors(lineItem.ObjContainerID(), QStringLiteral("."));
  } catch (const HierarchyLoopException&) {
    // Only the items that are read end the read at a circle; this one is
    // named without its modules.
  }
  return NotDocumentedItem(fullNameIn(nameSpace, lineItem.Name()), lineItem.Type(), reason);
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

  using Kind = FolderEntryLookup::Kind;
  FileLocation current = baseFolder;
  for (const QString& field : path.split(u'/')) {
    if (field.isEmpty() || lookup->KindOf(current) == Kind::Missing) return FileLocation();
    if (field == u"..") {
      current = current.parent();
    } else {
      FileLocation next = current.child(field);
      if (lookup->KindOf(next) == Kind::Missing) {
        const FileLocation differentCase = lookup->UniqueEntryIgnoringCase(current, field);
        if (!differentCase.isNone()) next = differentCase;
      }
      current = next;
    }
    yieldPoint();
  }
  if (current == baseFolder || lookup->KindOf(current) != Kind::File) return FileLocation();
  return current;
}

void xojoProject::PlanSubFile(const xojoProjectLineItemRef& lineItem, const QString& nameSpace,
                              const FileLocation& file, std::vector<ManifestStep>& steps,
                              std::vector<ItemFileRead>& reads) {
  const QString name = file.name();
  const QString fullName = fullNameIn(nameSpace, lineItem->Name());
  const QString extension = name.lastIndexOf(u'.') < 0 ? QString() : extensionOf(name);

  if (!extension.isNull() && isReadExtension(extension)) {
    steps.push_back({ManifestStep::Kind::ItemFile, QString(), {}, reads.size(),
                     NotDocumentedItem(fullName, lineItem->Type(), NotDocumentedItem::NoElementInFile())});
    reads.push_back({lineItem, nameSpace, file, {}, {}, {}, {}});
    return;
  }
  if (!extension.isNull() && isSkippedExtension(extension)) pSkippedExternalFiles.append(name);
  steps.push_back({ManifestStep::Kind::NotDocumented, QString(), {}, 0,
                   NotDocumentedItem(fullName, lineItem->Type(), unreadFormatReason(extension)).WithFileName(name)});
}

void xojoProject::ReadOne(ItemFileRead& read) {
  try {
    // Described before it is read: an edit while it is read shows as a change.
    read.record = ItemFile::Describe(read.lineItem->Path(), read.file.nativePath());
    read.element = ExtractElementFromFile(read.lineItem.get(), read.nameSpace, read.file, read.problem);
  } catch (...) {
    read.failure = std::current_exception();
  }
}

void xojoProject::ReadItemFilesOf(std::vector<ItemFileRead>& reads) {
  const qsizetype count = static_cast<qsizetype>(reads.size());
  const ThreadBudget::Share threads =
      ThreadBudget::Machine().Take({count, kMostReadThreads, 1, kFewestParallelReads});
  // Every file is read even after one fails, so that the yield points a
  // read passes do not depend on how the threads ran.
  RunTasksOnThreads(count, threads.Threads(),
                    [&reads](qsizetype index0) { ReadOne(reads[static_cast<size_t>(index0)]); });
  // A kill stops the threads before every file is read: end here.
  if (KillableThread::StopRequestedHere()) yieldPoint();
}

void xojoProject::TakeStep(const ManifestStep& step, std::vector<ItemFileRead>& reads) {
  switch (step.kind) {
    case ManifestStep::Kind::Problem:
      AddProcessingError(step.problem);
      if (!step.notDocumented.Name().isEmpty()) AddNotDocumented(step.notDocumented);
      return;
    case ManifestStep::Kind::Folder:
      AddFolder(*step.folder);
      return;
    case ManifestStep::Kind::NotDocumented:
      AddNotDocumented(step.notDocumented);
      return;
    case ManifestStep::Kind::ItemFile:
      break;
  }
  // One yield point per file taken: the reading threads' own are not
  // counted by the test-only kill count.
  yieldPoint();
  ItemFileRead& read = reads[step.read];
  AddReadItemFile(read.record);
  if (read.failure) std::rethrow_exception(read.failure);
  if (!read.problem.isEmpty()) AddProcessingError(read.problem);
  if (read.element) {
    AddElement(read.element);
    NoteLastItemFileOf(*read.element);
  } else {
    AddProcessingError(QStringLiteral("Problem extracting element from file: ") + read.file.nativePath());
    AddNotDocumented(step.notDocumented);
  }
  read = ItemFileRead();
}

void xojoProject::AddFolder(const xojoProjectLineItem& lineItem) {
  AddElement(std::make_shared<rbFolder>(lineItem.ObjID(), lineItem.ObjContainerID(), lineItem.Name()));
}

}  // namespace kova_XojoProjectProcessing
