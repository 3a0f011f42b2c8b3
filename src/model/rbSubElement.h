#pragma once

#include "model/ParamDocInfo.h"
#include "model/rbCore.h"
#include "model/rbElementCore.h"
#include "model/zobParameter.h"

#include <QList>
#include <memory>
#include <optional>
#include <vector>

class zob_DB_SubElementChange;

using ParameterList = QList<zobParameter>;

// The base of every member of an element: its documentation comments and
// keyword-line documentation, declared and parsed parameters, its parent
// element (by row id and full name only), signature, value and value type.
class rbSubElement : public rbCore {
 public:
  // --- type codes ---
  // The display name of a member type code; empty outside 1 to 15.
  static QString GetSubElementTypeName(qint64 typeCode, bool plural);
  // Tag, then "s" when the tag is not empty and plural is set, then suffix.
  static QString GetTypeTag(qint64 typeCode, bool plural, const QString& suffix);

  // The member kind for a stored type code, built from the current row;
  // nothing without rows or for a code outside the table.
  static std::shared_ptr<rbSubElement> BuildSubElement(qint64 typeCode, SQLiteDatabase* db, RowSet* rows);

  // --- parameters ---
  // Parses a declared parameter text; what it cannot read it leaves out.
  static ParameterList BuildParameterList(const QString& parameters);
  // The types joined by "," (with "()" for arrays); empty for no parameters.
  static QString BuildParameterTypeList(const ParameterList& parameters);
  static QString BuildParameterTypeList(const QString& parameters);

  // --- construction steps ---
  // Name and scope, then the comments: the "Description" as their first
  // paragraph, the comment lines of "Contents", "Parameters"
  // (trimmed), "Value" (as is), "Type" (trimmed) and the signature.
  void ReadDeclaration(qint64 parentTypeCode, const DeclarationDictionary* declaration) override;
  void LoadFromRow(SQLiteDatabase* db, RowSet* rows) override;

  // --- rows ---
  // A member is never stored without its parent's row id: always false.
  bool AddToDB(SQLiteDatabase* db, qint64 sourceID) override;
  // The member row, then the rows below it (AddRowsBelowToDB).
  virtual bool AddToDB(SQLiteDatabase* db, qint64 sourceID, qint64 parentElementDBID);
  // For a caller that inserts many members at once: the row AddToDB inserts,
  // under the parent's row id, which the member keeps; false when the member
  // is not stored. Once the member has its row id, AddRowsBelowToDB.
  bool MakeInsertRecord(qint64 sourceID, qint64 parentElementDBID, DatabaseRecord& record);
  // The rows that name the member's row id (a constant's instances); none here.
  virtual bool AddRowsBelowToDB(SQLiteDatabase* db, qint64 sourceID);
  // The "constantInstances" records of those rows, for a caller that inserts
  // the instances of many members at once; none here.
  virtual void AppendInstanceRecords(qint64 sourceID, std::vector<DatabaseRecord>& records) const;
  void PopulateDatabaseRecord(DatabaseRecord& record) override;
  bool UpdateDBRecord(SQLiteDatabase* db, RowSet* row) override;
  void GatherTopLevelModificationsFromDBRecord(RowSet* row, zob_DB_Change* change) override;
  virtual std::shared_ptr<zob_DB_SubElementChange> GetChangesFromDBRecord(
      SQLiteDatabase* db, RowSet* row, const std::shared_ptr<rbElementCore>& parentElement);

  // --- identity ---
  QString GetDBTableName() const override;
  QString GetFullName() const override;
  QString GetName() const override;
  qint64 GetParentElementDBID() const { return pParentElementDBID; }
  void SetParentElementDBID(qint64 id) { pParentElementDBID = id; }
  QString GetParentFullName() const { return pParentFullName; }
  QString GetSignature() const { return pSignature; }
  QString GetValue() const { return pValue; }
  QString GetValueType() const { return pValueType; }
  QString GetParameters() const { return pParameters; }  // the declared text
  // Where the body of the member's "#tag" block starts in its item file's
  // text (0-based, line ends as LF); -1 for a member built from its row.
  qsizetype ItemFileOffset() const { return pItemFileOffset; }
  void SetItemFileOffset(qsizetype offset) { pItemFileOffset = offset; }

  // --- documentation comments and keyword lines ---
  // Appends the text of the documentation comment lines found in text.
  virtual void AddToComments(const QString& text);
  // Whether one line (no line feed in it) is a documentation comment line.
  static bool IsDocumentationCommentLine(const QString& line);
  bool ProcessSpecialCommentLine(const QString& keyword, const QString& rest) override;
  qint64 CountCommentLines() const;
  QString GetCommentLine(qint64 index1) const;  // empty outside 1 to the count
  // Every comment line in order, cut once: a page that shows them all
  // would cut the text again for each line it asks for.
  QStringList CommentLines() const;
  qint64 CountParamDocInfo() const { return pParamDocInfos.size(); }
  const ParamDocInfo* GetParamDocInfo(qint64 index1) const;  // none outside 1 to the count
  bool HasComments() const;
  bool HasDocs() const override;
  bool HasReturnInfo() const { return !pReturnDocInfo.isEmpty(); }

  // --- parameter queries ---
  // The parameters of a member built from its row, parsed from the text on
  // each call (a page asks once or twice, and a kept list would hold every
  // parameter's parts beside the text for the whole build); none for a
  // member read from a project.
  ParameterList GetParameterList() const;
  // The types of the parameters parsed from the text.
  virtual QString GetParameterTypeList() const;
  // Whether a parameter has a default value; a text without "=" gives
  // none, so only one with it is parsed.
  bool HasParameterDefault() const;
  // The plain type of the first parameter with that name (case ignored).
  QString ParameterTypeForName(const QString& name) const;

  // --- scope ---
  // &h20 Private, else &h1 Protected, else Global in a module, Public elsewhere.
  virtual QString ScopeFromFlagsInteger(qint64 flags, qint64 parentTypeCode) const;

  // --- notes ---
  // Takes the member's note (and a method's shared note) from the notes
  // dictionary; `overloaded` tells whether the element holds another member
  // of this kind with this name.
  virtual void SetNoteFromLookup(const NotesDictionary* notes, bool overloaded);

  // The signature stored at construction: the name, unless a kind says more.
  virtual QString BuildSignature() const;

  // --- template values ---
  // The parent's row id, "_", the member's row id, "_" and its full name.
  QString GetAnchorName() const override;
  // The member keys ("ACCESSSCOPE" as "???" when the member has no scope,
  // the type names, comments, parameters, value, type, full name, return
  // documentation); any other key goes to the base.
  QString GetInfo(const QString& key) const override;
  // Name(parameters), then " as " and the value type when there is one.
  virtual QString GetFullFunctionText() const;

 protected:
  rbSubElement() = default;

  // The note lookup of the kinds without overload parts: the note under
  // firstPrefix + name, else (when given) under secondPrefix + name, else
  // the empty text. An entry that holds no note ends the lookup unchanged.
  void SetNoteFromPrefixes(const NotesDictionary* notes, const QString& firstPrefix,
                           const QString& secondPrefix = QString());
  // The note of a dictionary entry; raises NilObjectException for an entry
  // that holds none.
  static const rbNote& NoteOf(const std::shared_ptr<rbNote>& entry);

  // The declared parameter text, and whether the member lists the
  // parameters parsed from it (one built from its row does); the one way
  // the parameters are set.
  void SetParameters(const QString& text, bool listed = false);

  QString pComments;  // every documentation comment line, keyword lines included
  // pComments holds only the description so far: the first comment lines
  // found start a paragraph of their own.
  bool pCommentsAreDescription = false;
  QList<ParamDocInfo> pParamDocInfos;
  QString pParameters;  // the declared parameter text, trimmed
  bool pParametersListed = false;  // GetParameterList parses pParameters
  // GetParameterTypeList, worked out on first use: matching overloads asks
  // for it again and again. SetParameters resets it.
  mutable std::optional<QString> pParameterTypeList;
  qint64 pParentElementDBID = 0;
  QString pParentFullName;
  QString pRegularComments;  // the comment lines that are not keyword lines
  QString pReturnDocInfo;
  QString pSignature;
  QString pValue;
  QString pValueType;
  qsizetype pItemFileOffset = -1;
};
