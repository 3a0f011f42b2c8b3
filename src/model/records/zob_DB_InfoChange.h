#pragma once

#include "model/records/zob_DB_ChangeCore.h"

#include <QList>
#include <QString>
#include <memory>

// The change of one page of a project's info module, or of one entry of the
// source's list of items that are not documented (NotDocumentedItem), which
// is stored beside the pages and rewritten with them.
class zob_DB_InfoChange : public zob_DB_ChangeCore {
 public:
  // The source id is taken for the callers' sake and not kept.
  zob_DB_InfoChange(qint64 changeType, qint64 sourceID, qint64 infoType, const QString& name,
                    const QString& storedContents, const QString& newContents);

  QString InfoName() const { return pInfoName; }
  QString InfoNewContents() const { return pInfoNewContents; }  // empty for a removed page
  QString InfoOldContents() const { return pInfoOldContents; }  // empty for an added page
  // The display name of the page's member type ("Note" or "Notes"), or
  // "Not documented item" ("... items") for an entry of that list.
  QString InfoTypeAsString(bool plural) const;
  bool IsNotDocumentedItem() const;
  // The contents as the review shows them: a page's text, or an entry's
  // kind and reason ("Class, binary item format").
  QString InfoOldDisplay() const { return DisplayOf(pInfoOldContents); }
  QString InfoNewDisplay() const { return DisplayOf(pInfoNewContents); }

 private:
  QString DisplayOf(const QString& contents) const;

  QString pInfoName;
  QString pInfoNewContents;
  QString pInfoOldContents;
  qint64 pInfoType;
};

using InfoChangeRef = std::shared_ptr<zob_DB_InfoChange>;
using InfoChangeList = QList<InfoChangeRef>;
