/*
 * Remembers in the preferences, as digests, which lists a rescan last showed. Differs compares a
 * list with the stored digest and Remember replaces it, so a caller must ask Differs first.
 */
#include "mainwindow/ShownScanLists.h"

#include "settings/kova_DictProperty.h"
#include "settings/kova_Preferences.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace {

const QString kPrefName = QStringLiteral("LastShownScanLists");

QString Digest(QStringList rows) {
  // An empty list has an empty digest instead of a hash, which equals what Differs reads for a
  // missing key; so an empty list is not new when nothing was recorded.
  if (rows.isEmpty()) return QString();
  rows.sort();
  return QString::fromLatin1(
      QCryptographicHash::hash(rows.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha1).toHex());
}

}  // namespace

ShownScanLists::ShownScanLists(kova_Preferences* prefs, const QString& databasePath, qint64 sourceID)
    : pPrefs(prefs), pSourceID(sourceID) {
  // One file reached by two paths is one database.
  const QString canonical = QFileInfo(databasePath).canonicalFilePath();
  // canonicalFilePath is empty for a file that does not exist; the given path then serves.
  pDatabasePath = canonical.isEmpty() ? databasePath : canonical;
}

QString ShownScanLists::Key(Kind kind) const {
  const QString name = kind == Kind::SkippedItems ? QStringLiteral("skipped") : QStringLiteral("duplicates");
  return pDatabasePath + QLatin1Char('|') + QString::number(pSourceID) + QLatin1Char('|') + name;
}

bool ShownScanLists::Differs(Kind kind, const QStringList& rows) const {
  if (!pPrefs) return !rows.isEmpty();
  const auto shown = std::dynamic_pointer_cast<kova_DictProperty>(pPrefs->GetProperty(kPrefName));
  const QString before = shown && shown->HasKey(Key(kind)) ? shown->GetItemAsString(Key(kind)) : QString();
  return Digest(rows) != before;
}

void ShownScanLists::Remember(Kind kind, const QStringList& rows) {
  if (!pPrefs || !Differs(kind, rows)) return;
  auto shown = std::dynamic_pointer_cast<kova_DictProperty>(pPrefs->GetProperty(kPrefName));
  if (!shown) shown = std::make_shared<kova_DictProperty>();
  const QString digest = Digest(rows);
  // Nothing is stored for an empty list: its key is removed, which reads the same.
  if (digest.isEmpty()) {
    shown->Remove(Key(kind));
  } else {
    shown->Add(Key(kind), digest);
  }
  // Stored once filled: the list keeps a copy of a value it is given.
  pPrefs->SetProperty(kPrefName, shown);
  pPrefs->Save();
}
