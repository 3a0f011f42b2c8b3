#pragma once

#include "elements/rbElement.h"
#include "model/zoItemForType.h"

// The common base of the window-like kinds (windows, container controls and
// the web kinds). Their item file declares them with a "Begin" line that
// names the superclass and the interfaces; the layout lines after it are no
// header lines, and members are read only from the code section between
// "#tag WindowCode" and "#tag EndWindowCode".
class rbWindowCore : public rbElement, public zoItemForType {
 public:
  bool CanInherit() const override { return true; }
  QString GetFullName() const override { return rbElement::GetFullName(); }

 protected:
  rbWindowCore() = default;

  void ProcessElementType(const QString& typeWord) override;
  void ProcessElementExtra(const QString& restOfHeader) override;
  void ProcessElementInfoLine(const QString& line) override;
  QString TrimUsableVCPContents(const QString& itemFileText) override;
};
