#pragma once

#include "model/records/DuplicateDescriptionSink.h"
#include "toolkit/ListBox.h"

// A two-column list ("Type", "Name") that the change list fills with the
// duplicate members a rescan left out, one row per duplicate.
class DuplicatesListBox : public ListBox, public DuplicateDescriptionSink {
  Q_OBJECT

 public:
  explicit DuplicatesListBox(QWidget* parent = nullptr);

  void AddRow(const QString& type, const QString& fullName) override;
  using ListBox::AddRow;
};
