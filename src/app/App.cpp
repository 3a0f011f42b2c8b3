/*
 * Supplies what the application base class asks of this program: its names, file types and
 * preferences, and the window for a new document. The Open() hook does the start-up work in order,
 * from a number check and temporary clean-up to reading the preferences and starting the engine
 * with them. The other hooks work on the list of open database windows, which is gathered afresh
 * from the window registry at each call.
 */
#include "app/App.h"

#include "app/AppResources.h"
#include "app/AppWindows.h"
#include "app/DatabaseWindow.h"
#include "app/MenuBar1.h"
#include "app/kova_MenuBar.h"
#include "docbuild/BuiltInXojoTypeTable.h"
#include "platform/AppIdentity.h"
#include "platform/AppIdentityConfig.h"
#include "platform/MessageBoxes.h"
#include "projectreader/zob_FileTypes.h"
#include "settings/Zobrin_Prefs.h"
#include "toolkit/WindowRegistry.h"
#include "workflows/EngineStartup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPixmap>
#include <QTemporaryFile>

namespace {

// Serves as both the open and the save file type, so the two cannot differ. It is empty when the
// type is not available.
QString DatabaseFileTypeText() {
  const auto type = zob_FileTypes::Zobrin_Database();
  return type ? type->DisplayName() : QString();
}

}  // namespace

App::App(QObject* parent) : kova_Application(parent) {}

App::~App() {
  // Unregisters only itself; if another object has become the current status, that one stays.
  if (&CustomTemplatesFolderStatus::current() == this) CustomTemplatesFolderStatus::setCurrent(nullptr);
}

App* App::Instance() { return qobject_cast<App*>(kova_Application::Current()); }

QString App::LastOpenedDBFileName() {
  // A constant of the program, not built from the identifier answer.
  return QStringLiteral(ZOBRIN_APP_IDENTIFIER ".LastOpenedDB.txt");
}

QString App::ProvideAppDisplayName() { return AppIdentity::displayName(); }
QString App::ProvideAppIdentifier() { return AppIdentity::identifier(); }
QString App::ProvideCompanyName() { return AppIdentity::companyName(); }
QString App::ProvideCompanyURL() { return AppIdentity::companyURL(); }
qint64 App::ProvideCopyrightYearEnd() { return AppIdentity::copyrightYearEnd(); }
qint64 App::ProvideCopyrightYearStart() { return AppIdentity::copyrightYearStart(); }
int App::ProvideMultipleInstanceAction() {
  // A second start hands its database to the running program, which asks
  // before it changes databases, and ends.
  return static_cast<int>(eMultipleInstanceAction::OnlyOneInstancePassFiles);
}
QString App::ProvideOpenFileType() { return DatabaseFileTypeText(); }
QString App::ProvideSaveExtensionWithDot() { return QStringLiteral(".zobrin"); }
QString App::ProvideSaveFileType() { return DatabaseFileTypeText(); }

void App::Open() {
  CheckNumberFormatting();
  CleanUpTemporaryItem();
  // Read once and used twice, so the templates folder kept here and the engine's start rest on the
  // same values.
  const BuildPreferences preferences = BuildPreferences::Read(pPrefs.get());
  pCustomTemplatesFolder = preferences.customTemplatesFolder;
  RemoveDevelopmentMenus();
  EngineStartup::Start(preferences);
  if (WindowRegistry* registry = WindowRegistry::Current()) registry->SetAutoQuit(true);
}

void App::CheckNumberFormatting() {
  // The fifteen digits must come back without grouping or an exponent. A mismatch only shows the
  // message; the start goes on.
  if (QString::number(qint64(456456456456456)) != QStringLiteral("456456456456456"))
    MessageBoxes::current().ShowMessage(QStringLiteral(
        "Internal consistency error - please contact tech support, as this application may fail, "
        "or create bad data at any time."));
}

// Any one of the three rules is enough, and case is ignored. With the identifier "abc", the name
// "ABC-temp7" matches wherever it lies, "x.tmp" matches by its ending, and "/tmp/x" by its folder.
bool App::IsDisposableTemporaryItem(const QString& name, const QString& shellPath,
                                    const QString& cleanedIdentifier) {
  return name.startsWith(cleanedIdentifier + QStringLiteral("-temp"), Qt::CaseInsensitive) ||
         shellPath.startsWith(QStringLiteral("/tmp/"), Qt::CaseInsensitive) ||
         name.endsWith(QStringLiteral(".tmp"), Qt::CaseInsensitive);
}

void App::CleanUpTemporaryItem() {
  // A fresh temporary name is had by creating an empty file under it, which
  // goes with `temporary` whatever the rule says, so no start leaves one
  // behind (the rule keeps items outside /tmp/, where TMPDIR may point).
  QTemporaryFile temporary;
  // If no temporary file can be created there is nothing to clean up, and the start continues.
  if (!temporary.open()) return;
  const QFileInfo item(temporary.fileName());
  // Closing keeps the file on disk, so it still exists for the test below. The destructor removes
  // it if the rule does not.
  temporary.close();
  if (item.exists() && IsDisposableTemporaryItem(item.fileName(), item.absoluteFilePath(), GetAppIdentifier()))
    QFile::remove(item.absoluteFilePath());
}

void App::RemoveDevelopmentMenus() {
  kova_MenuBar* bar = kova_MenuBar::Application();
  if (!bar) return;
  // A menu that is not in the bar is skipped, so the menus need not all be present.
  for (const char* name : {"DiagnosticsMenu", "UtilitiesMenu", "TestMenu"})
    if (QMenu* menu = bar->Child(QString::fromLatin1(name))) bar->Close(menu);
}

// The location must be set, exist and be a folder; a path that now leads to a plain file does not
// count.
bool App::CustomTemplatesFolderExists() const {
  return !pCustomTemplatesFolder.isNone() && pCustomTemplatesFolder.exists() &&
         pCustomTemplatesFolder.isFolder();
}

void App::SetupBuiltInXojoTypes() { BuiltInXojoTypeTable::Shared().SetupBuiltInXojoTypes(); }

QString App::LookupBuiltInXojoTypeURL(const QString& name) const {
  return BuiltInXojoTypeTable::Shared().LookupBuiltInXojoTypeURL(name);
}

// The picture is passed on at its own size, without scaling. Callers get nullptr, not a null
// pixmap, when it cannot be loaded.
std::shared_ptr<QPixmap> App::Get128x128IconImage() {
  const QPixmap icon = AppResources::ZobrinAppIcon121x128();
  return icon.isNull() ? nullptr : std::make_shared<QPixmap>(icon);
}

// An identifier "abc" gives the file name "abc.prefs.plist", so changing the identifier makes the
// program look for a different preferences file.
std::unique_ptr<kova_Preferences> App::InitializePrefs() {
  const QString identifier = GetAppIdentifier();
  return kova_Preferences::Make<Zobrin_Prefs>(identifier + QStringLiteral(".prefs.plist"), identifier);
}

// Every document of this application is a database, shown by a main window.
kova_DocWindow* App::CreateDocumentWindow() {
  AppWindows* windows = AppWindows::current();
  return windows ? windows->NewDatabaseWindow() : nullptr;
}

QList<DatabaseWindow*> App::DatabaseWindows() const {
  QList<DatabaseWindow*> result;
  // Windows of other kinds fail the cast, and a closed database window may still be registered, so
  // both are left out. Without a registry the list is empty.
  if (WindowRegistry* registry = WindowRegistry::Current())
    for (QWidget* window : registry->Windows())
      if (auto* database = qobject_cast<DatabaseWindow*>(window); database && !database->IsClosed())
        result.append(database);
  return result;
}

// The list runs front to back and is walked from its end, so the frontmost window is told last. It
// is a copy, so a change in the registry during the calls does not disturb the loop.
void App::Activate() {
  const QList<DatabaseWindow*> windows = DatabaseWindows();
  for (qsizetype i = windows.size() - 1; i >= 0; --i) windows[i]->AppWasActivated();
}

void App::EnableMenuItems() {
  // Its automatic enabling is off: on only while a main window is open.
  if (QAction* item = FileShowDatabaseLocation(); item && !DatabaseWindows().isEmpty()) item->setEnabled(true);
}
