#pragma once

#include "platform/CIDictionary.h"

#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

// The table from the names of the language's built-in types (classes, data
// types, interfaces, modules) to the names of their pages in the language's
// online reference. The documentation build links a type name there when the
// table knows it (LanguageReferenceLinks puts the reference's address before
// the page name), and among the documented types otherwise.
//
// The application builds its one table (Shared()) at start, before any build
// thread runs, and never changes it afterwards, so build threads read it
// without a lock.
class BuiltInXojoTypeTable {
 public:
  // The online reference, unless the preferences name another address: a
  // page's address is this followed by its name.
  static constexpr QStringView LanguageReferenceBaseURL = u"https://docs.xojo.com/";

  // The table of the running application.
  static BuiltInXojoTypeTable& Shared();

  // Builds the table from scratch: the empty name and "Object" for the
  // reference's Object page, then the five type lists of the bundle, a later
  // entry replacing an earlier one of the same name, then the framework's
  // further names (BundleTexts::Xojo_Builtin_Framework), each unless one of
  // the five lists has it.
  void SetupBuiltInXojoTypes();

  // Adds the entries of one list: per line (split at line feeds, trimmed) a
  // type name, or a name, a tab and a page name; blank lines and lines with
  // two or more tabs add nothing. Starts an empty table when there is none.
  void SetupBuiltinXojoTypesFromString(const QString& list);

  // Whether a type of the project with that name is linked in place of
  // the built-in one: true for the framework's further names, which earlier
  // builds did not know, so a project type of such a name keeps the link it
  // had; false for the names of the five lists and for names not in the
  // table.
  bool GivesWayToProjectTypes(const QString& name) const { return pFrameworkNames.hasKey(name); }

  // The page name of a built-in type, found without regard to case and
  // otherwise exactly (the name is not trimmed); empty text when the name is
  // not a built-in type or the table has not been built.
  QString LookupBuiltInXojoTypePage(const QString& name) const;
  // The page's address under the reference's address; empty text where the
  // page name is.
  QString LookupBuiltInXojoTypeURL(const QString& name, QStringView baseURL = LanguageReferenceBaseURL) const;

 private:
  void Store(const QString& name, QStringView page);
  // Calls store(name, page) for each entry of a list as
  // SetupBuiltinXojoTypesFromString reads it; a line without a tab is its
  // own page.
  static void ForEachEntry(const QString& list, const std::function<void(QStringView, QStringView)>& store);

  CIDictionary<bool> pFrameworkNames;  // the further names the table took
  std::optional<CIDictionary<QString>> pXojoBuiltInTypes;  // page names; none until built
};
