// The custom templates folder and the commands around the template sets.

#include "app/App.h"

#include "app/AppWindows.h"
#include "app/DatabaseWindow.h"
#include "docbuild/BuiltInXojoTypeTable.h"
#include "platform/DesktopActions.h"
#include "platform/FileDialogs.h"
#include "platform/MakeFolderPath.h"
#include "platform/MessageBoxes.h"
#include "platform/SavedLocation.h"
#include "projectreader/kova_StringUtilities.h"
#include "settings/LanguageReferencePref.h"
#include "settings/kova_Preferences.h"
#include "templates/zobTemplates.h"

#include <QDir>

namespace {

void Tell(const QString& text) { MessageBoxes::current().ShowMessage(text); }

// FileOpenCustomTemplatesFolder_Action spells out the same sentence, so a change of wording
// belongs in both places.
const QString kNoTemplatesFolder = QStringLiteral("Please set up a custom templates folder location in preferences.");
const QString kVersionMismatch = QStringLiteral("File Format Version Mismatch");

// A name the file system can hold as one item of a folder.
bool IsUsableChildName(const QString& name) {
  // The two dot names mean the folder itself and its parent, and a slash would lead into another
  // folder. The limit counts UTF-8 bytes, not characters: 127 two-byte letters make 254 and pass,
  // 128 make 256 and are refused.
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QChar(0)) && name.toUtf8().size() <= 255;
}

}  // namespace

// A cancelled dialog or a choice that is not an existing folder leaves the current folder, the
// preferences and the loaded sets untouched.
void App::SelectNewCustomTemplatesFolder() {
  const QString chosen = FileDialogs::current().ChooseFolder(QString());
  if (chosen.isEmpty()) return;
  const FileLocation folder(chosen);
  if (!folder.exists() || !folder.isFolder()) return;
  pCustomTemplatesFolder = folder;
  SaveCustomTemplatesFolderPref();
  ReloadTemplates();
}

// With no folder set, the stored TemplatesFolder value stays as it was, but the save still runs.
// EditPreferences_Action depends on that to get a changed address written.
void App::SaveCustomTemplatesFolderPref() {
  if (!pPrefs) return;
  if (!pCustomTemplatesFolder.isNone()) {
    // Absolute: made without a reference folder.
    const QByteArray data = SavedLocation::ForPath(pCustomTemplatesFolder.path()).ToData();
    // The location is a run of bytes and the preference is a string, so it is stored as hex text.
    pPrefs->SetStringPref(QStringLiteral("TemplatesFolder"), kova_StringUtilities::StringToHex(data));
  }
  // Save reports its own failure.
  pPrefs->Save();
}

// Empty also when there are no preferences; callers take that as the build's own address.
QString App::LanguageReferenceURL() const {
  return pPrefs ? LanguageReferencePref::Read(*pPrefs) : QString();
}

// Does not call Save itself; the caller follows it with SaveCustomTemplatesFolderPref.
void App::SetLanguageReferenceURLPref(const QString& address) {
  if (!pPrefs) return;
  // The build's own address is not pinned, so that it can change with the
  // program.
  const bool own = address.trimmed() == BuiltInXojoTypeTable::LanguageReferenceBaseURL;
  LanguageReferencePref::Write(*pPrefs, own ? QString() : address);
}

// The sets are rebuilt before the windows are told, so that a window reacting to the change finds
// the new sets and not the old ones.
void App::ReloadTemplates() {
  zobTemplates::RebuildCustomTemplates(pCustomTemplatesFolder);
  for (DatabaseWindow* window : DatabaseWindows()) window->TemplatesChanged();
}

void App::ShowCustomTemplatesFolder() {
  if (CustomTemplatesFolderExists())
    DesktopActions::current().ShowFolder(pCustomTemplatesFolder.path());
  else
    DesktopActions::current().Beep();
}

void App::ShowTemplateProblems() {
  const qint64 builtInCount = zobTemplates::CountSkippedBuiltInTemplateNames();
  const qint64 customCount = zobTemplates::CountSkippedCustomTemplateNames();
  if (builtInCount < 1 && customCount < 1) {
    Tell(QStringLiteral("No template problems were found."));
    return;
  }
  QList<AppWindows::TemplateProblem> problems;
  // The skipped names are numbered from 1, and the built-in and custom lists count separately. Two
  // built-in names and one custom name give three rows: built-in 1 and 2, then custom 1.
  for (qint64 n = 1; n <= builtInCount; ++n)
    problems.append({true, zobTemplates::SkippedBuiltInTemplateName(n), kVersionMismatch});
  for (qint64 n = 1; n <= customCount; ++n)
    problems.append({false, zobTemplates::SkippedCustomTemplateName(n), kVersionMismatch});
  if (AppWindows* windows = AppWindows::current()) windows->ShowTemplateProblems(problems);
}

// Every check on the folder, the chosen set and the new name comes before the first write, so a
// refusal up to that point leaves the disk as it was.
void App::CloneBuiltInTemplate() {
  if (!CustomTemplatesFolderExists()) {
    Tell(kNoTemplatesFolder);
    return;
  }
  // Files and folders alike, hidden ones too: any of them blocks the name.
  const QStringList existing =
      QDir(pCustomTemplatesFolder.path())
          .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);

  AppWindows* windows = AppWindows::current();
  AppWindows::CloneChoice choice;
  if (!windows || !windows->AskCloneBuiltInTemplate(existing, choice)) return;

  if (choice.originalName.trimmed().isEmpty()) {
    Tell(QStringLiteral("No original template selected."));
    return;
  }
  const zobTemplateSetRef original = zobTemplates::GetTemplateSet(zobTemplates::BuiltIn, choice.originalName);
  if (!original) {
    Tell(QStringLiteral("There was a problem loading the selected template."));
    return;
  }
  if (choice.newName.trimmed().isEmpty()) {
    Tell(QStringLiteral("No new template name entered."));
    return;
  }
  // The name exactly as entered, blanks at its ends included.
  if (!IsUsableChildName(choice.newName)) {
    Tell(QStringLiteral("There was an unknown error creating the folder for the new template."));
    return;
  }
  const FileLocation target(QDir(pCustomTemplatesFolder.path()).filePath(choice.newName));
  // Asked again although the dialog was given the existing names: the folder may have changed
  // while it was open, and the export must not go into something already there.
  if (target.exists()) {
    Tell(QStringLiteral("A file or folder with that name already exists in your custom template folder."));
    return;
  }
  MakeFolderPath(target.path());
  // Success is judged by what now stands on the disk, not by anything MakeFolderPath reports.
  if (!target.exists() || !target.isFolder()) {
    Tell(QStringLiteral("There was an unknown error creating the folder for the new template (2)."));
    return;
  }
  // The custom sets are reloaded only after a complete export. After a failed one the new folder
  // stays, so another try under the same name stops at the check for an existing item.
  if (original->Export(target))
    ReloadTemplates();
  else
    Tell(QStringLiteral("There was a problem cloning the template, there may be incomplete contents in the "
                        "new folder."));
}
