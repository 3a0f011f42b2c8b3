#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// How the update check has fared: the last attempt, the last success (both
// in seconds since 1970, 0 for none) and the failures since that success.
// Decides whether a check is due for a frequency, and converts to and from
// the JSON text of the status file.
class kova_LastCheckForAppUpdateInfo {
 public:
  static inline const QString kAttemptKey = QStringLiteral("LastAppUpdateCheckAttempt");
  static inline const QString kSuccessKey = QStringLiteral("LastSuccessfulAppUpdateCheck");
  static inline const QString kFailuresKey = QStringLiteral("ConsecutiveAppUpdateCheckFailures");

  // A fresh record: never checked.
  kova_LastCheckForAppUpdateInfo() = default;
  // Reads a status text; never raises. A text that cannot be read leaves the
  // record not good, with the values read before the problem.
  explicit kova_LastCheckForAppUpdateInfo(const QString& text);

  // The status text; empty when a value cannot be written.
  QString BuildJsonString() const;
  bool HasNeverChecked() const;
  bool IsGood() const { return pIsGood; }
  // Whether a check is due now for the frequency tag ("Never", "Daily",
  // "Weekly", "Monthly"; case ignored; any other tag is always due).
  bool NeedsToCheck(const QString& tag) const;
  // The same at the given time, in seconds since 1970.
  bool NeedsToCheck(const QString& tag, double nowSeconds) const;
  // Either does nothing for an invalid date.
  void ProcessFailedCheck(const QDateTime& date);
  void ProcessSuccessfulCheck(const QDateTime& date);

  double LastAppUpdateCheckAttempt() const { return pLastAppUpdateCheckAttempt; }
  double LastSuccessfulAppUpdateCheck() const { return pLastSuccessfulAppUpdateCheck; }
  quint64 ConsecutiveAppUpdateCheckFailures() const { return pConsecutiveAppUpdateCheckFailures; }

  static constexpr double kDaySeconds = 86400;
  static constexpr double kWeekSeconds = 604800;
  static constexpr double kMonthSeconds = 2592000;

 private:
  double pLastAppUpdateCheckAttempt = 0;
  double pLastSuccessfulAppUpdateCheck = 0;
  quint64 pConsecutiveAppUpdateCheckFailures = 0;
  bool pIsGood = true;
};
