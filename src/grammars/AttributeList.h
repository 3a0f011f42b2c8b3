#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace rbElementGrammars {

// One attribute of an attribute clause: «Hidden», «Deprecated = "ScrollTo"»,
// «"needs review"». Name and value are unquoted (a doubled quotation mark
// inside quotes reads as one); hasValue tells «Name = ""» from «Name».
struct ItemAttribute {
  QString name;
  QString value;
  bool hasValue = false;

  friend bool operator==(const ItemAttribute&, const ItemAttribute&) = default;
};

// The attributes of the text inside an attribute clause's parentheses, in
// order: split at the commas that stand outside quotes and parentheses, each
// at its first "=" outside quotes. Empty entries are left out.
QList<ItemAttribute> ParseAttributeList(QStringView text);

}  // namespace rbElementGrammars
