#pragma once

#include <QString>

// Receives the rows that describe duplicate members, one call per row, in
// list order. The review dialog's duplicates list implements it, so the
// change records never touch a widget.
class DuplicateDescriptionSink {
 public:
  virtual ~DuplicateDescriptionSink() = default;
  // One row: the member kind's singular name and the duplicate's full name.
  virtual void AddRow(const QString& type, const QString& fullName) = 0;
};
