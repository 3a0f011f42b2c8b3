#pragma once

#include "grammars/AttributeList.h"
#include "model/DeclarationDictionary.h"
#include "model/NoteSections.h"
#include "platform/CIDictionary.h"

#include <QString>
#include <memory>
#include <optional>

class DatabaseRecord;
class RowSet;
class SQLiteDatabase;
class zob_DB_Change;

// The root of every documented item, element or member: its row id, name,
// access scope, note with the note's named sections, and text-encoding code.
//
// Items are shared objects, made with no arguments (std::make_shared of the
// final kind) and then given one of the construction steps ReadDeclaration,
// CopyFrom or a row step. Because the object already has its final kind when
// the step runs, every virtual call inside it reaches the kind's override;
// each kind's step runs its base's step first.
class rbCore : public std::enable_shared_from_this<rbCore> {
 public:
  virtual ~rbCore() = default;
  rbCore(const rbCore&) = delete;
  rbCore& operator=(const rbCore&) = delete;

  // --- construction steps ---
  // From a declaration dictionary; the type code is that of the element that
  // holds the item. A missing declaration gives an empty name and no scope.
  virtual void ReadDeclaration(qint64 parentTypeCode, const DeclarationDictionary* declaration);
  // Takes the base fields of another item; note sections are not copied.
  // Raises NilObjectException for no source.
  virtual void CopyFrom(const rbCore* source);
  // From the current row of a query over the item's table.
  virtual void LoadFromRow(SQLiteDatabase* db, RowSet* rows);

  // --- rows ---
  // Inserts the item's row with the given source row id and keeps the new id.
  virtual bool AddToDB(SQLiteDatabase* db, qint64 sourceID);
  // The record AddToDB inserts: the source row id, then the item's columns.
  void FillInsertRecord(qint64 sourceID, DatabaseRecord& record);
  // Fills a record with the item's columns.
  virtual void PopulateDatabaseRecord(DatabaseRecord& record);
  // Writes the changeable columns into a row the caller opened for editing.
  virtual bool UpdateDBRecord(SQLiteDatabase* db, RowSet* row);
  // Adds one modification per column that differs from the stored row.
  virtual void GatherTopLevelModificationsFromDBRecord(RowSet* row, zob_DB_Change* change);

  // --- declaration values ---
  // Never fail: a missing declaration or key, or a value of another kind,
  // reads as the empty text or 0.
  static QString ExtractStringPropertyFromDictionary(const DeclarationDictionary* declaration,
                                                     const QString& key);
  // Repetition index1 (from 1) of the repeated group under sequenceKey.
  static QString ExtractStringPropertyFromSequenceDict(const DeclarationDictionary* declaration,
                                                       const QString& sequenceKey, qint64 index1,
                                                       const QString& key);
  static qint64 CountSequenceIterations(const DeclarationDictionary* declaration, const QString& key);
  // Sets pScope by the kind's rule; the base reads the "Scope" text.
  virtual void ExtractAccessScope(const DeclarationDictionary* declaration, qint64 parentTypeCode);

  // Hook for a "#tag" block of an item file that is not a note; ignored here.
  virtual void ExtractSubElement(const QString& tagName, const QString& blockText);

  // --- notes ---
  // Splits pNote into pNoteSections at its "[ZOB:" name "]" marker lines,
  // once: the text before the first marker under the empty name, each later
  // stretch under its marker's name, every one without the keyword lines the
  // item consumes. An element's unmarked notes go under "SECTION:" + their
  // names (UnmarkedNoteSections.h); a property's own note joins the main
  // section (PropertyNotes.h).
  virtual void ExtractNoteSections();
  // The section under section + ":" + subSection, or under subSection alone
  // when either is empty (the main section when subSection is); empty when
  // there is no such section or no sections at all.
  virtual QString GetNoteSection(const QString& section, const QString& subSection) const;
  // False while the item has no sections.
  virtual bool HasNoteSection(const QString& key) const;
  // The section keys in note order (the main section's empty key first);
  // none while the item has no sections.
  QStringList NoteSectionKeys() const;
  // Whether the section under key came from an unmarked note alone: the
  // item's own note has no marker of that name.
  bool IsUnmarkedNoteSectionKey(const QString& key) const;

  // --- attributes ---
  // The text inside the item's attribute clause, trimmed; empty for none.
  QString GetAttributeText() const { return pAttributes; }
  void SetAttributeText(const QString& text) { pAttributes = text; }
  // The attributes of that text, parsed on each call.
  QList<rbElementGrammars::ItemAttribute> GetAttributes() const;

  // --- keyword lines ---
  // Whether the item consumed a keyword line; the base consumes none.
  virtual bool ProcessSpecialCommentLine(const QString& keyword, const QString& rest);
  // The text without the keyword lines that the item consumed.
  QString ProcessSpecialComments(const QString& text);

  // --- identity ---
  qint64 GetDBID() const { return pDBID; }
  // The row id of an item that may already sit in a member list changes only
  // through SetDBID, which member lists notice (DBIDChangeCount); a
  // construction step sets pDBID of its new object directly.
  void SetDBID(qint64 id);
  static quint64 DBIDChangeCount();
  virtual QString GetDBTableName() const;
  virtual QString GetFullName() const;
  virtual QString GetName() const;
  QString GetScope() const { return pScope; }
  virtual qint64 GetTypeID() const;
  virtual bool HasDocs() const;
  virtual bool HasNote() const;

  // --- template values ---
  // Row id, "_" and full name.
  virtual QString GetAnchorName() const;
  // The text a template inserts for a key (case ignored); empty for a key
  // that no kind in the item's line answers.
  virtual QString GetInfo(const QString& key) const;

 protected:
  rbCore() = default;

  // The HTML the Markdown converter makes of a line feed and the text.
  static QString MarkdownValue(const QString& source);

  qint64 pDBID = 0;       // row id, 0 while the item has no row
  qint64 pDocSetID = 0;   // documentation set an element was loaded for
  qint64 pEncoding = 0;   // text-encoding code, only ever taken from a row
  QString pAttributes;  // stored in the note column (AttributeMarker.h)
  QString pName;
  QString pNote;
  // Section key -> text; none until ExtractNoteSections has run.
  std::optional<NoteSections> pNoteSections;
  QString pScope;
};
