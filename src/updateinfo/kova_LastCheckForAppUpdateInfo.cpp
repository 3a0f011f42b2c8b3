/*
 * Keeps the outcome of update checks, decides whether the next one is due and turns the record
 * into JSON text and back. ProcessFailedCheck and ProcessSuccessfulCheck change the record, and
 * NeedsToCheck reads it. Due times count from the last success, not the last attempt, so a failed
 * check postpones nothing.
 */
#include "updateinfo/kova_LastCheckForAppUpdateInfo.h"

#include "updateinfo/JsonNumbers.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <limits>

namespace {

// The milliseconds survive as a fraction: 1500 of them give 1.5.
double Seconds(const QDateTime& date) { return static_cast<double>(date.toMSecsSinceEpoch()) / 1000.0; }

bool TagIs(const QString& tag, const char* name) {
  return tag.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

}  // namespace

kova_LastCheckForAppUpdateInfo::kova_LastCheckForAppUpdateInfo(const QString& text) {
  // Set to false first and to true only at the end, so that each early return leaves the record
  // marked as not good.
  pIsGood = false;
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
  if (!document.isObject()) return;
  const QJsonObject object = document.object();

  const QJsonValue attempt = object.value(kAttemptKey);
  if (!attempt.isDouble()) return;
  pLastAppUpdateCheckAttempt = attempt.toDouble();

  const QJsonValue success = object.value(kSuccessKey);
  if (!success.isDouble()) return;
  pLastSuccessfulAppUpdateCheck = success.toDouble();

  const std::optional<qint64> failures = JsonInteger(object.value(kFailuresKey));
  // A negative count is refused, since the cast to unsigned would make it enormous.
  if (!failures || *failures < 0) return;
  pConsecutiveAppUpdateCheckFailures = static_cast<quint64>(*failures);

  pIsGood = true;
}

QString kova_LastCheckForAppUpdateInfo::BuildJsonString() const {
  // JSON has no infinities, and the count is written as a signed integer.
  if (!std::isfinite(pLastAppUpdateCheckAttempt) || !std::isfinite(pLastSuccessfulAppUpdateCheck) ||
      pConsecutiveAppUpdateCheckFailures > static_cast<quint64>(std::numeric_limits<qint64>::max()))
    return QString();
  QJsonObject object;
  object.insert(kAttemptKey, pLastAppUpdateCheckAttempt);
  object.insert(kSuccessKey, pLastSuccessfulAppUpdateCheck);
  object.insert(kFailuresKey, static_cast<qint64>(pConsecutiveAppUpdateCheckFailures));
  return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

bool kova_LastCheckForAppUpdateInfo::HasNeverChecked() const {
  return pLastAppUpdateCheckAttempt == 0 && pLastSuccessfulAppUpdateCheck == 0 &&
         pConsecutiveAppUpdateCheckFailures == 0;
}

bool kova_LastCheckForAppUpdateInfo::NeedsToCheck(const QString& tag) const {
  return NeedsToCheck(tag, Seconds(QDateTime::currentDateTimeUtc()));
}

bool kova_LastCheckForAppUpdateInfo::NeedsToCheck(const QString& tag, double nowSeconds) const {
  // Tested first, so that "Never" holds even for a record without any check.
  if (TagIs(tag, "Never")) return false;
  if (HasNeverChecked()) return true;
  // A success in the future, as after the clock was set back, would give a negative age and hold
  // off checks until the clock caught up.
  if (pLastSuccessfulAppUpdateCheck > nowSeconds) return true;
  const double since = nowSeconds - pLastSuccessfulAppUpdateCheck;
  // A success at second 1000 makes the daily check due from second 87400 on.
  if (TagIs(tag, "Daily")) return since >= kDaySeconds;
  if (TagIs(tag, "Weekly")) return since >= kWeekSeconds;
  if (TagIs(tag, "Monthly")) return since >= kMonthSeconds;
  return true;
}

void kova_LastCheckForAppUpdateInfo::ProcessFailedCheck(const QDateTime& date) {
  if (!date.isValid()) return;
  pLastAppUpdateCheckAttempt = Seconds(date);
  ++pConsecutiveAppUpdateCheckFailures;
}

void kova_LastCheckForAppUpdateInfo::ProcessSuccessfulCheck(const QDateTime& date) {
  if (!date.isValid()) return;
  pLastAppUpdateCheckAttempt = Seconds(date);
  pLastSuccessfulAppUpdateCheck = Seconds(date);
  pConsecutiveAppUpdateCheckFailures = 0;
}
