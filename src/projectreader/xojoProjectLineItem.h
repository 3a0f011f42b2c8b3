#pragma once

#include <QString>
#include <memory>

namespace kova_XojoProjectProcessing {

// One line of a project manifest, "type = name; path; object id; container
// id". Setting lines ("type = value") and lines without "=" keep an empty
// name, which the reader leaves out. Never changed after construction.
class xojoProjectLineItem {
 public:
  // `line` is without its line end. Raises
  // Exceptions::xojoProjectLineItemParsingException for an empty type word and
  // for an item line with fewer than three fields after the name (allowed
  // for "AppIcon", which then keeps only its type word and name).
  explicit xojoProjectLineItem(const QString& line);

  QString Name() const { return pName; }
  qint64 ObjContainerID() const { return pObjContainerID; }
  qint64 ObjID() const { return pObjID; }
  QString Path() const { return pPath; }
  QString Type() const { return pType; }

  // An object id field: "&h" and hexadecimal digits, or a decimal number;
  // 0 for text that does not begin with a number.
  static qint64 ParseObjectID(const QString& field);

 private:
  QString pType;
  QString pName;
  QString pPath;
  qint64 pObjID = 0;
  qint64 pObjContainerID = 0;
};

using xojoProjectLineItemRef = std::shared_ptr<const xojoProjectLineItem>;

}  // namespace kova_XojoProjectProcessing
