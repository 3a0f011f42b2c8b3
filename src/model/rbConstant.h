#pragma once

#include "model/rbSubElement.h"
#include "model/zobConstantInstance.h"

#include <QList>
#include <memory>

using ConstantInstanceRef = std::shared_ptr<zobConstantInstance>;
using ConstantInstanceList = QList<ConstantInstanceRef>;

// A named value with a declared type, a default value (in pValue), a dynamic
// flag and one instance per platform and language. Item files write the
// values quoted as a backslash and a double quote ... a double quote, with
// backslash escapes inside; the constant holds them decoded.
class rbConstant : public rbSubElement {
 public:
  // The member's fields, then "Default", "Dynamic" and "ConstantInstances".
  void ReadDeclaration(qint64 parentTypeCode, const DeclarationDictionary* declaration) override;
  // Also reads "dynamic" and the stored instances.
  void LoadFromRow(SQLiteDatabase* db, RowSet* rows) override;

  // --- rows ---
  using rbSubElement::AddToDB;
  using rbSubElement::UpdateDBRecord;
  // One "constantInstances" row per instance.
  bool AddRowsBelowToDB(SQLiteDatabase* db, qint64 sourceID) override;
  void AppendInstanceRecords(qint64 sourceID, std::vector<DatabaseRecord>& records) const override;
  void PopulateDatabaseRecord(DatabaseRecord& record) override;
  void GatherTopLevelModificationsFromDBRecord(RowSet* row, zob_DB_Change* change) override;
  // Adds an "Instances" modification when the stored instances differ.
  std::shared_ptr<zob_DB_SubElementChange> GetChangesFromDBRecord(
      SQLiteDatabase* db, RowSet* row, const std::shared_ptr<rbElementCore>& parentElement) override;
  bool AddConstantInstancesToDB(SQLiteDatabase* db, qint64 sourceID);
  // The stored instances of the member row, in stored order.
  ConstantInstanceList BuildInstanceArray(SQLiteDatabase* db, RowSet* row);
  // Writes the member row and replaces the instance rows.
  bool UpdateDBRecord(SQLiteDatabase* db, qint64 sourceID, RowSet* row);

  qint64 GetTypeID() const override;
  void SetNoteFromLookup(const NotesDictionary* notes, bool) override {
    SetNoteFromPrefixes(notes, QStringLiteral("C:"));
  }

  qint64 CountInstances() const { return pInstances.size(); }
  // Instance index1 (from 1); none outside 1 to CountInstances.
  ConstantInstanceRef GetInstance(qint64 index1) const;

  // Decodes \n, \r, \t, \xHH and \<any other byte> (that byte) over the
  // UTF-8 bytes of the text; the letters ignore case.
  static QString UnescapeSlashEscaped(const QString& text);

 protected:
  // Removes the enclosing \" ... " of a quoted value; other values stay.
  static QString Unquote(const QString& value);

  bool pDynamic = false;
  ConstantInstanceList pInstances;
};
