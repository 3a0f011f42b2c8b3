#pragma once

#include "platform/FileLocation.h"
#include "templates/zobTemplateSet.h"

#include <QString>
#include <QtGlobal>

class PopupMenu;

// Every template set the application knows: the built-in sets from the
// application's resources and the custom sets of the user's custom templates
// folder, each kind in a registry of its own keyed by set name without
// regard to case, and the names of sets refused for their format version.
//
// A set folder holds "index.html" (required, found under exactly that name),
// optionally "multi_source_index.html", styles ("*.css", at least one),
// sub-page templates (other "*.html") and auxiliary files (".js", ".gif",
// ".jpg", ".jpeg", ".png", ".bmp", ".ico"); other files, sub-folders, hidden
// and empty entries are ignored. Only sets of format version 1 whose texts
// agree are registered. Folders are read in name order, so the outcome of
// names that differ only in case is the same on every file system.
namespace zobTemplates {

enum eTemplateSetType : int { BuiltIn = 0, Custom = 1 };

// The built-in set: its folder in the resources and the name it is shown by.
inline const QString kBuiltInTemplateFolderName = QStringLiteral("BuiltInTemplate_Default");
inline const QString kBuiltInTemplateDisplayName = QStringLiteral("Default Template");

// Once at start-up: loads the built-in set, then the custom sets of the
// folder (none when it is none, missing or not a folder).
void Initialize(const FileLocation& customTemplatesFolder);

// Forgets the custom sets and the skipped custom names, then loads every set
// folder of the folder as a custom set. A set whose files cannot be read is
// dropped and the others still load.
void RebuildCustomTemplates(const FileLocation& customTemplatesFolder);

// The registered set of that kind and name (case ignored), or nullptr. The
// set stays alive for the caller after a rebuild has replaced it.
zobTemplateSetRef GetTemplateSet(eTemplateSetType kind, const QString& name);

// Whether that set is registered and has that style.
bool TemplateWithStyleExists(eTemplateSetType kind, const QString& name, const QString& style);

// The names of sets refused for their format version, in the order they
// were refused; the accessors count from 1 and answer "" outside the list.
qint64 CountSkippedBuiltInTemplateNames();
qint64 CountSkippedCustomTemplateNames();
QString SkippedBuiltInTemplateName(qint64 index1);
QString SkippedCustomTemplateName(qint64 index1);

// The row texts of the template menus' command rows.
inline const QString kSelectTemplatesFolderRow = QStringLiteral("Select Templates Folder...");
inline const QString kOpenCustomTemplatesFolderRow = QStringLiteral("Open Custom Templates Folder...");
inline const QString kShowTemplateProblemsRow = QStringLiteral("Show Template Problems...");

// Fills an empty popup with a row per built-in set (tag BuiltIn); unless
// `builtInOnly`, a separator, then with a custom templates folder a row per
// custom set (tag Custom), a separator and "Open Custom Templates Folder...",
// without one "Select Templates Folder..."; with `includeProblemsRow` a
// separator and "Show Template Problems...". A popup that already has rows
// is left as it is, with the system beep.
void PopulateTemplatesPopup(PopupMenu& popup, bool builtInOnly, bool includeProblemsRow);

// The template set and style a documentation set without options starts
// on, as its panel first shows them: the first built-in set of the menu and
// the first of its styles. Empty names when no built-in set is loaded.
struct TemplateChoice {
  QString templateSet;
  QString style;
};
TemplateChoice FirstBuiltInChoice();

// Empties both registries and both skipped lists, as at application start.
void ResetForTesting();

// Loads one more built-in set, from that folder of the resources and shown
// by that name, as Initialize loads the application's own: for tests of the
// places that list several built-in sets.
void LoadBuiltInTemplateForTesting(const QString& folderName, const QString& displayName);

}  // namespace zobTemplates
