#pragma once

#include "model/SubElementList.h"
#include "model/rbElementCore.h"
#include "elements/zobInfoModuleDoc.h"
#include "selection/ItemTypeCheckLookup.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

class SQLiteDatabase;
class zobFilter;
class rbClass;
class rbContainerControl;
class rbFolder;
class rbInterface;
class rbModule;
class rbWebContainer;
class rbWebDialog;
class rbWebPage;
class rbWindow;

using ElementRef = std::shared_ptr<rbElementCore>;
using ElementVector = QList<ElementRef>;

// The elements of one source with their members, one array per element kind,
// and the source's info-module pages. A set is loaded from the database in a
// contents mode, made as a filtered copy of another set, or filled by its
// holder; it changes only through the editing operations below and is
// written only as a documentation set's selection (CreateDocSetContentsInDB).
//
// Elements, members and pages are shared objects: a filtered copy shares its
// members with the set it was made from. The set never checks for two
// elements with one row id; callers look an element up before adding it.
// Positions count from 1; a position outside 1 to the count answers none.
//
// Made with the empty constructor and then given one construction step
// (LoadFromDB or CopyFromSet), so that the steps reach a subclass's
// overrides; Load and FilteredCopy do both.
class zobElementSet {
 public:
  enum eContentsMode : qint64 {
    AllOfSource = 0,  // every element and member of the source
    InDocSet = 1,     // what the documentation set takes
    // What it leaves out: each element it does not take, and each taken
    // element with at least one member not taken, with only those members.
    NotInDocSet = 2,
  };

  zobElementSet() = default;
  virtual ~zobElementSet() = default;
  zobElementSet(const zobElementSet&) = delete;
  zobElementSet& operator=(const zobElementSet&) = delete;

  // --- construction ---
  // A set loaded in a contents mode; with documentation-set id 0 every mode
  // loads the whole source. Raises as LoadFromDB does.
  static std::shared_ptr<zobElementSet> Load(SQLiteDatabase* db, qint64 sourceID, qint64 docSetID,
                                             eContentsMode mode, bool sorted);
  // Copies of the elements of the source set that the filter takes, each with
  // the members it takes (shared, not copied); an element taken only for its
  // members is marked pOnlyMatchedBySubelement. No filter copies everything;
  // no info-module pages are copied.
  static std::shared_ptr<zobElementSet> FilteredCopy(const zobElementSet& source, const zobFilter* filter,
                                                     bool sorted);

  // Loads the source's pages and its elements in the mode, ordered by full
  // name without regard to case (appended, or placed by name when sorted),
  // driving the shared progress bar. Raises BadParametersException without
  // a database; DatabaseOperationFailedException, with the database's
  // message, when the pages, elements, members or constant instances cannot
  // be read (the set then holds no elements, and no partial set can be
  // written back over a stored selection); zobItemConstructionException when
  // a row does not build. The bar is hidden however the load ends.
  virtual void LoadFromDB(SQLiteDatabase* db, qint64 sourceID, qint64 docSetID, eContentsMode mode, bool sorted);
  virtual void CopyFromSet(const zobElementSet& source, const zobFilter* filter, bool sorted);

  // The tail of the element query and of one element's member query; the
  // ids are joined in as decimal text.
  virtual QString GetElementsSQLEnd(qint64 sourceID, qint64 docSetID, eContentsMode mode) const;
  virtual QString GetSubElementsSQLEnd(qint64 sourceID, qint64 elementID, qint64 docSetID,
                                       eContentsMode mode) const;

  // --- editing ---
  // Puts the element into its kind's array: appended, or when sorted before
  // the first element whose full name compares greater. An element of a kind
  // without an array (a menu) is ignored.
  virtual void AddElement(const ElementRef& element, bool sorted);
  // Files the member under the set's element with the parent's row id and
  // kind; when the set has none, under a new copy of the parent added to the
  // set. A member the element already holds leaves the set unchanged; runtime
  // errors of the add are swallowed, the termination errors pass.
  virtual void AddSubElement(const rbElementCore* parent, const rbSubElementRef& member, bool memberSorted,
                             bool elementSorted);
  // A new element of the source's kind without members; none for a menu or
  // another code without a kind. Raises BadParametersException when the
  // source is none or not an element of its kind.
  virtual ElementRef CreateElementCopy(const rbCore* source, eSubElementCopyType copyType) const;
  // Removes the first element of the kind with the row id; nothing for a
  // code without an array, an id below 1 or an element the set lacks.
  virtual void RemoveElement(qint64 typeCode, qint64 id);
  virtual void RemoveClassWithDBID(qint64 id);
  virtual void RemoveContainerControlWithDBID(qint64 id);
  virtual void RemoveFolderWithDBID(qint64 id);
  virtual void RemoveInterfaceWithDBID(qint64 id);
  virtual void RemoveModuleWithDBID(qint64 id);
  virtual void RemoveWebContainerWithDBID(qint64 id);
  virtual void RemoveWebDialogWithDBID(qint64 id);
  virtual void RemoveWebPageWithDBID(qint64 id);
  virtual void RemoveWindowWithDBID(qint64 id);
  // Removes the member from the set's element; with `drop`, also an element
  // left without members.
  virtual void RemoveSubElement(qint64 typeCode, qint64 elementID, qint64 memberTypeCode, qint64 memberID, bool drop);

  // --- queries, kind by kind ---
  // Get by name compares the short name (without the namespace) without
  // regard to case; by row id answers none at once for an id below 1; the
  // name by position is empty outside 1 to the count; the documentation
  // test is False for a name no element has.
  virtual qint64 CountClasses() const;
  virtual std::shared_ptr<rbClass> GetClass(qint64 position1) const;
  virtual std::shared_ptr<rbClass> GetClass(const QString& name) const;
  virtual QString GetClassName(qint64 position1) const;
  virtual std::shared_ptr<rbClass> GetClassWithDBID(qint64 id) const;
  virtual bool DoesClassHaveDocs(const QString& name) const;

  virtual qint64 CountContainerControls() const;
  virtual std::shared_ptr<rbContainerControl> GetContainerControl(qint64 position1) const;
  virtual std::shared_ptr<rbContainerControl> GetContainerControl(const QString& name) const;
  virtual QString GetContainerControlName(qint64 position1) const;
  virtual std::shared_ptr<rbContainerControl> GetContainerControlWithDBID(qint64 id) const;
  virtual bool DoesContainerControlHaveDocs(const QString& name) const;

  virtual qint64 CountFolders() const;
  virtual std::shared_ptr<rbFolder> GetFolder(qint64 position1) const;
  virtual std::shared_ptr<rbFolder> GetFolder(const QString& name) const;
  virtual QString GetFolderName(qint64 position1) const;
  virtual std::shared_ptr<rbFolder> GetFolderWithDBID(qint64 id) const;
  virtual bool DoesFolderHaveDocs(const QString& name) const;

  virtual qint64 CountInterfaces() const;
  virtual std::shared_ptr<rbInterface> GetInterface(qint64 position1) const;
  virtual std::shared_ptr<rbInterface> GetInterface(const QString& name) const;
  virtual QString GetInterfaceName(qint64 position1) const;
  virtual std::shared_ptr<rbInterface> GetInterfaceWithDBID(qint64 id) const;
  virtual bool DoesInterfaceHaveDocs(const QString& name) const;

  virtual qint64 CountModules() const;
  virtual std::shared_ptr<rbModule> GetModule(qint64 position1) const;
  virtual std::shared_ptr<rbModule> GetModule(const QString& name) const;
  virtual QString GetModuleName(qint64 position1) const;
  virtual std::shared_ptr<rbModule> GetModuleWithDBID(qint64 id) const;
  virtual bool DoesModuleHaveDocs(const QString& name) const;

  virtual qint64 CountWebContainers() const;
  virtual std::shared_ptr<rbWebContainer> GetWebContainer(qint64 position1) const;
  virtual std::shared_ptr<rbWebContainer> GetWebContainer(const QString& name) const;
  virtual QString GetWebContainerName(qint64 position1) const;
  virtual std::shared_ptr<rbWebContainer> GetWebContainerWithDBID(qint64 id) const;
  virtual bool DoesWebContainerHaveDocs(const QString& name) const;

  virtual qint64 CountWebDialogs() const;
  virtual std::shared_ptr<rbWebDialog> GetWebDialog(qint64 position1) const;
  virtual std::shared_ptr<rbWebDialog> GetWebDialog(const QString& name) const;
  virtual QString GetWebDialogName(qint64 position1) const;
  virtual std::shared_ptr<rbWebDialog> GetWebDialogWithDBID(qint64 id) const;
  virtual bool DoesWebDialogHaveDocs(const QString& name) const;

  virtual qint64 CountWebPages() const;
  virtual std::shared_ptr<rbWebPage> GetWebPage(qint64 position1) const;
  virtual std::shared_ptr<rbWebPage> GetWebPage(const QString& name) const;
  virtual QString GetWebPageName(qint64 position1) const;
  virtual std::shared_ptr<rbWebPage> GetWebPageWithDBID(qint64 id) const;
  virtual bool DoesWebPageHaveDocs(const QString& name) const;

  virtual qint64 CountWindows() const;
  virtual std::shared_ptr<rbWindow> GetWindow(qint64 position1) const;
  virtual std::shared_ptr<rbWindow> GetWindow(const QString& name) const;
  virtual QString GetWindowName(qint64 position1) const;
  virtual std::shared_ptr<rbWindow> GetWindowWithDBID(qint64 id) const;
  virtual bool DoesWindowHaveDocs(const QString& name) const;

  virtual qint64 CountInfoModuleDocs() const;
  virtual std::optional<zobInfoModuleDoc> GetInfoModuleDoc(qint64 position1) const;

  // --- queries by type code ---
  // Codes without an array (menus, 0, negative, above 10) give 0, none,
  // False or an empty array.
  virtual qint64 CountElements(qint64 typeCode) const;
  virtual ElementRef GetElement(qint64 typeCode, qint64 position1) const;
  virtual ElementRef GetElementWithDBID(qint64 typeCode, qint64 id) const;
  virtual bool HasElement(qint64 typeCode, qint64 id) const;
  // A new array of the kind's elements; later edits of the set leave it.
  virtual ElementVector GetElements(qint64 typeCode) const;
  // Every element: classes, container controls, interfaces, modules,
  // windows, web pages, web dialogs, web containers, folders.
  virtual ElementVector GetAllElements() const;

  // --- whole sets ---
  // Whether both sets hold elements of equal full names, each with members
  // of equal signatures, position by position (without regard to case;
  // kinds and pages are not compared). False for no other set.
  virtual bool CompareContentsBySignature(const zobElementSet* other) const;
  // Writes the set as the documentation set's selection of the source: one
  // "docSetElements" row per element and one "docSetSubElements" row per
  // member, in the caller's transaction; deletes nothing. An element whose
  // row fails is written without its members and the writing goes on; False
  // when any row failed.
  virtual bool CreateDocSetContentsInDB(SQLiteDatabase* db, qint64 sourceID, qint64 docSetID) const;
  // Every name under which declarations can name a type the set defines: the
  // full names of the type-declaring elements and members, and the bare
  // names of such members whose scope is "Global". Every value is empty.
  virtual ItemTypeCheckLookup BuildItemTypeCheckLookup() const;

 private:
  // The set's own array of a kind; none for a code without an array.
  ElementVector* GetElementArrayForType(qint64 typeCode);
  const ElementVector* GetElementArrayForType(qint64 typeCode) const;

  ElementVector pClasses;
  ElementVector pContainerControls;
  ElementVector pFolders;
  QList<zobInfoModuleDoc> pInfoModuleDocs;
  ElementVector pInterfaces;
  ElementVector pModules;
  ElementVector pWebContainers;
  ElementVector pWebDialogs;
  ElementVector pWebPages;
  ElementVector pWindows;
};
