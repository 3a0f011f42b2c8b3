#pragma once

#include "model/SubElementList.h"
#include "model/rbCore.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class OverloadIdentity;
class rbNote;
class zob_DB_ElementChange;

// How an element copy treats members; every caller passes the default, and
// the copy takes no member whatever the value.
enum class eSubElementCopyType : int { Default = 0 };

// Note key -> note, as an element gathers them while it reads its file.
using NotesDictionary = CIDictionary<std::shared_ptr<rbNote>>;

// The base of every element: its place in the project (the namespace of the
// enclosing modules, its own and its container's project object ids) and the
// member-list operations. The base has no members, which is what a folder
// keeps; rbElement holds the lists.
class rbElementCore : public rbCore {
 public:
  // --- type codes ---
  // The display name of an element type code; empty outside 1 to 10.
  static QString GetElementTypeName(qint64 typeCode, bool plural);
  // Tag, then "s" when the tag is not empty and plural is set, then suffix.
  static QString GetElementTypeTag(qint64 typeCode, bool plural, const QString& suffix);

  // The element kind for a stored type code, built from its rows; nothing
  // for code 5 and codes outside the table.
  static std::shared_ptr<rbElementCore> BuildElement(qint64 typeCode, SQLiteDatabase* db,
                                                     RowSet* elementRows, RowSet* memberRows);

  // --- construction steps ---
  // Copies the base fields and the place; raises BadParametersException
  // (after the base fields are copied) when the source is not an element.
  void CopyFrom(const rbCore* source) override;
  // From the current element row and every row of the member rows.
  virtual void LoadFromRows(SQLiteDatabase* db, RowSet* elementRows, RowSet* memberRows);
  // An element as a documentation set takes it, with only the chosen members.
  virtual void LoadForDocSet(SQLiteDatabase* db, qint64 docSetID, qint64 sourceID, qint64 elementID,
                             const QStringList& memberIDs);
  // The same from rows a caller read for many elements at once: the current
  // row of elementRow (none leaves the element empty, as a missing row does
  // above) and the chosen member rows, in the order the query above gives.
  void LoadForDocSetFromRows(SQLiteDatabase* db, qint64 docSetID, RowSet* elementRow, RowSet* memberRows);
  // The member ids that read as whole integers, in the order given; the
  // others are left out rather than joined into a statement.
  static QList<qint64> MemberIDNumbers(const QStringList& ids);
  // From the text of the element's item file (line ends already LF): its
  // place in the project, then name, scope, header hooks, members and notes.
  // Raises zoProjectParsingException for a text without usable contents and
  // for a search that failed (the message then names itemFilePath).
  void ReadItemFile(qint64 objID, qint64 objContainerID, const QString& nameSpace,
                    const QString& itemFileText, const QString& itemFilePath = QString());

  // --- rows ---
  // For a caller that inserts many elements at once: the row AddToDB inserts
  // into GetDBTableName(). False when the element is not stored as that one
  // row; AddToDB then stores it.
  virtual bool MakeInsertRecord(qint64 sourceID, DatabaseRecord& record);
  void PopulateDatabaseRecord(DatabaseRecord& record) override;
  bool UpdateDBRecord(SQLiteDatabase* db, RowSet* row) override;
  void GatherTopLevelModificationsFromDBRecord(RowSet* row, zob_DB_Change* change) override;
  // A record of type modified with the element's differences from its row;
  // none without a database or row.
  virtual std::shared_ptr<zob_DB_ElementChange> GetChangesFromDBRecord(SQLiteDatabase* db, RowSet* row);

  // --- identity ---
  QString GetDBTableName() const override;
  QString GetFullName() const override;
  QString GetNamespace() const { return pNamespace; }
  qint64 GetObjContainerID() const { return pObjContainerID; }
  qint64 GetObjID() const { return pObjID; }

  // --- template values ---
  // "ELEMENT_TYPENAME", "ELEMENT_TYPENAME_PLURAL" and "FULLNAME"; any other
  // key goes to the base.
  QString GetInfo(const QString& key) const override;

  // --- notes ---
  // Splits a note block into "Name" (untrimmed) and "Contents" (the lines
  // after the name line); none when the block does not follow the grammar.
  static std::optional<DeclarationDictionary> ParseNoteWithScanningParser(const QString& noteBlockText);

  // --- members ---
  // Files an existing member in the list of its type code; ignored here.
  virtual void AddSubElement(const rbSubElementRef& member, bool sorted);
  virtual qint64 CountSubElements() const;
  virtual qint64 CountSubElements(qint64 memberTypeCode) const;
  // Every member, kind by kind in the element's fixed order.
  virtual SubElementVector GetAllSubElements() const;
  // Hands every member, in that order, to `visit`, with no list made for a
  // caller that only walks them once.
  virtual void ForEachSubElement(const std::function<void(const rbSubElementRef&)>& visit) const;
  // The member at index1 (from 1) of a kind; none for a kind without a list.
  virtual rbSubElementRef GetSubElement(qint64 memberTypeCode, qint64 index1) const;
  // A new list of one kind's members; none (not an empty list) for a kind
  // without a list.
  virtual std::optional<SubElementVector> GetSubElements(qint64 memberTypeCode) const;
  virtual bool RemoveSubElement(qint64 memberTypeCode, qint64 memberDBID);

  // Whether at least two members of the kind have the name (case ignored).
  bool HasMultipleSubelementsOfSameTypeWithName(qint64 memberTypeCode, const QString& name) const;
  // The first member of the kind with that name that is not a method kind,
  // or that is one with that parameter type list (both compared without
  // regard to case). A Sub and a Function of one parameter type list both
  // qualify: the change list asks SubElementWithOverloadIdentity instead.
  rbSubElementRef SubElementWithSignatureComponents(qint64 memberTypeCode, const QString& name,
                                                    const QString& parameterTypeList) const;
  // The first member in list order with that overload identity: the member
  // that a stored row of that identity stands for.
  rbSubElementRef SubElementWithOverloadIdentity(const OverloadIdentity& identity) const;
  // Files the members of another copy of the same stored element here.
  void MergeWith(const rbElementCore* other, bool sorted);

  // Kept by a filtered element set that holds the element only for members.
  bool pOnlyMatchedBySubelement = false;

  // --- documentation ---
  // Documented when the element's own note has text: its unmarked notes
  // do not count.
  bool HasDocs() const override;

  // The item file the element was read from, as ReadItemFile was given it;
  // empty for an element built from rows.
  QString ItemFilePath() const { return pItemFilePath; }

 protected:
  rbElementCore() = default;

  // The filing operation of every element (see SubElementList::File).
  void AddSubElement(SubElementList& list, const rbSubElementRef& member, bool sorted);
  // Builds and files the member of the current member row.
  virtual void AddSubElement(qint64 memberTypeCode, SQLiteDatabase* db, RowSet* memberRows, bool sorted);
  // Builds and files one member per member row.
  virtual void AddSubElements(SQLiteDatabase* db, RowSet* memberRows, bool sorted);
  // The list of a member kind; none for a kind without a list.
  virtual const SubElementList* SubElementListFor(qint64 memberTypeCode) const;

  // --- item-file reading ---
  // Hands each trimmed line of the info text to ProcessElementInfoLine,
  // except empty lines and lines beginning "End".
  void ProcessElementInfoLines(const QString& infoText);
  virtual void ProcessElementType(const QString& typeWord);
  virtual void ProcessElementExtra(const QString& restOfHeader);
  virtual void ProcessElementInfoLine(const QString& line);
  virtual QString TrimUsableVCPContents(const QString& itemFileText);
  // Whether a note without a documentation mark is kept.
  virtual bool WantsUnmarkedNotes() const;

  // --- notes ---
  // The note of a note block, its name replaced by the note key; none when
  // the block documents nothing here (an empty name, or an unmarked note in
  // an element that does not want those). Raises zoProjectParsingException
  // for a block that does not follow the grammar.
  virtual std::shared_ptr<rbNote> ExtractNote(const QString& noteBlockText);
  // The same for every note with a name; `marked` tells whether the name
  // carries the documentation mark.
  std::shared_ptr<rbNote> ReadNoteBlock(const QString& noteBlockText, bool* marked);
  // Gives the element the note under the empty key, else under its full
  // name, else under its name (the empty text when none), then lets each
  // member look up its own; nothing without a dictionary.
  virtual void SetupNotes(const NotesDictionary* notes);
  // Appends the notes that the element does not take for documentation (in
  // the order given) to its note, each as a section named after the note;
  // notes without text are left out.
  void AppendUnmarkedNotes(const NotesDictionary& unmarked);

  QString pNamespace;  // enclosing modules, outermost first, joined by "."
  qint64 pObjContainerID = 0;
  qint64 pObjID = 0;
  QString pItemFilePath;
  // While ReadItemFile hands a block to ExtractSubElement: where the block's
  // body starts in the item file's text (0-based), so that the member read
  // from it knows its place; -1 otherwise.
  qsizetype pReadingBlockAt = -1;
};
