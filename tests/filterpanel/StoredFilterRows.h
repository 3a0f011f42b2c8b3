#pragma once

#include "platform/sqlite/SQLiteDatabase.h"
#include "selection/FilterKeys.h"

#include <QList>
#include <QString>
#include <QStringList>

// The "filterSettings" rows of one filter as a test writes and reads them.
struct FilterSettingRow {
  qint64 id = 0;
  QString name;
  qint64 value = 0;
  bool operator==(const FilterSettingRow&) const = default;
};

// The settings a test entry names: "complete" stands for every key of the
// panel, the i-th with the value i % 4; "key=value" sets the value of the
// key spelled so, replacing an entry that differs from it only in case.
QList<FilterSettingRow> SettingsOf(const QStringList& entries);

// Stores the filter's row and its settings.
void StoreFilter(SQLiteDatabase& db, qint64 filterID, const QString& name, const QList<FilterSettingRow>& settings);

// The filter's stored settings in row order.
QList<FilterSettingRow> StoredSettings(SQLiteDatabase& db, qint64 filterID);
