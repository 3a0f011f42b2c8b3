/*
 * Turns short text entries into filter settings, writes them to a test database and reads them
 * back. The list that SettingsOf builds goes into StoreFilter, and StoredSettings returns the same
 * row type, so tests can compare stored rows directly. StoreFilter opens its own transaction and
 * commits it at the end.
 */
#include "StoredFilterRows.h"

#include "platform/TextCase.h"

#include <QtTest>

QList<FilterSettingRow> SettingsOf(const QStringList& entries) {
  QList<FilterSettingRow> settings;
  for (const QString& entry : entries) {
    if (entry == QLatin1String("complete")) {
      const QStringList keys = FilterKeys::CompleteFilterKeys();
      // Appends without looking for keys already listed, so an override such as "key=3" has to
      // come after "complete".
      for (int i = 0; i < keys.size(); ++i) settings.append({0, keys[i], i % 4});
      continue;
    }
    const QString key = entry.section(QLatin1Char('='), 0, 0);
    // Text without "=" or with no number after it gives the value 0.
    const FilterSettingRow row{0, key, entry.section(QLatin1Char('='), 1).toLongLong()};
    auto same = std::find_if(settings.begin(), settings.end(), [&](const FilterSettingRow& s) { return textEquals(s.name, key); });
    // A match is overwritten whole, so it keeps its place but takes the new spelling.
    if (same == settings.end())
      settings.append(row);
    else
      *same = row;
  }
  return settings;
}

void StoreFilter(SQLiteDatabase& db, qint64 filterID, const QString& name, const QList<FilterSettingRow>& settings) {
  QVERIFY(db.BeginTransaction());
  PreparedStatementRef filter = db.Prepare("INSERT INTO filters (id, name) VALUES (?, ?)");
  QVERIFY(filter);
  filter->BindInt64(0, filterID);
  filter->BindText(1, name);
  QVERIFY(filter->SQLExecute());
  PreparedStatementRef insert = db.Prepare("INSERT INTO filterSettings (filterID, name, value) VALUES (?, ?, ?)");
  QVERIFY(insert);
  // One prepared statement serves all rows; setting.id is not written.
  for (const FilterSettingRow& setting : settings) {
    insert->BindInt64(0, filterID);
    insert->BindText(1, setting.name);
    insert->BindInt64(2, setting.value);
    QVERIFY(insert->SQLExecute());
  }
  QVERIFY(db.Commit());
}

QList<FilterSettingRow> StoredSettings(SQLiteDatabase& db, qint64 filterID) {
  QList<FilterSettingRow> rows;
  RowSetRef stored = db.SQLSelect("SELECT * FROM filterSettings WHERE filterID=" + QString::number(filterID) +
                                  " ORDER BY id");
  // A failed query looks the same as a filter without settings.
  if (!stored) return rows;
  for (; !stored->AtEnd(); stored->MoveNext())
    rows.append({stored->Int64Column("id"), stored->TextColumn("name"), stored->Int64Column("value")});
  return rows;
}
