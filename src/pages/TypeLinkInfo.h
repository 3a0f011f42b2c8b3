#pragma once

#include <QString>
#include <memory>

// Where one type is documented: a page of the source's folder and, when the
// type has no page of its own or is listed on another, an anchor on it.
class TypeLinkInfo {
 public:
  explicit TypeLinkInfo(const QString& fullFileName) : pFullFileName(fullFileName) {}

  // The first anchor wins.
  void AddAnchor(const QString& anchorName);
  // "" without a file, the file alone without an anchor, else file#anchor,
  // each percent-encoded as a link (PageLink).
  QString GetLink() const;

 private:
  QString pAnchorName;
  QString pFullFileName;
};

using TypeLinkInfoRef = std::shared_ptr<TypeLinkInfo>;
