#pragma once

#include "platform/RuntimeException.h"
#include "settings/kova_PropertyCore.h"

// A text that is no date and time of the form 2019-03-04 05:06:07.
ZOB_DECLARE_EXCEPTION(UnsupportedFormatException, RuntimeException);

// A date and time. It keeps the date object it is given, shared with the
// caller, so a later change to that object shows in the value.
class kova_DateProperty : public kova_PropertyCore {
 public:
  explicit kova_DateProperty(const SharedDate& date) : pDate(date) {}
  explicit kova_DateProperty(const QString& text) { SetValue(text); }

  SharedDate GetValue() const { return pDate; }
  void SetValue(const SharedDate& date) { pDate = date; }
  // Reads the form property lists use, 2019-03-04T05:06:07Z, or the SQL form
  // 2019-03-04 05:06:07: every "T" becomes a blank and every "Z" goes, and
  // the fields are taken as written, with no conversion of time zone (the
  // date is held in UTC so that no daylight-saving gap can move them).
  // Raises UnsupportedFormatException for any other text, after pDate has
  // been replaced by a new, invalid date.
  void SetValue(const QString& text);

  QString GetTypeAsString() const override { return QStringLiteral("date"); }
  // 2019-03-04 05:06:07; the empty text without a valid date.
  QString GetValueAsString() const override;
  // Raises NilObjectException without a valid date.
  std::unique_ptr<XMLNode> GetValueAsXMLElement(VisitedSet* visited, qint64 depth) const override;

 private:
  SharedDate pDate;
};
