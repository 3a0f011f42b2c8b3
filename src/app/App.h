#pragma once

#include "app/kova_Application.h"
#include "platform/CustomTemplatesFolderStatus.h"
#include "platform/FileLocation.h"

#include <QString>

class DatabaseWindow;

// Zobrin's application object: its identity answers, its start-up hooks,
// and the choice of the document database (reopen the last one, or create
// or locate one) with the last-opened-database file.
class App : public kova_Application, public CustomTemplatesFolderStatus {
  Q_OBJECT

 public:
  explicit App(QObject* parent = nullptr);
  ~App() override;

  // The application object; nullptr when none exists or it is not an App.
  static App* Instance();

  // The name of the last-opened-database file.
  static QString LastOpenedDBFileName();
  // The name the save dialog suggests for a new database.
  static inline const QString kDefaultDatabaseName = QStringLiteral("DoduvaDezoDizo.zobrin");

  // --- Database choice ------------------------------------------------------
  bool OpenLastUsedDB();
  FileLocation GetSavedDatabaseFile();
  void SaveDatabaseLocation(const FileLocation& file);
  bool CreateNewDatabase();
  // "Database could not be created.", with the system's cause when the last
  // CreateNewDatabase failed for one.
  QString DatabaseNotCreatedMessage() const;
  bool LocateDatabase();
  bool ProcessChosenDatabase(const FileLocation& file);
  void CloseExistingDBWindow();
  // A database handed to the program: opened only after confirmation.
  bool DoOpenDocument(const FileLocation& file) override;

  // --- Templates and types --------------------------------------------------
  bool CustomTemplatesFolderExists() const override;
  FileLocation CustomTemplatesFolder() const { return pCustomTemplatesFolder; }
  // The folder chooser; an existing folder chosen is stored and loaded.
  void SelectNewCustomTemplatesFolder();
  // "TemplatesFolder" from the folder (kept as it was without one), then the
  // preferences file is written.
  void SaveCustomTemplatesFolderPref();
  // The custom sets again from the folder; every main window is told.
  void ReloadTemplates();
  // The folder in the file manager, or a beep without a usable one.
  void ShowCustomTemplatesFolder();
  void ShowTemplateProblems();
  void SetupBuiltInXojoTypes();
  QString LookupBuiltInXojoTypeURL(const QString& name) const;
  bool IncludeZOBCommentsInOutput() const { return pIncludeZOBCommentsInOutput; }
  // The address the next build links the built-in types under: the
  // preference's, or the empty text for the build's own.
  QString LanguageReferenceURL() const;
  // Stores the address in the preferences (the build's own as the empty
  // text), in memory; an address that is not http or https is not stored.
  void SetLanguageReferenceURLPref(const QString& address);

  std::shared_ptr<QPixmap> Get128x128IconImage() override;
  bool WantsCreditsInAboutBox() override { return true; }
  void ShowCredits() override;
  // The help page of the bundle in the web browser.
  void ShowHelp();

  // --- Menu commands ----------------------------------------------------------
  // Registers the application's eighteen handlers by item name.
  void AddMenuHandlers();
  bool DiagnosticsIncludeZOBStructureCommentsInOutput_Action();
  bool DiagnosticsVerifyDatabaseFileMatchesCurrentStructure_Action();
  bool EditPreferences_Action(int index);
  bool FileCloneBuiltInTemplate_Action();
  bool FileCreateNewDatabase_Action();
  bool FileLocateDatabase_Action();
  bool FileOpenCustomTemplatesFolder_Action(int index);
  bool FileReloadTemplates_Action();
  bool FileShowDatabaseLocation_Action();
  bool FileShowTemplateProblems_Action();
  bool HelpHelp_Action();
  bool TestTestWalk_Action();
  bool UtilitiesTemplateAssembler_Action();
  bool UtilitiesTypeExtractor_Action();

  // Whether the temporary clean-up deletes an item of that name and path.
  static bool IsDisposableTemporaryItem(const QString& name, const QString& shellPath,
                                        const QString& cleanedIdentifier);

  bool DatabaseIsNew() const { return pDatabaseIsNew; }
  void ClearDatabaseIsNew() { pDatabaseIsNew = false; }

 protected:
  // Answers to the base's questions.
  QString ProvideAppDisplayName() override;
  QString ProvideAppIdentifier() override;
  QString ProvideCompanyName() override;
  QString ProvideCompanyURL() override;
  qint64 ProvideCopyrightYearEnd() override;
  qint64 ProvideCopyrightYearStart() override;
  bool ProvideIsDocumentBased() override { return true; }
  int ProvideMultipleInstanceAction() override;
  QString ProvideOpenFileType() override;
  QString ProvideSaveExtensionWithDot() override;
  QString ProvideSaveFileType() override;
  bool WantsOpenRecentMenu() override { return true; }
  bool WantsSplash() override { return true; }

  // Hooks.
  void Open() override;
  std::unique_ptr<kova_Preferences> InitializePrefs() override;
  void PostFinalSetup() override;
  kova_DocWindow* CreateDocumentWindow() override;
  void Activate() override;
  void EnableMenuItems() override;

  // Steps of the open hook.
  void CheckNumberFormatting();
  void CleanUpTemporaryItem();
  void RemoveDevelopmentMenus();

  // The database windows open now (not closing), front to back.
  QList<DatabaseWindow*> DatabaseWindows() const;

  // Copies a built-in set into a new folder of the custom templates folder.
  void CloneBuiltInTemplate();

  FileLocation pCustomTemplatesFolder;
  QString pNotCreatedCause;  // why the last CreateNewDatabase failed, when the system told
  bool pDatabaseIsNew = false;
  bool pIncludeZOBCommentsInOutput = false;
};
