#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class kova_Preferences;

// The lists a rescan of one source last showed, the skipped external items
// and the duplicate members left out, so that a rescan shows a list only when
// it differs from the one shown before. They are kept in the preferences,
// under the database file's path and the source's id, as a digest of the
// list's sorted rows: what a user was shown is the user's own record, and
// the database file keeps its format. Without preferences nothing is kept
// and every list counts as new.
class ShownScanLists {
 public:
  enum class Kind { SkippedItems, DuplicateMembers };

  ShownScanLists(kova_Preferences* prefs, const QString& databasePath, qint64 sourceID);

  // Whether the list differs from the one last shown; the order of its rows
  // does not count.
  bool Differs(Kind kind, const QStringList& rows) const;
  // Notes the list as the one shown (an empty one when none was) and saves
  // the preferences when the note changed.
  void Remember(Kind kind, const QStringList& rows);

 private:
  QString Key(Kind kind) const;

  kova_Preferences* pPrefs;
  QString pDatabasePath;
  qint64 pSourceID;
};
