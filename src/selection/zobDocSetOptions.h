#pragma once

#include "platform/CIDictionary.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

class SQLiteDatabase;

// The text options of one documentation set by name (names compare without
// regard to case). Any name is accepted; the ones in use are below. A flag
// is on when its value is present, not empty and not "0".
class zobDocSetOptions {
 public:
  // The option names in use.
  static inline const QString kTemplateIsCustom = QStringLiteral("TemplateIsCustom");  // flag
  static inline const QString kTemplateSet = QStringLiteral("templateSet");
  static inline const QString kStyle = QStringLiteral("style");
  static inline const QString kDefaultReferencingPath = QStringLiteral("defaultReferencingPath");
  static inline const QString kUseTopLevelFolder = QStringLiteral("useTopLevelFolder");  // flag
  static inline const QString kTopLevelFolderName = QStringLiteral("topLevelFolderName");
  static inline const QString kCreateTopBreadcrumb = QStringLiteral("createTopBreadcrumb");  // flag
  static inline const QString kTopLevelBreadcrumbName = QStringLiteral("topLevelBreadcrumbName");
  static inline const QString kIncludeConstantInstances = QStringLiteral("includeConstantInstances");  // flag
  static inline const QString kUseMultiMarkdown = QStringLiteral("useMultiMarkdown");  // flag
  static inline const QString kShowScope = QStringLiteral("ShowScope");  // flag
  // On: the language's built-in types are not linked to its online
  // reference (for documentation read offline); absent, as in every set
  // stored before it, they are.
  static inline const QString kNoLanguageReferenceLinks = QStringLiteral("noLanguageReferenceLinks");  // flag
  // On: a build writes into the folders of the earlier build of the same
  // source in place, rewriting only what changed and removing what it no
  // longer writes; absent, as in every set stored before it, the earlier
  // output is renamed aside whole.
  static inline const QString kReplaceEarlierOutput = QStringLiteral("replaceEarlierOutput");  // flag
  // On: member pages show their code, element and member pages the file
  // and line they are declared at, read from the project at build time;
  // absent, as in every set stored before it, off.
  static inline const QString kShowSourceCode = QStringLiteral("showSourceCode");  // flag
  // The address the file and line link to ("...path#L12"); empty: no links.
  static inline const QString kSourceLinkAddress = QStringLiteral("sourceLinkAddress");

  zobDocSetOptions() = default;
  // The stored options of the documentation set; where two stored names
  // differ only in case, the row read last gives the value. Raises
  // BadParametersException without a database or for an id below 1,
  // DatabaseOperationFailedException (with the database's message) when the
  // rows cannot be read.
  zobDocSetOptions(SQLiteDatabase* db, qint64 docSetID);
  virtual ~zobDocSetOptions() = default;

  // Raises DuplicateDocSetOption, changing nothing, when the name is present
  // in any letter case.
  virtual void AddOption(const QString& name, const QString& value);
  // The value; the empty text for an absent option.
  virtual QString GetOption(const QString& name) const;
  // Writes one "docSetOptions" row per option, in the caller's transaction.
  // False without a database, for an id below 1 (nothing written) and at the
  // first failed statement (the rows written before it stay for the
  // caller's rollback).
  virtual bool InsertOptionsIntoDB(SQLiteDatabase* db, qint64 docSetID) const;
  virtual bool IsOptionAsBooleanTrue(const QString& name) const;
  // Whether both hold the same names with the same values, values compared
  // without regard to case. A difference sets `changed`, unless every
  // difference is the value of an exempt name; `changed` is never cleared.
  virtual bool MatchesOptions(const zobDocSetOptions* other, const QStringList& exemptNames, bool& changed) const;

  qint64 CountOptions() const { return pOptions.count(); }

 private:
  CIDictionary<QString> pOptions;
};
