#pragma once

#include <QList>
#include <QString>

// A manifest item that the reader does not document (an item saved in the
// binary or XML item format, a file that is missing, an item kind the reader
// does not take), kept with the source so that the pages and the rescan
// reports can name it.
//
// Stored as one row of "sourceInfoModuleDocs" per item, beside the info
// module's pages: type kRowType, name = the item's full name (the names of
// the enclosing modules, ".", the item's name), contents = the manifest's
// type word and the reason joined by one ";" ("Class;binary item format").
// Neither part holds a ";": manifest fields are ";"-separated and the
// reasons are the fixed texts below.
class NotDocumentedItem {
 public:
  // No member type uses it: the info pages are type 7, member kinds 1 to 15.
  static constexpr qint64 kRowType = 100;

  NotDocumentedItem() = default;
  NotDocumentedItem(const QString& name, const QString& kind, const QString& reason)
      : pName(name), pKind(kind), pReason(reason) {}

  // The reasons the reader gives.
  static QString BinaryFormat() { return QStringLiteral("binary item format"); }
  static QString XMLFormat() { return QStringLiteral("XML item format"); }
  static QString FileMissing() { return QStringLiteral("file missing"); }
  static QString FileFormatNotRead() { return QStringLiteral("file format not read"); }
  static QString NoElementInFile() { return QStringLiteral("no element in the file"); }
  static QString KindNotRead() { return QStringLiteral("item kind not read"); }

  QString Name() const { return pName; }
  QString Kind() const { return pKind; }
  QString Reason() const { return pReason; }
  // The name after the last ".": how a declaration inside the same module
  // names the item.
  QString ShortName() const;

  // The item file's name as the manifest names it, when the reader found
  // the file; kept for the reports, neither stored nor compared.
  QString FileName() const { return pFileName; }
  NotDocumentedItem WithFileName(const QString& fileName) const {
    NotDocumentedItem copy = *this;
    copy.pFileName = fileName;
    return copy;
  }
  // The binary and XML item formats, which the reports have long named as
  // skipped external items.
  bool IsExternalFormat() const { return pReason == BinaryFormat() || pReason == XMLFormat(); }

  // The stored "contents" text, and the item a stored row gives back; a
  // contents text without ";" is all reason.
  QString StoredContents() const { return pKind + u';' + pReason; }
  static NotDocumentedItem FromRow(const QString& name, const QString& contents);

  // "Class, binary item format": what a line of the review shows.
  QString Description() const;

  bool operator==(const NotDocumentedItem& other) const {
    return pName == other.pName && pKind == other.pKind && pReason == other.pReason;
  }

 private:
  QString pName;
  QString pKind;
  QString pReason;
  QString pFileName;
};

using NotDocumentedItems = QList<NotDocumentedItem>;
