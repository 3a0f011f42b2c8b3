#pragma once

#include "model/NotDocumentedItem.h"
#include "platform/CIDictionary.h"
#include "selection/zobElementSet.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>

class ElementHierarchy;
class ProjectOutline;
class SQLiteDatabase;
struct ProjectFolder;

// One source of a documentation set as the templates see it during a build:
// the elements and members the set takes from the source, its info fields
// (the name=value lines of the "zob_Fields" info note) and info notes, and
// the names under which the source is shown and written.
class DocSetSourceContents : public zobElementSet {
 public:
  // Loads the source's part of the set. Without a database or with a source
  // id below 1 the contents hold only the three names. Raises
  // DatabaseOperationFailedException when the elements or their members
  // cannot be read.
  DocSetSourceContents(SQLiteDatabase* db, qint64 docSetID, qint64 sourceID, const QString& sourceName,
                       const QString& folderName, const QString& displayName);

  // The stored display name unless it is blank, else the project's own
  // "ProjectName" info field unless that is blank, else the source's name
  // without extension.
  virtual QString DisplayName() const;
  // The name of the source's output folder, made fit for a folder name.
  virtual QString FolderName() const;
  virtual QString GetInfoField(const QString& name) const;
  virtual QString GetInfoNote(const QString& name) const;
  virtual bool HasInfoField(const QString& name) const;
  virtual bool HasInfoNote(const QString& name) const;
  // The names of the info notes that are pages, in the order the project
  // holds them: every one but the fields document.
  virtual QStringList InfoPageNames() const;
  virtual QString MainPageName() const;
  // The elements of a kind declared directly inside the module (their
  // namespace is its full name, case ignored), in set order; none for an
  // element that is no module, so the pages of the others cost no search.
  ElementVector NestedElements(const rbElementCore& module, qint64 typeCode) const;
  // The module of that full name (case ignored) the set takes; none when it
  // takes none.
  ElementRef ModuleNamed(const QString& fullName) const;
  // Superclasses, subclasses and implementors among the set's elements,
  // worked out from the whole set on the first call and kept: elements
  // added later are not in it.
  const ElementHierarchy& Hierarchy() const;
  // The elements inside the project's folders and modules, worked out on
  // the first call and kept as the hierarchy is.
  const ProjectOutline& Outline() const;
  // Files and works out now what the answers above keep on first use (the
  // hierarchy guards its own), so that pages rendered on several threads at
  // once only read the contents. Elements added later are not filed.
  void PrepareForReadsFromThreads() const;
  // Takes one info note; the fields document gives the fields too. The
  // first note of a name wins.
  void AddInfoNote(const QString& name, const QString& contents);
  // Reads the name=value lines of a fields document; the first of a name
  // wins, lines without "=" are skipped.
  virtual void SetupInfoFields(const QString& text);
  virtual QString SourceNameWithoutExtension() const;

  // The source's items that are not documented, in manifest order.
  const NotDocumentedItems& NotDocumented() const { return pNotDocumented; }
  // Why the project item a type name names is not documented ("binary item
  // format"), found by its full name or, failing that, by the name inside
  // its module (case ignored); empty when the name names no such item.
  QString NotDocumentedReasonFor(const QString& typeName) const;
  void AddNotDocumented(const NotDocumentedItem& item);
  // The reason for the superclass of an element that can inherit, when the
  // set holds no element of that name and the list names it; empty for
  // anything else.
  QString NotDocumentedSuperclassReason(const rbCore* item) const;

 private:
  void LoadElements(SQLiteDatabase* db, qint64 docSetID, qint64 sourceID);
  // The member ids the set takes, per element row id, in row order.
  static QHash<qint64, QList<qint64>> LoadMemberIDs(SQLiteDatabase* db, qint64 docSetID, qint64 sourceID);
  void LoadInfoNotes(SQLiteDatabase* db, qint64 sourceID);

  // The elements of one kind filed by a name (folded), each list in set
  // order, and how many elements of the kind were filed.
  struct ElementIndex {
    qint64 filed = -1;
    QHash<QString, ElementVector> byKey;
  };
  // The index brought up to date with the elements of the kind.
  const ElementIndex& Filed(ElementIndex& index, qint64 typeCode,
                            const std::function<QString(const rbElementCore&)>& keyOf) const;
  const QHash<QString, ElementVector>& ByNamespace(qint64 typeCode) const;

  QString pDisplayName;
  QString pFolderName;
  CIDictionary<QString> pInfoFields;
  CIDictionary<QString> pInfoNotes;
  NotDocumentedItems pNotDocumented;
  CIDictionary<QString> pNotDocumentedByFullName;   // full name -> reason
  CIDictionary<QString> pNotDocumentedByShortName;  // name inside its module -> reason; the first wins
  QString pSourceName;
  mutable std::shared_ptr<const ElementHierarchy> pHierarchy;  // made by the first Hierarchy()
  std::shared_ptr<const QList<ProjectFolder>> pFolders;          // the source's folder items
  mutable std::shared_ptr<const ProjectOutline> pOutline;        // made by the first Outline()
  mutable QHash<qint64, ElementIndex> pElementsByNamespace;      // by type code
  mutable ElementIndex pModulesByName;                           // by full name
};
