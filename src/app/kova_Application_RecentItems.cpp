// The recent-items list of the Open Recent submenu, its file, opening an
// entry and the entry whose document has gone. Without the submenu (a File
// menu with no "FileOpen" item) every operation returns at once.

#include "app/kova_Application.h"

#include "app/kova_MenuBar.h"
#include "app/kova_RecentItems.h"
#include "app/win_RecentItemNotFound.h"
#include "platform/FileDialogs.h"
#include "platform/PathIdentity.h"
#include "platform/SavedLocation.h"
#include "platform/TextCase.h"
#include "projectreader/FileTypeRegistry.h"
#include "toolkit/CreateWindow.h"
#include "toolkit/ModalRunner.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>

namespace {

const QString kHeader = QStringLiteral("RecentFiles");

// fromHex() skips characters that are not hexadecimal, so a damaged field would decode to wrong
// bytes; the pattern rejects the whole field first. "4869" gives "Hi", while "486" (odd length)
// and "48zz" give nothing, which LoadRecentMenuFromFile takes as a reason to drop the line.
QByteArray FromHex(const QString& field) {
  static const QRegularExpression kHexDigits(QStringLiteral("\\A(?:[0-9A-Fa-f]{2})*\\z"));
  if (!kHexDigits.match(field).hasMatch()) return QByteArray();  // not hexadecimal: nothing
  return QByteArray::fromHex(field.toLatin1());
}

QString ToHex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex()); }

// Lines end at LF, CR LF or a lone CR.
QStringList SplitLines(const QByteArray& content) {
  QString text = QString::fromUtf8(content);
  // CR LF has to go before the lone CR, or each CR LF would become two line ends. "a\r\nb\r\n"
  // splits into "a", "b" and an empty last piece, which is dropped; empty content therefore gives
  // an empty list.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList lines = text.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

bool StartsWithHeader(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  // readLine() stops at LF only. In a file with lone CR ends it returns the whole content, and
  // SplitLines then cuts out the first line. An empty file gives no lines and counts as having no
  // header.
  const QStringList lines = SplitLines(file.readLine());
  return !lines.isEmpty() && textEquals(lines.first(), kHeader);
}

// The folder an empty path names: the working folder.
QString EmptyPathFolder() { return QDir::currentPath(); }

}  // namespace

// An empty result switches the file off: loading and flushing both return when they get it. The
// trim serves the test only; the identifier goes into the name as it is.
QString kova_Application::GetRecentStorageFileName() {
  if (pAppIdentifier.trimmed().isEmpty()) return QString();
  return pAppIdentifier + QStringLiteral("-RecentItems.txt");
}

int kova_Application::NumberOfRecentItemsToDisplay() { return 10; }

// The submenu keeps its separator and Clear Menu as the last two actions, and all code here counts
// on that. Entries come back in menu order, newest first. The size is signed, so fewer than two
// actions give a negative bound and no pass.
QList<kova_RecentFileMenuItem*> kova_Application::RecentEntries() const {
  QList<kova_RecentFileMenuItem*> entries;
  if (!pOpenRecentMenu) return entries;
  const QList<QAction*> actions = pOpenRecentMenu->actions();
  for (qsizetype i = 0; i < actions.size() - 2; ++i)
    if (auto* entry = qobject_cast<kova_RecentFileMenuItem*>(actions[i])) entries.append(entry);
  return entries;
}

// Fills the submenu from the stored list. The support subfolder is tried first and the preferences
// location second, though FlushRecentMenuToFile writes to the first only. The present entries are
// cleared only after the header has been accepted, so an unreadable or foreign file leaves the
// menu as it was.
void kova_Application::LoadRecentMenuFromFile() {
  const QString name = GetRecentStorageFileName();
  if (!pOpenRecentMenu || name.isEmpty()) return;
  FileLocation file =
      GetFileInUserAppSupportSubfolderFolderItem(name, kova_Preferences::eOperationType::LookUp);
  if (file.isNone())
    file = kova_Preferences::GetUserPreferenceFileFolderItem(name, kova_Preferences::eOperationType::LookUp,
                                                             QString());
  if (file.isNone()) return;
  QFile input(file.path());
  if (!input.open(QIODevice::ReadOnly)) return;
  const QStringList lines = SplitLines(input.readAll());
  input.close();
  if (lines.isEmpty() || !textEquals(lines.first(), kHeader)) return;

  ClearOpenRecentMenu();
  const int most = NumberOfRecentItemsToDisplay();
  int taken = 0;
  for (qsizetype i = 1; i < lines.size() && taken < most; ++i) {
    const QStringList fields = lines[i].split(QLatin1Char('\t'));
    if (fields.size() != 3) continue;
    const QString caption = QString::fromUtf8(FromHex(fields[0]));
    const QByteArray saveInfo = FromHex(fields[1]);
    const QString shellPath = QString::fromUtf8(FromHex(fields[2]));
    if (caption.isEmpty() || saveInfo.isEmpty() || shellPath.isEmpty()) continue;
    const QList<QAction*> actions = pOpenRecentMenu->actions();
    // Inserting before the separator keeps the file's order. With 3 entries there are 5 actions,
    // and index 3 is the separator; with none, index 0 is.
    pOpenRecentMenu->insertAction(actions[actions.size() - 2],
                                  new kova_RecentFileMenuItem(caption, saveInfo, shellPath, pOpenRecentMenu));
    ++taken;
  }
}

// Rewrites the whole file from the menu: the header, then a line per entry with name, saved
// location and path, parted by tabs. Each field is hexadecimal, so a tab or line break inside a
// name cannot break the format LoadRecentMenuFromFile expects.
void kova_Application::FlushRecentMenuToFile() {
  const QString name = GetRecentStorageFileName();
  if (!pOpenRecentMenu || name.isEmpty()) return;
  const FileLocation file =
      GetFileInUserAppSupportSubfolderFolderItem(name, kova_Preferences::eOperationType::CreateIfMissing);
  if (file.isNone()) return;
  // A file of that name that is not a recent-items file is never overwritten.
  if (file.exists() && !StartsWithHeader(file.path())) return;
  QByteArray content = kHeader.toLatin1() + '\n';
  for (const kova_RecentFileMenuItem* entry : RecentEntries()) {
    content += (ToHex(entry->GetName().toUtf8()) + QLatin1Char('\t') + ToHex(entry->GetSaveInfo()) + QLatin1Char('\t') +
                ToHex(entry->GetShellPath().toUtf8()))
                   .toLatin1() +
               '\n';
  }
  QFile output(file.path());
  if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  output.write(content);
}

// Puts a document at the top of the list and stores the list. An entry for the same document is
// removed first, so opening it again moves it up instead of listing it twice.
void kova_Application::AddRecentItem(const FileLocation& file) {
  if (!pOpenRecentMenu) return;
  if (file.isNone() || !file.exists()) return;
  const QByteArray saveInfo = SavedLocation::ForPath(file.path()).ToData();
  const QString shellPath = file.nativePath();

  // The same document: the same saved location, else the same path, else a
  // saved location that now resolves to it.
  const QList<kova_RecentFileMenuItem*> entries = RecentEntries();
  kova_RecentFileMenuItem* match = nullptr;
  for (kova_RecentFileMenuItem* entry : entries)
    if (entry->GetSaveInfo() == saveInfo) {
      match = entry;
      break;
    }
  if (!match)
    for (kova_RecentFileMenuItem* entry : entries)
      if (PathIdentity::SamePath(entry->GetShellPath(), shellPath)) {
        match = entry;
        break;
      }
  // Resolving saved locations comes last, as it is needed only when neither the stored bytes nor
  // the stored path match, for instance for a document that has since been moved or renamed.
  if (!match)
    for (kova_RecentFileMenuItem* entry : entries) {
      const QString resolved = SavedLocation::FromData(entry->GetSaveInfo()).Resolve(EmptyPathFolder());
      if (!resolved.isEmpty() && PathIdentity::SamePath(resolved, shellPath)) {
        match = entry;
        break;
      }
    }
  if (match) {
    pOpenRecentMenu->removeAction(match);
    match->deleteLater();
  }

  // In an empty list the first action is the separator, so the new entry still lands above it.
  QAction* top = pOpenRecentMenu->actions().value(0);
  pOpenRecentMenu->insertAction(top, new kova_RecentFileMenuItem(file.name(), saveInfo, shellPath, pOpenRecentMenu));
  const QList<QAction*> actions = pOpenRecentMenu->actions();
  // One entry is added per call, so dropping one is enough. With 11 entries there are 13 actions,
  // more than 10 + 2, and index 10 is the oldest entry, just above the separator.
  if (actions.size() > NumberOfRecentItemsToDisplay() + 2) {
    QAction* bottom = actions[actions.size() - 3];
    pOpenRecentMenu->removeAction(bottom);
    bottom->deleteLater();
  }
  FlushRecentMenuToFile();
}

// Takes the entry out of the menu only; a caller that wants the change stored calls
// FlushRecentMenuToFile afterwards. The list is searched by pointer before the entry is used, so
// one that has already left the menu is ignored. deleteLater() keeps the object alive until
// control returns to the event loop, as the call may come from the entry's own action.
void kova_Application::RemoveRecentItem(kova_RecentFileMenuItem* entry) {
  if (!pOpenRecentMenu || !entry || !RecentEntries().contains(entry)) return;
  pOpenRecentMenu->removeAction(entry);
  entry->deleteLater();
}

// For callers that hold an entry's data and not its pointer. Name, saved location and path must
// all agree, and only the first such entry goes.
void kova_Application::RemoveRecentItem(const QString& name, const QByteArray& saveInfo, const QString& shellPath) {
  if (!pOpenRecentMenu || name.isEmpty() || saveInfo.isEmpty() || shellPath.isEmpty()) return;
  for (kova_RecentFileMenuItem* entry : RecentEntries()) {
    if (textEquals(entry->GetName(), name) && entry->GetSaveInfo() == saveInfo &&
        PathIdentity::SamePath(entry->GetShellPath(), shellPath)) {
      RemoveRecentItem(entry);
      return;
    }
  }
}

void kova_Application::ClearOpenRecentMenu() {
  if (!pOpenRecentMenu) return;
  // The actions are read anew on each pass because removing one shifts the rest. The loop stops at
  // the separator and Clear Menu; the stored file is not touched.
  while (pOpenRecentMenu->actions().size() > 2) {
    QAction* first = pOpenRecentMenu->actions().first();
    pOpenRecentMenu->removeAction(first);
    first->deleteLater();
  }
}

void kova_Application::SetupOpenRecentMenu() {
  kova_MenuBar* bar = kova_MenuBar::Application();
  if (!bar) return;
  QMenu* fileMenu = bar->Child(QStringLiteral("FileMenu"));
  if (!fileMenu) return;
  const QList<QAction*> items = fileMenu->actions();
  qsizetype openAt = -1;
  for (qsizetype i = 0; i < items.size() && openAt < 0; ++i)
    if (textEquals(items[i]->objectName(), u"FileOpen")) openAt = i;
  if (openAt < 0) return;

  auto* submenu = new kova_OpenRecentMenuItem(fileMenu);
  auto* clear = new kova_ClearOpenRecentMenuItem(submenu);
  pOpenRecentMenu = submenu;
  pClearOpenRecentMenuItem = clear;
  // The separator and Clear Menu must be in place before the load, which inserts at the size minus
  // 2.
  submenu->addAction(new kova_MenuItem(QStringLiteral("-"), submenu));
  submenu->addAction(clear);
  // The submenu goes right below FileOpen. If that is the last item, value() returns null and
  // insertMenu() appends.
  fileMenu->insertMenu(items.value(openAt + 1), submenu);
  bar->Watch(*submenu);
  LoadRecentMenuFromFile();
}

void kova_Application::OpenRecentItem(kova_RecentFileMenuItem* entry) {
  if (!entry) return;
  const QString base = EmptyPathFolder();
  if (base.isEmpty()) return;
  // The saved location decides which file opens; the stored path is only shown when the document
  // is missing.
  const QString resolved = SavedLocation::FromData(entry->GetSaveInfo()).Resolve(base);
  const FileLocation file = resolved.isEmpty() ? FileLocation() : FileLocation(resolved);
  if (file.isNone() || !file.exists()) {
    HandleMissingRecentFile(entry);
    return;
  }
  RemoveRecentItem(entry);
  DoOpenDocument(file);
}

void kova_Application::HandleMissingRecentFile(kova_RecentFileMenuItem* entry) {
  if (!entry) return;
  auto dialog = CreateWindow<win_RecentItemNotFound>();
  dialog->Setup(entry->GetName(), entry->GetShellPath());
  ModalRunner::Run(*dialog);
  switch (dialog->Choice()) {
    case win_RecentItemNotFound::kLocate: {
      const QString chosen = FileDialogs::current().ChooseFileToOpen(
          QStringLiteral("Select a document to open"),
          FileTypeRegistry::Shared().NameFilters(pOpenFileType).join(QStringLiteral(";;")));
      const FileLocation picked = chosen.isEmpty() ? FileLocation() : FileLocation(chosen);
      if (picked.isNone() || !picked.exists()) break;
      // Reached only with an existing file chosen. Cancelling the file dialog leaves the entry in
      // the list, so the user can try again later.
      RemoveRecentItem(entry);
      DoOpenDocument(picked);
      break;
    }
    case win_RecentItemNotFound::kRemove:
      RemoveRecentItem(entry);
      FlushRecentMenuToFile();
      break;
    default:
      break;
  }
  dialog->close();
}
