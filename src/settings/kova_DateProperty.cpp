/*
 * Turns text into a date and a date back into text. Reading brings both accepted forms to the one
 * with a blank, then checks the pattern and the calendar. Both writers ask holdsDate first, since
 * the shared date may be null or invalid, and build on the same fields.
 */
#include "settings/kova_DateProperty.h"

#include "settings/ScalarElement_p.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace {

// The calendar fields as the date holds them: the year with at least four
// digits, the others with two, joined by `between` (a blank or "T").
QString fieldsText(const QDateTime& date, QChar between) {
  const QDate day = date.date();
  const QTime time = date.time();
  const int year = day.year();
  // The sign stands apart from the padded digits, so that year -44 gives -0044 and not -044.
  const QString yearText =
      (year < 0 ? QStringLiteral("-") : QString()) + QStringLiteral("%1").arg(qAbs(year), 4, 10, QChar(u'0'));
  return QStringLiteral("%1-%2-%3%4%5:%6:%7")
      .arg(yearText)
      .arg(day.month(), 2, 10, QChar(u'0'))
      .arg(day.day(), 2, 10, QChar(u'0'))
      .arg(between)
      .arg(time.hour(), 2, 10, QChar(u'0'))
      .arg(time.minute(), 2, 10, QChar(u'0'))
      .arg(time.second(), 2, 10, QChar(u'0'));
}

bool holdsDate(const SharedDate& date) { return date && date->isValid(); }

}  // namespace

void kova_DateProperty::SetValue(const QString& text) {
  QString sqlText = text;
  sqlText.replace(QStringLiteral("T"), QStringLiteral(" "), Qt::CaseInsensitive);
  sqlText.remove(QStringLiteral("Z"), Qt::CaseInsensitive);
  // A fresh object, so that whoever shares the previous date does not see it change.
  pDate = std::make_shared<QDateTime>();

  static const QRegularExpression kSQLDateTime(
      QStringLiteral("^\\s*(\\d{4,})-(\\d\\d)-(\\d\\d) (\\d\\d):(\\d\\d):(\\d\\d)\\s*$"));
  const QRegularExpressionMatch match = kSQLDateTime.match(sqlText);
  if (!match.hasMatch()) throw UnsupportedFormatException(text);
  const auto field = [&match](int n) { return match.capturedView(n).toInt(); };
  const QDate day(field(1), field(2), field(3));
  const QTime time(field(4), field(5), field(6));
  // The pattern checks digits only: 2019-02-30 or 25:00:00 gets this far and is refused here, as
  // is a year too long for an int, which toInt reads as 0.
  if (!day.isValid() || !time.isValid()) throw UnsupportedFormatException(text);
  *pDate = QDateTime(day, time, QTimeZone::utc());
}

QString kova_DateProperty::GetValueAsString() const {
  return holdsDate(pDate) ? fieldsText(*pDate, u' ') : QString();
}

std::unique_ptr<XMLNode> kova_DateProperty::GetValueAsXMLElement(VisitedSet* visited, qint64) const {
  if (!holdsDate(pDate)) throw NilObjectException(QStringLiteral("a date value without a date"));
  return ScalarElement(*this, QStringLiteral("date"), fieldsText(*pDate, u'T') + u'Z', visited);
}
