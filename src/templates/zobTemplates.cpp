#include "templates/zobTemplates.h"

#include "platform/BundleResources.h"
#include "platform/KillableThread.h"
#include "platform/RuntimeException.h"
#include "platform/TextCase.h"
#include "projectreader/kova_FileProcessing.h"
#include "templates/zobTemplatesRegistry_p.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <array>
#include <optional>

namespace {

// The state of the module. Loading runs on the main thread, but a build
// thread takes its set from here, so every access holds the mutex; the sets
// themselves never change once registered.
struct Registry {
  QMutex mutex;
  CIDictionary<zobTemplateSetRef> builtInSets;
  CIDictionary<zobTemplateSetRef> customSets;
  QStringList skippedBuiltInNames;  // never cleared while the program runs
  QStringList skippedCustomNames;   // cleared by each rebuild
};

Registry& State() {
  static Registry registry;
  return registry;
}

const QString kMainTemplateName = QStringLiteral("index.html");
const QString kMultiSourceIndexName = QStringLiteral("multi_source_index.html");
constexpr std::array<QStringView, 9> kTakenEndings = {u".css",  u".html", u".js",  u".gif", u".jpg",
                                                      u".jpeg", u".png",  u".bmp", u".ico"};

bool HasTakenEnding(const QString& name) {
  for (const QStringView ending : kTakenEndings)
    if (textEndsWith(name, ending)) return true;
  return false;
}

// What a folder entry stands for: a link is replaced by the item it points
// at (a broken link by itself, which does not exist).
QFileInfo Resolved(const QFileInfo& entry) {
  if (!entry.isSymLink()) return entry;
  const QString target = entry.canonicalFilePath();
  return target.isEmpty() ? entry : QFileInfo(target);
}

// The direct entries of a folder, hidden ones included, sorted by name with
// case respected so the order is the same on every file system.
QFileInfoList FolderEntries(const QString& folder) {
  return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                    QDir::Name);
}

// The direct items of a folder, links replaced by what they point at.
QFileInfoList FolderItems(const QString& folder) {
  QFileInfoList items = FolderEntries(folder);
  for (QFileInfo& item : items) item = Resolved(item);
  return items;
}

// The file a set's folder entry stands for, or none. Its pages carry its
// files' texts into the output, so a link counts only when it leads to a
// regular file inside the set's own folder (a second name for one of the
// set's files); a link to anything elsewhere, a broken one and a folder are
// passed over. An entry that is no link is read as it is, so one that cannot
// be read still raises.
std::optional<QFileInfo> FileOfSet(const QFileInfo& entry, const QString& canonicalSetFolder) {
  if (!entry.isSymLink()) return entry.exists() && !entry.isDir() ? std::optional(entry) : std::nullopt;
  const QString target = entry.canonicalFilePath();  // empty for a broken link
  if (target.isEmpty() || !target.startsWith(canonicalSetFolder + u'/')) return std::nullopt;
  const QFileInfo file(target);
  if (!file.isFile()) return std::nullopt;
  return file;
}

// Raises what kova_FileProcessing raises for a file that cannot be read.
QByteArray ReadWhole(const QFileInfo& file) {
  return kova_FileProcessing::LoadTextFileContents(FileLocation(file.absoluteFilePath())).bytes();
}

// Files one entry of a set folder by its name.
void FileEntry(zobTemplateSet& set, const QString& name, const QByteArray& contents) {
  if (textEquals(name, kMultiSourceIndexName))
    set.SetMultiSourceIndexContents(contents);
  else if (textEndsWith(name, u".css"))
    set.AddStyle(name.chopped(4), contents);
  else if (textEndsWith(name, u".html"))
    set.AddSubPageTemplate(name.chopped(5), contents);
  else
    set.AddAuxFile(name, contents);
}

// Registers the set, lists it as skipped for its version, or (for an unknown
// kind) files it nowhere.
void FileSet(zobTemplates::eTemplateSetType kind, const zobTemplateSetRef& set) {
  const bool refused = set->TemplateFileFormatVersion() > 1 || set->MismatchedTemplateFileFormatVersion();
  Registry& state = State();
  QMutexLocker lock(&state.mutex);
  switch (kind) {
    case zobTemplates::BuiltIn:
      if (refused)
        state.skippedBuiltInNames.append(set->Name());
      else
        state.builtInSets.insert(set->Name(), set);  // replaces a set of that name in any case
      break;
    case zobTemplates::Custom:
      if (refused)
        state.skippedCustomNames.append(set->Name());
      else
        state.customSets.insert(set->Name(), set);
      break;
  }
}

// Loads one set folder. A folder that does not make a set is passed over
// without a report; a file that cannot be read raises, and the set is then
// not filed anywhere.
void AddTemplateSet(zobTemplates::eTemplateSetType kind, const QFileInfo& folder, const QString& displayName) {
  if (!folder.exists() || !folder.isDir() || folder.isHidden()) return;
  // A set folder that is itself a link holds what its target holds.
  const QString setFolder = folder.canonicalFilePath();
  if (setFolder.isEmpty()) return;
  // The main template is what the file system finds under exactly this name.
  const auto mainFile = FileOfSet(QFileInfo(QDir(setFolder).filePath(kMainTemplateName)), setFolder);
  if (!mainFile) return;
  const QByteArray mainTemplate = ReadWhole(*mainFile);
  if (mainTemplate.isEmpty()) return;

  const QString name = displayName.isEmpty() ? folder.fileName() : displayName;
  auto set = std::make_shared<zobTemplateSet>(name, mainTemplate);
  for (const QFileInfo& entry : FolderEntries(setFolder)) {
    // Filed under the entry's own name, a link's included.
    const QString itemName = entry.fileName();
    // An "index.html" in another case is never a sub-page called "index".
    if (!entry.isHidden() && !textEquals(itemName, kMainTemplateName) && HasTakenEnding(itemName)) {
      if (const auto file = FileOfSet(entry, setFolder)) {
        const QByteArray contents = ReadWhole(*file);
        if (!contents.isEmpty()) FileEntry(*set, itemName, contents);
      }
    }
    yieldPoint();
  }
  if (set->CountStyles() < 1) return;
  FileSet(kind, set);
}

// The built-in set from the resources. Nothing stops start-up: whatever goes
// wrong, the built-in set is simply missing.
void LoadBuiltinTemplate(const QString& folderName, const QString& displayName) {
  try {
    const QString resources = BundleResources::resourcesFolder();
    if (resources.isEmpty()) return;
    const QFileInfo folder(QDir(resources).filePath(folderName));
    if (folder.exists() && folder.isDir()) AddTemplateSet(zobTemplates::BuiltIn, folder, displayName);
  } catch (const RuntimeException&) {
    // dropped; the termination errors pass
  }
}

QString NameAt(const QStringList& names, qint64 index1) {
  if (index1 < 1 || index1 > names.size()) return QString("");
  return names.at(static_cast<qsizetype>(index1 - 1));
}

}  // namespace

namespace zobTemplates {

void Initialize(const FileLocation& customTemplatesFolder) {
  {
    Registry& state = State();
    QMutexLocker lock(&state.mutex);
    state.builtInSets.clear();
  }
  LoadBuiltinTemplate(kBuiltInTemplateFolderName, kBuiltInTemplateDisplayName);
  RebuildCustomTemplates(customTemplatesFolder);
}

void RebuildCustomTemplates(const FileLocation& customTemplatesFolder) {
  {
    Registry& state = State();
    QMutexLocker lock(&state.mutex);
    state.skippedCustomNames.clear();
    state.customSets.clear();
  }
  if (customTemplatesFolder.isNone() || !customTemplatesFolder.isFolder()) return;

  for (const QFileInfo& item : FolderItems(customTemplatesFolder.path())) {
    try {
      AddTemplateSet(Custom, item, QString());
    } catch (const RuntimeException&) {
      // A set with a file that cannot be read is dropped; the others load.
    }
    yieldPoint();
  }
}

zobTemplateSetRef GetTemplateSet(eTemplateSetType kind, const QString& name) {
  Registry& state = State();
  QMutexLocker lock(&state.mutex);
  switch (kind) {
    case BuiltIn:
      return state.builtInSets.value(name);
    case Custom:
      return state.customSets.value(name);
  }
  return nullptr;
}

bool TemplateWithStyleExists(eTemplateSetType kind, const QString& name, const QString& style) {
  const zobTemplateSetRef set = GetTemplateSet(kind, name);
  return set && set->HasStyle(style);
}

qint64 CountSkippedBuiltInTemplateNames() {
  Registry& state = State();
  QMutexLocker lock(&state.mutex);
  return state.skippedBuiltInNames.size();
}

qint64 CountSkippedCustomTemplateNames() {
  Registry& state = State();
  QMutexLocker lock(&state.mutex);
  return state.skippedCustomNames.size();
}

QString SkippedBuiltInTemplateName(qint64 index1) {
  Registry& state = State();
  QMutexLocker lock(&state.mutex);
  return NameAt(state.skippedBuiltInNames, index1);
}

QString SkippedCustomTemplateName(qint64 index1) {
  Registry& state = State();
  QMutexLocker lock(&state.mutex);
  return NameAt(state.skippedCustomNames, index1);
}

void ResetForTesting() {
  Registry& state = State();
  QMutexLocker lock(&state.mutex);
  state.builtInSets.clear();
  state.customSets.clear();
  state.skippedBuiltInNames.clear();
  state.skippedCustomNames.clear();
}

void LoadBuiltInTemplateForTesting(const QString& folderName, const QString& displayName) {
  LoadBuiltinTemplate(folderName, displayName);
}

namespace Detail {

std::vector<zobTemplateSetRef> RegisteredSets(eTemplateSetType kind) {
  Registry& state = State();
  QMutexLocker lock(&state.mutex);
  const CIDictionary<zobTemplateSetRef>* sets = kind == BuiltIn  ? &state.builtInSets
                                                : kind == Custom ? &state.customSets
                                                                 : nullptr;
  std::vector<zobTemplateSetRef> result;
  if (sets)
    for (const auto& entry : *sets) result.push_back(entry.second);
  return result;
}

}  // namespace Detail

}  // namespace zobTemplates
